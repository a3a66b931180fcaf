// The booster shop of the play screen: a booster for a rewarded advertisement or for gems.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupMoreItem final : public PopupView {
public:
    static constexpr int kPrice = 150;
    static constexpr std::string_view kPlacement = "popup_more_item";

    /// One booster's two offers; index 0 undo, 1 add-column, 2 shuffle-colour.
    struct Offer {
        int countAds;
        std::string_view adPlacement;
        int countGem;
        std::string_view spendPlacement;
    };
    static constexpr std::array<Offer, 3> kOffers{{
        {2, "ra_more_item_undo", 4, "buy_rollback"},
        {1, "ra_more_item_stick", 2, "buy_addstick"},
        {1, "ra_more_item_shuffer", 3, "buy_shuffer"},
    }};

    PopupMoreItem(UIManager& ui, engine::ui::Node& parent);
    ~PopupMoreItem() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* imageIconAds = nullptr;
    engine::ui::Node* imageIconGem = nullptr;
    engine::ui::Node* txtCountAds = nullptr;
    engine::ui::Node* txtCountGem = nullptr;
    engine::ui::Node* btnAds = nullptr;
    engine::ui::Node* btnBuy = nullptr;
    engine::ui::Node* btnClose = nullptr;
    std::string sprUndo = "icons/undo";
    std::string sprAddStick = "icons/add_stick";
    std::string sprShuffer = "icons/shuffle";
    int idItem = 0;

    /// `id` is the booster index, 0 to 2.
    void ShowPopup(int id);
    void ClickAds();
    void ClickBuy();
    void ClosePopup();

private:
    void Grant(int count);
};

}  // namespace boltwise
