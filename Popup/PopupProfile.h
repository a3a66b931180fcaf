// The player's league name and country flag.
#pragma once

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupProfile final : public PopupView {
public:
    PopupProfile(UIManager& ui, engine::ui::Node& parent);
    ~PopupProfile() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* inputField = nullptr;
    engine::ui::Node* iconFlag = nullptr;
    /// Where the flag cells go.
    engine::ui::Node* flagItems = nullptr;
    engine::ui::Node* btnClose = nullptr;

    void ShowPopup();
    void HidePopup();
};

}  // namespace boltwise
