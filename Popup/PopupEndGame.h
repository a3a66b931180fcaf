// Out of time or out of moves: more of either for a rewarded advertisement, or a retry.
#pragma once

#include <string>

#include "Popup/PopupView.h"
#include "puzzle/StructManager.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupEndGame final : public PopupView {
public:
    // The button's "+3 moves" is a separate literal in the constructor; change both together.
    static constexpr int kExtraMoves = 3;
    // Likewise tied by hand to the "+30s" caption.
    static constexpr float kExtraSeconds = 30;

    PopupEndGame(UIManager& ui, engine::ui::Node& parent);

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* txtTitle = nullptr;
    engine::ui::Node* txtDest = nullptr;
    engine::ui::Node* btnAddMove = nullptr;
    engine::ui::Node* btnAddTime = nullptr;
    engine::ui::Node* btnRetry = nullptr;
    engine::ui::Node* image = nullptr;
    // Also the picture the constructor starts with, before the first Dress.
    std::string sprTime = "endgame/out_of_time";
    std::string sprMove = "endgame/out_of_move";

    void ShowPopup(TypeLevel typeLevel);
    void AddMove();
    void AddTime();
    void ClickRetry();
    void HidePopup();

private:
    // `time` true shows btnAddTime and hides btnAddMove; false does the reverse.
    void Dress(const char* title, const char* text, const std::string& picture, bool time);
};

}  // namespace boltwise
