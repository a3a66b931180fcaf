// Offered when the hearts run out: one heart for a rewarded ad, five for 100 gems.
#pragma once

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupGetMoreHeart final : public PopupView {
public:
    static constexpr int kHeartPrice = 100;
    static constexpr int kHeartsBought = 5;
    static constexpr const char* kBuyPlacement = "buy_heart";

    PopupGetMoreHeart(UIManager& ui, engine::ui::Node& parent);
    ~PopupGetMoreHeart() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* btnAds = nullptr;
    engine::ui::Node* btnBuy = nullptr;
    engine::ui::Node* txtPrice = nullptr;
    engine::ui::Node* btnClose = nullptr;

    void ShowPopup();
    void ShowAds();
    void BuyHeart();
    void ClosePopup();

private:
    void FlyHeart(int count);
};

}  // namespace boltwise
