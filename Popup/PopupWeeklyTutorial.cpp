/*
 * Explains the weekly run on a fixed panel that also carries a running clock and the player's
 * score. ShowPopup starts the clock and sets the score against the current milestone. Both buttons
 * leave through ClickClose, which stops the clock again, and Play then hands over to the home
 * screen.
 */
#include "Popup/PopupWeeklyTutorial.h"

#include <string>

#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "Popup/UIWeekly.h"
#include "Popup/WeeklyClockBar.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupWeeklyTutorial";
}  // namespace

PopupWeeklyTutorial::PopupWeeklyTutorial(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {940, 1300});
    meta::Text(*objPopup, "txtTitle", "WEEKLY RUN", {0, 560}, {800, 110}, 68);
    meta::Picture(*objPopup, "imgGuide", "ui/weekly_guide", {0, 180}, {760, 520});
    meta::Text(*objPopup, "txtGuide", "Win levels to climb the ladder and open its rewards!",
               {0, -150}, {800, 140}, 40);
    // The clock bar places its nodes on this panel; the three pointers below repeat the ones it
    // holds.
    clockBar = std::make_unique<WeeklyClockBar>(ui, *objPopup, engine::Vec2{-200, 460},
                                                engine::Vec2{0, -300}, kOwner);
    textTime = clockBar->textTime;
    textCountWeekly = clockBar->textCountWeekly;
    slicedFilledImage = clockBar->slicedFilledImage;
    btnPlay = &meta::Press(*objPopup, "btnPlay", "ui/btn_green", {0, -480}, {420, 140}, "PLAY", 56,
                           [this] { ClickPlay(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { ClickClose(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "ClickPlay", *btnPlay);
    directory.Add(kOwner, "ClickClose", *btnClose);
}

PopupWeeklyTutorial::~PopupWeeklyTutorial() = default;

void PopupWeeklyTutorial::ShowPopup() {
    ui.ShowPopup(*this);
    clockBar->StartClock();
    // Either the home screen or its weekly widget may be absent, so both are tested before the
    // call. Without a milestone the goal becomes 0, and the score is still shown.
    const WeeklyBase* milestone =
        ui.uiHome && ui.uiHome->uiWeekly ? ui.uiHome->uiWeekly->CurrentMilestone() : nullptr;
    clockBar->ShowScore(ui.database.database.scoreWeekly, milestone ? milestone->score : 0);
}

void PopupWeeklyTutorial::ClickClose() {
    ui.HidePoup(*this);
    clockBar->StopClock();
}

void PopupWeeklyTutorial::ClickPlay() {
    // Closing comes first, so the popup is hidden and its clock stopped even when there is no home
    // screen to go on to.
    ClickClose();
    if (ui.uiHome) {
        ui.uiHome->ClickClassic();
    }
}

}  // namespace boltwise
