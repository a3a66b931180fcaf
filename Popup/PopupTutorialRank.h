// How the league works.
#pragma once

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupTutorialRank final : public PopupView {
public:
    PopupTutorialRank(UIManager& ui, engine::ui::Node& parent);
    ~PopupTutorialRank() override;

    UIManager& ui;
    // Set by the constructor, like the buttons below; it points into the tree under Root() and is
    // not deleted here.
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* btnPlay = nullptr;
    engine::ui::Node* btnClose = nullptr;

    void ShowPopup();
    // Hides this popup whether or not there is a rank popup to open.
    void SwapToLeague();
    void HidePopup();
};

}  // namespace boltwise
