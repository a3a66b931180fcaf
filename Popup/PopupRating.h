// The rating prompt: one to five stars, then the store's review or a feedback page.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "Popup/PopupView.h"
#include "Popup/UILayout.h"
#include "engine/LifetimeToken.h"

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
    static constexpr double kStarDelay = 0.5;
    static constexpr double kThankDelay = 2;

    /// The store's in-app review: asks for a review flow and launches it, answering whether
    /// both steps succeeded. The scene's review service by default; unset on a platform
    /// without store services, where every request fails.
    using ReviewClient = std::function<void(std::function<void(bool launched)>)>;

    PopupRating(UIManager& ui, engine::ui::Node& parent);
    ~PopupRating() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* txtContent = nullptr;
    engine::ui::Node* imgLike = nullptr;
    std::array<engine::ui::Node*, kStars> star{};
    /// The rate page's stars and the feedback page's send button.
    engine::ui::Node* objStars = nullptr;
    engine::ui::Node* objFeedback = nullptr;
    /// The store page's button, on the thank-you page.
    engine::ui::Node* btnStore = nullptr;
    engine::ui::Node* btnClose = nullptr;
    std::string iconLike = "icons/like";
    std::string iconHeart = "icons/heart_big";
    std::string starGold = "icons/star_gold";
    std::string starFail = "icons/star_grey";
    /// The pages: "RATE", "FEEDBACK" and "THANK".
    UILayout uiLayout;
    ReviewClient reviewClient;

    void ShowRating();
    void ShowRate();
    void ShowFeedBack();
    void ShowThank();
    /// `index` 1 to 5.
    void ButtonStar(int index);
    void ClickFeedBack();
    void RateAndReview();
    /// The application's page in the platform's store.
    void DirectlyOpen();
    void ClosePopUp();

private:
    void SetLayout(std::string_view id);

    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
