// The controller's decisions: interval, policy, price mode, consent, the shield, banners by
// rank, the collapsible banner and the return-to-game app-open ad.
#include <gtest/gtest.h>

#include "tests/InAppAdvertising/ControllerFixture.h"

namespace boltwise::testing {
namespace {

// Sends requests through the controller's static calls and checks which network's adapter goes to
// SHOWING, how often the callback ran and which display failures were recorded. Most tests install
// networks, load an ad with Ready, request it and then step frames, because closes and plain
// banner changes take effect only as frames run. The table given to Install has four equal
// segments, app-open, interstitial, rewarded and banner, each as long as the network list and
// holding indexes into it in order of priority.
class IAAControllerTest : public ControllerFixture {
protected:
    TestNetworkManager admob{"ADMOB", /*hasCollapsible=*/true};
    TestNetworkManager max{"ADMAX"};
    TestNetworkManager vekra{"VQAD"};
};

TEST_F(IAAControllerTest, SecondInterstitialWithinTheIntervalCallsBackAtOnce) {
    InstallSingle(max);
    Ready(max, AdFormat::Interstitial);
    int calls = 0;
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(calls, 0);
    // While an ad is up the next allowed time is parked at the largest float, so the interval
    // cannot run out before the close sets a real time.
    EXPECT_EQ(controller.nextTimeShowAds, IAAController::kFloatMax);
    OpenAndClose(max, AdFormat::Interstitial);
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(controller.nextTimeShowAds, controller.Now() + 45);  // shield dropped now

    Wait(1);
    Ready(max, AdFormat::Interstitial);
    // The waits and the one frame inside Ready add up: 1 + 1/64 + (10 - 1 - 1/64) = 10 seconds
    // after the close, well inside the 45-second interval.
    Wait(10 - 1 - 1.0 / 64);
    const std::size_t failsBefore = displayFails.size();
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(calls, 2);  // at once
    EXPECT_EQ(max.interstitialAds->adStatus, AdsStatus::READY);
    EXPECT_EQ(displayFails.size(), failsBefore) << "no network may be asked";

    // Passing true skips the interval, so the ad that was just refused now shows. Its callback is
    // held until the close, which is why calls stays at 2.
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(max.interstitialAds->adStatus, AdsStatus::SHOWING);
}

TEST_F(IAAControllerTest, PolicyOffBlocksInterstitialsAndAppOpenButNotRewardedOrBanners) {
    InstallSingle(admob);
    Ready(admob, AdFormat::Interstitial);
    Ready(admob, AdFormat::Open_Ad);
    Ready(admob, AdFormat::Rewarded_Video);
    // Switched off only after the loads, so the ads are READY and a refusal below can come only
    // from the policy.
    config.enableAds = false;
    int calls = 0;
    // Passing true does not override the policy. A refused request still runs its callback at
    // once, so game flow waiting on it goes on.
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", true);
    IAAController::ShowAppOpenAds([&] { ++calls; }, "Open_Ads", true);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(admob.interstitialAds->adStatus, AdsStatus::READY);
    EXPECT_EQ(admob.appOpenAds->adStatus, AdsStatus::READY);

    int rewards = 0;
    IAAController::ShowRewardAds(
        nullptr, [&] { ++rewards; }, "ra_skip_level");
    EXPECT_EQ(admob.rewardAds->adStatus, AdsStatus::SHOWING);
    IAAController::ShowBanner(0);
    Frame();
    EXPECT_TRUE(admob.banner->visible);
}

TEST_F(IAAControllerTest, PolicyThatThrowsCountsAsAllowed) {
    InstallSingle(max);
    Ready(max, AdFormat::Interstitial);
    config.throwOnEnable = true;
    config.throwOnBanner = true;
    // An exception from the policy is read as a yes and does not reach the caller.
    EXPECT_TRUE(IAAController::IsEnableAds());
    EXPECT_TRUE(IAAController::IsCanShowBanner());
    IAAController::ShowInterstitialAds(nullptr, "full_restart", false);
    EXPECT_EQ(max.interstitialAds->adStatus, AdsStatus::SHOWING);
}

TEST_F(IAAControllerTest, RewardRunsOnceAndTheNextInterstitialWaitsAFullInterval) {
    InstallSingle(max);
    Ready(max, AdFormat::Rewarded_Video);
    Ready(max, AdFormat::Interstitial);
    int rewards = 0;
    IAAController::ShowRewardAds(
        nullptr, [&] { ++rewards; }, "ra_free_gem");
    Frame();
    Wait(30);  // the player watches
    ASSERT_TRUE(max.rewardAds->SdkReward());
    ASSERT_TRUE(max.rewardAds->SdkClose());
    Frame();
    Frame();
    EXPECT_EQ(rewards, 1);
    // The close ran in the first of the two frames above, so the interval is counted from one
    // frame of 1/64 s before now. The 30 seconds of watching do not count towards it.
    const double closedAt = controller.Now() - 1.0 / 64;

    int calls = 0;
    // 44 + 1/64 seconds after the close, still short of 45, so the request is refused and calls
    // back at once.
    Wait(44);
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(max.interstitialAds->adStatus, AdsStatus::READY);
    // Lands on closedAt + 45 itself, where the request must already be accepted: the end of the
    // interval is inclusive.
    Wait(closedAt + 45 - controller.Now());
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(max.interstitialAds->adStatus, AdsStatus::SHOWING);
    EXPECT_EQ(rewards, 1);
}

TEST_F(IAAControllerTest, NoRewardedReadyShowsTheToastAndCallsBackWithoutReward) {
    InstallSingle(max);
    int calls = 0;
    int rewards = 0;
    IAAController::ShowRewardAds([&] { ++calls; }, [&] { ++rewards; }, "ra_add_heart");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(toast.CurrentText(), "Ads Is Not Ready");
    ASSERT_EQ(displayFails.size(), 1u);
    EXPECT_EQ(displayFails[0].adFormat, "Rewarded_Video");
    EXPECT_EQ(displayFails[0].placement, "ra_add_heart");
}

TEST_F(IAAControllerTest, WalksEachSegmentInPriorityOrderSkippingDisabledEntries) {
    // App-open: MAX then AdMob; interstitial: AdMob disabled (-100), then MAX.
    Install({&admob, &max}, {1, 0, -100, 1, 0, 1, 0, 1});
    // With two networks the table splits into {1, 0}, {-100, 1}, {0, 1} and {0, 1}. The -100 takes
    // AdMob out of the interstitial segment only, so its app-open flag stays on.
    EXPECT_TRUE(admob.useAppOpenAds);
    EXPECT_FALSE(admob.useInterstitialAds);
    Ready(admob, AdFormat::Open_Ad);
    IAAController::ShowAppOpenAds(nullptr, "Open_Ads", false);
    EXPECT_EQ(admob.appOpenAds->adStatus, AdsStatus::SHOWING);
    ASSERT_EQ(displayFails.size(), 1u) << "MAX was asked first and was not ready";
    EXPECT_EQ(displayFails[0].adPlatform, "ADMAX");
    EXPECT_EQ(displayFails[0].adFormat, "Open_Ad");
}

TEST_F(IAAControllerTest, NegativeEntryNamesTheNetworkItDisables) {
    // Two of the networks share a name, so a table entry can tell them apart only by index.
    TestNetworkManager n0{"ADMOB"}, n1{"ADMAX"}, n2{"VQAD"}, n3{"ADMAX"};
    std::vector<int> active(16, 0);
    for (int i = 0; i < 4; ++i) {
        for (int s = 0; s < 4; ++s) {
            active[s * 4 + i] = i;
        }
    }
    // A negative entry is the network's index less 100: 3 - 100 = -97 names n3, just as -100 names
    // network 0.
    active[1 * 4 + 3] = -97;  // interstitial segment, last place: network 3, disabled
    Install({&n0, &n1, &n2, &n3}, active);
    EXPECT_FALSE(n3.useInterstitialAds);
    EXPECT_TRUE(n3.useAppOpenAds);
    // Would fail if a negative entry were taken to mean network 0 whatever its value.
    EXPECT_TRUE(n0.useInterstitialAds);
}

TEST_F(IAAControllerTest, PriceModeWithNoRevenueAsksOnlyMax) {
    Install({&admob, &max, &vekra}, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2});
    controller.CheckPriceVQADS = true;
    Ready(admob, AdFormat::Interstitial);
    int calls = 0;
    // Price mode picks a single network by revenue and does not walk the table. With no revenue on
    // either side the pick is ADMAX, which has nothing loaded, so the request fails there and the
    // READY AdMob ad is left alone.
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(IAAController::showInterNetwork, "ADMAX");
    EXPECT_EQ(admob.interstitialAds->adStatus, AdsStatus::READY);
    ASSERT_EQ(displayFails.size(), 1u);
    EXPECT_EQ(displayFails[0].adPlatform, "ADMAX");
}

TEST_F(IAAControllerTest, PriceModeAsksVekraWhenItsLastInterstitialEarnedMore) {
    Install({&max, &vekra}, {0, 1, 0, 1, 0, 1, 0, 1});
    controller.CheckPriceVQADS = true;
    Ready(max, AdFormat::Interstitial);
    Ready(vekra, AdFormat::Interstitial);
    max.revenueInter = 0.001;
    vekra.revenueInter = 0.002;
    // Both ads are READY and MAX comes first in the table, so only the comparison 0.002 > 0.001
    // can send the request to Vekra.
    IAAController::ShowInterstitialAds(nullptr, "full_next_level", false);
    EXPECT_EQ(IAAController::showInterNetwork, "VQAD");
    EXPECT_EQ(vekra.interstitialAds->adStatus, AdsStatus::SHOWING);
    EXPECT_EQ(max.interstitialAds->adStatus, AdsStatus::READY);
}

TEST_F(IAAControllerTest, PriceModeBannerRankFollowsTheBannerRevenue) {
    Install({&max, &vekra}, {0, 1, 0, 1, 0, 1, 0, 1});
    controller.CheckPriceVQADS = true;
    IAAController::ShowBanner(0);
    Frame();
    EXPECT_TRUE(max.banner->visible);
    EXPECT_FALSE(vekra.banner->visible);
    vekra.revenueBanner = 0.01;
    // The revenue is compared anew on this request. Rank 0 now means Vekra, and the banner that
    // MAX was showing has to go down in the same change.
    IAAController::ShowBanner(0);
    Frame();
    EXPECT_FALSE(max.banner->visible);
    EXPECT_TRUE(vekra.banner->visible);
}

TEST_F(IAAControllerTest, ShieldRisesBeforeTheShowDelayAndDropsAfterTheHideDelay) {
    controller.delayShow = 0.5;
    controller.delayHide = 0.25;
    InstallSingle(max);
    Ready(max, AdFormat::Interstitial);
    int calls = 0;
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    // The shield is up before the call returns, so it covers the whole delay before the ad opens.
    EXPECT_TRUE(controller.loadingAdsShield.IsShown());
    Wait(0.375);
    EXPECT_EQ(max.interstitialAds->presents, 0);
    // 0.375 + 0.125 reaches delayShow exactly, and the ad is presented in that step, not one
    // later.
    Wait(0.125);
    EXPECT_EQ(max.interstitialAds->presents, 1);
    ASSERT_TRUE(max.interstitialAds->SdkClose());
    Wait(0.125);
    EXPECT_TRUE(controller.loadingAdsShield.IsShown());
    EXPECT_EQ(calls, 0);
    // 0.375 s after the close in total, one 0.125 step more than delayHide. The callback comes
    // with the drop of the shield, not with the close.
    Wait(0.25);
    EXPECT_FALSE(controller.loadingAdsShield.IsShown());
    EXPECT_EQ(calls, 1);
}

TEST_F(IAAControllerTest, BannerGoesToTheNetworkOfTheRequestedRank) {
    Install({&admob, &max}, {0, 1, 0, 1, 0, 1, 1, 0});  // banners: MAX rank 0, AdMob rank 1
    EXPECT_EQ(max.bannerPriority, 0);
    EXPECT_EQ(admob.bannerPriority, 1);
    IAAController::ShowBanner(0);
    EXPECT_FALSE(max.banner->visible) << "the routine waits one frame first";
    Frame();
    EXPECT_TRUE(max.banner->visible);
    EXPECT_FALSE(admob.banner->visible);
    EXPECT_EQ(bannerEvents, (std::vector<bool>{true}));
}

TEST_F(IAAControllerTest, LastBannerRequestWins) {
    InstallSingle(admob);
    IAAController::ShowBanner(0);
    IAAController::HideBanner();
    // Neither request has acted yet, so the hide replaces the pending show. A single false event
    // proves that the banner did not flash up in between.
    Frame();
    Frame();
    EXPECT_FALSE(admob.banner->visible);
    EXPECT_EQ(bannerEvents, (std::vector<bool>{false}));

    bannerEvents.clear();
    IAAController::HideBanner();
    IAAController::ShowBanner(0);
    Frame();
    Frame();
    EXPECT_TRUE(admob.banner->visible);
    EXPECT_EQ(bannerEvents, (std::vector<bool>{true}));
}

TEST_F(IAAControllerTest, CollapsibleBannerRespectsItsIntervalAndFallsBackToThePlainBanner) {
    InstallSingle(admob);
    IAAController::ShowBannerCollap();
    // The collapsible banner opens inside the call, with no frame in between, unlike the plain
    // banner.
    EXPECT_TRUE(admob.collapsibleOpen);
    EXPECT_EQ(bannerEvents, (std::vector<bool>{true}));
    Wait(10);
    IAAController::ShowBannerCollap();  // within 30 s: the plain banner instead
    EXPECT_EQ(admob.collapsibleRequests, 1);
    Frame();
    EXPECT_TRUE(admob.banner->visible);
    Wait(20);
    // 10 + 1/64 + 20 seconds after the first one, just past 30. The attempt refused at 10 seconds
    // did not restart the interval, or this one would be refused too.
    IAAController::ShowBannerCollap();
    EXPECT_EQ(admob.collapsibleRequests, 2);

    config.canShowBannerCollap = false;  // the player is below level 5
    // Longer than the interval, so only the policy can be what stops the next request.
    Wait(31);
    IAAController::ShowBannerCollap();
    EXPECT_EQ(admob.collapsibleRequests, 2);
}

TEST_F(IAAControllerTest, RussianDeviceNeverGetsACollapsibleOrAnAdMobBanner) {
    // Has to come before Install, because the banner ranks are already fixed when Install returns.
    device.SetLanguage("ru");
    Install({&admob, &max}, {0, 1, 0, 1, 0, 1, 0, 1});
    EXPECT_EQ(admob.bannerPriority, -1);
    // AdMob stands first in the banner segment, yet MAX gets rank 0: a skipped network leaves no
    // gap in the ranks.
    EXPECT_EQ(max.bannerPriority, 0);
    EXPECT_EQ(admob.banner, nullptr);
    IAAController::ShowBannerCollap();
    Frame();
    EXPECT_EQ(admob.collapsibleRequests, 0);
    EXPECT_FALSE(max.banner->visible) << "no fallback to the plain banner either";
}

TEST_F(IAAControllerTest, ReturnAfterABannerClickShowsNoAppOpenAdOnce) {
    InstallSingle(admob);
    Ready(admob, AdFormat::Open_Ad);
    // Arms a flag that the next return uses up, so exactly one return goes without an ad.
    controller.IgnoreAdReturn();
    controller.OnApplicationPause(true);
    controller.OnApplicationPause(false);
    Wait(0.5);
    EXPECT_EQ(admob.appOpenAds->adStatus, AdsStatus::READY);
    EXPECT_FALSE(controller.ignoreAdsReturn);
    // The flag is spent, so this return shows the ad that the first one left READY.
    controller.OnApplicationPause(false);
    Wait(0.5);
    EXPECT_EQ(admob.appOpenAds->adStatus, AdsStatus::SHOWING);
    EXPECT_EQ(admob.appOpenAds->position, "return_game_open");
}

TEST_F(IAAControllerTest, TwoReturnsWithinTheDelayMakeOneAttempt) {
    InstallSingle(max);  // no app-open adapter is ready, so every attempt is reported
    controller.OnApplicationPause(false);
    Wait(0.25);
    controller.OnApplicationPause(false);
    Wait(0.25);
    // Half a second after the first return but only 0.25 s after the second. An empty list means
    // that the second return restarted the countdown.
    EXPECT_TRUE(displayFails.empty());
    Wait(0.125);
    // With one network each failed attempt adds one entry, so the size counts the attempts.
    ASSERT_EQ(displayFails.size(), 1u);
    EXPECT_EQ(displayFails[0].placement, "return_game");
}

TEST_F(IAAControllerTest, ReturnWhileAnAdIsOnScreenShowsNothing) {
    InstallSingle(admob);
    Ready(admob, AdFormat::Open_Ad);
    Ready(admob, AdFormat::Rewarded_Video);
    IAAController::ShowRewardAds(nullptr, nullptr, "ra_free_gem");
    // No frame has run since the request: an accepted show counts as an ad on screen from the
    // moment it is accepted.
    controller.OnApplicationPause(false);
    Wait(0.5);
    EXPECT_EQ(admob.appOpenAds->adStatus, AdsStatus::READY);
}

// Consent that the test answers by hand. It starts out refusing, counts how often it is
// initialized, and keeps the hooked callback so that the test decides when the answer arrives.
class ScriptedConsent final : public IConsent {
public:
    bool allowed = false;
    int initializations = 0;
    std::function<void()> hooked;
    bool CanRequestAds() override { return allowed; }
    void Initialization() override { ++initializations; }
    void HookCallback(std::function<void()> callback) override { hooked = std::move(callback); }
};

TEST_F(IAAControllerTest, NetworksWaitForConsentAndRequestsRetryIt) {
    auto consent = std::make_shared<ScriptedConsent>();
    // Registered before the networks are installed, so that the start finds a consent to wait for.
    // Registering alone already initializes it once.
    IAAController::RegisterConsent(consent);
    EXPECT_EQ(consent->initializations, 1);
    InstallSingle(max);
    EXPECT_EQ(max.initializations, 0);
    ASSERT_TRUE(consent->hooked);

    int calls = 0;
    // Without consent the request gives up and calls back at once, but it also asks for consent
    // again, taking the count from 1 to 2.
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(consent->initializations, 2);

    // Set before the callback runs, so the answer is already yes if it is asked for from inside.
    consent->allowed = true;
    consent->hooked();
    EXPECT_EQ(max.initializations, 1);
    EXPECT_FALSE(IAAController::needInitializationConsent);
    // The controller lets go of its consent here. The test's own shared_ptr keeps the object alive
    // for the count below.
    EXPECT_EQ(IAAController::consent, nullptr);
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_EQ(consent->initializations, 2) << "consent is no longer touched";
}

TEST_F(IAAControllerTest, DebugTableAttachesWhenTheStoreAsksForIt) {
    // Written before the start, and the attach hook is set before it too, since the table is
    // already attached when InstallSingle returns.
    store->SetInt("DrawDebugAds", 1);
    int attached = 0;
    controller.attachDebugTable = [&](IAAController&) { ++attached; };
    InstallSingle(max);
    EXPECT_EQ(attached, 1);
    EXPECT_TRUE(controller.debugTableAttached);
}

TEST_F(IAAControllerTest, FormatTextsComeFromTheController) {
    EXPECT_EQ(IAAController::GetAdFormatString(AdFormat::Native), "Native");
    // The text is read from the controller's field on each call, so a changed field shows at once.
    controller.adFormatInterstitial = "Inter";
    EXPECT_EQ(IAAController::GetAdFormatString(AdFormat::Interstitial), "Inter");
    // A value outside the enumeration gives no text at all, which callers can tell from an empty
    // one.
    EXPECT_EQ(IAAController::GetAdFormatString(static_cast<AdFormat>(9)), std::nullopt);
}

// A plain TEST without the fixture, so no world is built. The assertion also relies on worlds from
// earlier tests having cleared the static instance.
TEST(IAAControllerWithoutInstance, RequestsStillCallBack) {
    ASSERT_EQ(IAAController::instance, nullptr);
    int calls = 0;
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    IAAController::ShowAppOpenAds([&] { ++calls; }, "Open_Ads", false);
    // The reward action fails the test if it runs: without a controller the player gets the
    // callback but no reward.
    IAAController::ShowRewardAds([&] { ++calls; }, [] { FAIL(); }, "ra_free_gem");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(IAAController::GetAdFormatString(AdFormat::Banner), std::nullopt);
}

}  // namespace
}  // namespace boltwise::testing
