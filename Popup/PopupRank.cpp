#include "Popup/PopupRank.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/PopupTutorialRank.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRank";
}  // namespace

PopupRank::PopupRank(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {1020, 1760});
    imgTitle = &meta::Picture(*objPopup, "imgTitle", "league/title_0", {0, 800}, {700, 180});
    textTtile = &meta::Text(*imgTitle, "textTtile", "", {0, 0}, {600, 100}, 60);
    for (int i = 0; i < kTiers; ++i) {
        imagesTop[i] = &meta::Picture(*objPopup, "imagesTop" + std::to_string(i),
                                      "league/tier_" + std::to_string(i) + "_off",
                                      {-400.0f + 160.0f * static_cast<float>(i), 640}, {130, 130});
    }
    txtTime = &meta::Text(*objPopup, "txtTime", "", {0, 540}, {600, 60}, 38);
    imageMid = &meta::Picture(*objPopup, "imageMid", "league/mid_0", {0, 330}, {960, 320});
    imageMid2 = &meta::Picture(*objPopup, "imageMid2", "league/mid2_0", {0, 330}, {960, 320});
    top2 = &meta::Picture(*objPopup, "top2", "league/podium_2", {-300, 330}, {280, 300});
    top1 = &meta::Picture(*objPopup, "top1", "league/podium_1", {0, 360}, {280, 320});
    top3 = &meta::Picture(*objPopup, "top3", "league/podium_3", {300, 330}, {280, 300});
    m_LoopListView = &meta::Place(*objPopup, "m_LoopListView", {0, -400}, {960, 1100});
    m_LoopListView->clipChildren = true;
    m_LoopListView->AddScrollList();
    btnTut = &meta::Press(*objPopup, "btnTut", "ui/btn_info", {-420, 800}, {100, 100},
                          [this] { ShowTut(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTime", *txtTime);
    directory.Add(kOwner, "ShowTut", *btnTut);
    directory.Add(kOwner, "HidePopup", *btnClose);
}

PopupRank::~PopupRank() {
    ui.services.scheduler.StopAll(this);
}

void PopupRank::ShowPopup() {
    ui.ShowPopup(*this);
    if (ui.uiTop) {
        ui.uiTop->HideaAll();
    }
    ui.services.scheduler.StopAll(this);
    ui.services.scheduler.RunEvery(
        1, [this] { TickTime(); }, this);
    TickTime();
}

void PopupRank::TickTime() {
    const double seconds = ui.database.GetTimeEndLeaderBoard();
    DateTimeUtil::SetTimeText(txtTime->GetLabel()->text, seconds > 0 ? seconds : 0, "", 2);
}

void PopupRank::ShowTut() {
    if (ui.popupTutorialRank) {
        ui.popupTutorialRank->ShowPopup();
    }
}

void PopupRank::HidePopup() {
    ui.services.scheduler.StopAll(this);
    ui.HidePoup(*this);
    if (ui.uiTop) {
        ui.uiTop->ShowAll();
    }
}

}  // namespace boltwise
