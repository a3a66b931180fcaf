/*
 * Follows the two timed rewards through their popups: an hourly free reward with a row of four
 * ads, and a seven-day calendar whose day can be doubled by an ad. Tests set the record, tap, let
 * the gems arrive, then compare balances and progress. Time is moved by hand, which lets them
 * reach the end of an hour, a UTC midnight and the turn of a year, and check that a claim opens
 * there and no sooner.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Popup/PopupDailyBonus.h"
#include "Popup/PopupDailyReward.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

class OnlineRewardTest : public MetaTest {
protected:
    PopupDailyReward& Popup() { return *UI().popupDailyReward; }
    // Gem totals are read only after this wait. Reading straight after a tap could still find the
    // old balance.
    void LetGemsLand() { Step(5); }
};

TEST_F(OnlineRewardTest, AFreshSaveCanClaimOnceAnHour) {
    Record().diamond = 0;
    Popup().OpenPopup();
    EXPECT_EQ(Named("PopupDailyReward/txtTime").GetLabel()->text, "claim");
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    LetGemsLand();
    // Ten gems an hour.
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_NE(Named("PopupDailyReward/txtTime").GetLabel()->text, "claim");

    // The button still takes taps while the reward counts down, so it is the unchanged balance
    // that proves the refusal.
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    LetGemsLand();
    EXPECT_EQ(Record().diamond, 10) << "once within the hour";

    // The popup stays open across the hour: its label must turn back to "claim" by itself, and the
    // ticker must stop once there is nothing left to count.
    Jump(60 * 60);
    EXPECT_EQ(Named("PopupDailyReward/txtTime").GetLabel()->text, "claim");
    EXPECT_FALSE(Popup().IsFreeTickerRunning());
}

TEST_F(OnlineRewardTest, TheFourAdsGrantTheirRewardsInOrder) {
    Record().diamond = 0;
    Record().itemRollBack = 0;
    Popup().OpenPopup();
    // The row keeps its progress only while the free reward counts down.
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    LetGemsLand();
    // Running totals, with the free 10 included. The ads pay 20 gems, 30 gems, three undos and 50
    // gems, so the balance goes 30, 60, 60, 110 and the undo count moves only at the third.
    const int expectedGems[] = {10 + 20, 10 + 20 + 30, 10 + 20 + 30, 10 + 20 + 30 + 50};
    const int expectedUndo[] = {0, 0, 3, 3};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        LoadRewarded();
        ASSERT_TRUE(Tap("PopupDailyReward/btnAds" + std::to_string(i)).taken);
        EarnAndClose();
        LetGemsLand();
        EXPECT_EQ(Record().diamond, expectedGems[i]);
        EXPECT_EQ(Record().itemRollBack, expectedUndo[i]);
        EXPECT_EQ(Record().countAdsOnlineReward, i + 1);
        EXPECT_TRUE(Named("PopupDailyReward/objClaimed" + std::to_string(i)).IsActiveSelf());
        EXPECT_FALSE(Popup().btnAds[i]->IsActiveSelf());
    }
    EXPECT_EQ(RewardedPlacement(), "ra_daily_reward_admob");
    EXPECT_TRUE(Logged("ads_online_reward"));
    EXPECT_TRUE(Named("PopupDailyReward/txtTimeResetAds").IsActiveSelf());
}

TEST_F(OnlineRewardTest, AnAdFromAButtonThatIsNotNextGrantsNothing) {
    Record().diamond = 0;
    Popup().OpenPopup();
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    LetGemsLand();
    LoadRewarded();
    // No ad has been watched yet, so the next button is number 0. The ad from number 1 plays to
    // its end, but the balance keeps only the free 10 and the row makes no progress.
    ASSERT_TRUE(Tap("PopupDailyReward/btnAds1").taken);
    EarnAndClose();
    LetGemsLand();
    EXPECT_EQ(Record().diamond, 10);
    EXPECT_EQ(Record().countAdsOnlineReward, 0);
}

TEST_F(OnlineRewardTest, ClosingStopsTheTickers) {
    Popup().OpenPopup();
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    // The claim starts the countdown. Seeing it run first gives the check after closing its
    // meaning.
    EXPECT_TRUE(Popup().IsFreeTickerRunning());
    ASSERT_TRUE(Tap("PopupDailyReward/ClosePopup").taken);
    EXPECT_FALSE(Popup().IsOpen());
    EXPECT_FALSE(Popup().IsFreeTickerRunning());
    EXPECT_FALSE(Popup().IsResetTickerRunning());
}

class DailyBonusTest : public MetaTest {
protected:
    // The start time goes through the constructor because the base class needs it before SetUp
    // runs; a derived fixture can then open the scene at another date.
    explicit DailyBonusTest(engine::UtcSeconds start = kStart) : MetaTest(StartingAt(start)) {}

    PopupDailyBonus& Popup() { return *UI().popupDailyBonus; }
    void LetGemsLand() { Step(5); }
    void ZeroBoosters() {
        Record().itemRollBack = Record().itemAddStick = Record().itemShufferColor = 0;
    }
};

TEST_F(DailyBonusTest, AFreshSaveClaimsDayOneAtOnce) {
    Record().diamond = 0;
    Popup().ShowPopup();
    EXPECT_EQ(Popup().dayStates[0], PopupDailyBonus::DayState::Selected);
    EXPECT_TRUE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
    EXPECT_FALSE(Named("PopupDailyBonus/btnClose").ActiveInHierarchy());
    ASSERT_TRUE(Tap("PopupDailyBonus/btnClaim").taken);
    LetGemsLand();
    EXPECT_EQ(Record().diamond, 20);
    EXPECT_EQ(Record().dayin7, 1);
    EXPECT_EQ(Popup().dayStates[0], PopupDailyBonus::DayState::Claimed);
    // Day two is next but not yet open, so it stays Normal and becomes Selected only after
    // midnight.
    EXPECT_EQ(Popup().dayStates[1], PopupDailyBonus::DayState::Normal);
    EXPECT_FALSE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
    EXPECT_TRUE(Named("PopupDailyBonus/btnClose").ActiveInHierarchy());
    EXPECT_TRUE(Named("PopupDailyBonus/btnAds").ActiveInHierarchy()) << "x2 stays for the day";
    EXPECT_TRUE(Logged("daily_bonus"));
}

TEST_F(DailyBonusTest, DayThreeDoubledByAnAdFirst) {
    ZeroBoosters();
    // Two days claimed, so day three is open. It pays one undo and one add-column, which the ad
    // turns into two of each.
    Record().dayin7 = 2;
    Popup().ShowPopup();
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupDailyBonus/btnAds").taken);
    EarnAndClose();
    EXPECT_EQ(Record().itemRollBack, 2);
    EXPECT_EQ(Record().itemAddStick, 2);
    EXPECT_EQ(Record().itemShufferColor, 0);
    // Watching the ad first also counts as the day's claim: progress moves on by one and the ad
    // button goes away, so the day cannot be taken a second time for free.
    EXPECT_EQ(Record().dayin7, 3);
    EXPECT_FALSE(Named("PopupDailyBonus/btnAds").ActiveInHierarchy());
    EXPECT_EQ(RewardedPlacement(), "ra_daily_bonus_admob");
}

TEST_F(DailyBonusTest, DaySevenClaimedThenDoubledGivesDaySevenAgain) {
    ZeroBoosters();
    Record().diamond = 0;
    Record().dayin7 = 6;
    Popup().ShowPopup();
    ASSERT_TRUE(Tap("PopupDailyBonus/btnClaim").taken);
    // The seventh claim wraps progress to 0, which now points at day one. The ad that follows must
    // therefore repeat the day just claimed instead of looking up the current index.
    EXPECT_EQ(Record().dayin7, 0);
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupDailyBonus/btnAds").taken);
    EarnAndClose();
    LetGemsLand();
    // One of each from the claim and one from the ad. Progress stays at 0 afterwards, as doubling
    // a claimed day does not advance the calendar.
    EXPECT_EQ(Record().itemRollBack, 2);
    EXPECT_EQ(Record().itemAddStick, 2);
    EXPECT_EQ(Record().itemShufferColor, 2);
    EXPECT_EQ(Record().diamond, 0) << "not day one's gems";
    EXPECT_EQ(Record().dayin7, 0);
    EXPECT_TRUE(Record().getx2Dailybonus);
}

TEST_F(DailyBonusTest, ADayClaimedWaitsForTheNextUtcDay) {
    Popup().ShowPopup();
    ASSERT_TRUE(Tap("PopupDailyBonus/btnClaim").taken);
    ASSERT_TRUE(Tap("PopupDailyBonus/btnClose").taken);
    // One hour must stay within the same UTC day, and the 14 hours added later must cross
    // midnight. This holds only while the default start lies roughly between 09:00 and 23:00 UTC,
    // so moving kStart outside that breaks the test.
    Jump(60 * 60);
    Popup().ShowPopup();
    EXPECT_FALSE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
    EXPECT_EQ(Popup().dayStates[1], PopupDailyBonus::DayState::Normal);
    Jump(14 * 60 * 60);  // past midnight
    Popup().ShowPopup();
    EXPECT_TRUE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
    EXPECT_EQ(Popup().dayStates[1], PopupDailyBonus::DayState::Selected);
}

// Opens the scene one minute before the year changes, where day, month and year all roll over
// together.
class DailyBonusAtYearEndTest : public DailyBonusTest {
protected:
    DailyBonusAtYearEndTest()
        : DailyBonusTest(std::chrono::sys_days{std::chrono::year{2026} / 12 / 31} +
                         std::chrono::hours{23} + std::chrono::minutes{59}) {}
};

TEST_F(DailyBonusAtYearEndTest, TheNextClaimOpensAtMidnightOfNewYear) {
    Popup().ShowPopup();
    ASSERT_TRUE(Tap("PopupDailyBonus/btnClaim").taken);
    // The time is stored as decimal digits, year, month, day, hour, minute and second, not as a
    // count of seconds. Adding one to the day digits alone would give 32 December here.
    EXPECT_EQ(Record().nextDayGetBonus, 20270101000000);
    const auto newYear = std::chrono::sys_days{std::chrono::year{2027} / 1 / 1};
    // Measured from the clock as it stands, because launching and tapping have already used part
    // of the last minute. More than a second must remain, or the step below would not be positive.
    const double left =
        std::chrono::duration<double>(newYear - GetWorld().Clock().UtcNow()).count();
    ASSERT_GT(left, 1);
    Step(left - 1);
    Popup().ShowPopup();
    EXPECT_FALSE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
    // The step above stopped one second before midnight, so these two seconds end one second after
    // it. The two checks pin the opening to that moment.
    Step(2);
    Popup().ShowPopup();
    EXPECT_TRUE(Named("PopupDailyBonus/btnClaim").ActiveInHierarchy());
}

}  // namespace
}  // namespace boltwise::testing
