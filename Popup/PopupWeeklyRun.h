// The weekly run's ladder of milestones with the time left in the week.
#pragma once

#include <string>
#include <vector>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupWeeklyRun final : public PopupView {
public:
    PopupWeeklyRun(UIManager& ui, engine::ui::Node& parent);
    ~PopupWeeklyRun() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* textTime = nullptr;
    engine::ui::Node* textCountWeekly = nullptr;
    engine::ui::Node* slicedFilledImage = nullptr;
    engine::ui::Node* objItem = nullptr;
    engine::ui::Node* iconItem = nullptr;
    engine::ui::Node* txtCountItem = nullptr;
    engine::ui::Node* m_LoopListView = nullptr;
    engine::ui::Node* btnTut = nullptr;
    engine::ui::Node* btnPlay = nullptr;
    engine::ui::Node* btnClose = nullptr;
    /// Reward pictures by RewardType.
    std::vector<std::string> spritesItem{"icons/gem_pile", "icons/undo", "icons/add_stick",
                                         "icons/shuffle"};
    int m_Count = 0;
    bool initListView = false;

    void ShowPopup();
    void ClickTut();
    void ClickClose();
    void ClickPlay();

private:
    void TickTime();
};

}  // namespace boltwise
