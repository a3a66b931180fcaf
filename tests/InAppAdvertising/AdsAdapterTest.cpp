// The shared status machine of format adapters: loads, back-off, the no-internet wait, and
// a show that always ends in exactly one callback.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsLogLine.h"
#include "InAppAdvertising/IAATableGUI.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "engine/Log.h"
#include "engine/Subscription.h"
#include "game/World.h"
#include "tests/InAppAdvertising/FakeHost.h"
#include "tests/InAppAdvertising/TestNetwork.h"

namespace boltwise::testing {
namespace {

// Drives a test network through a faked world with a hand-moved clock. The Sdk calls play the ad
// SDK's answers, which take effect once a frame runs, and the events raised on the way are
// collected in the lists below. Interstitial and rewarded ads are switched on, while app-open ads
// stay off for the test of a disabled format.
class AdapterTest : public ::testing::Test {
protected:
    AdapterTest() {
        manager.AttachHost(host);
        manager.useInterstitialAds = true;
        manager.useRewardsAds = true;
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsFailToLoad().Subscribe(
            [this](const AdErrorContent& e) { failures.push_back(e); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsDisplayFail().Subscribe(
            [this](const AdDisplayFailContent& e) { displayFails.push_back(e); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnLoadingAds().Subscribe(
            [this](const AdContent&) { ++loadingEvents; }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsDisplay().Subscribe(
            [this](const AdContent& e) { displays.push_back(e); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnEarnReward().Subscribe(
            [this](const AdContent& e) { rewards.push_back(e); }));
    }

    // Moves the clock by dt and runs what has become due. Frame(0) handles queued answers without
    // letting time pass, so a wait that starts there can be measured exactly.
    void Frame(double dt = 0.016) { world->Scheduler().Step(clock, dt); }
    /// Runs frames of `step` seconds until `seconds` have passed (a step exact in binary, so
    /// due times land on frames exactly).
    void Wait(double seconds, double step = 0.125) {
        // The small margin stops rounding from adding a frame when a step is not exact. With the
        // default step, Wait(2) is 16 frames.
        for (double t = 0; t < seconds - 1e-9; t += step) {
            Frame(step);
        }
    }
    // Dereferences the adapter on each call, so it must not be used once a test has reset
    // interstitialAds.
    TestFullScreenAdapter& Inter() { return *manager.interstitialAds; }
    // Answers the load that is already under way, so one must have been started first. A failing
    // ASSERT leaves this helper only, not the test that called it.
    void LoadInterstitial() {
        ASSERT_TRUE(Inter().SdkLoadOk());
        Frame();
        ASSERT_EQ(Inter().adStatus, AdsStatus::READY);
    }

    // Declared first because the clock, device and dispatcher below are references into it, and it
    // must outlive them.
    std::unique_ptr<World> world = World::WithFakes();
    engine::ManualClock& clock = world->ManualClock();
    engine::Device& device = world->Device();
    MainThreadDispatcher& dispatcher = world->Dispatcher();
    FakeHost host{clock, device};
    TestNetworkManager manager{"ADMAX"};
    std::vector<AdErrorContent> failures;
    std::vector<AdDisplayFailContent> displayFails;
    std::vector<engine::Subscription> subscriptions;
    std::vector<AdContent> displays;
    std::vector<AdContent> rewards;
    int loadingEvents = 0;
};

TEST_F(AdapterTest, FailedLoadsBackOffDoublingUpTo64SecondsAndASuccessResets) {
    manager.Initialization();
    const std::vector<double> expected = {2, 4, 8, 16, 32, 64, 64};
    // The n-th failure in a row waits 2^n seconds up to 64, so the seventh waits 64 again and not
    // 128.
    for (double wait : expected) {
        const int requests = Inter().loadRequests;
        ASSERT_TRUE(Inter().SdkLoadFail("no fill"));
        Frame(0);
        EXPECT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING);
        // Runs up to one frame before the retry is due, and the next Wait adds that last frame.
        // Together they pin the retry to the exact moment, neither early nor late.
        Wait(wait - 0.125);
        EXPECT_EQ(Inter().loadRequests, requests) << "retried before " << wait << " s";
        Wait(0.125);
        EXPECT_EQ(Inter().loadRequests, requests + 1) << "no retry after " << wait << " s";
    }
    EXPECT_EQ(failures.size(), expected.size());
    EXPECT_EQ(failures[0].networkErrorInfo, "no fill");
    EXPECT_EQ(failures[0].adFormat, "Interstitial");
    EXPECT_EQ(failures[0].adPlatform, "ADMAX");

    LoadInterstitial();
    // The successful load clears the count of seven failures, so the next failure further down is
    // retried after 2 s and not after 64.
    EXPECT_EQ(Inter().retryAttempt, 0);
    Inter().adStatus = AdsStatus::NONE;  // as after a shown ad
    Inter().LoadAds();
    const int requests = Inter().loadRequests;
    ASSERT_TRUE(Inter().SdkLoadFail("no fill"));
    Frame(0);
    Wait(2);
    EXPECT_EQ(Inter().loadRequests, requests + 1);
}

TEST_F(AdapterTest, LoadWhileLoadingOrReadySendsNothingButCounts) {
    manager.Initialization();
    // Initialization itself starts the first load, so the tests need no LoadAds to get going.
    EXPECT_EQ(Inter().loadRequests, 1);
    Inter().LoadAds();
    EXPECT_EQ(Inter().loadRequests, 1);
    LoadInterstitial();
    // loadingTime is a count of LoadAds calls, not a duration. It goes up even when the call sends
    // no request.
    const int attempts = Inter().loadingTime;
    Inter().LoadAds();
    EXPECT_EQ(Inter().loadRequests, 1);
    EXPECT_EQ(Inter().loadingTime, attempts + 1);
    EXPECT_EQ(Inter().adStatus, AdsStatus::READY);
}

// Being offline is not treated as a failed load: no request goes out and neither a loading nor a
// failure event is raised.
TEST_F(AdapterTest, WithoutInternetRetriesEvery15SecondsWithoutEvents) {
    device.SetInternetReachable(false);
    manager.Initialization();
    EXPECT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING);
    EXPECT_EQ(Inter().loadRequests, 0);
    // Spans two of the 15 s waits, so the offline check has been repeated and not just made once.
    Wait(30);
    EXPECT_EQ(Inter().loadRequests, 0);
    EXPECT_EQ(loadingEvents, 0);
    EXPECT_TRUE(failures.empty());
    device.SetInternetReachable(true);
    // The return of the connection is noticed at the next check and not at once, so a whole
    // interval is allowed for it.
    Wait(15);
    EXPECT_EQ(Inter().loadRequests, 1);
    EXPECT_EQ(Inter().adStatus, AdsStatus::LOADING);
}

TEST_F(AdapterTest, ShowWhileWaitingToLoadAnswersFalseAndReportsNotReady) {
    manager.Initialization();
    ASSERT_TRUE(Inter().SdkLoadFail("timeout"));
    Frame(0);
    ASSERT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING);
    bool called = false;
    // false means that the callback will not run, so the caller has to carry on by itself. The
    // pending retry is left as it is.
    EXPECT_FALSE(manager.ShowInterstitialAds([&] { called = true; }, "full_next_level"));
    EXPECT_FALSE(called);
    EXPECT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING);
    ASSERT_EQ(displayFails.size(), 1u);
    EXPECT_EQ(displayFails[0].networkErrorInfo, "ad_not_ready");
    EXPECT_EQ(displayFails[0].adFormat, "Interstitial");
    EXPECT_EQ(displayFails[0].placement, "full_next_level");
    EXPECT_EQ(displayFails[0].adPlatform, "ADMAX");
}

// A disabled format also answers false, but unlike an ad that is not ready it raises no
// display-fail event.
TEST_F(AdapterTest, DisabledFormatAnswersFalseWithoutTracking) {
    manager.Initialization();
    EXPECT_FALSE(manager.ShowAppOpenAds(nullptr, "Open_Ads"));
    EXPECT_TRUE(displayFails.empty());
}

TEST_F(AdapterTest, ClosedAdRunsTheCallbackOnceReloadsAndReports) {
    manager.Initialization();
    LoadInterstitial();
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "full_restart"));
    // The status, the shield and IsAdsShowing change within the call itself. The ad is presented
    // in the next frame.
    EXPECT_EQ(Inter().adStatus, AdsStatus::SHOWING);
    EXPECT_TRUE(host.shieldShown);
    EXPECT_TRUE(manager.IsAdsShowing());
    Frame();
    EXPECT_EQ(Inter().presents, 1);

    ASSERT_TRUE(Inter().SdkClose());
    // The close is handled in this frame, which restarts the interval and schedules the reload.
    // The callback has run by the end of the following frame, hence the second Frame before calls
    // is checked.
    Frame();
    EXPECT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING);  // this network reloads after 1 s
    EXPECT_EQ(host.intervalRestarts, 1);
    Frame();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].placement, "full_restart");
    Wait(1);
    EXPECT_EQ(Inter().adStatus, AdsStatus::LOADING);
    EXPECT_FALSE(manager.IsAdsShowing());
}

TEST_F(AdapterTest, RepeatedOrLateSdkAnswersNeverRunACallbackTwice) {
    manager.Initialization();
    LoadInterstitial();
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "p"));
    Frame();
    // A failed show also runs the callback, so the game goes on whether or not an ad was seen.
    ASSERT_TRUE(Inter().SdkShowFail("renderer crashed"));
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(displayFails.size(), 1u);
    EXPECT_EQ(displayFails[0].networkErrorInfo, "renderer crashed");
    const AdsStatus afterFailure = Inter().adStatus;
    // A close the SDK sends after the failure was handled changes nothing.
    Inter().SdkSpuriousClose();
    Frame();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Inter().adStatus, afterFailure);
    // Without a proper close there is no display event, so this event stands for an ad that was
    // shown to its end and not for one that was merely opened.
    EXPECT_TRUE(displays.empty());
}

TEST_F(AdapterTest, LoadAnswersOutsideALoadAreIgnored) {
    // Late answers to loads given up on, or answers the SDK sends for this ad unit unasked.
    enum class Phase { WaitingToRetry, Ready, Showing };
    // Each of the three phases outside a load is paired with a late success and a late failure,
    // six cases in all.
    const struct {
        const char* name;
        Phase phase;
        bool answerOk;
    } cases[] = {
        {"loaded while waiting to retry", Phase::WaitingToRetry, true},
        {"failed while waiting to retry", Phase::WaitingToRetry, false},
        {"loaded while ready", Phase::Ready, true},
        {"failed while ready", Phase::Ready, false},
        {"loaded while showing", Phase::Showing, true},
        {"failed while showing", Phase::Showing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new network for each case, so that no status or retry count carries over from the one
        // before.
        TestNetworkManager network{"ADMAX"};
        network.AttachHost(host);
        network.useInterstitialAds = true;
        network.Initialization();
        TestFullScreenAdapter& inter = *network.interstitialAds;
        if (c.phase == Phase::WaitingToRetry) {
            ASSERT_TRUE(inter.SdkLoadFail("no fill"));
        } else {
            ASSERT_TRUE(inter.SdkLoadOk());
        }
        Frame();
        if (c.phase == Phase::Showing) {
            ASSERT_TRUE(network.ShowInterstitialAds(nullptr, "p"));
        }
        const AdsStatus before = inter.adStatus;
        const int retries = inter.retryAttempt;
        // The list belongs to the fixture and is shared by all cases, and the waiting cases add a
        // real failure during setup. The test therefore compares sizes and does not ask for an
        // empty list.
        const std::size_t failuresBefore = failures.size();
        engine::LogCapture log;

        if (c.answerOk) {
            inter.SdkLateLoadOk();
        } else {
            inter.SdkLateLoadFail("late");
        }
        // Time stands still here, so in the waiting cases a retry that came due could not be
        // mistaken for an effect of the late answer.
        Frame(0);
        EXPECT_EQ(inter.adStatus, before);
        EXPECT_EQ(inter.retryAttempt, retries);
        EXPECT_EQ(failures.size(), failuresBefore);
        EXPECT_TRUE(log.Contains("ignored while " + AdsStatusName(before)));
    }
}

TEST_F(AdapterTest, ARetryQueuedBeforeTheAdTurnedReadyNeverReloadsUnderTheOpenAd) {
    manager.Initialization();
    ASSERT_TRUE(Inter().SdkLoadFail("no fill"));
    Frame(0);
    ASSERT_EQ(Inter().adStatus, AdsStatus::WAIT_LOADING);  // retry queued for 2 s from now
    Inter().adStatus = AdsStatus::NONE;  // a load started by other means before the retry
    Inter().LoadAds();
    LoadInterstitial();
    const int requests = Inter().loadRequests;
    int calls = 0;
    ASSERT_TRUE(manager.ShowInterstitialAds([&] { ++calls; }, "p"));
    // Passes the moment at which the old retry falls due. It must find the ad showing and send
    // nothing, or it would replace the ad that is still open.
    Wait(3);
    EXPECT_EQ(Inter().adStatus, AdsStatus::SHOWING);
    EXPECT_EQ(Inter().loadRequests, requests);
    ASSERT_TRUE(Inter().SdkClose());
    Frame();
    // The callback comes one frame after the close is handled, so two frames are needed.
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(AdapterTest, TheCloseOfAShownAdRunsItsCallbackWhateverTheStatusSaysMeanwhile) {
    // Four statuses, each ended once by a close and once by a failed show, make eight runs.
    for (const AdsStatus meanwhile :
         {AdsStatus::LOADING, AdsStatus::READY, AdsStatus::WAIT_LOADING, AdsStatus::LOAD_FAILED}) {
        SCOPED_TRACE(AdsStatusName(meanwhile));
        for (const bool closed : {true, false}) {
            TestNetworkManager network{"ADMAX"};
            network.AttachHost(host);
            network.useInterstitialAds = true;
            network.Initialization();
            TestFullScreenAdapter& inter = *network.interstitialAds;
            ASSERT_TRUE(inter.SdkLoadOk());
            Frame();
            int calls = 0;
            ASSERT_TRUE(network.ShowInterstitialAds([&] { ++calls; }, "p"));
            Frame();
            // Overwrites the status under an open ad. That a show is pending must be remembered
            // apart from adStatus, otherwise the callback would be lost and IsAdsShowing would be
            // wrong.
            inter.adStatus = meanwhile;
            EXPECT_TRUE(network.IsAdsShowing());
            ASSERT_TRUE(closed ? inter.SdkClose() : inter.SdkShowFail("display error"));
            Frame();
            Frame();
            EXPECT_EQ(calls, 1);
            EXPECT_FALSE(network.IsAdsShowing());
            // Once the show has ended, a second close must find no callback left to run.
            inter.SdkSpuriousClose();
            Frame();
            Frame();
            EXPECT_EQ(calls, 1);
        }
    }
}

TEST_F(AdapterTest, RewardActionRunsOnceAndAThrowingCallbackIsSwallowedButLogged) {
    engine::LogCapture log;
    manager.Initialization();
    ASSERT_TRUE(manager.rewardAds->SdkLoadOk());
    Frame();
    int granted = 0;
    // The first argument is the callback for the end of the show and the second is the reward
    // action. The first throws, to show that an error in the caller's code does not reach the
    // adapter.
    ASSERT_TRUE(manager.ShowRewardsAds([] { throw std::runtime_error("caller broke"); },
                                       [&] { ++granted; }, "ra_free_gem"));
    Frame();
    ASSERT_TRUE(manager.rewardAds->SdkReward());
    // The SDK reports the same reward twice. The player is granted it once, while the event is
    // raised for each report.
    ASSERT_TRUE(manager.rewardAds->SdkReward());
    Frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(rewards.size(), 2u);  // the SDK said so twice; only the action is once-only
    EXPECT_EQ(rewards[0].adFormat, "Rewarded_Video");
    EXPECT_EQ(rewards[0].placement, "ra_free_gem");
    ASSERT_TRUE(manager.rewardAds->SdkClose());
    Frame();
    Frame();
    // The adapter has moved on to its next load although the callback threw.
    EXPECT_EQ(manager.rewardAds->adStatus, AdsStatus::WAIT_LOADING);
    EXPECT_EQ(displays.size(), 1u);
    EXPECT_TRUE(log.Contains("IAA: show callback: caller broke"));
}

TEST_F(AdapterTest, ActionsQueuedForADestroyedAdapterAreDropped) {
    manager.Initialization();
    ASSERT_TRUE(Inter().SdkLoadFail("x"));
    // The failure has been queued but no frame has handled it, so its action is still waiting when
    // the adapter goes away.
    manager.interstitialAds.reset();
    Frame();
    // Longer than the first retry wait of 2 s, so a retry left over from the destroyed adapter
    // would have come due as well.
    Wait(3);
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
}

// Attempt 5 gives 2^5 = 32 and attempt 6 gives 64. Attempt 40 checks that the cap holds where 2^40
// would no longer fit a 32-bit int.
TEST(AdsAdapterBackoff, DoublesFromTwoAndCapsAtSixtyFour) {
    EXPECT_EQ(AdsAdapter::BackoffSeconds(1), 2);
    EXPECT_EQ(AdsAdapter::BackoffSeconds(5), 32);
    EXPECT_EQ(AdsAdapter::BackoffSeconds(6), 64);
    EXPECT_EQ(AdsAdapter::BackoffSeconds(40), 64);
}

/// What the ad table's log holds, as "<type> <text>" with N, S or E for the type.
std::vector<std::string> LogEntries() {
    std::vector<std::string> entries;
    for (const IAALog& entry : IAATableGUI::logContainer) {
        // A type other than Success or Error is shown as N.
        const char* type = entry.type == IAALogType::Success ? "S"
                           : entry.type == IAALogType::Error ? "E"
                                                             : "N";
        entries.push_back(std::string(type) + " " + entry.content);
    }
    return entries;
}

TEST_F(AdapterTest, WithTheAdTableEveryStepOfASlotWritesOneShortLine) {
    // The table has to exist before Initialization, or the lines of the first two loads would not
    // be kept.
    IAATableGUI table(world->Controller());
    manager.Initialization();
    ASSERT_TRUE(Inter().SdkLoadOk());
    ASSERT_TRUE(manager.rewardAds->SdkLoadFail("no fill"));
    Frame();
    // The rewarded ad is still waiting for its retry, so this show leaves a "not ready" line. The
    // Wait after it lets the retry send the second load.
    EXPECT_FALSE(manager.ShowRewardsAds({}, {}, "ra_undo"));
    Wait(2);
    ASSERT_TRUE(manager.rewardAds->SdkLoadOk());
    Frame();
    ASSERT_TRUE(manager.ShowRewardsAds(
        {}, [] {}, "ra_undo"));
    Frame();
    ASSERT_TRUE(manager.rewardAds->SdkReward());
    Frame();
    ASSERT_TRUE(manager.rewardAds->SdkShowFail("closed by the system"));
    Frame();
    // The interstitial was loaded at the start and has been ready all along, so its show needs no
    // new load line.
    ASSERT_TRUE(manager.ShowInterstitialAds({}, "full_next_level"));
    Frame();
    ASSERT_TRUE(Inter().SdkClick());
    Frame();
    ASSERT_TRUE(Inter().SdkClose());
    Frame();

    // The whole log is compared, so an extra line fails too. There is no load line after the
    // interstitial's close because its reload waits 1 s and just one short frame follows.
    EXPECT_EQ(LogEntries(), (std::vector<std::string>{
                                "N + max inter load",
                                "N + max reward load",
                                "S + max inter loaded",
                                "E + max reward load failed: no fill",
                                "N + max reward not ready (ra_undo)",
                                "N + max reward load",
                                "S + max reward loaded",
                                "N + max reward shown (ra_undo)",
                                "S + max reward earned (ra_undo)",
                                "E + max reward show failed (ra_undo): closed by the system",
                                "N + max inter shown (full_next_level)",
                                "N + max inter clicked (full_next_level)",
                                "N + max inter closed (full_next_level)",
                            }));
}

TEST_F(AdapterTest, WithoutTheAdTableNothingIsKeptButLoadErrorsAreStillReported) {
    std::vector<std::string> reported;
    IAATableGUI::reportNonFatal = [&](const std::string& message) { reported.push_back(message); };
    // The hook is static and its lambda refers to the local list. Clearing it in a destructor also
    // covers an early return from an ASSERT, and unhook is destroyed before the list it protects.
    struct Unhook {
        ~Unhook() { IAATableGUI::reportNonFatal = nullptr; }
    } unhook;
    manager.Initialization();
    ASSERT_TRUE(Inter().SdkLoadOk());
    ASSERT_TRUE(manager.rewardAds->SdkLoadFail("no fill"));
    Frame();
    EXPECT_TRUE(IAATableGUI::logContainer.empty());
    // The successful interstitial load is not reported, and the message carries no type letter.
    EXPECT_EQ(reported, std::vector<std::string>{"max reward load failed: no fill"});
}

TEST(AdsLogLine, NamesNetworkFormatPlacementAndDetailWithinOneTableLine) {
    struct Case {
        std::string line;
        const char* expected;
    };
    // Known network and format names are shortened and others are just put in lower case. The
    // placement goes in brackets and the detail after a colon, and both are left out when empty.
    // Amounts keep at most six decimals: 1234 micros give 0.001234, and 0.0000123 is cut to
    // 0.000012.
    const Case cases[] = {
        {adslog::Line("ADMOB", "inter", "loaded"), "admob inter loaded"},
        {adslog::Line("ADMAX", adslog::FormatName(AdFormat::Rewarded_Video), "load failed", "",
                      "no fill"),
         "max reward load failed: no fill"},
        {adslog::Line("VQAD", adslog::FormatName("Banner"), "shown", "full_next_level"),
         "vekra banner shown (full_next_level)"},
        {adslog::Line("House", adslog::FormatName("Odd_Format"), "clicked"),
         "house odd_format clicked"},
        {adslog::Line("ADMOB", "open", adslog::PaidMicros(1234, "EUR"), "return_game"),
         "admob open paid 0.001234 EUR (return_game)"},
        {adslog::Paid(2, "USD"), "paid 2 USD"},
        {adslog::Paid(0.0000123, ""), "paid 0.000012"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.line, c.expected);
    }

    const std::size_t room = IAATableGUI::kLogLineCharacters - 2;
    const std::string cut = adslog::Line("ADMAX", "inter", "load failed", "", std::string(90, 'x'));
    // The three dots count towards the limit, so a cut line fills the room exactly.
    EXPECT_EQ(cut.size(), room);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    // Two-byte characters: the cut never leaves half of one behind.
    std::string accents;
    for (int i = 0; i < 40; ++i) {
        // The two bytes of one accented letter in UTF-8. Forty of them make 80 bytes, enough to
        // force a cut.
        accents += "\xC3\xA9";
    }
    const std::string wide = adslog::Line("ADMAX", "inter", "load failed", "", accents);
    // May be shorter than the room, because a cut that falls inside a character has to drop its
    // first byte as well.
    ASSERT_LE(wide.size(), room);
    const std::string kept = wide.substr(0, wide.size() - 3);
    // What is left after the colon and blank consists of two-byte letters alone, so an odd length
    // would mean that half a letter was kept.
    EXPECT_EQ(kept.substr(kept.find(": ") + 2).size() % 2, 0u) << wide;
}

}  // namespace
}  // namespace boltwise::testing
