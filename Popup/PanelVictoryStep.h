// The victory panel between a won board and the home screen: a random praise picture that
// plays in and back out.
#pragma once

#include <string>
#include <vector>

#include "engine/Scheduler.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PanelVictoryStep {
public:
    static constexpr double kHideDelay = 1;

    PanelVictoryStep(UIManager& ui, engine::ui::Node& parent);
    ~PanelVictoryStep();
    PanelVictoryStep(const PanelVictoryStep&) = delete;
    PanelVictoryStep& operator=(const PanelVictoryStep&) = delete;

    UIManager& ui;
    engine::ui::Node* root = nullptr;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* imgText = nullptr;
    /// Praise pictures; only the first five are drawn from.
    std::vector<std::string> sprites{"victory/awesome", "victory/great",   "victory/excellent",
                                     "victory/amazing", "victory/perfect", "victory/unbelievable"};
    std::string animatorState;

    void ShowWin();
    void HideWin();
    void HideObject();

private:
    engine::TaskHandle hide_;
};

}  // namespace boltwise
