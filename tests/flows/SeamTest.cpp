// Where the game's parts meet, crossed as a player crosses them on the game's own World: what the
// ad library reports reaches the record, analytics and revenue; the win milestones name the level
// reached; a return to the foreground activates the app again.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "Popup/UIManager.h"
#include "data/Database.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {
namespace {

// Compares whole names with case, so "fs_level_win_3" is not found in a list that holds only
// "fs_level_win_30".
bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Whether an "ad_track" step of `format` went out, with `placement` when one is given.
bool AdTracked(SceneRig& rig, const std::string& step, const std::string& format,
               const std::string& placement = "") {
    // Each field is looked up with `count` before `at`, because `at` throws on a missing key; an
    // event without the field is then simply no match. An empty `placement` skips the last test,
    // so a request or load step matches whatever placement its event carries, or none.
    for (const auto& event : rig.Events("ad_track")) {
        if (event.count("action_name") && event.at("action_name") == step &&
            event.count("ad_format") && event.at("ad_format") == format &&
            (placement.empty() ||
             (event.count("placement") && event.at("placement") == placement))) {
            return true;
        }
    }
    return false;
}

/// Whether Adjust was told of ad revenue from `source`.
bool AdjustRevenue(SceneRig& rig, const std::string& source) {
    for (const auto& line : rig.AnalyticsLines()) {
        // `value` with a default keeps a line without these fields from throwing: it reads as ""
        // and matches no source the tests ask for.
        if (line.value("sdk", "") == "adjust" && line.value("ad_revenue", "") == source) {
            return true;
        }
    }
    return false;
}

TEST(Seams, AdResultsOfTheRealGameReachTheRecordAnalyticsAndRevenue) {
    SceneRig rig(RigOptions::Desktop());
    // Four interstitials seen before: this one is the fifth, which has a milestone.
    rig.LaunchHome([](GameData& record) {
        record.level = 41;
        record.countFullAds = 4;
    });
    engine::KeyValueStore& store = rig.GetWorld().Store();
    platform::HouseAds& house = rig.HouseAds();

    rig.StartLevel(41);
    rig.WinBySolver();
    // Fatal on failure, because the next line dereferences the optional, which is empty while no
    // ad is up.
    ASSERT_TRUE(rig.RunUntil([&] { return house.OnScreen().has_value(); }, 10))
        << "the interstitial after a win";
    ASSERT_EQ(house.OnScreen()->placement, "full_next_level");
    // An ad is on screen for a while before it may be closed, so Close is tried only once
    // `canClose` turns true.
    ASSERT_TRUE(rig.RunUntil([&] { return house.OnScreen()->canClose; }, 15));
    ASSERT_TRUE(house.Close());
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 5));

    EXPECT_EQ(rig.Record().countFullAds, 5);
    EXPECT_EQ(store.GetInt("fs_force_ad_success_5", 0), 1);
    // A copy taken at this moment. The rewarded half below calls EventNames() again, since its
    // events are not in this list.
    const std::vector<std::string> names = rig.EventNames();
    EXPECT_TRUE(Has(names, "fs_force_ad_success_5"));
    EXPECT_TRUE(AdTracked(rig, "_request", "Interstitial"));
    EXPECT_TRUE(AdTracked(rig, "_load", "Interstitial"));
    EXPECT_TRUE(AdTracked(rig, "_show", "Interstitial", "full_next_level"));
    EXPECT_TRUE(Has(names, "paid_ad_impression"));
    // Either name will do: the test needs the impression reported, not one particular route for
    // it.
    EXPECT_TRUE(Has(names, "ad_impression") || Has(names, "rev_am"));
    EXPECT_GT(store.GetFloat("Total_Revenue", 0), 0);
    EXPECT_TRUE(store.HasKey("TaichiTroasCache"));

    // A rewarded ad watched to its end: the free gems' one, from the top bar.
    const int gems = rig.Record().diamond;
    ASSERT_TRUE(rig.Tap("UITop/ClickMoreGemn").taken);
    // Half a second of frames lets the popup open before a button on it is tapped.
    rig.Run(0.5);
    ASSERT_TRUE(rig.Tap("PopupFreeGem/objAds").taken);
    ASSERT_TRUE(rig.RunUntil([&] { return house.OnScreen().has_value(); }, 10));
    ASSERT_EQ(house.OnScreen()->placement, "ra_free_gem");
    // The ad is closed only after it says the reward is earned, since the gems awaited below
    // depend on that.
    ASSERT_TRUE(rig.RunUntil([&] { return house.OnScreen()->rewardEarned; }, 40));
    ASSERT_TRUE(house.Close());
    // The gems are polled for because they may land some frames after the ad closes. The bound is
    // relative to the count taken before the popup opened: from 30 gems, the wait ends at 80.
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Record().diamond >= gems + 50; }, 10))
        << "the reward arrives: " << gems << " -> " << rig.Record().diamond << " rewards "
        << rig.Record().countRewardAds;

    // Rewarded ads have a count of their own: it is 1 here while the interstitial count stands at
    // 5, and the milestone's suffix follows it.
    EXPECT_EQ(rig.Record().countRewardAds, 1);
    EXPECT_EQ(store.GetInt("fs_reward_ad_success_1", 0), 1);
    EXPECT_TRUE(Has(rig.EventNames(), "fs_reward_ad_success_1"));
    EXPECT_TRUE(AdTracked(rig, "_show", "Rewarded_Video", "ra_free_gem"));
    EXPECT_TRUE(AdjustRevenue(rig, "applovin_max_sdk") || AdjustRevenue(rig, "admob_sdk") ||
                AdjustRevenue(rig, "publisher_sdk"));
}

TEST(Seams, WinningALevelSendsTheMilestoneOfTheLevelReached) {
    SceneRig rig;
    // One level short of the milestone: the win takes the record from 29 to 30, and the key and
    // the event both carry 30, not the 29 that was played.
    rig.LaunchHome([](GameData& record) { record.level = 29; });
    rig.StartLevel(29);
    rig.WinBySolver();
    EXPECT_EQ(rig.Record().level, 30);
    EXPECT_EQ(rig.GetWorld().Store().GetInt("fs_level_win_30", 0), 1);
    EXPECT_TRUE(Has(rig.EventNames(), "fs_level_win_30"));
}

TEST(Seams, EveryReturnToTheForegroundActivatesTheAppAgain) {
    SceneRig rig;
    rig.LaunchHome();
    // A baseline rather than a fixed number, as a launch may activate more than once. If it is 1
    // here, it must still be 1 while the app is away and exactly 2 after the return.
    const int atStart = rig.Fakes().facebook.ActivateCount();
    EXPECT_GE(atStart, 1);
    rig.GetLaunch().OnApplicationPause(true);
    rig.Run(1);
    EXPECT_EQ(rig.Fakes().facebook.ActivateCount(), atStart) << "going away activates nothing";
    rig.GetLaunch().OnApplicationPause(false);
    rig.Run(0.1);
    EXPECT_EQ(rig.Fakes().facebook.ActivateCount(), atStart + 1);
}

TEST(Seams, GemsLandingOnARecordAtItsCeilingStayThere) {
    SceneRig rig;
    // Adding even one gem to this value with plain int arithmetic would overflow, which is
    // undefined behaviour in C++, so the reward has to be capped before it is stored.
    rig.LaunchHome([](GameData& record) { record.diamond = std::numeric_limits<int>::max(); });
    FakeSdks& fakes = rig.Fakes();
    // The fake answers a load only when told to, so the game must have asked for one before
    // SucceedLoad can answer it.
    ASSERT_TRUE(rig.RunUntil(
        [&] { return fakes.mobileAds.PendingLoads(platform::FakeAdMobSlot::Rewarded) > 0; }, 10));
    ASSERT_TRUE(fakes.mobileAds.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("UITop/ClickMoreGemn").taken);
    rig.Run(0.5);
    ASSERT_TRUE(rig.Tap("PopupFreeGem/objAds").taken);
    rig.Run(1);
    ASSERT_TRUE(fakes.mobileAds.EarnReward());
    ASSERT_TRUE(fakes.mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
    // A fixed run, not a RunUntil: the gem count is meant to stay put, so there is no change to
    // wait for.
    rig.Run(6);
    EXPECT_EQ(rig.Record().diamond, std::numeric_limits<int>::max());
    // Shows that the reward did go through. Without this, an unchanged gem count could also mean
    // that no reward ever came.
    EXPECT_EQ(rig.Record().countRewardAds, 1);
}

}  // namespace
}  // namespace boltwise::testing
