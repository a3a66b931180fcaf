// The online reward: ten free gems every hour and a row of four rewards, one advertisement
// each, taken in order.
#pragma once

#include <array>
#include <string>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupDailyReward final : public PopupView {
public:
    static constexpr int kAdsRewards = 4;

    PopupDailyReward(UIManager& ui, engine::ui::Node& parent);
    ~PopupDailyReward() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* btnFree = nullptr;
    engine::ui::Node* txtTime = nullptr;
    std::array<engine::ui::Node*, kAdsRewards> btnAds{};
    std::array<engine::ui::Node*, kAdsRewards> objClaimed{};
    engine::ui::Node* txtTimeResetAds = nullptr;
    engine::ui::Node* btnClose = nullptr;
    std::string spriteClaim = "ui/btn_green";
    std::string spriteTime = "ui/btn_grey";
    std::string spriteYellow = "ui/btn_yellow";

    void OpenPopup();
    void ClosePopup();
};

}  // namespace boltwise
