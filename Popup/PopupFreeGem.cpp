#include "Popup/PopupFreeGem.h"

#include <string>

#include "InAppAdvertising/IAAController.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupFreeGem";

engine::ui::Node& MakeRoot(engine::ui::Node& parent) {
    engine::ui::Node& root = parent.AddChild(kOwner);
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.SetActive(false);
    engine::ui::Node& dim = root.AddChild("imgDim");
    dim.anchorMin = {0, 0};
    dim.anchorMax = {1, 1};
    dim.AddImage("ui/white").color = {0, 0, 0, 0.7f};
    dim.raycastTarget = true;
    return root;
}

engine::ui::Node& AddLabel(engine::ui::Node& parent, const char* name, const std::string& text,
                           engine::Vec3 at, engine::Vec2 size, float fontSize) {
    engine::ui::Node& node = parent.AddChild(name);
    node.localPosition = at;
    node.size = size;
    engine::ui::Label& label = node.AddLabel(text);
    label.fontSize = fontSize;
    label.bold = true;
    return node;
}

}  // namespace

PopupFreeGem::PopupFreeGem(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, MakeRoot(parent)), ui(uiManager) {
    objPopup = &Root().AddChild("objPopup");
    objPopup->size = {900, 900};
    objPopup->AddImage("ui/popup_panel");
    objPopup->raycastTarget = true;
    AddLabel(*objPopup, "txtTitle", "Free Gems", {0, 360, 0}, {700, 100}, 64);
    engine::ui::Node& icon = objPopup->AddChild("iconGem");
    icon.localPosition = {0, 100, 0};
    icon.size = {260, 260};
    icon.AddImage("icons/gem_pile").preserveAspect = true;
    AddLabel(*objPopup, "txtCount", "x" + std::to_string(kFreeGems), {0, -90, 0}, {300, 90}, 56);

    objAds = &objPopup->AddChild("objAds");
    objAds->localPosition = {0, -280, 0};
    objAds->size = {420, 150};
    objAds->AddImage("ui/btn_green");
    objAds->raycastTarget = true;
    AddLabel(*objAds, "txtAds", "FREE", {40, 0, 0}, {220, 100}, 52);
    engine::ui::Node& adIcon = objAds->AddChild("iconAds");
    adIcon.localPosition = {-120, 0, 0};
    adIcon.size = {90, 90};
    adIcon.AddImage("icons/ads");
    objAds->AddButton([this] { ShowAds(); });

    objTime = &objPopup->AddChild("objTime");
    objTime->localPosition = {0, -280, 0};
    objTime->size = {420, 150};
    objTime->AddImage("ui/btn_grey");
    AddLabel(*objTime, "txtNext", "Next in", {0, 35, 0}, {380, 60}, 34);
    txtTime = &AddLabel(*objTime, "txtTime", "", {0, -30, 0}, {380, 70}, 48);
    objTime->SetActive(false);

    btnClose = &objPopup->AddChild("btnClose");
    btnClose->localPosition = {400, 410, 0};
    btnClose->size = {110, 110};
    btnClose->AddImage("ui/btn_close");
    btnClose->raycastTarget = true;
    btnClose->AddButton([this] { ClosePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "objAds", *objAds);
    directory.Add(kOwner, "objTime", *objTime);
    directory.Add(kOwner, "txtTime", *txtTime);
    directory.Add(kOwner, "ClosePopup", *btnClose);
}

PopupFreeGem::~PopupFreeGem() {
    ui.services.scheduler.StopAll(this);
}

void PopupFreeGem::ShowPopup() {
    ui.ShowPopup(*this);
    if (ui.uiTop) {
        ui.uiTop->ShowGemOnly();
    }
    StartTicker();
}

void PopupFreeGem::ShowAds() {
    ui.soundManager.PlayButton();
    IAAController::ShowRewardAds(
        {},
        [this] {
            ui.GetGem("ad_freegem", kFreeGems);
            objAds->SetActive(false);
            objTime->SetActive(true);
            ui.database.AddNextFreeGem();
            StartTicker();
        },
        "ra_free_gem");
}

void PopupFreeGem::ClosePopup() {
    ui.HidePoup(*this);
    if (ui.uiTop) {
        if (ui.isPlaying) {
            ui.uiTop->HideaAll();
        } else {
            ui.uiTop->ShowAll();
        }
    }
    StopTicker();
}

void PopupFreeGem::StartTicker() {
    StopTicker();
    tickerRunning_ = true;
    ui.services.scheduler.RunEvery(
        1, [this] { Tick(); }, this);
    Tick();
}

void PopupFreeGem::StopTicker() {
    ui.services.scheduler.StopAll(this);
    tickerRunning_ = false;
}

void PopupFreeGem::Tick() {
    const double seconds = ui.database.GetTimeNextFreeGem();
    if (seconds > 0) {
        objAds->SetActive(false);
        objTime->SetActive(true);
        DateTimeUtil::SetTimeMinus(txtTime->GetLabel()->text, seconds);
        return;
    }
    objAds->SetActive(true);
    objTime->SetActive(false);
    StopTicker();
}

}  // namespace boltwise
