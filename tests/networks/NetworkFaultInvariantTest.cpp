// Whatever the fake SDKs do — loads answered or failed, asked for or not, ads closed, failing,
// clicked, paying or rewarding, twice, late, from other threads, with Amazon bids in between —
// every show request the controller takes ends in exactly one callback and a reward runs at
// most once. Seeded random sequences drive the controller over the three real networks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/World.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/vekra/fake/FakeVekra.h"
#include "tests/InAppAdvertising/RequestLedger.h"
#include "tests/networks/NetworkFixture.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeAdMobSlot;
using platform::FakeMaxFormat;
using platform::FakeVekraFormat;

/// What one fault sequence runs on: the world of fakes with the three networks wired as the
/// controller sees them.
struct FaultRig {
    explicit FaultRig(bool priceMode) {
        admobSdk.SetAutoInitialize(true);
        maxSdk.SetAutoInitialize(true);
        admob.GetIDsADS({"admob-inter"}, "admob-reward", "admob-banner", "admob-collap",
                        "admob-open", false);
        max.GetIDsADS({"max-a", "max-b", "max-c"}, "max-reward", "max-banner", "", "", false);
        vekra.GetIDsADS({"vq-inter"}, "", "vq-banner", "", "", false);
        controller.networks = {&max, &admob, &vekra};
        // App-open: MAX, AdMob; interstitial: MAX, AdMob, Vekra; rewarded: AdMob, MAX;
        // banner: AdMob, MAX, Vekra.
        controller.activeNetwork = {0, 1, -98, 0, 1, 2, 1, 0, -98, 1, 0, 2};
        controller.CheckPriceVQADS = priceMode;
        controller.delayShow = 0.25;
        controller.delayHide = 0.125;
        controller.Start();
    }

    void Frame(double dt) { scheduler.Step(clock, dt); }

    void SetOtherThread(bool other) {
        admobSdk.SetDeliverOnOtherThread(other);
        maxSdk.SetDeliverOnOtherThread(other);
        aps.SetDeliverOnOtherThread(other);
        bridge.SetDeliverOnOtherThread(other);
    }

    /// One thing the SDKs may do at any moment.
    void SdkAnswer(engine::Random& random) {
        static const FakeAdMobSlot admobSlots[] = {
            FakeAdMobSlot::AppOpen, FakeAdMobSlot::Interstitial, FakeAdMobSlot::Rewarded,
            FakeAdMobSlot::Banner, FakeAdMobSlot::CollapsibleBanner};
        static const FakeMaxFormat maxFormats[] = {FakeMaxFormat::Interstitial,
                                                   FakeMaxFormat::Rewarded, FakeMaxFormat::Banner};
        static const char* bidSlots[] = {"aps-inter", "aps-reward", "aps-banner"};
        const auto slot = admobSlots[random.Range(0, 5)];
        const auto format = maxFormats[random.Range(0, 3)];
        const auto vekraFormat =
            random.Range(0, 2) == 0 ? FakeVekraFormat::Interstitial : FakeVekraFormat::Banner;
        const double revenue = random.Unit() / 100;
        static const char* maxInterUnits[] = {"max-a", "max-b", "max-c"};
        const char* ownInterUnit = maxInterUnits[random.Range(0, 3)];
        const bool lateOk = random.Range(0, 2) == 0;
        switch (random.Range(0, 27)) {
            case 0:
                admobSdk.SucceedLoad(slot);
                break;
            case 1:
                admobSdk.FailLoad(slot, "No fill");
                break;
            case 2:
                admobSdk.Close(slot);
                break;
            case 3:
                admobSdk.FailShow(slot, "display error");
                break;
            case 4:
                admobSdk.Click(slot);
                admobSdk.Pay(slot, 1000);
                break;
            case 5:
                admobSdk.EarnReward();
                break;
            case 6:
                admobSdk.Collapse();
                break;
            case 7:
                maxSdk.SucceedLoad(format, revenue);
                break;
            case 8:
                maxSdk.FailLoad(format, "No fill", "timeout");
                break;
            case 9:
                maxSdk.Hide(format);
                break;
            case 10:
                maxSdk.FailDisplay(format, "display error");
                break;
            case 11:
                maxSdk.ReceiveReward();
                break;
            case 12:
                maxSdk.Click(format);
                maxSdk.Pay(format, revenue);
                break;
            case 13:
                maxSdk.RaiseLoaded(FakeMaxFormat::Interstitial,
                                   {"foreign", "INTER", "AdMob", "", "", revenue});
                break;
            case 14:
                aps.SucceedBid(bidSlots[random.Range(0, 3)]);
                break;
            case 15:
                aps.FailBid(bidSlots[random.Range(0, 3)], "no bid");
                break;
            case 16:
                vekraFake.SucceedLoad(vekraFormat, revenue);
                break;
            case 17:
                vekraFake.FailLoad(vekraFormat);
                break;
            case 18:
                vekraFake.Hide(vekraFormat);
                break;
            case 19:
                vekraFake.FailDisplay(vekraFormat);
                break;
            case 20:
                vekraFake.Click(vekraFormat);
                vekraFake.Pay(vekraFormat, revenue);
                break;
            case 21:
                // The SDK closes what it showed a second time.
                admobSdk.Close(slot);
                maxSdk.Hide(format);
                vekraFake.Hide(vekraFormat);
                break;
            // Load answers for the adapters' own ad units at any moment: late answers to
            // loads given up on, MAX's global callbacks for a floor not asked for, repeats.
            case 22:
                maxSdk.RaiseLoaded(FakeMaxFormat::Interstitial,
                                   {ownInterUnit, "INTER", "AppLovin", "", "", revenue});
                break;
            case 23:
                maxSdk.RaiseLoadFailed(FakeMaxFormat::Interstitial, ownInterUnit,
                                       {"late no fill", ""});
                break;
            case 24:
                maxSdk.RaiseLateLoad(format, lateOk, revenue, "late no fill");
                break;
            case 25:
                admobSdk.RaiseLateLoad(slot, lateOk, "late no fill");
                break;
            default:
                vekraFake.RaiseLateLoad(vekraFormat, lateOk, revenue);
                break;
        }
    }

    /// The user closes whatever is still on screen.
    void CloseEverything() {
        for (auto slot :
             {FakeAdMobSlot::AppOpen, FakeAdMobSlot::Interstitial, FakeAdMobSlot::Rewarded}) {
            admobSdk.Close(slot);
        }
        maxSdk.Hide(FakeMaxFormat::Interstitial);
        maxSdk.Hide(FakeMaxFormat::Rewarded);
        vekraFake.Hide(FakeVekraFormat::Interstitial);
    }

    /// The composition root's world of fakes, with a policy that lets every ad through.
    static WorldOptions Options() {
        WorldOptions options;
        options.amazonIds = {"aps-app", "aps-banner", "aps-inter", "aps-reward"};
        options.adsPolicy = [](boltwise::World&) {
            return std::make_unique<testsupport::TestAdsPolicy>();
        };
        return options;
    }

    engine::LogCapture quiet;
    std::unique_ptr<boltwise::World> root = boltwise::World::WithFakes(Options());
    engine::ManualClock& clock = root->ManualClock();
    engine::Scheduler& scheduler = root->Scheduler();
    engine::Device& device = root->Device();
    IAAController& controller = root->Controller();

    platform::FakeMobileAds& admobSdk = root->Fakes().mobileAds;
    platform::FakeMaxSdk& maxSdk = root->Fakes().max;
    platform::FakeAmazonPublisherServices& aps = root->Fakes().amazon;
    platform::FakeJavaBridge& bridge = root->Fakes().javaBridge;
    platform::FakeVekra& vekraFake = root->Fakes().vekra;
    AmazonAdsForMax& amazon = root->AmazonForMax();
    AdMobNetworkManager admob{admobSdk};
    MaxNetworkManager max{maxSdk, &amazon, "key"};
    VekraNetworkManager vekra{bridge, "VEKRA"};
};

/// One full-screen slot of one network, as the SDK and the game reach it.
struct Slot {
    const char* name;
    std::function<bool(FaultRig&)> loadPending;
    std::function<bool(FaultRig&, bool ok)> answerLoad;
    /// A load answer for the slot's own ad unit with no load of it pending.
    std::function<bool(FaultRig&, bool ok)> lateAnswer;
    std::function<void(FaultRig&, std::function<void()> callback)> request;
    std::function<bool(FaultRig&)> close;
};

std::vector<Slot> FullScreenSlots() {
    auto inter = [](FaultRig&, std::function<void()> callback) {
        IAAController::ShowInterstitialAds(std::move(callback), "full_next_level", true);
    };
    auto rewarded = [](FaultRig&, std::function<void()> callback) {
        IAAController::ShowRewardAds(std::move(callback), nullptr, "ra_free_gem");
    };
    auto max = [](FakeMaxFormat format, auto request) {
        return Slot{format == FakeMaxFormat::Interstitial ? "MAX interstitial" : "MAX rewarded",
                    [format](FaultRig& w) { return !w.maxSdk.PendingLoads(format).empty(); },
                    [format](FaultRig& w, bool ok) {
                        return ok ? w.maxSdk.SucceedLoad(format, 0.001)
                                  : w.maxSdk.FailLoad(format, "x");
                    },
                    [format](FaultRig& w, bool ok) {
                        return w.maxSdk.RaiseLateLoad(format, ok, 0.001, "x");
                    },
                    request,
                    [format](FaultRig& w) { return w.maxSdk.Hide(format); }};
    };
    auto admob = [](const char* name, FakeAdMobSlot slot, auto request) {
        return Slot{
            name,
            [slot](FaultRig& w) { return w.admobSdk.PendingLoads(slot) > 0; },
            [slot](FaultRig& w, bool ok) {
                return ok ? w.admobSdk.SucceedLoad(slot) : w.admobSdk.FailLoad(slot, "x");
            },
            [slot](FaultRig& w, bool ok) { return w.admobSdk.RaiseLateLoad(slot, ok, "x"); },
            request,
            [slot](FaultRig& w) { return w.admobSdk.Close(slot); }};
    };
    constexpr auto vekra = FakeVekraFormat::Interstitial;
    return {
        max(FakeMaxFormat::Interstitial, inter),
        max(FakeMaxFormat::Rewarded, rewarded),
        admob("AdMob interstitial", FakeAdMobSlot::Interstitial, inter),
        admob("AdMob rewarded", FakeAdMobSlot::Rewarded, rewarded),
        admob("AdMob app-open", FakeAdMobSlot::AppOpen,
              [](FaultRig&, std::function<void()> callback) {
                  IAAController::ShowAppOpenAds(std::move(callback), "Open_Ads", true);
              }),
        Slot{"Vekra interstitial",
             [](FaultRig& w) { return !w.vekraFake.PendingLoads(vekra).empty(); },
             [](FaultRig& w, bool ok) {
                 return ok ? w.vekraFake.SucceedLoad(vekra, 0.001) : w.vekraFake.FailLoad(vekra);
             },
             [](FaultRig& w, bool ok) { return w.vekraFake.RaiseLateLoad(vekra, ok, 0.001); },
             inter, [](FaultRig& w) { return w.vekraFake.Hide(vekra); }},
    };
}

/// Frames of 1/64 s for `seconds`; Amazon answers every bid at once.
void Pump(FaultRig& rig, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 64) {
        for (const auto& bid : rig.aps.PendingBids()) {
            rig.aps.SucceedBid(bid.slotId);
        }
        rig.Frame(1.0 / 64);
    }
}

/// Frames until the slot's SDK has been asked for an ad.
::testing::AssertionResult PumpUntilLoadPending(FaultRig& rig, const Slot& slot) {
    for (int frame = 0; frame < 64 * 90; ++frame) {
        if (slot.loadPending(rig)) {
            return ::testing::AssertionSuccess();
        }
        Pump(rig, 1.0 / 64);
    }
    return ::testing::AssertionFailure() << slot.name << " never asked for an ad";
}

/// After a show request and whatever the SDK does, the game is back to normal: the one
/// callback ran, no shield, the interval running, nothing on screen, and the slot loads and
/// shows an ad again.
void ExpectRecovered(FaultRig& rig, const Slot& slot, int calls) {
    EXPECT_EQ(calls, 1) << "the request's callback";
    EXPECT_FALSE(rig.controller.loadingAdsShield.IsShown());
    EXPECT_LT(rig.controller.nextTimeShowAds, IAAController::kFloatMax);
    EXPECT_FALSE(IAAController::IsAdsShowing());

    ASSERT_TRUE(PumpUntilLoadPending(rig, slot));
    ASSERT_TRUE(slot.answerLoad(rig, true));
    Pump(rig, 0.25);
    int again = 0;
    slot.request(rig, [&] { ++again; });
    EXPECT_TRUE(IAAController::IsAdsShowing()) << "the slot shows an ad again";
    Pump(rig, 0.5);
    slot.close(rig);
    Pump(rig, 1);
    EXPECT_EQ(again, 1);
}

TEST(NetworkLateLoadAnswer, AnAnswerWhileWaitingToRetryIsIgnoredAndTheRetryGoesOn) {
    // The player opens the slot after MAX-style late news of a load given up on: the slot is
    // not ready, so the callback runs at once, and the retry brings a real ad.
    for (const Slot& slot : FullScreenSlots()) {
        SCOPED_TRACE(slot.name);
        FaultRig rig(false);
        engine::LogCapture log;
        ASSERT_TRUE(PumpUntilLoadPending(rig, slot));
        ASSERT_TRUE(slot.answerLoad(rig, false));
        // Within the shortest wait before a retry (MAX's next floor, 0.2 s).
        Pump(rig, 1.0 / 64);
        ASSERT_TRUE(slot.lateAnswer(rig, true));
        Pump(rig, 1.0 / 64);
        EXPECT_TRUE(log.Contains("ignored while WAIT_LOADING"));

        int calls = 0;
        slot.request(rig, [&] { ++calls; });
        Pump(rig, 70);  // past the retry
        slot.close(rig);
        Pump(rig, 1);
        ExpectRecovered(rig, slot, calls);
    }
}

TEST(NetworkLateLoadAnswer, AFailureReportedWhileShowingLeavesTheCloseToRunTheCallback) {
    for (const Slot& slot : FullScreenSlots()) {
        SCOPED_TRACE(slot.name);
        FaultRig rig(false);
        ASSERT_TRUE(PumpUntilLoadPending(rig, slot));
        ASSERT_TRUE(slot.answerLoad(rig, true));
        Pump(rig, 0.25);
        int calls = 0;
        slot.request(rig, [&] { ++calls; });
        ASSERT_TRUE(IAAController::IsAdsShowing());
        Pump(rig, 0.5);
        ASSERT_TRUE(slot.lateAnswer(rig, false));
        ASSERT_TRUE(slot.lateAnswer(rig, true));
        Pump(rig, 5);
        EXPECT_TRUE(IAAController::IsAdsShowing()) << "still on screen until closed";
        EXPECT_EQ(calls, 0);
        ASSERT_TRUE(slot.close(rig));
        Pump(rig, 1);
        ExpectRecovered(rig, slot, calls);
    }
}

TEST(NetworkFaultInvariant, EveryRequestCallsBackOnceAndRewardsAtMostOnce) {
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        auto rig = std::make_unique<FaultRig>(seed % 3 == 0);
        engine::Random random(seed);
        testing::RequestLedger ledger;

        for (int step = 0; step < 300; ++step) {
            const int choice = random.Range(0, testing::RequestLedger::kChoices + 8);
            if (choice < testing::RequestLedger::kChoices) {
                ledger.Request(choice, random, rig->controller, rig->device);
            } else if (choice == testing::RequestLedger::kChoices) {
                rig->SetOtherThread(random.Range(0, 3) == 0);
            } else if (choice == testing::RequestLedger::kChoices + 1) {
                rig->Frame(random.Range(0.0f, 3.0f));
            } else {
                rig->SdkAnswer(random);
                rig->Frame(1.0 / 60);
            }
            ASSERT_TRUE(ledger.AtMostOnce()) << "seed " << seed;
        }

        rig->device.SetInternetReachable(true);
        for (int round = 0; round < 40; ++round) {
            rig->Frame(0.25);
            rig->CloseEverything();
        }
        EXPECT_FALSE(IAAController::IsAdsShowing()) << "seed " << seed;
        // Nothing is left blocking the game: no shield, and the interval is running.
        EXPECT_FALSE(rig->controller.loadingAdsShield.IsShown()) << "seed " << seed;
        EXPECT_LT(rig->controller.nextTimeShowAds, IAAController::kFloatMax) << "seed " << seed;
        ASSERT_TRUE(ledger.EachCalledBackOnce()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace boltwise::networks_test
