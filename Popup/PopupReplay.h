// Asks before a level is restarted from the settings: what a retry costs, and on later levels
// that the weekly run's streak is at stake too.
#pragma once

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupReplay final : public PopupView {
public:
    /// Up to this level the weekly run is not open yet, so only the heart is at stake.
    static constexpr int kHeartOnlyUpToLevel = 10;

    PopupReplay(UIManager& ui, engine::ui::Node& parent);

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* objHeart = nullptr;
    engine::ui::Node* objWeekly = nullptr;

    void ShowPopup();
    void ClickReplay();
    void ClosePopup();
};

}  // namespace boltwise
