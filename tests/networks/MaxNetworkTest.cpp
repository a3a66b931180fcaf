// AppLovin MAX with Amazon bids: the floor waterfall, slot mode, the global callbacks, the
// rewarded and banner adapters, on the fake MAX and Amazon SDKs.
#include <gtest/gtest.h>

#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxBannerAds.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxInterstitialAds.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxRewardAds.h"
#include "engine/Log.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "tests/networks/NetworkFixture.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeMaxFormat;

// The order is app, banner, interstitial, rewarded. The tests find and answer bids by these exact
// strings, so swapping two entries would send an answer to the wrong slot.
const AmazonAdsIds kAmazonIds{"amazon-app", "amazon-banner", "amazon-inter", "amazon-reward"};

// Fixture that runs one MaxNetworkManager on the world's fake SDKs. The base class builds the
// world first, so the references below can bind to its fakes. A test calls Start for a running
// network, or Make when it needs to check or change something before Initialization.
class MaxTest : public NetworkTest {
protected:
    MaxTest() : NetworkTest(WithAmazonIds()) {}

    // Only constructs the manager and attaches the host; nothing is initialised yet. A null Amazon
    // pointer runs MAX without a bid step, so an interstitial load goes straight to MAX.
    void Make(bool withAmazon) {
        manager = std::make_unique<MaxNetworkManager>(sdk, withAmazon ? &amazon : nullptr,
                                                      "sdk-key-from-config");
        manager->AttachHost(host);
    }
    /// A MAX entry with the given interstitial floors, every format on, banner rank `rank`.
    void Start(std::vector<std::string> floors, bool withAmazon = false, int rank = 0,
               bool slotMode = false) {
        Make(withAmazon);
        manager->GetIDsADS(floors, "max-reward", "max-banner", "ignored", "ignored", slotMode);
        // Both flags must be set before Initialization, because they decide which adapters get
        // created. A format whose flag stays false keeps a null adapter.
        manager->useInterstitialAds = manager->useRewardsAds = true;
        // Rank 0 or 1 gives the manager a banner adapter. Tests pass -1 to have none, which also
        // keeps the banner's bid out of their bid counts.
        manager->bannerPriority = rank;
        manager->Initialization();
        // Slot mode does not start the SDK, so there is no initialisation to complete. A failed
        // ASSERT here returns from Start only; the calling test carries on.
        if (!slotMode) {
            ASSERT_TRUE(sdk.CompleteInitialization());
        }
        // Gives the dispatcher one pass, so the adapters exist when Start returns.
        Frame();
    }
    std::vector<std::string> PendingInter() const {
        return sdk.PendingLoads(FakeMaxFormat::Interstitial);
    }
    /// Seconds until MAX is asked for an interstitial again.
    double UntilInterRequest() {
        // This moves the simulated time forward as well as measuring it. Several tests ignore the
        // result and call it just to reach the point where a load is pending and can be answered.
        return SecondsUntil([this] { return !PendingInter().empty(); });
    }
    // Valid only once the adapters exist, so after Start. Before the SDK reports its
    // initialisation complete, interstitialAds is still null and this would dereference it.
    MaxInterstitialAds& Inter() { return *manager->interstitialAds; }

    // Static because its result is passed to the base constructor, before any member of this
    // fixture exists.
    static WorldOptions WithAmazonIds() {
        WorldOptions options = Options();
        options.amazonIds = kAmazonIds;
        return options;
    }

    platform::FakeMaxSdk& sdk = world->Fakes().max;
    platform::FakeAmazonPublisherServices& aps = world->Fakes().amazon;
    AmazonAdsForMax& amazon = world->AmazonForMax();
    // Declared last so that it is destroyed first, while the SDK and Amazon adapter it refers to
    // are still alive in the base class's world.
    std::unique_ptr<MaxNetworkManager> manager;
};

TEST_F(MaxTest, FloorsStepDownFastAndARoundOfFailuresBacksOff) {
    Start({"A", "B", "C"});
    EXPECT_DOUBLE_EQ(UntilInterRequest(), 2) << "set up after 1 s, first load 1 s later";
    ASSERT_EQ(PendingInter(), std::vector<std::string>{"A"});

    // Two full rounds over three floors. A failure at A or B moves on after 0.2 s; a failure at C
    // ends the round and waits 2 s the first time, 4 s the second. Each row's next unit is the
    // failing unit of the row after it, so the rows must stay in this order.
    const struct {
        const char* failing;
        double wait;
        const char* next;
    } rounds[] = {{"A", 0.2, "B"}, {"B", 0.2, "C"}, {"C", 2, "A"},
                  {"A", 0.2, "B"}, {"B", 0.2, "C"}, {"C", 4, "A"}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(round.failing);
        ASSERT_EQ(PendingInter(), std::vector<std::string>{round.failing});
        ASSERT_TRUE(sdk.FailLoad(FakeMaxFormat::Interstitial, "No fill", "no bid"));
        Frame();  // the answer reaches the adapter at the dispatcher's next pass
        // One step of tolerance, because a wait such as 0.2 s need not end exactly on a step.
        EXPECT_NEAR(UntilInterRequest(), round.wait, kStep);
        EXPECT_EQ(PendingInter(), std::vector<std::string>{round.next});
    }
    // An event is raised for every floor that fails, not once per round: two rounds of three
    // floors make six.
    ASSERT_EQ(events.loadFailed.size(), 6u);
    EXPECT_EQ(events.loadFailed[0].networkErrorInfo, "No fill");
    EXPECT_EQ(events.loadFailed[0].mediationErrorInfo, "no bid");
    // Counts completed rounds rather than single failures, so six failures give 2. The wait after
    // a round is 2 to that power: 2 s, then 4 s.
    EXPECT_EQ(Inter().retryAttempt, 2);
    ASSERT_FALSE(events.loading.empty());
    EXPECT_EQ(events.loading.back().adUnitId, "A");
}

TEST_F(MaxTest, ASuccessAtALowerFloorStartsTheNextLoadFromTheFirst) {
    Start({"A", "B", "C"});
    UntilInterRequest();
    ASSERT_TRUE(sdk.FailLoad(FakeMaxFormat::Interstitial, "No fill"));
    UntilInterRequest();
    ASSERT_TRUE(sdk.SucceedLoad(FakeMaxFormat::Interstitial, 0.004, "Pangle"));
    Frame();
    EXPECT_EQ(Inter().adStatus, AdsStatus::READY);
    // The floor index goes back to 0 as soon as the load succeeds, while adId keeps B, the unit
    // that holds the ad. Showing must go by adId; going by the floor index would ask MAX to show
    // A, which has nothing loaded.
    EXPECT_EQ(Inter().floor, 0);
    EXPECT_EQ(Inter().retryAttempt, 0);
    EXPECT_EQ(Inter().adId, "B");
    EXPECT_DOUBLE_EQ(MaxNetworkManager::revenueInter, 0.004);
    ASSERT_EQ(events.loaded.size(), 1u);
    EXPECT_EQ(events.loaded[0].adSource, "Pangle");
    EXPECT_EQ(events.loaded[0].adUnitName, "B");

    int calls = 0;
    ASSERT_TRUE(manager->ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    // The host is told during the show call itself, before another frame runs.
    EXPECT_EQ(host.Count("OpenAds"), 1);
    Frame();
    EXPECT_EQ(sdk.CountCalls("ShowInterstitial B full_next_level"), 1u);
    ASSERT_TRUE(sdk.Hide(FakeMaxFormat::Interstitial));
    Frame();
    EXPECT_EQ(host.Count("HideAds"), 1);
    EXPECT_EQ(calls, 0) << "the controller runs the callback after its hide delay";
    ASSERT_EQ(events.displayed.size(), 1u);
    EXPECT_EQ(events.displayed[0].placement, "full_next_level");
    EXPECT_EQ(events.displayed[0].adUnitName, "B");
    // This wait does two jobs. It shows the reload comes 1 s after the close, and it lets the hide
    // delay pass, so the callback count can be 1 on the next check.
    EXPECT_DOUBLE_EQ(UntilInterRequest(), 1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PendingInter(), std::vector<std::string>{"A"});
}

// MAX raises its callbacks per format, not per ad unit, so the adapter hears about units it does
// not own. A foreign load must not turn the adapter READY, yet its revenue is still recorded in
// the process-wide value.
TEST_F(MaxTest, CallbacksOfForeignAdUnitsAreScreenedButTheirRevenueStillCounts) {
    Start({"A", "B"});
    UntilInterRequest();
    // From here callbacks arrive on another thread, so a load answer shows up in the adapter's
    // state only after Frame has run the dispatcher.
    sdk.SetDeliverOnOtherThread(true);
    sdk.RaiseLoaded(FakeMaxFormat::Interstitial, {"other-unit", "INTER", "AdMob", "", "", 0.009});
    Frame();
    EXPECT_DOUBLE_EQ(MaxNetworkManager::revenueInter, 0.009);
    EXPECT_EQ(Inter().adStatus, AdsStatus::LOADING);
    EXPECT_TRUE(events.loaded.empty());

    ASSERT_TRUE(sdk.SucceedLoad(FakeMaxFormat::Interstitial, 0.002));
    Frame();
    ASSERT_TRUE(manager->ShowInterstitialAds(nullptr, "list_level"));
    Frame();
    // No Frame is needed before the check: the paid event is passed on directly from MAX's
    // callback, even on another thread, unlike load answers, which wait for the dispatcher.
    ASSERT_TRUE(sdk.Pay(FakeMaxFormat::Interstitial, 0.002, "AppLovin"));
    ASSERT_EQ(events.maxRevenue.size(), 1u);
    EXPECT_TRUE(events.maxRevenue[0].canPushAds);
    EXPECT_EQ(events.maxRevenue[0].adFormat, "Interstitial");
    EXPECT_EQ(events.maxRevenue[0].placement, "list_level");
    // Revenue of an ad unit outside the floors is passed on but marked not to be reported.
    sdk.Interstitial.OnAdRevenuePaidEvent.Raise("other-unit",
                                                {"other-unit", "INTER", "AdMob", "", "", 0.001});
    ASSERT_EQ(events.maxRevenue.size(), 2u);
    EXPECT_FALSE(events.maxRevenue[1].canPushAds);
}

TEST_F(MaxTest, AppOpenRequestsAreServedByTheInterstitial) {
    Start({"A"});
    UntilInterRequest();
    EXPECT_FALSE(manager->ShowAppOpenAds(nullptr, "return_game"));
    ASSERT_EQ(events.displayFailed.size(), 1u);
    // A request refused for lack of an ad is reported under the app-open format. Once the
    // interstitial has taken the request, as further down, a failure is reported as Interstitial
    // but keeps the app-open placement.
    EXPECT_EQ(events.displayFailed[0].adFormat, "Open_Ad");
    EXPECT_EQ(events.displayFailed[0].networkErrorInfo, "ad_not_ready");

    ASSERT_TRUE(sdk.SucceedLoad(FakeMaxFormat::Interstitial));
    Frame();
    int calls = 0;
    ASSERT_TRUE(manager->ShowAppOpenAds([&] { ++calls; }, "return_game"));
    EXPECT_TRUE(manager->IsAdsShowing());
    Frame();
    ASSERT_TRUE(sdk.FailDisplay(FakeMaxFormat::Interstitial, "Ad expired", "stale"));
    Frame();
    // The first frame hands the display failure to the adapter; the callback is checked only after
    // a second one. It must run although no ad appeared, since the caller is waiting for it to
    // continue.
    Frame();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(events.displayFailed.size(), 2u);
    EXPECT_EQ(events.displayFailed[1].adFormat, "Interstitial");
    EXPECT_EQ(events.displayFailed[1].placement, "return_game");
    EXPECT_EQ(events.displayFailed[1].networkErrorInfo, "Ad expired");
    EXPECT_EQ(events.displayFailed[1].mediationErrorInfo, "stale");
    EXPECT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING) << "reloads after a second";
}

TEST_F(MaxTest, SingleFloorBacksOffOnEveryFailure) {
    Start({"A"});
    UntilInterRequest();
    // With one floor, every failure ends a round, so the 0.2 s step to a next floor does not occur
    // and the waits double from the start: 2, 4, 8.
    for (double wait : {2.0, 4.0, 8.0}) {
        ASSERT_TRUE(sdk.FailLoad(FakeMaxFormat::Interstitial, "No fill"));
        Frame();
        EXPECT_DOUBLE_EQ(UntilInterRequest(), wait);
    }
}

TEST_F(MaxTest, NormalModeInitialisesTheSdkWithTheFloorSettings) {
    Make(false);
    manager->GetIDsADS({"A", "B"}, "max-reward", "max-banner", "", "", false);
    manager->useInterstitialAds = true;
    manager->Initialization();
    // All floors go into one comma-separated value, in the order given, and it is already set
    // before the SDK reports that it is ready.
    EXPECT_EQ(sdk.ExtraParameter("disable_b2b_ad_unit_ids"), "A,B");
    EXPECT_EQ(sdk.CountCalls("SetSdkKey <set>"), 1u);
    EXPECT_EQ(sdk.CountCalls("InitializeSdk"), 1u);
    // Adapters are created by the completion callback, not by Initialization, so callers must cope
    // with null until then.
    EXPECT_EQ(manager->interstitialAds, nullptr);
    sdk.SetDeliverOnOtherThread(true);
    ASSERT_TRUE(sdk.CompleteInitialization());
    Frame();
    ASSERT_NE(manager->interstitialAds, nullptr);
    EXPECT_EQ(manager->rewardAds, nullptr);
    EXPECT_EQ(manager->banner, nullptr);
    // The adapter moves between floors itself. With MAX's own retries left on, the SDK could keep
    // retrying A while the adapter had already gone on to B.
    EXPECT_EQ(sdk.CountCalls("SetInterstitialExtraParameter A disable_auto_retries=true"), 1u);
    EXPECT_EQ(sdk.CountCalls("SetInterstitialExtraParameter B disable_auto_retries=true"), 1u);
}

// Slot mode creates its adapters without any SDK callback. The first load comes at 1 + 5 = 6 s,
// against 1 + 1 = 2 s in normal mode.
TEST_F(MaxTest, SlotModeSkipsTheSdkAndLoadsTheInterstitialLater) {
    Start({"A"}, false, -1, true);
    EXPECT_EQ(sdk.CountCalls("InitializeSdk"), 0u);
    EXPECT_EQ(sdk.CountCalls("SetSdkKey"), 0u);
    ASSERT_NE(manager->interstitialAds, nullptr);
    ASSERT_NE(manager->rewardAds, nullptr);
    EXPECT_EQ(manager->banner, nullptr);
    EXPECT_DOUBLE_EQ(UntilInterRequest(), 6) << "set up after 1 s, first load 5 s later";
}

TEST_F(MaxTest, AmazonIsAskedBeforeMaxUntilItsFirstBidSucceeds) {
    Start({"A"}, true, -1);
    EXPECT_EQ(aps.InitializedAppId(), "amazon-app");
    EXPECT_TRUE(aps.MediationIsMax());
    Wait(2);
    ASSERT_EQ(aps.PendingBids().size(), 2u) << "interstitial and rewarded";
    EXPECT_TRUE(PendingInter().empty()) << "MAX waits for the bid";
    // The status already covers the bid phase, whereas the loading event is held back until MAX
    // itself is asked.
    EXPECT_EQ(Inter().adStatus, AdsStatus::LOADING);
    EXPECT_TRUE(events.loading.empty() ||
                std::none_of(events.loading.begin(), events.loading.end(),
                             [](const AdContent& c) { return c.adFormat == "Interstitial"; }));
    const auto video = aps.Requests()[0];
    EXPECT_EQ(video.kind, platform::ApsRequestKind::Video);
    EXPECT_EQ(video.width, 320);
    EXPECT_EQ(video.height, 480);

    // The interstitial bid fails: MAX loads with Amazon's error attached, and asks again.
    ASSERT_TRUE(aps.FailBid("amazon-inter", "no bid"));
    Frame();
    EXPECT_EQ(amazon.interstitialStatus, AdsStatus::LOAD_FAILED);
    // The flag stays true after a failed bid, so the next load asks Amazon again, and turns false
    // after a successful one.
    EXPECT_TRUE(amazon.needLoadInterstitialAmazonAds);
    EXPECT_EQ(sdk.LocalExtra("A", "amazon_ad_error"),
              (platform::MaxLocalExtra{"AdError", "no bid"}));
    ASSERT_EQ(PendingInter(), std::vector<std::string>{"A"});
    ASSERT_TRUE(sdk.FailLoad(FakeMaxFormat::Interstitial, "No fill"));
    Frame();
    Wait(2);
    // Two again, but not the same two: the rewarded bid is still unanswered from the start, and
    // the interstitial has sent a new one after its 2 s retry wait.
    ASSERT_EQ(aps.PendingBids().size(), 2u);

    // It succeeds: the bid rides on the load, and Amazon is never asked again.
    ASSERT_TRUE(aps.SucceedBid("amazon-inter", "bid-123"));
    Frame();
    EXPECT_EQ(amazon.interstitialStatus, AdsStatus::READY);
    EXPECT_FALSE(amazon.needLoadInterstitialAmazonAds);
    EXPECT_EQ(sdk.LocalExtra("A", "amazon_ad_response"),
              (platform::MaxLocalExtra{"DTBAdResponse", "bid-123"}));
    ASSERT_TRUE(sdk.FailLoad(FakeMaxFormat::Interstitial, "No fill"));
    Frame();
    // The second failure of the single floor, hence 4 s. Nobody answers a bid during this wait, so
    // a pending MAX load proves that Amazon was skipped.
    EXPECT_DOUBLE_EQ(UntilInterRequest(), 4);
    EXPECT_EQ(aps.PendingBids().size(), 1u) << "only the rewarded bid is still out";
    // One failed and one successful interstitial request have been disposed; the unanswered
    // rewarded request is still held.
    EXPECT_EQ(aps.DisposedCount(), 2);

    LabelContent table(1);
    // Columns 2, 3 and 4 hold interstitial, rewarded and banner status. The banner reads NONE
    // because rank -1 made no banner to bid for.
    amazon.FillGUIContent(table, 0);
    EXPECT_EQ(table.Get(0, 0), "Amazon");
    EXPECT_EQ(table.Get(0, 1), "");
    EXPECT_EQ(table.Get(0, 2), "READY");
    EXPECT_EQ(table.Get(0, 3), "LOADING");
    EXPECT_EQ(table.Get(0, 4), "NONE");
}

TEST_F(MaxTest, AmazonFailuresNeverStopMax) {
    engine::LogCapture log;
    // Both errors must be set before Start, which already runs Amazon's initialisation. The 2 s
    // checked below equals the time without Amazon, so a refused bid request adds no delay.
    aps.SetInitializeError("missing app id");
    aps.SetLoadError("request refused");
    Start({"A"}, true, -1);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Error Amazon"});
    EXPECT_TRUE(log.Contains("missing app id"));
    EXPECT_FALSE(aps.MediationIsMax());
    EXPECT_DOUBLE_EQ(UntilInterRequest(), 2) << "a bid that cannot be sent loads MAX directly";
}

// A build given no Amazon app id, as the desktop's is, runs MAX without bids by design: every
// start used to log that as an error.
TEST_F(MaxTest, NoAmazonAppIdIsAWarningNotAnError) {
    engine::LogCapture log;
    aps.SetInitializeError("the Amazon app id is empty");
    // A second adapter on the same fakes, initialised directly without a manager, because only
    // what Initialization logs matters here.
    AmazonAdsForMax withoutIds(aps, sdk, AmazonAdsIds{});
    withoutIds.Initialization();
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              (std::vector<std::string>{"Error Amazon", "Amazon: the Amazon app id is empty"}));
    EXPECT_FALSE(aps.MediationIsMax());
}

TEST_F(MaxTest, RewardedAdGrantsTheRewardOnceShortlyAfterMaxReportsIt) {
    Start({"A"}, false, -1);
    // SecondsUntil gives -1 when the condition is not met, so this stops the test if no rewarded
    // load is requested.
    ASSERT_NE(SecondsUntil([&] { return !sdk.PendingLoads(FakeMaxFormat::Rewarded).empty(); }), -1);
    ASSERT_TRUE(sdk.SucceedLoad(FakeMaxFormat::Rewarded, 0.01, "Mintegral"));
    Frame();
    int granted = 0, closed = 0;
    // The first callback runs on close, the second grants the reward. Swapping them would still
    // compile.
    ASSERT_TRUE(manager->ShowRewardsAds([&] { ++closed; }, [&] { ++granted; }, "ra_skip_level"));
    EXPECT_EQ(host.Count("OpenAdsNoShield"), 1);
    Frame();
    EXPECT_EQ(sdk.CountCalls("ShowRewardedAd max-reward ra_skip_level"), 1u);
    sdk.SetDeliverOnOtherThread(true);
    ASSERT_TRUE(sdk.ReceiveReward());
    // MAX reports the reward twice for one show. Both reports become events, but the player must
    // be granted it only once.
    ASSERT_TRUE(sdk.ReceiveReward());
    Frame();
    EXPECT_EQ(granted, 0) << "the reward step waits 0.05 s";
    // Just longer than the 0.05 s reward delay, so the grant has happened, while the ad is still
    // open.
    Wait(0.0625);
    EXPECT_EQ(granted, 1);
    ASSERT_EQ(events.rewarded.size(), 2u) << "each reward MAX reports is an event";
    EXPECT_EQ(events.rewarded[0].placement, "ra_skip_level");
    ASSERT_TRUE(sdk.Pay(FakeMaxFormat::Rewarded, 0.01));
    ASSERT_TRUE(sdk.Hide(FakeMaxFormat::Rewarded));
    Frame();
    Frame();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(host.Count("HideAds"), 1);
    ASSERT_EQ(events.maxRevenue.size(), 1u);
    EXPECT_EQ(events.maxRevenue[0].adFormat, "Rewarded_Video");
    EXPECT_EQ(events.maxRevenue[0].placement, "ra_skip_level");
    EXPECT_TRUE(events.maxRevenue[0].canPushAds);
    EXPECT_EQ(events.displayed.back().adSource, "AppLovin");
}

TEST_F(MaxTest, BannerIsCreatedAfterItsBidAndShownByRank) {
    // Set before Start, because the bid size depends on the device: 728x90 on a tablet, 320x50 on
    // a phone.
    sdk.SetTablet(true);
    Start({"A"}, true, 0);
    Wait(MaxBannerAds::kCreateDelaySeconds);
    const auto bids = aps.PendingBids();
    // Interstitial, rewarded and banner. None has been answered, so the banner's bid is looked up
    // by slot id instead of relying on its position.
    ASSERT_EQ(bids.size(), 3u);
    const auto bannerBid = *std::find_if(
        bids.begin(), bids.end(), [](const auto& bid) { return bid.slotId == "amazon-banner"; });
    EXPECT_EQ(bannerBid.kind, platform::ApsRequestKind::Banner);
    EXPECT_EQ(bannerBid.width, 728);
    EXPECT_EQ(bannerBid.height, 90);
    EXPECT_EQ(sdk.CountCalls("CreateBanner"), 0u);

    ASSERT_TRUE(aps.SucceedBid("amazon-banner"));
    Frame();
    // The bid must be attached before CreateBanner, since the sequence has no separate load call
    // that could carry it later. The comparison below also requires these calls to follow one
    // another with nothing in between.
    const std::vector<std::string> expected = {
        "SetBannerLocalExtraParameter max-banner amazon_ad_response",
        "CreateBanner max-banner bottom-center",
        "SetBannerExtraParameter max-banner adaptive_banner=true",
        "SetBannerBackgroundColor max-banner 0.000000,0.000000,0.000000,0.000000",
        "StartBannerAutoRefresh max-banner"};
    const auto calls = sdk.Calls();
    auto first = std::find(calls.begin(), calls.end(), expected[0]);
    ASSERT_NE(first, calls.end());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), first));
    EXPECT_EQ(host.Count("RequestBanner 0"), 1);
    EXPECT_EQ(manager->banner->adStatus, AdsStatus::LOADING);
    ASSERT_FALSE(events.loading.empty());
    EXPECT_EQ(events.loading.back().adFormat, "Banner");
    EXPECT_EQ(events.loading.back().adUnitId, "max-banner");

    ASSERT_TRUE(sdk.SucceedLoad(FakeMaxFormat::Banner, 0.0003, "Unity"));
    Frame();
    EXPECT_DOUBLE_EQ(MaxNetworkManager::revenueBanner, 0.0003);
    EXPECT_EQ(manager->banner->loadingTime, 1);
    // For a banner, a successful load is reported as displayed, even before ShowBanner is called.
    EXPECT_EQ(events.displayed.back().adFormat, "Banner");
    EXPECT_EQ(events.displayed.back().adSource, "Unity");

    EXPECT_TRUE(manager->ShowBanner(0));
    EXPECT_TRUE(sdk.IsBannerShown());
    // Asking for another rank does more than return false: it also hides this banner, so two
    // networks' banners do not stay up together.
    EXPECT_FALSE(manager->ShowBanner(1));
    EXPECT_FALSE(sdk.IsBannerShown());
    EXPECT_FALSE(manager->ShowBannerCollap());

    ASSERT_TRUE(sdk.RefreshBanner(false, 0, "No fill"));
    Frame();
    EXPECT_EQ(manager->banner->adStatus, AdsStatus::LOAD_FAILED);
    // A failed refresh is reported as a display failure, not a load failure.
    EXPECT_EQ(events.displayFailed.back().adFormat, "Banner");
    EXPECT_EQ(events.displayFailed.back().networkErrorInfo, "No fill");
    ASSERT_TRUE(sdk.Click(FakeMaxFormat::Banner));
    ASSERT_TRUE(sdk.Pay(FakeMaxFormat::Banner, 0.0003));
    Frame();
    EXPECT_EQ(host.Count("IgnoreAdReturn"), 1);
    ASSERT_EQ(events.maxRevenue.size(), 1u);
    EXPECT_EQ(events.maxRevenue[0].adFormat, "Banner");
    EXPECT_EQ(events.maxRevenue[0].placement, "banner");
}

TEST_F(MaxTest, BannerWaitsForInternetAndPhoneBidsAreSmall) {
    device.SetInternetReachable(false);
    Start({"A"}, true, 1);
    Wait(MaxBannerAds::kCreateDelaySeconds);
    EXPECT_EQ(manager->banner->adStatus, AdsStatus::LOAD_FAILED);
    device.SetInternetReachable(true);
    // Filters by slot because interstitial and rewarded requests land in the same list.
    auto bannerBids = [this] {
        std::vector<platform::FakeApsBid> bids;
        for (const auto& bid : aps.Requests()) {
            if (bid.slotId == "amazon-banner") {
                bids.push_back(bid);
            }
        }
        return bids;
    };
    // The connection returns at once, but the adapter notices only at its next try: nothing at
    // 14.5 s, a bid at 15 s.
    Wait(14.5);
    EXPECT_TRUE(bannerBids().empty());
    Wait(0.5);
    ASSERT_EQ(bannerBids().size(), 1u);
    EXPECT_EQ(bannerBids()[0].width, 320);
    EXPECT_EQ(bannerBids()[0].height, 50);
    ASSERT_TRUE(aps.FailBid("amazon-banner", "timeout"));
    Frame();
    // A failed bid does not hold the banner back; it is created without one.
    EXPECT_EQ(sdk.CountCalls("CreateBanner max-banner"), 1u);
    EXPECT_EQ(host.Count("RequestBanner 0"), 0) << "only rank 0 asks for the banner";
}

TEST_F(MaxTest, DebugRowPutsTheCurrentFloorAboveTheInterstitialStatus) {
    Start({"A", "B"});
    UntilInterRequest();
    LabelContent table(1);
    manager->FillGUIContent(table, 0);
    EXPECT_EQ(table.Get(0, 0), "ADMAX");
    EXPECT_EQ(table.Get(0, 1), "");
    // Only the interstitial has several floors, so only its cell carries a unit name, on a line
    // above the status. The rewarded cell shows the status alone.
    EXPECT_EQ(table.Get(0, 2), "A\nLOADING [1]");
    EXPECT_EQ(table.Get(0, 3), "LOADING [1]");
}

TEST_F(MaxTest, ProcessWideValuesStartAfreshWithTheNextProcessNetwork) {
    Start({"A", "B"});
    EXPECT_EQ(MaxNetworkManager::fullIdAdInters, (std::vector<std::string>{"A", "B"}));
    // The floor list and revenue are static, so destroying the manager has to clear them.
    // Otherwise the next manager in the process, such as the next test's, would start with this
    // one's values.
    manager.reset();
    EXPECT_TRUE(MaxNetworkManager::fullIdAdInters.empty());
    EXPECT_EQ(MaxNetworkManager::revenueInter, 0);
}

}  // namespace
}  // namespace boltwise::networks_test
