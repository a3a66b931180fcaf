/*
 * Builds the seven-day bonus calendar and pays its rewards. ShowPopup and each payout end in
 * SwapUIDailyBonus, which redraws cells and buttons from the saved record: dayin7 is the next day
 * to take, nextDayGetBonus the time it opens, getx2Dailybonus whether the advertisement has been
 * used for the latest payout. ClickClaim and ClickAds both lead to GetDailyBonus, which pays from
 * kCalendar, updates the record and commits it. The loaded reward asset feeds the flying icons,
 * not the amounts paid.
 */
#include "Popup/PopupDailyBonus.h"

#include <chrono>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"
#include "Popup/RewardFlight.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/DateTime.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupDailyBonus";
// Indexed by day like kCalendar, so the two must change together: entry 4, the shuffle icon,
// belongs to the day whose one reward is shufferColor 1.
constexpr const char* kDayIcons[] = {"icons/gem_pile",   "icons/undo",    "icons/booster_pair",
                                     "icons/gem_pile",   "icons/shuffle", "icons/gem_pile",
                                     "icons/booster_set"};

// A gem day shows its amount, so {20, 0, 0, 0} reads "x20". Booster days get a fixed "x1", which
// is right only while no booster count in kCalendar exceeds 1.
std::string DayCaption(const PopupDailyBonus::DayReward& day) {
    if (day.gems > 0) {
        return "x" + std::to_string(day.gems);
    }
    return "x1";
}

}  // namespace

PopupDailyBonus::PopupDailyBonus(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {980, 1400});
    meta::Text(*objPopup, "txtTitle", "DAILY BONUS", {0, 610}, {800, 110}, 68);
    // Six cells in two rows of three and the seventh day across the bottom.
    for (int i = 0; i < kDays; ++i) {
        const bool last = i == kDays - 1;
        // Cell 4 has column 4 % 3 = 1 and falls in the lower row, so it sits at (0, 60); cell 2
        // sits at (290, 370).
        const engine::Vec2 at = last ? engine::Vec2{0, -250}
                                     : engine::Vec2{-290.0f + 290.0f * static_cast<float>(i % 3),
                                                    i < 3 ? 370.0f : 60.0f};
        const engine::Vec2 size = last ? engine::Vec2{850, 260} : engine::Vec2{260, 280};
        itemFreeGems[i] =
            &meta::Picture(*objPopup, "itemFreeGems" + std::to_string(i), sprNormal, at, size);
        meta::Text(*itemFreeGems[i], "txtDay", "DAY " + std::to_string(i + 1), {0, size.y / 2 - 35},
                   {240, 50}, 36);
        meta::Picture(*itemFreeGems[i], "icon", kDayIcons[i], {0, 0}, {140, 140});
        meta::Text(*itemFreeGems[i], "txtCount", DayCaption(kCalendar[i]), {0, -size.y / 2 + 40},
                   {200, 50}, 40);
        engine::ui::Node& tick =
            meta::Picture(*itemFreeGems[i], "objClaimed", "ui/tick", {0, 0}, {120, 120});
        tick.SetActive(false);
    }
    btnClaim = &meta::Press(*objPopup, "btnClaim", "ui/btn_green", {-200, -520}, {360, 140},
                            "CLAIM", 50, [this] { ClickClaim(); });
    btnAds = &meta::Press(*objPopup, "btnAds", "ui/btn_yellow", {200, -520}, {360, 140}, "x2", 50,
                          [this] { ClickAds(); });
    meta::Picture(*btnAds, "iconAds", "icons/ads", {-110, 0}, {80, 80});
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    for (int i = 0; i < kDays; ++i) {
        directory.Add(kOwner, "itemFreeGems" + std::to_string(i), *itemFreeGems[i]);
    }
    directory.Add(kOwner, "btnClaim", *btnClaim);
    directory.Add(kOwner, "btnAds", *btnAds);
    directory.Add(kOwner, "btnClose", *btnClose);

    auto loaded = DataWeekly::LoadRecords(ui.services.resources, kRewardAsset);
    if (loaded) {
        dataReward = std::move(loaded).value();
    } else {
        engine::Log::Error("PopupDailyBonus: " + loaded.error() +
                           "; boosters are granted without their flying icons");
    }
}

PopupDailyBonus::~PopupDailyBonus() = default;

void PopupDailyBonus::ShowPopup() {
    ui.ShowPopup(*this);
    SwapUIDailyBonus();
}

void PopupDailyBonus::ClickClaim() {
    GetDailyBonus(1);
}

void PopupDailyBonus::ClickAds() {
    // The day is checked when the reward arrives, not at the tap. Index 3 pays an unclaimed day
    // twice at once, index 2 pays a claimed day once more, so a 20-gem day totals 40 either way.
    ui.services.ads.ShowRewarded(
        {},
        [this] {
            if (IsOpen()) {
                GetDailyBonus(DayIsClaimable() ? 3 : 2);
            }
        },
        "ra_daily_bonus");
}

void PopupDailyBonus::ClosePopup() {
    ui.HidePoup(*this);
}

// The home screen's answer wins when there is one. Otherwise the stored opening time decides, and
// the exact moment it names already counts as open.
bool PopupDailyBonus::DayIsClaimable() const {
    if (ui.uiHome) {
        return ui.uiHome->CheckDailyBonus();
    }
    return DateTimeUtil::ToLong(ui.services.clock.UtcNow()) >= ui.database.database.nextDayGetBonus;
}

void PopupDailyBonus::SetDay(int day, DayState state) {
    dayStates[day] = state;
    engine::ui::Node& cell = *itemFreeGems[day];
    cell.GetImage()->sprite = state == DayState::Claimed    ? sprClaimed
                              : state == DayState::Selected ? sprSelected
                                                            : sprNormal;
    if (engine::ui::Node* tick = cell.Find("objClaimed")) {
        tick->SetActive(state == DayState::Claimed);
    }
}

void PopupDailyBonus::SwapUIDailyBonus() {
    GameData& record = ui.database.database;
    const bool claimable = DayIsClaimable();
    if (claimable) {
        // A new day offers the advertisement again. This must come before btnAds is set from the
        // flag below.
        record.getx2Dailybonus = false;
    }
    for (int i = 0; i < kDays; ++i) {
        // With dayin7 = 2 and a claim waiting, cells 0 and 1 are ticked, cell 2 is selected and
        // the rest are normal; with no claim waiting, cell 2 is normal too.
        SetDay(i, i < record.dayin7                 ? DayState::Claimed
                  : i == record.dayin7 && claimable ? DayState::Selected
                                                    : DayState::Normal);
    }
    btnAds->SetActive(!record.getx2Dailybonus);
    btnClaim->SetActive(claimable);
    // The claim and close buttons are never shown together: while a day is waiting, the close
    // button stays hidden.
    btnClose->SetActive(!claimable);
}

void PopupDailyBonus::GetDailyBonus(int index) {
    GameData& record = ui.database.database;
    const int m = index == 3 ? 2 : 1;
    const bool claimable = DayIsClaimable();
    int day = record.dayin7;
    // After a claim dayin7 already names the following day, so the day to double is one back: 3
    // gives 2, and 0 wraps to 6.
    if (index >= 2 && !claimable) {
        // Today's day was claimed already: the advertisement doubles that one.
        day = record.dayin7 == 0 ? kDays - 1 : record.dayin7 - 1;
    }
    // Keeps a stored value outside the calendar from indexing past kCalendar; the first day is
    // paid instead.
    if (day < 0 || day >= kDays) {
        day = 0;
    }
    const DayReward& reward = kCalendar[static_cast<std::size_t>(day)];
    Database& database = ui.database;
    if (reward.gems > 0) {
        ui.GetGem(kPlacement, m * reward.gems);
    }
    if (reward.rollBack > 0) {
        database.SetItemRollBack(m * reward.rollBack, kPlacement);
    }
    if (reward.addStick > 0) {
        database.SetItemAddStick(m * reward.addStick, kPlacement);
    }
    if (reward.shufferColor > 0) {
        database.SetItemShufferColor(m * reward.shufferColor, kPlacement);
    }
    if (reward.rollBack > 0 || reward.addStick > 0 || reward.shufferColor > 0) {
        FlyBoosters(day, m);
    }
    // An advertisement watched after the claim skips this block, so it neither moves the calendar
    // on nor changes the next opening time.
    if (claimable) {
        const DateTime midnight =
            DateTimeUtil::ToTimeNewDay(DateTime::FromUtc(ui.services.clock.UtcNow()));
        record.nextDayGetBonus = DateTimeUtil::ToLong(midnight.ToUtc() + std::chrono::hours(24));
        record.dayin7 = (record.dayin7 + 1) % kDays;
    }
    // After a free claim the flag is false, so SwapUIDailyBonus leaves the advertisement button up
    // for doubling that day.
    record.getx2Dailybonus = index >= 2;
    // The day's gems, boosters and the calendar's step reach storage together.
    database.Commit();
    if (record.getx2Dailybonus) {
        btnAds->SetActive(false);
    }
    btnClaim->SetActive(false);
    SwapUIDailyBonus();
}

// Purely visual, since the boosters were granted before the call. A day without an entry in the
// loaded asset simply flies nothing; `day` must not be negative.
void PopupDailyBonus::FlyBoosters(int day, int m) {
    if (day >= static_cast<int>(dataReward.weekly.size())) {
        return;
    }
    for (const RewardData& reward : dataReward.weekly[static_cast<std::size_t>(day)].rewards) {
        if (reward.rewardType == RewardType::RollBack ||
            reward.rewardType == RewardType::AddStick ||
            reward.rewardType == RewardType::ShufferColor) {
            FlyToHomeButton(ui, RewardData{reward.rewardType, m * reward.count, false}, {});
        }
    }
}

}  // namespace boltwise
