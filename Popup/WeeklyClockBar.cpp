/*
 * Puts a clock label and a horizontally filled bar with its count label on a popup and keeps them
 * current. The constructor builds the nodes and lists them in the directory; after that the clock
 * and the bar work separately. StartClock registers a repeating task with `this` as its key, and
 * each run calls TickTime, which reads the seconds left from the database and resets the week once
 * none are left. The bar changes only when ShowScore is called.
 */
#include "Popup/WeeklyClockBar.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

WeeklyClockBar::WeeklyClockBar(UIManager& ui, engine::ui::Node& popup, engine::Vec2 clockAt,
                               engine::Vec2 barAt, const char* owner)
    : ui_(ui) {
    engine::ui::Node& clock = meta::Picture(popup, "imgClock", "icons/clock", clockAt, {70, 70});
    textTime = &meta::Text(clock, "textTime", "", {200, 0}, {360, 70}, 40);
    engine::ui::Node& bar = meta::Picture(popup, "imgBarBack", "ui/bar_back", barAt, {640, 70});
    slicedFilledImage = &meta::Picture(bar, "slicedFilledImage", "ui/bar_fill", {0, 0}, {620, 54});
    slicedFilledImage->GetImage()->fillMethod = engine::ui::FillMethod::Horizontal;
    slicedFilledImage->GetImage()->fillAmount = 0;
    textCountWeekly = &meta::Text(bar, "textCountWeekly", "", {0, 0}, {600, 60}, 38);

    auto& directory = ui.services.directory;
    directory.Add(owner, "textTime", *textTime);
    directory.Add(owner, "textCountWeekly", *textCountWeekly);
    directory.Add(owner, "slicedFilledImage", *slicedFilledImage);
}

// The repeating task captures `this`, so it has to be gone before the object is.
WeeklyClockBar::~WeeklyClockBar() {
    StopClock();
}

void WeeklyClockBar::StartClock() {
    StopClock();
    ui_.services.scheduler.RunEvery(
        1, [this] { TickTime(); }, this);
    TickTime();
}

void WeeklyClockBar::StopClock() {
    ui_.services.scheduler.StopAll(this);
}

void WeeklyClockBar::ShowScore(int score, int target) {
    if (target <= 0) {
        slicedFilledImage->GetImage()->fillAmount = 0;
        textCountWeekly->GetLabel()->text.clear();
        return;
    }
    // The casts keep this from being integer division: 3 of 12 fills 0.25 instead of 0.
    slicedFilledImage->GetImage()->fillAmount =
        static_cast<float>(score) / static_cast<float>(target);
    textCountWeekly->GetLabel()->text = std::to_string(score) + "/" + std::to_string(target);
}

void WeeklyClockBar::TickTime() {
    const double seconds = ui_.database.GetTimeEndWeekly();
    if (seconds > 0) {
        DateTimeUtil::SetTimeText(textTime->GetLabel()->text, seconds, "", 2);
        return;
    }
    // The week is over while the popup shows: the new week starts now and its time left shows
    // at once, rather than the last second of the old one staying on the label.
    ui_.database.ResetWeekly();
    // Read again because the reset changes it. If it is still not positive, the label keeps its
    // text and the next tick tries again.
    const double newWeek = ui_.database.GetTimeEndWeekly();
    if (newWeek > 0) {
        DateTimeUtil::SetTimeText(textTime->GetLabel()->text, newWeek, "", 2);
    }
}

}  // namespace boltwise
