// The week's time left and the bar towards the current milestone, as both weekly popups show
// them: a clock label that ticks once a second and starts the next week when this one ends
// while it shows, and a bar with its "score/target" label.
#pragma once

#include "engine/Math.h"

namespace engine::ui {
class Node;
class NodeDirectory;
}  // namespace engine::ui

namespace boltwise {

class UIManager;

class WeeklyClockBar {
public:
    /// Builds the clock at `clockAt` and the bar at `barAt` on `popup`, and lists their nodes
    /// under `owner`.
    WeeklyClockBar(UIManager& ui, engine::ui::Node& popup, engine::Vec2 clockAt, engine::Vec2 barAt,
                   const char* owner);
    ~WeeklyClockBar();
    WeeklyClockBar(const WeeklyClockBar&) = delete;
    WeeklyClockBar& operator=(const WeeklyClockBar&) = delete;

    engine::ui::Node* textTime = nullptr;
    engine::ui::Node* slicedFilledImage = nullptr;
    engine::ui::Node* textCountWeekly = nullptr;

    /// Shows the time left now and once a second from now on (one ticker at most).
    void StartClock();
    void StopClock();
    /// `score` of `target` on the bar; a target of 0 or less empties it.
    void ShowScore(int score, int target);

private:
    void TickTime();

    UIManager& ui_;
};

}  // namespace boltwise
