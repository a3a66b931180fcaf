#include "Popup/PopupWeeklyTutorial.h"

#include <string>

#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "Popup/UIWeekly.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Scheduler.h"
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
    engine::ui::Node& clock =
        meta::Picture(*objPopup, "imgClock", "icons/clock", {-200, 460}, {70, 70});
    textTime = &meta::Text(clock, "textTime", "", {200, 0}, {360, 70}, 40);
    engine::ui::Node& bar =
        meta::Picture(*objPopup, "imgBarBack", "ui/bar_back", {0, -300}, {640, 70});
    slicedFilledImage = &meta::Picture(bar, "slicedFilledImage", "ui/bar_fill", {0, 0}, {620, 54});
    slicedFilledImage->GetImage()->fillMethod = engine::ui::FillMethod::Horizontal;
    slicedFilledImage->GetImage()->fillAmount = 0;
    textCountWeekly = &meta::Text(bar, "textCountWeekly", "", {0, 0}, {600, 60}, 38);
    btnPlay = &meta::Press(*objPopup, "btnPlay", "ui/btn_green", {0, -480}, {420, 140}, "PLAY", 56,
                           [this] { ClickPlay(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { ClickClose(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "textTime", *textTime);
    directory.Add(kOwner, "textCountWeekly", *textCountWeekly);
    directory.Add(kOwner, "slicedFilledImage", *slicedFilledImage);
    directory.Add(kOwner, "ClickPlay", *btnPlay);
    directory.Add(kOwner, "ClickClose", *btnClose);
}

PopupWeeklyTutorial::~PopupWeeklyTutorial() {
    ui.services.scheduler.StopAll(this);
}

void PopupWeeklyTutorial::ShowPopup() {
    ui.ShowPopup(*this);
    ui.services.scheduler.StopAll(this);
    ui.services.scheduler.RunEvery(
        1, [this] { TickTime(); }, this);
    TickTime();
    const WeeklyBase* milestone =
        ui.uiHome && ui.uiHome->uiWeekly ? ui.uiHome->uiWeekly->CurrentMilestone() : nullptr;
    const int scoreWeekly = ui.database.database.scoreWeekly;
    const int target = milestone ? milestone->score : 0;
    slicedFilledImage->GetImage()->fillAmount =
        target > 0 ? static_cast<float>(scoreWeekly) / static_cast<float>(target) : 0;
    textCountWeekly->GetLabel()->text =
        target > 0 ? std::to_string(scoreWeekly) + "/" + std::to_string(target) : "";
}

void PopupWeeklyTutorial::TickTime() {
    const double seconds = ui.database.GetTimeEndWeekly();
    if (seconds > 0) {
        DateTimeUtil::SetTimeText(textTime->GetLabel()->text, seconds, "", 2);
        return;
    }
    // The week is over while the popup shows: the new week starts now and its time left shows
    // at once, rather than the last second of the old one staying on the label.
    ui.database.ResetWeekly();
    const double newWeek = ui.database.GetTimeEndWeekly();
    if (newWeek > 0) {
        DateTimeUtil::SetTimeText(textTime->GetLabel()->text, newWeek, "", 2);
    }
}

void PopupWeeklyTutorial::ClickClose() {
    ui.HidePoup(*this);
    ui.services.scheduler.StopAll(this);
}

void PopupWeeklyTutorial::ClickPlay() {
    ClickClose();
    if (ui.uiHome) {
        ui.uiHome->ClickClassic();
    }
}

}  // namespace boltwise
