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
    static constexpr int kFreeGems = 10;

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
    /// The bell that asks for the permission to post reminders, shown until it is given.
    engine::ui::Node* btnNoti = nullptr;
    std::string spriteClaim = "ui/btn_green";
    std::string spriteTime = "ui/btn_grey";
    std::string spriteYellow = "ui/btn_yellow";

    void OpenPopup();
    void ClickClaim();
    /// `index` 0 to 3, the advertisement button tapped.
    void ClickAds(int index);
    void ClosePopup();
    void ChangeUIAds();
    /// Asks the phone for the permission to post notifications; a request already waiting
    /// for the player's answer is not asked again.
    void TurnOnNoti();

    bool IsFreeTickerRunning() const { return freeTicker_; }
    bool IsResetTickerRunning() const { return resetTicker_; }

private:
    void StartFreeTicker();
    void TickFree();
    void StopFreeTicker();
    void TickReset();
    void StopResetTicker();
    void GrantAds(int index);

    // Also the owners the scheduler stops each ticker by.
    bool freeTicker_ = false;
    bool resetTicker_ = false;
};

}  // namespace boltwise
