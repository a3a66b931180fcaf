// The seven-day calendar: one claim per UTC day, doubled by an advertisement.
#pragma once

#include <array>
#include <string>

#include "Popup/DataWeekly.h"
#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupDailyBonus final : public PopupView {
public:
    static constexpr int kDays = 7;
    static constexpr const char* kPlacement = "daily_bonus";
    /// The days' rewards as flying icons, one entry per day.
    static constexpr std::string_view kRewardAsset = "DailyBonus/DataReward";

    /// A day cell's look.
    enum class DayState { Normal, Selected, Claimed };

    /// One day's reward, to be multiplied.
    struct DayReward {
        int gems;
        int rollBack;
        int addStick;
        int shufferColor;
    };
    static constexpr std::array<DayReward, kDays> kCalendar{{
        {20, 0, 0, 0},
        {0, 1, 0, 0},
        {0, 1, 1, 0},
        {30, 0, 0, 0},
        {0, 0, 0, 1},
        {50, 0, 0, 0},
        {0, 1, 1, 1},
    }};

    PopupDailyBonus(UIManager& ui, engine::ui::Node& parent);
    ~PopupDailyBonus() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    /// The seven day cells.
    std::array<engine::ui::Node*, kDays> itemFreeGems{};
    std::array<DayState, kDays> dayStates{};
    engine::ui::Node* btnClaim = nullptr;
    engine::ui::Node* btnAds = nullptr;
    engine::ui::Node* btnClose = nullptr;
    std::string sprNormal = "ui/day_normal";
    std::string sprSelected = "ui/day_selected";
    std::string sprClaimed = "ui/day_claimed";
    /// Only its booster days' entries are read, for the icons that fly to the home screen.
    DataWeekly dataReward;

    void ShowPopup();
    void ClickClaim();
    void ClickAds();
    void ClosePopup();
    void SwapUIDailyBonus();
    /// 1 the free claim, 2 the advertisement after it, 3 the advertisement instead of it.
    void GetDailyBonus(int index);

private:
    bool DayIsClaimable() const;
    void SetDay(int day, DayState state);
    void FlyBoosters(int day, int m);
};

}  // namespace boltwise
