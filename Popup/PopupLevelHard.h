// Offers a hard level: play it, or skip to the next one. No flow of the game opens it yet.
#pragma once

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupLevelHard final : public PopupView {
public:
    PopupLevelHard(UIManager& ui, engine::ui::Node& parent);

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;

    void ShowPopup();
    void ClickPlay();
    void ClickSkip();
};

}  // namespace boltwise
