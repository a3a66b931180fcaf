// A win popup with the home screen's win offers: ten gems for the win, more for an ad, then
// the next level. No flow of the game opens it; it is kept ready for one.
#pragma once

#include <string>
#include <vector>

#include "Popup/Earnings.h"
#include "Popup/PopupView.h"
#include "engine/Scheduler.h"
#include "puzzle/StructManager.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupWin final : public PopupView {
public:
    static constexpr int kWinGems = Earnings::kWinGems;
    /// The length of the "PopupWin" animation, at whose end EndAnim runs.
    static constexpr double kAnimSeconds = 1.2;
    static constexpr double kNextAfterReward = 2;
    static constexpr int kLevelsBetweenRating = 7;

    PopupWin(UIManager& ui, engine::ui::Node& parent);
    ~PopupWin() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* txtBtnAds = nullptr;
    engine::ui::Node* btnAds = nullptr;
    engine::ui::Node* btnNext = nullptr;
    engine::ui::Node* ImgFlag = nullptr;
    engine::ui::Node* txtFlag = nullptr;
    /// Indexed by LvState.
    std::vector<std::string> sprFlags{"flags/normal", "flags/time",  "flags/special",
                                      "flags/hidden", "flags/step",  "flags/hard",
                                      "flags/win",    "flags/chest", "flags/background"};
    int levelPassedReward = 30;
    bool animatorEnabled = false;
    std::string animatorState;

    void ShowPopup();
    void OnClickWatchAdsWinReward();
    void ButtonNextLevel();
    void EndAnim();
    void ChangeFlag();

private:
    TypeLevel playedKind_ = TypeLevel::None;
};

}  // namespace boltwise
