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
    /// At the moment a level is won: the week's point, or the milestone it completes with its
    /// chest kept pending, goes into the record. Whether a point was counted.
    bool EarnWin();
    /// When the home screen's buttons have slid in after a win: shows the point the win
    /// earned, and opens the chest of the milestone it completed.
    void LoadUIAfterWin();

    /// The milestone the record is on, or null without a table.
    const WeeklyBase* CurrentMilestone() const;

private:
    void ShowScore(int shown, int target);
    bool LadderComplete() const;
    /// The bar as it stood before the point of the win still to be shown.
    void ScoreBeforeWin(int& shown, int& target) const;
    void CountWin(int scoreNew);
};

}  // namespace boltwise
