/*
 * Gives gems for a rewarded advertisement and then makes the player wait for the next offer. The
 * database keeps the waiting time; Tick reads it once a second and shows either the advertisement
 * button or the countdown. ShowPopup and an earned reward both start the ticker, which stops
 * itself once the wait is over. Opening also reduces the top bar to gems, and closing puts it
 * back.
 */
#include "Popup/PopupFreeGem.h"
#include "Popup/MetaLayout.h"

#include <string>

#include "InAppAdvertising/AdsPort.h"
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

}  // namespace

PopupFreeGem::PopupFreeGem(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &Root().AddChild("objPopup");
    objPopup->size = {900, 900};
    objPopup->AddImage("ui/popup_panel");
    objPopup->raycastTarget = true;
    meta::Text(*objPopup, "txtTitle", "Free Gems", {0, 360}, {700, 100}, 64);
    engine::ui::Node& icon = objPopup->AddChild("iconGem");
    icon.localPosition = {0, 100, 0};
    icon.size = {260, 260};
    icon.AddImage("icons/gem_pile").preserveAspect = true;
    meta::Text(*objPopup, "txtCount", "x" + std::to_string(kFreeGems), {0, -90}, {300, 90}, 56);

    objAds = &objPopup->AddChild("objAds");
    objAds->localPosition = {0, -280, 0};
    objAds->size = {420, 150};
    objAds->AddImage("ui/btn_green");
    objAds->raycastTarget = true;
    meta::Text(*objAds, "txtAds", "FREE", {40, 0}, {220, 100}, 52);
    engine::ui::Node& adIcon = objAds->AddChild("iconAds");
    adIcon.localPosition = {-120, 0, 0};
    adIcon.size = {90, 90};
    adIcon.AddImage("icons/ads");
    objAds->AddButton([this] { ShowAds(); });

    objTime = &objPopup->AddChild("objTime");
    // Shares its position and size with objAds, so the countdown takes the button's place. Tick
    // activates one and hides the other.
    objTime->localPosition = {0, -280, 0};
    objTime->size = {420, 150};
    objTime->AddImage("ui/btn_grey");
    meta::Text(*objTime, "txtNext", "Next in", {0, 35}, {380, 60}, 34);
    txtTime = &meta::Text(*objTime, "txtTime", "", {0, -30}, {380, 70}, 48);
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
    // The tick callback captures `this`, so it must be gone before the popup is.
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
    ui.services.ads.ShowRewarded(
        {},
        [this] {
            // The next wait is set before the gems are given, the same order as in
            // PopupDailyReward::ClickClaim, where it is stored along with them.
            ui.database.AddNextFreeGem();
            ui.GetGem("ad_freegem", kFreeGems);
            objAds->SetActive(false);
            objTime->SetActive(true);
            // The ticker stopped itself when the offer became available, so the new countdown
            // needs a fresh start.
            StartTicker();
        },
        "ra_free_gem");
}

void PopupFreeGem::ClosePopup() {
    ui.HidePoup(*this);
    if (ui.uiTop) {
        // What returns depends on where the popup was opened: during play the top bar is hidden
        // entirely, elsewhere it is shown in full.
        if (ui.isPlaying) {
            ui.uiTop->HideaAll();
        } else {
            ui.uiTop->ShowAll();
        }
    }
    StopTicker();
}

// Stops any earlier ticker, so a second call leaves one running, not two. Tick is called straight
// away to avoid a second of stale display, and after registration so that its StopTicker can end
// the new ticker.
void PopupFreeGem::StartTicker() {
    StopTicker();
    tickerRunning_ = true;
    ui.services.scheduler.RunEvery(
        1, [this] { Tick(); }, this);
    Tick();
}

void PopupFreeGem::StopTicker() {
    // Stops everything scheduled with this popup as owner. Another job registered under `this`
    // would end with the ticker.
    ui.services.scheduler.StopAll(this);
    tickerRunning_ = false;
}

void PopupFreeGem::Tick() {
    const double seconds = ui.database.GetTimeNextFreeGem();
    // Zero or less means the wait is over, so the offer opens at exactly zero.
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
