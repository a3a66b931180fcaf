/*
 * Checks that the reward list shown to players agrees with the calendar that pays them, and that a
 * malformed list is refused with an error naming the place. The scene tests then follow a claim
 * outward: the booster icons that fly, the notification permission asked for by the bell, and the
 * home badge that a chest claim lights again. They write the record's day and waiting times
 * directly, which brings a claim due without playing through the days before it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Popup/DataWeekly.h"
#include "Popup/HomeUI.h"
#include "Popup/ItemEffect.h"
#include "Popup/PopupDailyBonus.h"
#include "Popup/PopupDailyReward.h"
#include "Popup/PopupRewardChest.h"
#include "tests/support/MetaScene.h"

namespace boltwise::testing {
namespace {

/// A day's boosters as the calendar grants them, counted by kind.
PopupDailyBonus::DayReward Boosters(const WeeklyBase& entry) {
    PopupDailyBonus::DayReward sum{0, 0, 0, 0};
    // Counts are added up, so a kind listed twice in one day still compares correctly. Gems and
    // other kinds are skipped, which means this sum says nothing about them.
    for (const RewardData& reward : entry.rewards) {
        switch (reward.rewardType) {
            case RewardType::RollBack:
                sum.rollBack += reward.count;
                break;
            case RewardType::AddStick:
                sum.addStick += reward.count;
                break;
            case RewardType::ShufferColor:
                sum.shufferColor += reward.count;
                break;
            default:
                break;
        }
    }
    return sum;
}

TEST(DailyBonusRewardList, ShowsTheBoostersTheCalendarGrantsOnEachBoosterDay) {
    // Reads the game's real reward asset, not test data, so editing that list without the calendar
    // fails here.
    auto data = DataWeekly::LoadRecords(engine::Resources(BOLTWISE_RESOURCES_DIR),
                                        PopupDailyBonus::kRewardAsset);
    ASSERT_TRUE(data.ok()) << data.error();
    ASSERT_EQ(data->weekly.size(), 7u);
    // Indices count from 0, so these are days 2, 3, 5 and 7, and the messages print day + 1. The
    // size check above must come first, as index 6 needs all seven entries.
    for (const int day : {1, 2, 4, 6}) {
        const auto& granted = PopupDailyBonus::kCalendar[static_cast<std::size_t>(day)];
        const auto shown = Boosters(data->weekly[static_cast<std::size_t>(day)]);
        EXPECT_EQ(shown.rollBack, granted.rollBack) << "day " << day + 1;
        EXPECT_EQ(shown.addStick, granted.addStick) << "day " << day + 1;
        EXPECT_EQ(shown.shufferColor, granted.shufferColor) << "day " << day + 1;
    }
}

TEST(DailyBonusRewardList, ABadListIsRefusedNamingTheEntry) {
    // Pairs of input and a fragment the error must contain. 4294967296 is 2 to the 32nd: cut to 32
    // bits it would become 0, a kind the last case uses as valid, so the range has to be checked
    // before narrowing. 2147483647 fits an int but lies far above the limit of 100000.
    const std::string cases[][2] = {
        {"[]", "not a JSON array"},
        {R"([{"id": 1, "score": 1}])", "entry 0"},
        {R"([{"id": 1, "score": 1, "rewards": []}, {"id": 2, "score": 1, "rewards": [{"count": 1}]}])",
         "entry 1 reward 0"},
        {R"([{"id": 1, "score": 1, "rewards": [{"rewardType": 9, "count": 1}]}])",
         "no reward kind 9"},
        {R"([{"id": 1, "score": 1, "rewards": [{"rewardType": 4294967296, "count": 1}]}])",
         "no reward kind 4294967296"},
        {R"([{"id": 1, "score": 1, "rewards": [{"rewardType": 0, "count": 2147483647}]}])",
         "entry 0 reward 0: \"count\" is 2147483647; it must be from 0 to 100000"},
    };
    for (const auto& [text, says] : cases) {
        auto data = DataWeekly::FromRecords(text, "rewards.json");
        ASSERT_FALSE(data.ok()) << text;
        EXPECT_NE(data.error().find(says), std::string::npos) << data.error();
        EXPECT_NE(data.error().find("rewards.json"), std::string::npos) << data.error();
    }
}

class DailyBonusFlightTest : public MetaTest {
protected:
    ItemEffect& Effect() { return *UI().particleImage; }
};

TEST_F(DailyBonusFlightTest, EachBoosterOfTheDayFliesWithTheCountGranted) {
    // What a claim should set flying: dayin7 is the number of days already claimed, so 2 means
    // that day three is next.
    struct Case {
        int dayin7;
        bool doubled;
        bool rollBack, addStick, shuffer;
        const char* count;
    };
    const Case cases[] = {
        {2, true, true, true, false, "x2"},    // day 3 doubled by the advertisement first
        {6, false, true, true, true, "x1"},    // day 7 claimed free
        {4, false, false, false, true, "x1"},  // day 5
    };
    for (const Case& c : cases) {
        // The rows share one scene, so the popup is closed and three seconds pass before the next
        // claim, keeping it apart from the flight before it.
        UI().popupDailyBonus->ClosePopup();
        Step(3);
        Record().dayin7 = c.dayin7;
        // A claim moves this time to the next UTC midnight. Setting it to 0 makes the following
        // row claimable at once.
        Record().nextDayGetBonus = 0;
        if (c.doubled) {
            LoadRewarded();
        }
        UI().popupDailyBonus->ShowPopup();
        if (c.doubled) {
            ASSERT_TRUE(Tap("PopupDailyBonus/btnAds").taken);
            Step(1);
            // Earning and closing are separate events of the ad, and the fake needs both in this
            // order for a watched ad.
            ASSERT_TRUE(rig.Fakes().mobileAds.EarnReward());
            ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
        } else {
            ASSERT_TRUE(Tap("PopupDailyBonus/btnClaim").taken);
        }
        // Looks just after the claim, while the icons are still in flight.
        Step(0.05);
        // Each icon is checked for being off as well as on. Day five comes after day seven, so
        // undo and add-column must be switched off again and not linger from the row before.
        EXPECT_EQ(Effect().itemRollBack->IsActiveSelf(), c.rollBack) << c.dayin7;
        EXPECT_EQ(Effect().itemAddStick->IsActiveSelf(), c.addStick) << c.dayin7;
        EXPECT_EQ(Effect().itemShuffer->IsActiveSelf(), c.shuffer) << c.dayin7;
        if (c.rollBack) {
            EXPECT_EQ(Effect().txtRollBack->GetLabel()->text, c.count) << c.dayin7;
        }
        if (c.shuffer) {
            EXPECT_EQ(Effect().txtShuffer->GetLabel()->text, c.count) << c.dayin7;
        }
    }
}

TEST_F(DailyBonusFlightTest, TheBellAsksForThePermissionOnceWhileTheAnswerIsAwaited) {
    auto& notifications = GetWorld().Fakes().notifications;
    UI().popupDailyReward->OpenPopup();
    ASSERT_TRUE(Named("PopupDailyReward/TurnOnNoti").ActiveInHierarchy());
    ASSERT_TRUE(Tap("PopupDailyReward/TurnOnNoti").taken);
    // The second tap arrives with the first request still unanswered; the count below must stay at
    // 1.
    ASSERT_TRUE(Tap("PopupDailyReward/TurnOnNoti").taken);
    EXPECT_EQ(notifications.PermissionRequests(), 1);
    EXPECT_EQ(notifications.PermissionStatus(), platform::NotificationPermission::RequestPending);
    ASSERT_TRUE(notifications.AnswerPermission(platform::NotificationPermission::Allowed));
    EXPECT_TRUE(UI().popupDailyReward->IsOpen()) << "nothing else follows the answer";
    UI().popupDailyReward->ClosePopup();
    UI().popupDailyReward->OpenPopup();
    EXPECT_FALSE(Named("PopupDailyReward/TurnOnNoti").ActiveInHierarchy());
}

TEST_F(DailyBonusFlightTest, AnOnlineRewardChestRefreshesTheOnlineBadgeWhenClaimed) {
    Record().level = 20;
    // Zero in both times makes the reward due at once, so the badge starts lit and its going out
    // can be observed.
    Record().timeNextDayOnline = 0;
    Record().timeNextOnlineReward = 0;
    UI().ShowUIHome();
    Step(1);
    engine::ui::Node& badge = Named("HomeUI/notiOnlineReward");
    ASSERT_TRUE(badge.IsActiveSelf()) << "a fresh hour's reward waits";
    // The reward claimed and its popup closed: the badge goes out, and nothing on the home
    // screen watches the clock for the next one.
    UI().popupDailyReward->OpenPopup();
    ASSERT_TRUE(Tap("PopupDailyReward/btnFree").taken);
    ASSERT_TRUE(Tap("PopupDailyReward/ClosePopup").taken);
    Step(5);
    ASSERT_FALSE(badge.IsActiveSelf());
    // The clock moves a whole day, well past the hour's wait. The reward is due again but the
    // badge stays dark, so whatever lights it later must be the chest claim.
    GetWorld().ManualClock().Advance(24 * 60 * 60);
    Step(1);
    ASSERT_TRUE(GetWorld().Database().CheckCanGetRewardOnline()) << "a day later it is due";
    ASSERT_FALSE(badge.IsActiveSelf());

    UI().popupRewardChest->ShowPopup(PopupHide::OnlineReward, {{RewardType::Gem, 10, false}});
    // The chest's claim button is tapped only after the showing, the delay and its own appearance
    // have run. The extra 0.1 seconds keeps the tap clear of the last frame.
    Step(PopupRewardChest::kShowRewardTime + PopupRewardChest::kClaimDelay +
         PopupRewardChest::kClaimTime + 0.1);
    ASSERT_TRUE(Tap("PopupRewardChest/btnClaim").taken);
    EXPECT_TRUE(badge.IsActiveSelf());
}

}  // namespace
}  // namespace boltwise::testing
