// The desktop SDKs: house ads that load after a latency, stay on screen until closed, count
// down, earn rewards and show banners, driven through the real network managers.
#include <gtest/gtest.h>

#include "InAppAdvertising/networks/AdMob/AdMobBannerAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobInterstitialAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxInterstitialAds.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxRewardAds.h"
#include "InAppAdvertising/networks/Vekra/VekraBannerAds.h"
#include "InAppAdvertising/networks/Vekra/VekraInterstitialAds.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Log.h"
#include "platform/admob/DesktopMobileAds.h"
#include "platform/admob/HouseAds.h"
#include "platform/amazon/DesktopAmazonPublisherServices.h"
#include "platform/applovin/DesktopMaxSdk.h"
#include "platform/vekra/DesktopVekraSdk.h"
#include "platform/vekra/VekraSdk.h"
#include "tests/networks/NetworkFixture.h"

namespace boltwise::networks_test {
namespace {

using platform::HouseAdFormat;

// Drives HouseAds directly, with no network manager in between. Time stands still unless a test
// calls Advance, so a delay or a countdown can be checked on either side of its limit. The clock
// is declared before the house because members are built in declaration order and the house is
// constructed from the clock.
class HouseAdsTest : public ::testing::Test {
protected:
    engine::ManualClock clock;
    platform::HouseAds house{clock};

    // Moves the clock by the whole amount and then ticks once, so several deliveries can fall due
    // in the same tick.
    void Advance(double seconds) {
        clock.Advance(seconds);
        house.Tick();
    }
};

TEST_F(HouseAdsTest, DeliveriesRunInDueOrderAndNotBeforeTheirTime) {
    std::vector<int> order;
    house.After(1.0, [&] { order.push_back(1); });
    // Queued second but due first, at 0.5 s. Its inner delivery has no delay, yet it is queued
    // while a tick is running and so is left for the next one.
    house.After(0.5, [&] {
        order.push_back(2);
        house.After(0, [&] { order.push_back(3); });
    });
    house.After(0.5, [&] { order.push_back(4); });
    Advance(0.4);
    EXPECT_TRUE(order.empty());
    // The clock now stands at 1.0 s, so all three queued deliveries are due in one tick. They run
    // by due time and not by queue order; the two due at 0.5 s keep the order in which they were
    // queued, which gives 2, 4, 1.
    Advance(0.6);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1})) << "a delivery queued by one waits a tick";
    // No time passes here: the tick alone releases the inner delivery.
    Advance(0);
    EXPECT_EQ(order.back(), 3);
    EXPECT_EQ(house.PendingDeliveries(), 0u);
}

TEST_F(HouseAdsTest, AnInterstitialCountsDownBeforeItsCloseControlAppears) {
    int shown = 0, closed = 0, clicked = 0;
    // The callbacks go by position: shown, reward, click, close, and a fifth that these tests
    // leave null. The shown callback has already run when Present returns, without a tick.
    ASSERT_TRUE(
        house.Present("AdMob", HouseAdFormat::Interstitial, "unit", "full_restart",
                      {[&] { ++shown; }, nullptr, [&] { ++clicked; }, [&] { ++closed; }, nullptr}));
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(house.Present("Vekra", HouseAdFormat::Interstitial, "other", "", {}))
        << "one full-screen ad at a time";
    auto view = house.OnScreen();
    ASSERT_TRUE(view.has_value());
    // The refused Vekra ad left the first one in place, so the view still describes AdMob's.
    EXPECT_EQ(view->network, "AdMob");
    EXPECT_EQ(view->placement, "full_restart");
    EXPECT_DOUBLE_EQ(view->secondsLeft, 5);
    EXPECT_FALSE(view->canClose);
    // Close is refused while the countdown runs, and the refused call does not run the close
    // callback: the count is 1 after the later, successful close.
    EXPECT_FALSE(house.Close());
    EXPECT_TRUE(house.Click());
    // 5 - 4.5 leaves 0.5 s, and the next half second brings the countdown to zero, which is when
    // closing becomes possible.
    Advance(4.5);
    EXPECT_DOUBLE_EQ(house.OnScreen()->secondsLeft, 0.5);
    Advance(0.5);
    EXPECT_TRUE(house.OnScreen()->canClose);
    EXPECT_TRUE(house.Close());
    EXPECT_FALSE(house.OnScreen().has_value());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(house.Close());
}

TEST_F(HouseAdsTest, ARewardedAdEarnsItsRewardOnlyWhenWatchedToTheEnd) {
    int rewards = 0;
    ASSERT_TRUE(house.Present("MAX", HouseAdFormat::Rewarded, "unit", "",
                              {nullptr, [&] { ++rewards; }, nullptr, nullptr, nullptr}));
    EXPECT_TRUE(house.OnScreen()->canClose) << "a rewarded ad may be skipped";
    // The reward is due at 15 s: 14 s is not enough, and one more second earns it. Staying on
    // screen for another 3 s does not earn it twice.
    Advance(14);
    EXPECT_FALSE(house.OnScreen()->rewardEarned);
    Advance(1);
    EXPECT_TRUE(house.OnScreen()->rewardEarned);
    Advance(3);
    EXPECT_TRUE(house.Close());
    EXPECT_EQ(rewards, 1);

    ASSERT_TRUE(house.Present("MAX", HouseAdFormat::Rewarded, "unit", "",
                              {nullptr, [&] { ++rewards; }, nullptr, nullptr, nullptr}));
    // 10 s is short of the 15 s needed, so the count stays at the 1 left by the first ad.
    Advance(10);
    EXPECT_TRUE(house.Close());
    EXPECT_EQ(rewards, 1) << "skipped early: no reward";
}

TEST_F(HouseAdsTest, BannersExposeSizeAndVisibility) {
    int clicks = 0;
    // The returned id is the handle for the later calls. Loaded and visible are two separate
    // flags, and a tap before loading is refused without running the click callback.
    const int id = house.AddBanner("AdMob", "unit", 360, 54, false, {[&] { ++clicks; }, nullptr});
    EXPECT_FALSE(house.ClickBanner(id)) << "nothing to tap before it loads";
    house.SetBannerLoaded(id, true);
    house.SetBannerVisible(id, true);
    ASSERT_EQ(house.Banners().size(), 1u);
    EXPECT_EQ(house.Banners()[0].width, 360);
    EXPECT_EQ(house.Banners()[0].height, 54);
    EXPECT_TRUE(house.ClickBanner(id));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(house.CollapseBanner(id)) << "a plain banner does not collapse";
    house.RemoveBanner(id);
    EXPECT_TRUE(house.Banners().empty());
}

/// The network managers on the desktop SDKs, with the SDK deliveries ticked every frame.
class DesktopNetworkTest : public NetworkTest {
protected:
    /// The SDKs deliver before the frame's pass, so what they answer reaches the adapters in the
    /// same frame.
    void Tick(double dt = kStep) {
        // The clock moves first, so that the house ads see this frame's time when they look for
        // due deliveries.
        clock.Advance(dt);
        house.Tick();
        world->Scheduler().Tick(dt);
    }
    void Run(double seconds) {
        // Runs whole frames, so a time that is not a multiple of the step is rounded up to the
        // next frame. The small margin absorbs rounding in the sum: were the step 0.1, ten
        // additions would give slightly less than 1, and Run(1) would take an eleventh frame
        // without it.
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            Tick();
        }
    }
    engine::LogCapture quiet;
    platform::HouseAds house{clock};
};

TEST_F(DesktopNetworkTest, AdMobServesAHouseInterstitialAndBanner) {
    platform::DesktopMobileAds sdk{house};
    AdMobNetworkManager manager{sdk};
    manager.AttachHost(host);
    manager.GetIDsADS({"ca-app-pub-1/1"}, "", "ca-app-pub-1/3", "", "", false);
    manager.useInterstitialAds = true;
    manager.bannerPriority = 0;
    // Ids, format switches and banner rank are all set before this call, which starts the manager
    // with them.
    manager.Initialization();
    Run(1);
    ASSERT_NE(manager.interstitialAds, nullptr);
    EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::READY);

    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    Tick();
    auto view = house.OnScreen();
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(view->format, HouseAdFormat::Interstitial);
    EXPECT_EQ(view->adUnitId, "ca-app-pub-1/1");
    ASSERT_EQ(events.admobRevenue.size(), 1u);
    // AdMob counts in millionths of a currency unit, so 1500 is 0.0015. The event is there while
    // the ad is still on screen, before it is closed.
    EXPECT_EQ(events.admobRevenue[0].adValue.valueMicros, 1500);
    // Lets the 5 s countdown run out; a Close before that would return false.
    Run(5);
    ASSERT_TRUE(house.Close());
    Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(manager.IsAdsShowing());

    Run(2);
    // The test does not call ShowBanner, yet the rank 0 banner is already on screen.
    ASSERT_EQ(house.Banners().size(), 1u);
    EXPECT_EQ(house.Banners()[0].height, 54);
    EXPECT_TRUE(house.Banners()[0].visible);
    EXPECT_EQ(manager.bannerAds->adStatus, AdsStatus::READY);
    // Hiding keeps the banner in the list and just clears its visible flag, which is why the next
    // line can still read entry 0.
    manager.HideBanner();
    EXPECT_FALSE(house.Banners()[0].visible);
}

TEST_F(DesktopNetworkTest, MaxWalksPastAFloorWithoutFillAndPaysAWatchedReward) {
    platform::DesktopMaxSettings settings;
    // This floor gets no fill, so the waterfall has to move on to the second one.
    settings.noFillAdUnits = {"floor-high"};
    platform::DesktopMaxSdk sdk{house, settings};
    platform::DesktopAmazonPublisherServices aps{house};
    AmazonAdsForMax amazon{aps, sdk, {"app", "banner-slot", "inter-slot", "reward-slot"}};
    // The manager is given a pointer to the Amazon helper. Locals are destroyed in reverse order,
    // so declaring the manager last makes it go before the helper and the SDKs.
    MaxNetworkManager manager{sdk, &amazon, "key"};
    manager.AttachHost(host);
    manager.GetIDsADS({"floor-high", "floor-low"}, "reward", "", "", "", false);
    manager.useInterstitialAds = manager.useRewardsAds = true;
    manager.Initialization();
    Run(5);
    auto& inter = *manager.interstitialAds;
    EXPECT_EQ(inter.adStatus, AdsStatus::READY);
    EXPECT_EQ(inter.adId, "floor-low");
    // Amazon's interstitial bid has succeeded by now, so it is not asked for again.
    EXPECT_FALSE(amazon.needLoadInterstitialAmazonAds);
    ASSERT_FALSE(events.loadFailed.empty());
    EXPECT_EQ(events.loadFailed[0].networkErrorInfo, "No fill");

    int granted = 0, closed = 0;
    ASSERT_TRUE(manager.ShowRewardsAds([&] { ++closed; }, [&] { ++granted; }, "ra_add_heart"));
    Tick();
    ASSERT_TRUE(house.OnScreen().has_value());
    EXPECT_EQ(house.OnScreen()->placement, "ra_add_heart");
    // 15 s earn the reward, and the extra quarter second takes the ad past that point before it is
    // closed.
    Run(15.25);
    ASSERT_TRUE(house.Close());
    // The reward and the close reach the callbacks through later frames, so both counts are read
    // after a short wait.
    Run(0.25);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(DesktopNetworkTest, VekraLoadsThroughItsJavaClassesAndTheSdkHidesItsBanner) {
    platform::DesktopJavaBridge bridge;
    platform::DesktopVekraSdk vekraSdk{bridge, house};
    // The manager gets just the bridge and a name, not the SDK object, so its calls have to go
    // through the Java classes on the bridge. The SDK is therefore set up on the same bridge
    // before the manager starts.
    VekraNetworkManager manager{bridge, "VEKRA"};
    manager.AttachHost(host);
    manager.GetIDsADS({"vq-inter"}, "", "vq-banner", "", "", false);
    manager.useInterstitialAds = true;
    manager.bannerPriority = 0;
    manager.Initialization();
    EXPECT_TRUE(vekraSdk.Initialized());
    Run(2);
    EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::READY);
    EXPECT_DOUBLE_EQ(manager.InterstitialRevenue(), 0.0012);
    EXPECT_DOUBLE_EQ(manager.BannerRevenue(), 0.00012);

    ASSERT_TRUE(manager.ShowBanner(0));
    Tick();
    ASSERT_EQ(house.Banners().size(), 1u);
    EXPECT_TRUE(house.Banners()[0].visible);
    EXPECT_EQ(host.Count("HideAds"), 0);
    // Nothing in the test hides the banner: its display time runs out. Unlike AdMob's HideBanner,
    // this removes it from the list.
    Run(VekraBannerAds::kShowSeconds);
    EXPECT_TRUE(house.Banners().empty());
    EXPECT_EQ(host.Count("HideAds"), 1) << "the SDK hid it: the interstitial interval restarts";
    Run(2);
    EXPECT_EQ(manager.banner->adStatus, AdsStatus::READY) << "a new banner loaded";

    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    Tick();
    ASSERT_TRUE(house.OnScreen().has_value());
    // Two ads have been shown by now, the banner and this interstitial, so the interstitial's
    // revenue is the entry at index 1.
    ASSERT_EQ(events.vekraRevenue.size(), 2u);
    EXPECT_EQ(events.vekraRevenue[1].placement, "full_next_level");
    Run(5);
    ASSERT_TRUE(house.Close());
    Run(0.5);
    EXPECT_EQ(calls, 1);
}

TEST(DesktopVekraSdk, RefusesCallsOutsideItsJavaContract) {
    engine::ManualClock clock;
    platform::HouseAds house{clock};
    platform::DesktopJavaBridge bridge;
    platform::DesktopVekraSdk sdk{bridge, house};
    auto activity = platform::CurrentActivity(bridge);
    ASSERT_NE(activity, nullptr);

    // Bridge calls report failure in their result, which tests as false, so a wrong argument list
    // can be checked without an exception. Both refused calls leave the SDK uninitialised.
    EXPECT_FALSE(bridge.CallStatic(platform::vekra::kPluginClass, "init", {}));
    EXPECT_FALSE(bridge.CallStatic(platform::vekra::kPluginClass, "init", {activity}))
        << "init takes the application, not the activity";
    EXPECT_FALSE(sdk.Initialized());
    auto application = activity->Call("getApplication", {});
    ASSERT_TRUE(application);
    EXPECT_TRUE(bridge.CallStatic(platform::vekra::kPluginClass, "init", {application.value()}));
    EXPECT_TRUE(sdk.Initialized());

    auto banner = bridge.NewObject(platform::vekra::kBannerPluginClass, {});
    ASSERT_TRUE(banner);
    // The Java method is looked up by its argument types. A string in second place matches no show
    // method, so the call fails with Java's own error name in the text, while hide on the same
    // object still works.
    const auto shown = banner.value()->Call("show", {activity, std::string("30")});
    ASSERT_FALSE(shown);
    EXPECT_NE(shown.error().find("NoSuchMethodError"), std::string::npos);
    EXPECT_TRUE(banner.value()->Call("hide", {}));
    EXPECT_FALSE(bridge.NewObject("com.vekra.android.sdk.mediation.Unknown", {}));
}

}  // namespace
}  // namespace boltwise::networks_test
