// AdMob: its five adapters on the fake Google Mobile Ads SDK.
#include <gtest/gtest.h>

#include "InAppAdvertising/networks/AdMob/AdMobAppOpenAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobBannerAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobBannerCollapAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobInterstitialAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AdMob/AdMobRewardAds.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "tests/networks/NetworkFixture.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeAdMobSlot;

// Each format has its own id, so a recorded SDK call with an id in it tells which adapter made it.
constexpr const char* kInter = "ca-app-pub-1000000000000000/1000000001";
constexpr const char* kReward = "ca-app-pub-1000000000000000/1000000002";
constexpr const char* kBanner = "ca-app-pub-1000000000000000/1000000003";
constexpr const char* kCollap = "ca-app-pub-1000000000000000/1000000004";
constexpr const char* kOpen = "ca-app-pub-1000000000000000/1000000005";

// Runs a manager of its own on the world's fake SDK. Tests answer for the SDK through sdk, run a
// frame so that the queued answer reaches the adapter, then read the host's call counts and the
// captured events.
class AdMobTest : public NetworkTest {
protected:
    AdMobTest() { manager.AttachHost(host); }

    /// Ids as the network document gives them, every format on, banner rank `rank`.
    void Start(int rank = 0, const std::string& collapId = kCollap) {
        // Ids, switches and rank go in before Initialization(), because they decide which adapters
        // are made: a full-screen format left off, or an empty collapsible id, gives a null
        // adapter.
        manager.GetIDsADS({kInter}, kReward, kBanner, collapId, kOpen, false);
        manager.useAppOpenAds = manager.useInterstitialAds = manager.useRewardsAds = true;
        manager.bannerPriority = rank;
        manager.Initialization();
        // The SDK's answer only queues the work; the adapters exist after the next frame. A failed
        // ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(sdk.CompleteInitialization());
        Frame();
    }
    // Completes one pending load and runs the frame in which the adapter takes the ad.
    void Load(FakeAdMobSlot slot) {
        ASSERT_TRUE(sdk.SucceedLoad(slot));
        Frame();
    }
    /// Banner views exist two seconds after the adapters.
    void CreateBannerViews() { Wait(AdMobBannerAds::kCreateDelaySeconds); }

    platform::FakeMobileAds& sdk = world->Fakes().mobileAds;
    // Declared after sdk, since it is built on that reference.
    AdMobNetworkManager manager{sdk};
};

// Only interstitials are switched on, so the other full-screen adapters stay null, and the empty
// collapsible id leaves that one null as well.
TEST_F(AdMobTest, AdaptersAppearWhenTheSdkIsReadyAndFullScreenFormatsLoadAtOnce) {
    manager.GetIDsADS({kInter, "ignored"}, kReward, kBanner, "", kOpen, false);
    manager.useInterstitialAds = true;
    manager.bannerPriority = 1;
    manager.Initialization();
    // The second call must not reach the SDK, as the single recorded "Initialize" shows.
    manager.Initialization();
    EXPECT_EQ(sdk.CountCalls("Initialize"), 1u);
    EXPECT_EQ(manager.interstitialAds, nullptr);

    ASSERT_TRUE(sdk.CompleteInitialization());
    EXPECT_EQ(manager.interstitialAds, nullptr) << "adapters are made on the main thread";
    Frame();
    ASSERT_NE(manager.interstitialAds, nullptr);
    EXPECT_EQ(manager.appOpenAds, nullptr);
    EXPECT_EQ(manager.rewardAds, nullptr);
    EXPECT_EQ(manager.bannerCollapAds, nullptr);
    EXPECT_FALSE(manager.canNewCollap);
    EXPECT_EQ(sdk.PendingLoads(FakeAdMobSlot::Interstitial), 1u);
    // Of the two interstitial ids only the first is requested.
    EXPECT_EQ(sdk.CountCalls(std::string("LoadInterstitialAd ") + kInter), 1u);
    ASSERT_EQ(events.loading.size(), 1u);
    EXPECT_EQ(events.loading[0].adFormat, "Interstitial");
    EXPECT_EQ(events.loading[0].adPlatform, "ADMOB");

    EXPECT_EQ(sdk.CountCalls("CreateBannerView"), 0u);
    CreateBannerViews();
    EXPECT_EQ(sdk.CountCalls(std::string("CreateBannerView ") + kBanner + " 360x54 bottom"), 1u);
    // At rank 1 the banner still creates its view and loads; it just does not ask the host to show
    // it.
    EXPECT_EQ(manager.bannerAds->adStatus, AdsStatus::LOADING);
    EXPECT_EQ(host.Count("RequestBanner 0"), 0) << "only the first-ranked banner asks";
}

// Follows one ad through show, payment, close and reload. The host is told and IsAdsShowing()
// turns true within the show call itself; what the SDK reports afterwards takes effect a frame
// later.
TEST_F(AdMobTest, InterstitialShowsBehindTheShieldAndReloadsAtOnceAfterClosing) {
    Start();
    Load(FakeAdMobSlot::Interstitial);
    auto& inter = *manager.interstitialAds;
    ASSERT_EQ(inter.adStatus, AdsStatus::READY);
    ASSERT_EQ(events.loaded.size(), 1u);

    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    EXPECT_EQ(host.Count("OpenAds"), 1);
    EXPECT_TRUE(manager.IsAdsShowing());
    Frame();
    EXPECT_EQ(sdk.CountCalls(std::string("InterstitialAd.Show ") + kInter), 1u);

    ASSERT_TRUE(sdk.Pay(FakeAdMobSlot::Interstitial, 2500));
    ASSERT_TRUE(sdk.Close(FakeAdMobSlot::Interstitial));
    EXPECT_EQ(calls, 0) << "the close reaches the adapter through the executor";
    Frame();
    EXPECT_EQ(calls, 1);
    // The frame after the close does four things: it runs the callback, lifts the shield, destroys
    // the used ad and starts a new load.
    EXPECT_EQ(host.Count("HideAdsAction"), 1);
    EXPECT_EQ(inter.adStatus, AdsStatus::LOADING) << "reloaded at once";
    EXPECT_EQ(sdk.CountCalls(std::string("InterstitialAd.Destroy ") + kInter), 1u);
    // The replacement is still loading, so the show is refused and its callback is not run; calls
    // stays at 1.
    EXPECT_FALSE(manager.ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    ASSERT_EQ(events.displayed.size(), 1u);
    EXPECT_EQ(events.displayed[0].placement, "full_next_level");
    ASSERT_EQ(events.admobRevenue.size(), 1u);
    EXPECT_EQ(events.admobRevenue[0].format, AdFormat::Interstitial);
    // The adapter passes the amount on in millionths, unconverted.
    EXPECT_EQ(events.admobRevenue[0].adValue.valueMicros, 2500);
    EXPECT_EQ(events.admobRevenue[0].adUnitId, kInter);
    EXPECT_EQ(events.admobRevenue[0].placement, "full_next_level");
    // One more frame makes sure that nothing left in the queue runs the callback a second time.
    Frame();
    EXPECT_EQ(calls, 1);
}

// The show was accepted, so the caller is waiting for its callback. A failure must still run it
// and lift the shield, or the game would stay blocked behind an ad that never appeared.
TEST_F(AdMobTest, FailedShowStillRunsTheCallbackAndReloads) {
    Start();
    Load(FakeAdMobSlot::Interstitial);
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_restart"));
    Frame();
    ASSERT_TRUE(sdk.FailShow(FakeAdMobSlot::Interstitial, "app in background"));
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(host.Count("HideAdsAction"), 1);
    EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::LOADING);
    ASSERT_EQ(events.displayFailed.size(), 1u);
    EXPECT_EQ(events.displayFailed[0].networkErrorInfo, "app in background");
    EXPECT_EQ(events.displayFailed[0].placement, "full_restart");
}

// A late load must not replace instance while its ad is on screen, because the close that is still
// to come belongs to the shown ad and has to run the waiting callback.
TEST_F(AdMobTest, AnAdLoadedAgainWhileOneIsShownIsReleasedNotPutInItsPlace) {
    Start();
    Load(FakeAdMobSlot::Interstitial);
    auto& inter = *manager.interstitialAds;
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    Frame();
    const auto shown = inter.instance;
    ASSERT_TRUE(sdk.RaiseLateLoad(FakeAdMobSlot::Interstitial, true));
    Frame();
    EXPECT_EQ(inter.instance, shown);
    // Counted before the close, as closing destroys the shown ad too. The surplus ad also raises
    // no second loaded event.
    EXPECT_EQ(sdk.CountCalls(std::string("InterstitialAd.Destroy ") + kInter), 1u)
        << "the ad nobody waited for";
    EXPECT_EQ(events.loaded.size(), 1u);
    ASSERT_TRUE(sdk.Close(FakeAdMobSlot::Interstitial));
    Frame();
    EXPECT_EQ(calls, 1);
}

// An SDK failure may come without an error object; the event then carries an empty text instead of
// a message. Both failures are handled in one frame, in the order they came.
TEST_F(AdMobTest, LoadErrorsCarryTheSdkMessageOrNothing) {
    Start();
    ASSERT_TRUE(sdk.FailLoad(FakeAdMobSlot::Interstitial, "No fill."));
    ASSERT_TRUE(sdk.FailLoadWithoutError(FakeAdMobSlot::Rewarded));
    Frame();
    ASSERT_EQ(events.loadFailed.size(), 2u);
    EXPECT_EQ(events.loadFailed[0].networkErrorInfo, "No fill.");
    EXPECT_EQ(events.loadFailed[1].networkErrorInfo, "");
    EXPECT_EQ(events.loadFailed[1].adFormat, "Rewarded_Video");
    EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::WAIT_LOADING);
    // The adapter waits in WAIT_LOADING and asks again two seconds after the failure, without any
    // call from outside.
    EXPECT_DOUBLE_EQ(
        SecondsUntil([&] { return sdk.PendingLoads(FakeAdMobSlot::Interstitial) == 1; }), 2);
}

// The ad events carry the placement with "_admob" added, here "ra_free_gem_admob", while revenue
// keeps the plain "ra_free_gem". Code that matches the two by placement has to allow for this.
TEST_F(AdMobTest, RewardedPlacementIsSuffixedInEventsButNotInRevenue) {
    Start();
    Load(FakeAdMobSlot::Rewarded);
    int granted = 0, closed = 0;
    ASSERT_TRUE(manager.ShowRewardsAds([&] { ++closed; }, [&] { ++granted; }, "ra_free_gem"));
    // A rewarded ad opens without the shield, unlike an interstitial.
    EXPECT_EQ(host.Count("OpenAdsNoShield"), 1);
    EXPECT_EQ(host.Count("OpenAds"), 0);
    Frame();
    // From here the SDK calls back on another thread. Neither the reward nor the close may reach
    // the game before the next frame on the main thread.
    sdk.SetDeliverOnOtherThread(true);
    ASSERT_TRUE(sdk.EarnReward());
    // The reward is reported twice for one ad, yet it must be granted once.
    ASSERT_TRUE(sdk.EarnReward());
    ASSERT_TRUE(sdk.Pay(FakeAdMobSlot::Rewarded, 12000));
    ASSERT_TRUE(sdk.Click(FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(sdk.Close(FakeAdMobSlot::Rewarded));
    EXPECT_EQ(granted, 0);
    Frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_FALSE(events.rewarded.empty());
    EXPECT_EQ(events.rewarded[0].adFormat, "Rewarded_Video");
    EXPECT_EQ(events.rewarded[0].placement, "ra_free_gem_admob");
    ASSERT_EQ(events.clicked.size(), 1u);
    EXPECT_EQ(events.clicked[0].placement, "ra_free_gem_admob");
    ASSERT_EQ(events.displayed.size(), 1u);
    EXPECT_EQ(events.displayed[0].placement, "ra_free_gem_admob");
    ASSERT_EQ(events.admobRevenue.size(), 1u);
    EXPECT_EQ(events.admobRevenue[0].format, AdFormat::Rewarded_Video);
    EXPECT_EQ(events.admobRevenue[0].placement, "ra_free_gem");
    EXPECT_EQ(events.admobRevenue[0].adUnitId, kReward);
}

// One age and placement with the expected outcome. openedThrough names the host call that a
// successful show makes, and is empty where nothing is shown.
struct AppOpenCase {
    const char* name;
    std::chrono::seconds age;
    const char* placement;
    bool shown;
    const char* openedThrough;
};

class AdMobAppOpenTest : public AdMobTest, public ::testing::WithParamInterface<AppOpenCase> {};

// The age is measured in UTC time. An ad that is too old is refused without running the callback,
// reported as "ad_not_ready", and replaced by a new load.
TEST_P(AdMobAppOpenTest, ExpiresAfterFourHoursAndUsesTheShieldOnlyOnReturn) {
    const auto& param = GetParam();
    Start();
    Load(FakeAdMobSlot::AppOpen);
    // Moved after the load, so the jump becomes the age of the ad.
    clock.SetUtcNow(clock.UtcNow() + param.age);
    int calls = 0;
    EXPECT_EQ(manager.ShowAppOpenAds([&] { ++calls; }, param.placement), param.shown);
    auto& open = *manager.appOpenAds;
    if (param.shown) {
        EXPECT_EQ(host.Count(param.openedThrough), 1);
        EXPECT_EQ(open.adStatus, AdsStatus::SHOWING);
        Frame();
        ASSERT_TRUE(sdk.Pay(FakeAdMobSlot::AppOpen, 900));
        ASSERT_TRUE(sdk.Close(FakeAdMobSlot::AppOpen));
        Frame();
        EXPECT_EQ(calls, 1);
        ASSERT_EQ(events.displayed.size(), 1u);
        EXPECT_EQ(events.displayed[0].adFormat, "Open_Ad");
        // The event placement gets a longer ending than for rewarded ads: "return_game" becomes
        // "return_game_openads_admob". Revenue again keeps the plain name.
        EXPECT_EQ(events.displayed[0].placement, std::string(param.placement) + "_openads_admob");
        ASSERT_EQ(events.admobRevenue.size(), 1u);
        EXPECT_EQ(events.admobRevenue[0].format, AdFormat::Open_Ad);
        EXPECT_EQ(events.admobRevenue[0].placement, param.placement);
    } else {
        EXPECT_EQ(calls, 0) << "the controller runs the callback when no network shows";
        EXPECT_EQ(open.adStatus, AdsStatus::LOADING) << "the stale ad is replaced at once";
        EXPECT_EQ(sdk.PendingLoads(FakeAdMobSlot::AppOpen), 1u);
        ASSERT_EQ(events.displayFailed.size(), 1u);
        EXPECT_EQ(events.displayFailed[0].adFormat, "Open_Ad");
        EXPECT_EQ(events.displayFailed[0].networkErrorInfo, "ad_not_ready");
    }
}

// The two hour values sit on either side of the limit: 3 h 59 min is still shown, exactly 4 h is
// not. The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Ages, AdMobAppOpenTest,
    ::testing::Values(
        AppOpenCase{"Loaded3h59mAgo", std::chrono::hours(3) + std::chrono::minutes(59), "Open_Ads",
                    true, "OpenAdsNoShield"},
        AppOpenCase{"ReturnToGame", std::chrono::minutes(1), "return_game", true, "OpenAds"},
        AppOpenCase{"Loaded4hAgo", std::chrono::hours(4), "Open_Ads", false, ""}),
    [](const ::testing::TestParamInfo<AppOpenCase>& info) { return info.param.name; });

// One failed banner load raises two events, a failed load and a failed display, both with the
// SDK's message.
TEST_F(AdMobTest, BannerLoadReportsLoadedAndShownAndAFailureIsNotRetried) {
    Start(0);
    CreateBannerViews();
    EXPECT_EQ(host.Count("RequestBanner 0"), 1);
    auto& banner = *manager.bannerAds;
    ASSERT_TRUE(sdk.FailLoad(FakeAdMobSlot::Banner, "Network error"));
    Frame();
    EXPECT_EQ(banner.adStatus, AdsStatus::LOAD_FAILED);
    ASSERT_EQ(events.loadFailed.size(), 1u);
    ASSERT_EQ(events.displayFailed.size(), 1u);
    EXPECT_EQ(events.displayFailed[0].adFormat, "Banner");
    EXPECT_EQ(events.displayFailed[0].networkErrorInfo, "Network error");
    // Far longer than the two seconds after which an interstitial asks again, so a retry would
    // have shown up as a pending load.
    Wait(70);
    EXPECT_EQ(sdk.PendingLoads(FakeAdMobSlot::Banner), 0u) << "the plain banner never retries";
    EXPECT_EQ(banner.loadingTime, 0);
}

// The rank passed to ShowBanner() must equal bannerPriority: at rank 1, a request for 0 is refused
// and leaves the view hidden.
TEST_F(AdMobTest, BannerShowsOnlyForItsRankAndAClickSkipsTheNextReturnAd) {
    Start(1, "");
    CreateBannerViews();
    ASSERT_TRUE(sdk.SucceedLoad(FakeAdMobSlot::Banner));
    Frame();
    auto& banner = *manager.bannerAds;
    EXPECT_EQ(banner.adStatus, AdsStatus::READY);
    EXPECT_EQ(banner.loadingTime, 1);
    // The displayed event comes from the load itself, before any ShowBanner() call, so for banners
    // it does not mean that the view is on screen.
    ASSERT_EQ(events.displayed.size(), 1u);
    EXPECT_EQ(events.displayed[0].adFormat, "Banner");

    EXPECT_FALSE(manager.ShowBanner(0));
    EXPECT_FALSE(sdk.IsBannerVisible(FakeAdMobSlot::Banner));
    EXPECT_TRUE(manager.ShowBanner(1));
    EXPECT_TRUE(sdk.IsBannerVisible(FakeAdMobSlot::Banner));

    // A banner click takes the player out of the game. The host is told, so that coming back does
    // not open an ad.
    ASSERT_TRUE(sdk.Click(FakeAdMobSlot::Banner));
    ASSERT_TRUE(sdk.Pay(FakeAdMobSlot::Banner, 40));
    Frame();
    EXPECT_EQ(host.Count("IgnoreAdReturn"), 1);
    ASSERT_EQ(events.admobRevenue.size(), 1u);
    EXPECT_EQ(events.admobRevenue[0].format, AdFormat::Banner);
    EXPECT_EQ(events.admobRevenue[0].placement, "banner");
    EXPECT_EQ(events.admobRevenue[0].adUnitId, kBanner);

    manager.HideBanner();
    EXPECT_FALSE(sdk.IsBannerVisible(FakeAdMobSlot::Banner));
}

// Both banners have views, but at most one of them is visible. Opening the collapsible one hides
// the plain one, and asking for the plain one destroys the collapsible view.
TEST_F(AdMobTest, CollapsibleBannerLoadsHiddenOpensAndIsReplacedByThePlainBanner) {
    Start(0);
    CreateBannerViews();
    auto& collap = *manager.bannerCollapAds;
    EXPECT_EQ(sdk.CountCalls(std::string("BannerView.LoadAd ") + kCollap + " collapsible=bottom"),
              1u);
    // The collapsible view starts loading as soon as it is created and must stay hidden until it
    // is asked for.
    EXPECT_FALSE(sdk.IsBannerVisible(FakeAdMobSlot::CollapsibleBanner));
    ASSERT_TRUE(sdk.SucceedLoad(FakeAdMobSlot::CollapsibleBanner));
    ASSERT_TRUE(sdk.SucceedLoad(FakeAdMobSlot::Banner));
    Frame();
    EXPECT_EQ(collap.adStatus, AdsStatus::READY);

    ASSERT_TRUE(manager.ShowBannerCollap());
    EXPECT_TRUE(collap.showingCollap);
    EXPECT_TRUE(sdk.IsBannerVisible(FakeAdMobSlot::CollapsibleBanner));
    EXPECT_FALSE(sdk.IsBannerVisible(FakeAdMobSlot::Banner));
    EXPECT_EQ(host.Count("DelayShowBannerCollap"), 1);
    ASSERT_TRUE(sdk.Pay(FakeAdMobSlot::CollapsibleBanner, 70));
    Frame();
    ASSERT_EQ(events.admobRevenue.size(), 1u);
    EXPECT_EQ(events.admobRevenue[0].placement, "banner_collapsible");

    // The controller asks for the plain banner: the open collapsible one goes.
    ASSERT_TRUE(manager.ShowBanner(0));
    // These checks run without a frame in between: the view is given up within the ShowBanner()
    // call.
    EXPECT_FALSE(collap.showingCollap);
    EXPECT_EQ(collap.bannerInstance, nullptr);
    EXPECT_TRUE(sdk.IsBannerVisible(FakeAdMobSlot::Banner));
    // The first request came when the banner views were created, the second when the collapsible
    // one was replaced.
    EXPECT_EQ(host.Count("RequestBanner 0"), 2);
    EXPECT_FALSE(manager.ShowBannerCollap()) << "no view until the next one is made";

    // The next view is made only after its own delay, then loads hidden like the first. That
    // brings the number of loads for this id to two.
    Wait(AdMobBannerCollapAds::kCreateDelaySeconds);
    ASSERT_NE(collap.bannerInstance, nullptr);
    EXPECT_EQ(sdk.CountCalls(std::string("BannerView.LoadAd ") + kCollap + " collapsible=bottom"),
              2u);
    EXPECT_FALSE(sdk.IsBannerVisible(FakeAdMobSlot::CollapsibleBanner));
}

// The user folding the banner has the same result as replacing it: the view goes, the host is
// asked for the plain banner again, and a new view follows after the delay.
TEST_F(AdMobTest, CollapsingTheBannerPreparesTheNextAndBringsBackThePlainOne) {
    Start(0);
    CreateBannerViews();
    // Its load has not been answered yet, so opening needs an existing view but not a READY
    // status.
    ASSERT_TRUE(manager.ShowBannerCollap());
    sdk.SetDeliverOnOtherThread(true);
    // Arrives on another thread, so the state is looked at only after a frame.
    ASSERT_TRUE(sdk.Collapse());
    Frame();
    EXPECT_FALSE(manager.bannerCollapAds->showingCollap);
    EXPECT_EQ(manager.bannerCollapAds->bannerInstance, nullptr);
    EXPECT_EQ(host.Count("RequestBanner 0"), 2);
    Wait(AdMobBannerCollapAds::kCreateDelaySeconds);
    EXPECT_EQ(sdk.CountCalls("CreateBannerView " + std::string(kCollap)), 2u);
}

TEST_F(AdMobTest, CollapsibleBannerRules) {
    {
        // The refusal must leave no trace: the view stays hidden and the host gets no
        // DelayShowBannerCollap call.
        SCOPED_TRACE("a Russian device never opens one");
        device.SetLanguage("ru");
        Start(0);
        CreateBannerViews();
        EXPECT_FALSE(manager.ShowBannerCollap());
        EXPECT_FALSE(sdk.IsBannerVisible(FakeAdMobSlot::CollapsibleBanner));
        EXPECT_EQ(host.Count("DelayShowBannerCollap"), 0);
    }
    {
        SCOPED_TRACE("the second-ranked network has a plain banner only");
        // A separate SDK keeps these call counts apart from those of the block above. It is
        // declared before the manager built on it, so it is destroyed later.
        platform::FakeMobileAds otherSdk;
        AdMobNetworkManager second{otherSdk};
        second.AttachHost(host);
        second.GetIDsADS({kInter}, kReward, kBanner, kCollap, kOpen, false);
        second.bannerPriority = 1;
        second.Initialization();
        ASSERT_TRUE(otherSdk.CompleteInitialization());
        Frame();
        CreateBannerViews();
        // A collapsible id is given, but at rank 1 no view is made for it; the plain banner gets
        // its view as usual.
        EXPECT_EQ(otherSdk.CountCalls("CreateBannerView " + std::string(kCollap)), 0u);
        EXPECT_EQ(otherSdk.CountCalls("CreateBannerView " + std::string(kBanner)), 1u);
        EXPECT_FALSE(second.ShowBannerCollap());
    }
}

// The call still returns true, because a banner is shown. Since it is the plain one, the host is
// not asked for DelayShowBannerCollap.
TEST_F(AdMobTest, WithoutACollapsibleIdTheRequestFallsBackToThePlainBanner) {
    Start(0, "");
    CreateBannerViews();
    EXPECT_EQ(manager.bannerCollapAds, nullptr);
    EXPECT_TRUE(manager.ShowBannerCollap());
    EXPECT_TRUE(sdk.IsBannerVisible(FakeAdMobSlot::Banner));
    EXPECT_EQ(host.Count("DelayShowBannerCollap"), 0);
}

// The number in brackets is the adapter's load count. The three full-screen formats begin loading
// in the frame that makes them, hence "[1]"; the banner delay has not passed yet, so the last
// column still reads "NONE [0]".
TEST_F(AdMobTest, DebugRowShowsEachAdapterStatusAndLoadCount) {
    Start(0);
    LabelContent table(2);
    manager.FillGUIContent(table, 1);
    EXPECT_EQ(table.Get(1, 0), "ADMOB");
    EXPECT_EQ(table.Get(1, 1), "LOADING [1]");
    EXPECT_EQ(table.Get(1, 2), "LOADING [1]");
    EXPECT_EQ(table.Get(1, 3), "LOADING [1]");
    EXPECT_EQ(table.Get(1, 4), "NONE [0]");
}

}  // namespace
}  // namespace boltwise::networks_test
