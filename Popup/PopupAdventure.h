// The adventure: a seven-day side event with its own series of levels. Each won adventure level
// reveals one more cell of a gift picture, and a bar with a cup pays a reward at thresholds.
//
// How the adventure runs:
// - The home screen shows the adventure button from road level kUnlockLevel on, as long as
//   the game has at least one picture mask. Its label says "New!" when an adventure may start,
//   "Ends in …" while one runs and "Next in …" while the player waits for the next one.
// - Tapping the button when none runs and the wait is over starts one (seven days of play,
//   nine days from one start to the next) and opens this popup. While one runs, and after its
//   seven days until the next may start, the button opens this popup on it; after the seven
//   days Play is gone, but rewards already earned can still be collected.
// - An adventure has one level per picture cell: the stored last level is emptied before the
//   new adventure adds its picture's cells, so levelMaxAdventure is the picture's cell count.
// - Adventure level k plays the road's catalogue level kFirstCatalogueLevel + k, a band of
//   settled, mid-difficulty layouts the player has usually long left behind. It never touches
//   the road: no road level, no level in progress kept, no chest, theme offer or weekly point.
// - Play (one heart needed, as on the road) starts the adventure's next level through the
//   screen manager's ActionNextAdventure. A win moves levelAdventure on at once and is saved;
//   after the victory panel and the interstitial the home screen comes back with this popup on
//   it, the new cell revealed. The last level's win goes home through ActionNextAdventure too.
// - The thresholds are 5, 15, 30, 50, 70 and 90 won levels, each kept only below the
//   adventure's last level, then the last level itself: the finished picture. When the bar's
//   step is full the cup lights up; a tap on it pays the step's reward once and moves the bar
//   to the next step. Steps pay, in order, gems, undos, an extra bolt, shuffles, gems and gems;
//   the finished picture pays an adventure theme the player does not own yet (by picture), or
//   gems when every adventure theme is owned. A reward still waiting when the next adventure
//   starts is paid then, without its flight or popup.
// - A stored adventure whose picture mask the game no longer ships is kept under kBackupKey
//   and logged; a running one is replaced by a fresh adventure, an ended one is dropped (the
//   wait for the next one stays). Nothing else of the player's record changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Popup/PopupView.h"
#include "data/RewardData.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupAdventure final : public PopupView {
public:
    /// The road level from which the adventure is offered.
    static constexpr int kUnlockLevel = 10;
    /// Adventure level k plays catalogue level kFirstCatalogueLevel + k.
    static constexpr int kFirstCatalogueLevel = 100;
    /// The bar's fill time.
    static constexpr double kFillTime = 1;
    /// Where a stored adventure that names a missing picture is kept.
    static constexpr const char* kBackupKey = "adventure_unreadable";
    /// The placement of the adventure's gem and booster rewards.
    static constexpr const char* kRewardPlacement = "adventure_reward";
    /// Gems of the finished picture when every adventure theme is already owned.
    static constexpr int kFinishedPictureGems = 200;

    /// Where the adventure stands for the home button.
    enum class Phase {
        Hidden,   // below the unlock level, or no picture shipped
        Ready,    // none runs and the wait is over: a tap starts one
        Running,  // within its seven days
        Ended,    // its seven days are over; the next may not start yet
        Waiting,  // none stored (dropped), the next may not start yet
    };

    PopupAdventure(UIManager& ui, engine::ui::Node& parent);
    ~PopupAdventure() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    /// The picture's cells, in mask order.
    std::vector<engine::ui::Node*> images;
    std::string sprNone = "adventure/cell_none";
    std::string sprWin = "adventure/cell_win";
    std::string sprNormal = "adventure/cell_normal";
    /// The current adventure's mask.
    std::vector<int> ids;
    engine::ui::Node* imgCup = nullptr;
    std::string cupActive = "adventure/cup_active";
    std::string cupNormal = "adventure/cup_normal";
    engine::ui::Node* slicedFilled = nullptr;
    engine::ui::Node* txtLevel = nullptr;
    engine::ui::Node* txtSlider = nullptr;
    engine::ui::Node* txtTime = nullptr;
    engine::ui::Node* objPlay = nullptr;
    engine::ui::Node* btnBack = nullptr;
    std::array<int, 6> Adventure_Point_Amount{5, 15, 30, 50, 70, 90};

    void ShowPopup();
    void ClickBack();
    /// The play button.
    void ClickAdventure();
    /// The cup: pays the step's reward when the step is full.
    void ClickCup();
    void HidePopup();

    // The home button.
    Phase CurrentPhase() const;
    void OpenFromHome();
    void RefreshHomeButton();

    /// The win sequence's end for an adventure level (after the interstitial).
    void AfterWin();
    /// Records a won adventure level; what the board runs at the win.
    void OnLevelWon();
    /// The play screen names an adventure level by its place in the adventure.
    void LabelPlayScreen();

    /// The adventure's thresholds of won levels, its last level last.
    std::vector<int> Thresholds() const;
    /// The reward of threshold `index` of Thresholds().
    RewardData RewardAt(int index) const;
    /// The current step is full and its reward not collected yet.
    bool RewardDue() const;
    /// Catalogue level of adventure level `levelAdventure`.
    static int CatalogueLevel(int levelAdventure);
    /// Replaces a stored adventure whose picture is gone; false when none can be shown.
    bool CheckStoredAdventure();

    /// The step the bar shows: its size, the value shown at the end of the fill, the fill.
    struct Step {
        int step = 0;
        int shown = 0;
        float fill = 0;
    };
    Step CurrentStep() const;

private:
    void StartNewAdventure();
    /// Pays the current step's reward and moves on to the next step; with `show`, gems fly
    /// and a theme opens its popup.
    void PayStep(bool show);
    void LoadMask();
    void BuildCells();
    void ShowCells();
    void ShowProgress();
    void RefreshTime();
    void Tick();
    void Save();
    /// The adventure theme of this picture the player lacks, or -1.
    int FinishedPictureTheme() const;

    /// The mask `ids` was read for, -1 before any.
    int loadedMask_ = -1;
    engine::ui::Node* grid_ = nullptr;
};

}  // namespace boltwise
