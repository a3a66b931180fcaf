// The game's ad policy and what its event subscriptions report.
#include <gtest/gtest.h>

#include <thread>

#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "game_ads/InAppAdvertisingUtility.h"
#include "platform/admob/GoogleMobileAds.h"
#include "platform/applovin/MaxSdk.h"
#include "tests/game_ads/GameAdsFixture.h"

namespace boltwise::testing {
namespace {

// Tests the game's ad policy from two sides: the answers it gives from the player's level and the
// remote values, and the analytics it sends when ad events are raised. Tests raise the static
// events themselves, as a network or the controller would, and read the fake analytics, the player
// record and the store. Ad steps are reported at once, while revenue is reported on the next frame
// of the main thread. The world has already enabled the policy, so a test must not enable it again
// or each step would be reported twice.
struct FullScreenCase {
    int level;
    int levelStartAds;
    int fullAdsEnable;
    bool enabled;
};

class FullScreenAds : public GameAdsTest, public ::testing::WithParamInterface<FullScreenCase> {};

TEST_P(FullScreenAds, NeedTheSwitchAndTheStartLevel) {
    const FullScreenCase c = GetParam();
    database.database.level = c.level;
    FetchRemote({{"level_start_ads", c.levelStartAds}, {"fullads_enable", c.fullAdsEnable}});
    // FetchRemote asserts inside a helper, and a fatal failure there leaves only the helper.
    // Checking the value here stops the test before it judges the policy on the defaults.
    ASSERT_EQ(remote.level_start_ads, c.levelStartAds) << "the fetched values are in use";
    EXPECT_EQ(config.IsEnableAds(), c.enabled);
}

// The start level itself counts: level 4 with start 4 is on, level 3 is off. A switch of 0 wins
// over a high enough level, as at level 9, and a switch of 2 turns ads on just as 1 does.
INSTANTIATE_TEST_SUITE_P(Policy, FullScreenAds,
                         ::testing::Values(FullScreenCase{4, 4, 1, true},
                                           FullScreenCase{3, 4, 1, false},
                                           FullScreenCase{9, 4, 0, false},
                                           FullScreenCase{1, 1, 2, true}));

TEST_F(GameAdsTest, CollapsibleBannerFromLevelFiveAndIntervalsFromTheRemoteValues) {
    database.database.level = 4;
    EXPECT_FALSE(config.CanShowBannerCollap());
    database.database.level = 5;
    EXPECT_TRUE(config.CanShowBannerCollap());
    // One remote value feeds both the interstitial and the collapsible banner interval. The time
    // between internet checks is not tied to it and reads 15, not 30.
    FetchRemote({{"ads_interval", 30}});
    EXPECT_EQ(config.InterstitialAdsIntervalTime(), 30);
    EXPECT_EQ(config.BannerCollapIntervalTime(), 30);
    EXPECT_EQ(config.GetTimeRequestInternet(), 15);
    EXPECT_TRUE(config.IsCanShowBanner());
    EXPECT_TRUE(config.IsInitializationBanner());
}

TEST_F(GameAdsTest, AdStepsBecomeAdTrackEventsWithTheirOwnFields) {
    device.SetInternetReachable(false);
    // The fields are positional: format, network, source, unit, then two whose meaning depends on
    // the step. For a load the fifth is dropped, so no placement is reported even though one slot
    // is filled.
    InAppAdvertisingEvent::OnAdsLoaded().Raise(
        {"Interstitial", "ADMAX", "AppLovin", "unit-1", "ignored", "id-1"});
    // For a failed show the fifth field becomes the mediation error, the sixth the network error
    // and the seventh the placement. The empty source is left out of the event instead of being
    // sent as empty text.
    InAppAdvertisingEvent::OnAdsDisplayFail().Raise(
        {"Rewarded_Video", "ADMOB", "", "", "mediated", "ad_not_ready", "ra_free_gem"});
    const auto events = Named("ad_track");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(Text(events[0], "action_name"), "_load");
    EXPECT_EQ(Text(events[0], "ad_source"), "AppLovin");
    EXPECT_EQ(Text(events[0], "ad_unit_name"), "unit-1");
    EXPECT_EQ(Text(events[0], "status_internet"), "0");
    EXPECT_EQ(Text(events[0], "placement"), "<absent>") << "a load has no placement";
    EXPECT_EQ(Text(events[1], "action_name"), "_show_fail");
    EXPECT_EQ(Text(events[1], "network_error_info"), "ad_not_ready");
    EXPECT_EQ(Text(events[1], "mediation_error_info"), "mediated");
    EXPECT_EQ(Text(events[1], "placement"), "ra_free_gem");
    EXPECT_EQ(Text(events[1], "ad_source"), "<absent>");
}

// Covers the steps the test above does not, each raised on its own event. The action name comes
// from which event was raised, since the same content gives _request, _show or _click.
TEST_F(GameAdsTest, EachTrackingStepNamesItsAction) {
    struct Case {
        std::function<void()> raise;
        const char* action;
    };
    const AdContent content{"Banner", "ADMOB", "", "unit", "banner", ""};
    const Case cases[] = {
        {[&] { InAppAdvertisingEvent::OnLoadingAds().Raise(content); }, "_request"},
        {[&] {
             InAppAdvertisingEvent::OnAdsFailToLoad().Raise({"Banner", "ADMOB", "", "x"});
         },
         "_load_fail"},
        {[&] { InAppAdvertisingEvent::OnAdsDisplay().Raise(content); }, "_show"},
        {[&] { InAppAdvertisingEvent::OnAdsClick().Raise(content); }, "_click"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the count of one belongs to this step alone.
        analytics.Clear();
        c.raise();
        const auto events = Named("ad_track");
        ASSERT_EQ(events.size(), 1u) << c.action;
        EXPECT_EQ(Text(events[0], "action_name"), c.action);
        EXPECT_EQ(Text(events[0], "status_internet"), "1");
    }
}

TEST_F(GameAdsTest, ShownInterstitialsAndEarnedRewardsCountAndSendTheirMilestones) {
    // The fifth interstitial brings the count to 5 and sends that milestone once. The rewarded
    // video and the banner displayed afterwards must leave the count alone.
    for (int i = 0; i < 5; ++i) {
        InAppAdvertisingEvent::OnAdsDisplay().Raise({"Interstitial", "ADMAX", "", "", "p", ""});
    }
    InAppAdvertisingEvent::OnAdsDisplay().Raise({"Rewarded_Video", "ADMAX", "", "", "p", ""});
    InAppAdvertisingEvent::OnAdsDisplay().Raise({"Banner", "ADMOB", "", "", "", ""});
    EXPECT_EQ(database.database.countFullAds, 5);
    EXPECT_EQ(Named("fs_force_ad_success_5").size(), 1u);

    // Only the rewarded format counts as a reward. The same event with an interstitial is ignored,
    // so the count stays 1 and the milestone is not sent again.
    InAppAdvertisingEvent::OnEarnReward().Raise({"Rewarded_Video", "ADMOB", "", "", "ra", ""});
    InAppAdvertisingEvent::OnEarnReward().Raise({"Interstitial", "ADMOB", "", "", "ra", ""});
    EXPECT_EQ(database.database.countRewardAds, 1);
    EXPECT_EQ(Named("fs_reward_ad_success_1").size(), 1u);
}

TEST_F(GameAdsTest, TheWorldsPolicyReportsEachAdEventOnceAndDisablingRemovesOnlyItsHandlers) {
    int mine = 0;
    // A second listener on the same event, to show later that disabling the policy takes away its
    // own handler and not everyone's.
    InAppAdvertisingEvent::OnAdsDisplay().Add([&](const AdContent&) { ++mine; });
    EXPECT_EQ(InAppAdvertisingEvent::OnAdsDisplay().ListenerCount(), 2u)
        << "the world's policy listens once, beside this test";
    InAppAdvertisingEvent::OnAdsDisplay().Raise({"Interstitial", "ADMAX", "", "", "p", ""});
    InAppAdvertisingEvent::OnEarnReward().Raise({"Rewarded_Video", "ADMOB", "", "", "ra", ""});
    InAppAdvertisingEvent::OnLoadingAds().Raise({"Banner", "ADMOB", "", "unit", "banner", ""});
    EXPECT_EQ(mine, 1);
    EXPECT_EQ(database.database.countFullAds, 1);
    EXPECT_EQ(database.database.countRewardAds, 1);
    std::vector<std::string> steps;
    // Three events were raised but only two are tracking steps: the display gives _show and the
    // load gives _request, while the earned reward only counts.
    for (const auto& event : Named("ad_track")) {
        steps.push_back(Text(event, "action_name"));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"_show", "_request"}))
        << "one line for each step, none twice";

    analytics.Clear();
    // From here the test's listener still hears the event, so mine goes from 1 to 2, while the
    // record stays at 1 and nothing is tracked.
    config.OnDisable();
    EXPECT_EQ(InAppAdvertisingEvent::OnAdsDisplay().ListenerCount(), 1u);
    EXPECT_FALSE(InAppAdvertisingEvent::OnLoadingAds().HasListeners());
    EXPECT_FALSE(InAppAdvertisingEvent::OnEarnReward().HasListeners());
    InAppAdvertisingEvent::OnAdsDisplay().Raise({"Interstitial", "ADMAX", "", "", "p", ""});
    EXPECT_EQ(mine, 2);
    EXPECT_EQ(database.database.countFullAds, 1);
    EXPECT_TRUE(Named("ad_track").empty());
}

TEST_F(GameAdsTest, MaxRevenueIsReportedOnTheMainThreadOnlyWhenItMayBePushed) {
    platform::MaxAdInfo info;
    info.revenue = 0.002;
    info.adUnitIdentifier = "max-inter-1";
    info.networkName = "AppLovin";
    // Two calls that must report nothing: one with the push flag off, one with no ad info at all.
    config.ImpressionSuccessEvent(&info, "Interstitial", "full_next_level", false);
    config.ImpressionSuccessEvent(nullptr, "Interstitial", "full_next_level", true);
    // Reports wait for a frame. Without this step the empty list would prove only that nothing had
    // been sent yet.
    Frame();
    EXPECT_TRUE(Named("paid_ad_impression").empty());

    std::thread sdkThread(
        [&] { config.ImpressionSuccessEvent(&info, "Interstitial", "full_next_level", true); });
    // Joined before the analytics are read, so the SDK thread is finished and the empty list shows
    // that the report is waiting for the main thread.
    sdkThread.join();
    EXPECT_TRUE(Named("paid_ad_impression").empty()) << "reported on the main thread";
    Frame();
    const auto paid = Named("paid_ad_impression");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Text(paid[0], "ad_unit_name"), "max-inter-1");
    EXPECT_EQ(Text(paid[0], "placement"), "full_next_level");
    // One paid impression is sent under two event names, once each.
    EXPECT_EQ(Named("ad_impression").size(), 1u);
}

TEST_F(GameAdsTest, AdMobAndVekraRevenueReachTheReporterWithTheControllersFormatText) {
    // AdMob gives the value in millionths of the currency: 5000 / 1,000,000 = 0.005, which is the
    // total checked at the end.
    config.OnAdModPaid(AdFormat::Rewarded_Video, platform::AdValue{5000, "USD"}, "ca-app-pub-5/r",
                       "ra_free_gem");
    // A revenue of 0 is not reported, so the single paid event below is the AdMob one.
    config.ImpressionSuccessEventVq(0, "vq-unit", "Interstitial", "id", "full_restart", "vq");
    Frame();
    const auto paid = Named("paid_ad_impression");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Text(paid[0], "ad_format"), "Rewarded_Video");
    EXPECT_EQ(Text(paid[0], "placement"), "ra_free_gem");
    EXPECT_EQ(Named("rev_am").size(), 1u);
    EXPECT_NEAR(store->GetFloat("Total_Revenue"), 0.005, 1e-12);
}

// Raises each network's own revenue event instead of calling the policy directly, so it also
// covers the subscriptions. The total is 0.003 from MAX, 2000 millionths or 0.002 from AdMob, and
// 0.004 from Vekra: 0.009 in all. It is compared with a tolerance because such decimal sums are
// not exact in binary.
TEST_F(GameAdsTest, EachNetworksRevenueEventReachesTheReporterWhileEnabled) {
    MaxAdsRevenue max;
    max.adInfo.revenue = 0.003;
    max.adInfo.adUnitIdentifier = "max-banner";
    max.adInfo.networkName = "AppLovin";
    max.adFormat = "Banner";
    max.placement = "banner";
    max.canPushAds = true;
    MaxNetworkManager::OnAdsRevenue().Raise(max);
    AdMobNetworkManager::OnAdsRevenue().Raise(
        {AdFormat::Banner, platform::AdValue{2000, "USD"}, "ca-app-pub-5/b", "banner"});
    VekraNetworkManager::OnAdsRevenue().Raise(
        {0.004, "vq-unit", "Interstitial", "ad-1", "p", "vq"});
    Frame();
    EXPECT_EQ(Named("paid_ad_impression").size(), 3u);
    EXPECT_NEAR(store->GetFloat("Total_Revenue"), 0.009, 1e-12);

    config.OnDisable();
    MaxNetworkManager::OnAdsRevenue().Raise(max);
    // The frame gives a wrongly queued report the chance to appear; the count must still be 3
    // after it.
    Frame();
    EXPECT_EQ(Named("paid_ad_impression").size(), 3u);
    EXPECT_FALSE(MaxNetworkManager::OnAdsRevenue().HasListeners());
}

// The helper takes no argument and keeps no earlier answer: it reads the device at each call, so
// the text changes from 1 to 0 as soon as the network goes.
TEST_F(GameAdsTest, InternetStatusFollowsTheDevice) {
    EXPECT_EQ(InAppAdvertisingUtility::GetStatusInternet(), "1");
    device.SetInternetReachable(false);
    EXPECT_EQ(InAppAdvertisingUtility::GetStatusInternet(), "0");
}

}  // namespace
}  // namespace boltwise::testing
