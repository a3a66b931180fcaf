// The rating prompt: one to five stars, then the store's review or a feedback page.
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

class PopupRating final : public PopupView {
public:
    static constexpr std::string_view content_rateus = "HOW WOULD YOU LOVE \n THIS GAME!";
    static constexpr std::string_view content_feedback =
        "PLEASE LET US KNOW WHAT'S WRONG. \nIT WILL HELP US MAKE THE GAME BETTER.";
    static constexpr std::string_view content_thank =
        "<size=150%>THANK YOU!</size> \nYOUR OPINION REALLY MEANS A LOT!";
    static constexpr std::string_view RATED = "rated";
    static constexpr int kStars = 5;

    PopupRating(UIManager& ui, engine::ui::Node& parent);
    ~PopupRating() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* txtContent = nullptr;
    engine::ui::Node* imgLike = nullptr;
    std::array<engine::ui::Node*, kStars> star{};
    engine::ui::Node* btnClose = nullptr;
    std::string iconLike = "icons/like";
    std::string iconHeart = "icons/heart_big";
    std::string starGold = "icons/star_gold";
    std::string starFail = "icons/star_grey";

    void ShowRating();
    void ClosePopUp();
};

}  // namespace boltwise
