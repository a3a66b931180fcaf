// The seven-day calendar: one claim per UTC day, doubled by an advertisement.
#pragma once

#include <array>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupDailyBonus final : public PopupView {
public:
    static constexpr int kDays = 7;

    PopupDailyBonus(UIManager& ui, engine::ui::Node& parent);
    ~PopupDailyBonus() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    /// The seven day cells.
    std::array<engine::ui::Node*, kDays> itemFreeGems{};
    engine::ui::Node* btnClaim = nullptr;
    engine::ui::Node* btnAds = nullptr;
    engine::ui::Node* btnClose = nullptr;

    void ShowPopup();
    void ClosePopup();
};

}  // namespace boltwise
