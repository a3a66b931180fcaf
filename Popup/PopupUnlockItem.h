// The booster introduction the play screen opens on levels 4, 7 and 12: two of the booster
// for free.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupUnlockItem final : public PopupView {
public:
    static constexpr int kGift = 2;
    static constexpr std::string_view kPlacement = "tutorial";

    PopupUnlockItem(UIManager& ui, engine::ui::Node& parent);
    ~PopupUnlockItem() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* imgItem = nullptr;
    engine::ui::Node* txtName = nullptr;
    engine::ui::Node* btnGetIt = nullptr;
    /// Pictures by booster index.
    std::vector<std::string> sprItems{"icons/undo", "icons/add_stick", "icons/shuffle"};
    int indexItem = 0;

    /// `index` is the booster index, 0 to 2.
    void ShowPopup(int index);
    void GetIt();
    void ClosePopup();
};

}  // namespace boltwise
