// The weekly league table: the tiers, the podium and the places below it, and the time left.
#pragma once

#include <array>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupRank final : public PopupView {
public:
    static constexpr int kTiers = 6;

    PopupRank(UIManager& ui, engine::ui::Node& parent);
    ~PopupRank() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    std::array<engine::ui::Node*, kTiers> imagesTop{};
    engine::ui::Node* imgTitle = nullptr;
    engine::ui::Node* textTtile = nullptr;
    engine::ui::Node* imageMid = nullptr;
    engine::ui::Node* imageMid2 = nullptr;
    engine::ui::Node* top1 = nullptr;
    engine::ui::Node* top2 = nullptr;
    engine::ui::Node* top3 = nullptr;
    engine::ui::Node* m_LoopListView = nullptr;
    engine::ui::Node* txtTime = nullptr;
    engine::ui::Node* btnTut = nullptr;
    engine::ui::Node* btnClose = nullptr;
    int m_Count = 197;
    bool initListView = false;
    int userRank = -1;

    void ShowPopup();
    void ShowTut();
    void HidePopup();

private:
    void TickTime();
};

}  // namespace boltwise
