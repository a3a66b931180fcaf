// Vekra over the recording Java bridge: the calls it makes (its contract with the SDK), the
// loaders and show adapters, and the banner's hide-and-reload rule.
#include <gtest/gtest.h>

#include <algorithm>

#include "InAppAdvertising/networks/Vekra/VekraBannerAds.h"
#include "InAppAdvertising/networks/Vekra/VekraInterstitialAds.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Log.h"
#include "platform/vekra/DesktopJavaBridge.h"
#include "platform/vekra/VekraSdk.h"
#include "platform/vekra/fake/FakeVekra.h"
#include "tests/networks/NetworkFixture.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeVekraFormat;

// Tests play the SDK's side through `vekra` (SucceedLoad, Hide, Pay and so on), then call Frame so
// that work the adapters queued for the main thread runs before the checks. The world, host and
// event log sit in the base class, so they exist before `manager` and outlive it.
class VekraTest : public NetworkTest {
protected:
    VekraTest() { manager.AttachHost(host); }

    engine::LogCapture quiet;

    // Ids and flags are set before Initialization, and the closing Frame moves the clock by 0
    // seconds. Waits measured after Start therefore count from the start itself, which is how a
    // first load can be expected at exactly 1 second.
    void Start(bool inter = true, int rank = 0) {
        manager.GetIDsADS({"vq-inter", "ignored"}, "", "vq-banner", "", "", false);
        manager.useInterstitialAds = inter;
        manager.bannerPriority = rank;
        manager.Initialization();
        Frame();
    }
    /// Seconds until the loader sends its next load of the format.
    double UntilLoad(FakeVekraFormat format) {
        // SecondsUntil steps a frame before its first check, so a load that is already pending
        // gives kStep, not 0. With no load inside 120 seconds the result is -1.
        return SecondsUntil([&] { return !vekra.PendingLoads(format).empty(); });
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // after the failure is recorded.
    void LoadInterstitial(double revenue = 0.001) {
        // A load already sent is answered as it is, without moving the clock.
        if (vekra.PendingLoads(FakeVekraFormat::Interstitial).empty()) {
            ASSERT_NE(UntilLoad(FakeVekraFormat::Interstitial), -1);
        }
        ASSERT_TRUE(vekra.SucceedLoad(FakeVekraFormat::Interstitial, revenue));
        Frame();
    }

    platform::FakeJavaBridge& bridge = world->Fakes().javaBridge;
    platform::FakeVekra& vekra = world->Fakes().vekra;
    // Declared after `bridge`, which its initializer uses. The name given here is the adPlatform
    // that events carry, while GetNameNetWork answers "VQAD".
    VekraNetworkManager manager{bridge, "VEKRA"};
};

TEST_F(VekraTest, InitialisationMakesTheCallsOfTheSdkContract) {
    engine::LogCapture log;
    Start();
    EXPECT_EQ(manager.adPlatform, "VEKRA") << "the document does not rename the template";
    EXPECT_EQ(manager.GetNameNetWork(), "VQAD");
    // News that the SDK was asked to start, as every start does: it used to be an error.
    const auto infos = log.Texts(engine::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "init vekraADs"), infos.end());
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    // The whole call list is compared: both plugin objects are built before the static init, and
    // no load has gone out yet.
    EXPECT_EQ(bridge.CallTexts(),
              (std::vector<std::string>{"VekraBannerPluginAd.<init>()",
                                        "VekraInterstitialPluginAd.<init>()",
                                        "VQAdsPlugin.<static>.init(Application)"}));
    ASSERT_NE(manager.interstitialAds, nullptr);
    ASSERT_NE(manager.banner, nullptr);

    // 64 frames of 1/64 second add up to exactly 1, the moment both first loads are due.
    Wait(1);
    EXPECT_EQ(bridge.CallTexts().size(), 5u);
    // Loads go out interstitial first, although the banner's plugin object was built first.
    EXPECT_EQ(bridge.CallTexts()[3],
              "VekraInterstitialPluginAd.load(Activity, \"vq-inter\", VekraAdLoadListener)");
    EXPECT_EQ(bridge.CallTexts()[4],
              "VekraBannerPluginAd.load(Activity, \"vq-banner\", VekraAdLoadListener)");
    ASSERT_EQ(events.loading.size(), 2u);
    EXPECT_EQ(events.loading[0].adPlatform, "VEKRA");
}

TEST_F(VekraTest, LoadedRevenueFeedsPriceModeAndFailuresBackOff) {
    Start();
    ASSERT_DOUBLE_EQ(UntilLoad(FakeVekraFormat::Interstitial), 1);
    // From here the callbacks arrive off the main thread, so what they change in the adapters
    // shows only after a Frame.
    bridge.SetDeliverOnOtherThread(true);
    // The wait doubles with each failure in a row: 2 seconds after the first, 4 after the second,
    // which leaves retryAttempt at 2 until a load succeeds.
    for (double wait : {2.0, 4.0}) {
        ASSERT_TRUE(vekra.FailLoad(FakeVekraFormat::Interstitial, 2, "timeout"));
        Frame();
        EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::WAIT_LOADING);
        EXPECT_DOUBLE_EQ(UntilLoad(FakeVekraFormat::Interstitial), wait);
    }
    ASSERT_EQ(events.loadFailed.size(), 2u);
    EXPECT_EQ(events.loadFailed[0].networkErrorInfo, "") << "the SDK's message is dropped";
    EXPECT_EQ(manager.interstitialAds->interLoadAbs->retryAttempt, 2);

    ASSERT_TRUE(vekra.SucceedLoad(FakeVekraFormat::Interstitial, 0.002));
    EXPECT_DOUBLE_EQ(manager.InterstitialRevenue(), 0) << "kept on the main thread";
    Frame();
    EXPECT_DOUBLE_EQ(manager.InterstitialRevenue(), 0.002);
    EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::READY);
    EXPECT_EQ(manager.interstitialAds->interLoadAbs->retryAttempt, 0);

    // The banner's first load has stayed unanswered through the interstitial's retries; the two
    // formats load and keep their revenue separately.
    ASSERT_TRUE(vekra.SucceedLoad(FakeVekraFormat::Banner, 0.0004));
    Frame();
    EXPECT_DOUBLE_EQ(manager.BannerRevenue(), 0.0004);
}

TEST_F(VekraTest, InterstitialShowsBehindTheShieldAndReloadsASecondAfterClosing) {
    Start();
    LoadInterstitial();
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_next_level"));
    EXPECT_EQ(host.Count("OpenAds"), 1);
    // The manager counts as showing as soon as the show is accepted. The plugin's own show call
    // goes out only in the next Frame, when the host's queued action runs.
    EXPECT_TRUE(manager.IsAdsShowing());
    Frame();
    EXPECT_EQ(bridge.CallTexts().back(),
              "VekraInterstitialPluginAd.show(Activity, VekraAdShowListener)");

    bridge.SetDeliverOnOtherThread(true);
    ASSERT_TRUE(vekra.Showed(FakeVekraFormat::Interstitial));
    ASSERT_TRUE(vekra.Pay(FakeVekraFormat::Interstitial, 0.002, "vq-inter", "imp-7", "Liftoff"));
    // No Frame comes between Pay and this check: revenue skips the dispatcher, unlike the click
    // and hide below.
    ASSERT_EQ(events.vekraRevenue.size(), 1u) << "revenue is raised where it arrives";
    const auto& paid = events.vekraRevenue[0];
    EXPECT_DOUBLE_EQ(paid.revenue, 0.002);
    EXPECT_EQ(paid.adUnitName, "vq-inter");
    EXPECT_EQ(paid.adFormat, "Interstitial");
    EXPECT_EQ(paid.adId, "imp-7");
    EXPECT_EQ(paid.placement, "full_next_level");
    EXPECT_EQ(paid.networkName, "Liftoff");

    ASSERT_TRUE(vekra.Click(FakeVekraFormat::Interstitial));
    ASSERT_TRUE(vekra.Hide(FakeVekraFormat::Interstitial));
    ASSERT_TRUE(vekra.Hide(FakeVekraFormat::Interstitial));
    // Closing takes two passes. The first handles the hide and asks the host for HideAds, which
    // queues the action; the second runs that action and with it the caller's callback.
    Frame();
    EXPECT_EQ(host.Count("HideAds"), 1) << "a repeated hide changes nothing";
    Frame();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(events.clicked.size(), 1u);
    EXPECT_EQ(events.clicked[0].placement, "full_next_level");
    ASSERT_EQ(events.displayed.size(), 1u);
    EXPECT_EQ(events.displayed[0].placement, "full_next_level");
    EXPECT_NEAR(UntilLoad(FakeVekraFormat::Interstitial), 1, kStep);
}

TEST_F(VekraTest, FailedDisplayRunsTheCallbackAndFormatsItNeverServesAnswerFalse) {
    Start();
    EXPECT_FALSE(manager.ShowAppOpenAds(nullptr, "Open_Ads"));
    EXPECT_FALSE(manager.ShowRewardsAds(nullptr, nullptr, "ra_free_gem"));
    EXPECT_FALSE(manager.ShowBannerCollap());
    EXPECT_TRUE(events.displayFailed.empty()) << "no tracking for formats Vekra lacks";

    // Nothing has loaded yet, so the show is refused at once, but for a format Vekra does serve
    // the refusal is logged as a display failure.
    EXPECT_FALSE(manager.ShowInterstitialAds(nullptr, "full_restart"));
    ASSERT_EQ(events.displayFailed.size(), 1u);
    EXPECT_EQ(events.displayFailed[0].networkErrorInfo, "ad_not_ready");

    LoadInterstitial();
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_restart"));
    Frame();
    ASSERT_TRUE(vekra.FailDisplay(FakeVekraFormat::Interstitial));
    // As with a hide, one pass takes in the failure and the next runs the callback, so the caller
    // can go on without an ad.
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager.interstitialAds->adStatus, AdsStatus::WAIT_LOADING);
    ASSERT_EQ(events.displayFailed.size(), 2u);
    EXPECT_EQ(events.displayFailed[1].placement, "full_restart");
}

TEST_F(VekraTest, BannerShowsByRankAndEveryHideLoadsANewOneASecondLater) {
    Start(false, 1);
    ASSERT_DOUBLE_EQ(UntilLoad(FakeVekraFormat::Banner), 1);
    ASSERT_TRUE(vekra.SucceedLoad(FakeVekraFormat::Banner, 0.0002));
    Frame();

    EXPECT_TRUE(manager.ShowBanner(1));
    // The banner's show reaches the bridge inside the ShowBanner call, with no dispatcher pass in
    // between.
    EXPECT_EQ(bridge.CallTexts().back(),
              "VekraBannerPluginAd.show(Activity, 30, VekraAdShowListener)");
    EXPECT_EQ(vekra.HideCallCount(), 0u);

    // The manager's rank is 1, so asking for rank 0 answers false and hides the banner. The hidden
    // banner is not kept for later: its status goes straight back to waiting for a load.
    EXPECT_FALSE(manager.ShowBanner(0));
    EXPECT_EQ(bridge.CallTexts().back(), "VekraBannerPluginAd.hide()");
    EXPECT_EQ(manager.banner->adStatus, AdsStatus::WAIT_LOADING);
    EXPECT_NEAR(UntilLoad(FakeVekraFormat::Banner), 1, kStep);
}

TEST_F(VekraTest, BannerHiddenByTheSdkRestartsTheInterstitialInterval) {
    Start(false, 0);
    ASSERT_NE(UntilLoad(FakeVekraFormat::Banner), -1);
    ASSERT_TRUE(vekra.SucceedLoad(FakeVekraFormat::Banner, 0.0002));
    Frame();
    ASSERT_TRUE(manager.ShowBanner(0));

    bridge.SetDeliverOnOtherThread(true);
    ASSERT_TRUE(vekra.Click(FakeVekraFormat::Banner));
    ASSERT_TRUE(vekra.Pay(FakeVekraFormat::Banner, 0.0002, "vq-banner", "imp-9", "Vekra"));
    ASSERT_TRUE(vekra.Hide(FakeVekraFormat::Banner));
    Frame();
    EXPECT_EQ(host.Count("IgnoreAdReturn"), 1);
    EXPECT_EQ(host.Count("HideAds"), 1);
    EXPECT_EQ(manager.banner->adStatus, AdsStatus::WAIT_LOADING);
    ASSERT_EQ(events.displayed.size(), 1u);
    EXPECT_EQ(events.displayed[0].adFormat, "Banner");
    ASSERT_EQ(events.vekraRevenue.size(), 1u);
    EXPECT_EQ(events.vekraRevenue[0].adFormat, "Banner");
    // ShowBanner takes no placement, so banner revenue carries an empty one.
    EXPECT_EQ(events.vekraRevenue[0].placement, "");

    // The banner is already waiting for its next load, yet a display failure still asks the host
    // for HideAds, bringing the count to 2.
    ASSERT_TRUE(vekra.FailDisplay(FakeVekraFormat::Banner));
    Frame();
    EXPECT_EQ(host.Count("HideAds"), 2);
    EXPECT_EQ(events.displayFailed.back().adFormat, "Banner");
}

TEST_F(VekraTest, AMissingActivityOrAFailedInitIsLoggedAndTheAdaptersGoOn) {
    engine::LogCapture log;
    // Both faults are set before Start because Initialization makes the init call they affect.
    bridge.SetCurrentActivity(nullptr);
    bridge.SetStaticError(platform::vekra::kPluginClass, "init", "java.lang.NullPointerException");
    Start();
    EXPECT_TRUE(log.Contains("java.lang.NullPointerException"));
    EXPECT_EQ(bridge.CallTexts()[2], "VQAdsPlugin.<static>.init(null)");
    // Neither fault stops the loaders: the first load still goes out, with null passed in place of
    // the activity.
    ASSERT_NE(UntilLoad(FakeVekraFormat::Interstitial), -1);
    EXPECT_EQ(bridge.CallTexts()[3],
              "VekraInterstitialPluginAd.load(null, \"vq-inter\", VekraAdLoadListener)");
}

TEST_F(VekraTest, WithoutTheSdkClassesLoadsFailAndBackOff) {
    engine::LogCapture log;
    // A separate bridge without the Vekra classes. The fixture's own manager is never started
    // here, so the logged events come from `bare` alone.
    platform::DesktopJavaBridge empty;
    VekraNetworkManager bare{empty, "VEKRA"};
    bare.AttachHost(host);
    bare.GetIDsADS({"vq-inter"}, "", "", "", "", false);
    bare.useInterstitialAds = true;
    bare.Initialization();
    EXPECT_TRUE(log.Contains("ClassNotFoundException: com.vekra.android.sdk.mediation"));
    // The first load is due at 1 second and fails; the extra Frame lets its failure reach the
    // loader.
    Wait(1);
    Frame();
    EXPECT_EQ(bare.interstitialAds->adStatus, AdsStatus::WAIT_LOADING);
    ASSERT_EQ(events.loadFailed.size(), 1u);
    EXPECT_EQ(events.loadFailed[0].adFormat, "Interstitial");
    // The fake SDK sees no loads from this bridge, so the second attempt is read from loadingTime.
    // It comes 2 seconds after the failure, the same first back-off step as for a failure the SDK
    // reports.
    EXPECT_DOUBLE_EQ(SecondsUntil([&] { return bare.interstitialAds->loadingTime == 2; }), 2);
}

TEST_F(VekraTest, DebugRowHasOnlyTheInterstitialAndBannerCells) {
    Start();
    // After 1 second both first loads are out and unanswered, hence "LOADING [1]" in two cells;
    // the cells for formats Vekra lacks stay blank.
    Wait(1);
    LabelContent table(1);
    manager.FillGUIContent(table, 0);
    EXPECT_EQ(table.Get(0, 0), "VEKRA");
    EXPECT_EQ(table.Get(0, 1), "");
    EXPECT_EQ(table.Get(0, 2), "LOADING [1]");
    EXPECT_EQ(table.Get(0, 3), "");
    EXPECT_EQ(table.Get(0, 4), "LOADING [1]");
}

}  // namespace
}  // namespace boltwise::networks_test
