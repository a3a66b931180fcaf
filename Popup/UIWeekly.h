// The weekly run's progress bar on the home screen, from level 11 on.
#pragma once

#include "Popup/DataWeekly.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class UIWeekly {
public:
    /// The widget's place before the home screen slides it to x = 0.
    static constexpr float kStartX = 200;
    static constexpr float kStartY = -620;
    /// The weekly run is shown from this level on, and counts wins from the next.
    static constexpr int kFirstLevel = 11;
    static constexpr double kBarTime = 0.5;

    /// Reads the milestone table from the resources; without one the widget stays hidden.
    UIWeekly(UIManager& ui, engine::ui::Node& parent);
    ~UIWeekly();
    UIWeekly(const UIWeekly&) = delete;
    UIWeekly& operator=(const UIWeekly&) = delete;

    UIManager& ui;
    DataWeekly dataWeekly;
    engine::ui::Node* root = nullptr;
    engine::ui::Node* SlicedFilledImage = nullptr;
    engine::ui::Node* txtScore = nullptr;
    int score = 0;
    int scoreMax = 0;

    /// Whenever the home screen is shown.
    void LoadUIStart();
    /// When the home screen's buttons have slid in after a win.
    void LoadUIAfterWin();

    /// The milestone the record is on, or null without a table.
    const WeeklyBase* CurrentMilestone() const;

private:
    void ShowScore(int shown, int target);
    void CountWin(int scoreNew);
};

}  // namespace boltwise
