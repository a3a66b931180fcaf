// The player's league name and country flag.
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

class PopupProfile final : public PopupView {
public:
    /// One cell of the flag grid.
    struct FlagItem {
        engine::ui::Node* root = nullptr;
        engine::ui::Node* iconFlag = nullptr;
        engine::ui::Node* iconSlected = nullptr;
        /// Its position in flagNames.
        int index = 0;
    };

    PopupProfile(UIManager& ui, engine::ui::Node& parent);
    ~PopupProfile() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    /// The name field: its label holds the text.
    engine::ui::Node* inputField = nullptr;
    engine::ui::Node* iconFlag = nullptr;
    /// The grid the flag cells hang from.
    engine::ui::Node* objFlags = nullptr;
    engine::ui::Node* btnClose = nullptr;
    /// Country codes; each names the picture "flags/<code>".
    std::vector<std::string> flagNames{"us", "gb", "ca", "au", "de", "fr", "es", "it",
                                       "br", "mx", "ar", "jp", "kr", "cn", "in", "id",
                                       "vn", "th", "ph", "ru", "tr", "sa", "eg", "za"};
    std::vector<FlagItem> flagItems;

    void ShowPopup();
    /// The name field's text is kept as typed.
    void ChangeName(std::string_view text);
    /// A tap on cell `index`.
    void SelectFlag(int index);
    void RefreshListView(int index);
    void HidePopup();

    static std::string FlagSprite(std::string_view code) { return "flags/" + std::string(code); }
};

}  // namespace boltwise
