// Whatever the fake SDKs do — loads answered or failed, ads closed, failing, clicked, paying
// or rewarding, twice, late, from other threads, with Amazon bids in between — every show
// request the controller takes ends in exactly one callback and a reward runs at most once.
// Seeded random sequences drive the controller over the three real networks.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "InAppAdvertising/AdsToast.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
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

struct World {
    explicit World(bool priceMode) {
        admobSdk.SetAutoInitialize(true);
        maxSdk.SetAutoInitialize(true);
        admob.GetIDsADS({"admob-inter"}, "admob-reward", "admob-banner", "admob-collap",
                        "admob-open", false);
        max.GetIDsADS({"max-a", "max-b", "max-c"}, "max-reward", "max-banner", "", "", false);
        vekra.GetIDsADS({"vq-inter"}, "", "vq-banner", "", "", false);
        controller.toast = &toast;
        controller.networks = {&max, &admob, &vekra};
        // App-open: MAX, AdMob; interstitial: MAX, AdMob, Vekra; rewarded: AdMob, MAX;
        // banner: AdMob, MAX, Vekra.
        controller.activeNetwork = {0, 1, -98, 0, 1, 2, 1, 0, -98, 1, 0, 2};
        controller.CheckPriceVQADS = priceMode;
        controller.delayShow = 0.25;
        controller.delayHide = 0.125;
        controller.Start();
    }
    ~World() { InAppAdvertisingEvent::ClearAll(); }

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
        switch (random.Range(0, 22)) {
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
            default:
                // The SDK closes what it showed a second time.
                admobSdk.Close(slot);
                maxSdk.Hide(format);
                vekraFake.Hide(vekraFormat);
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

    engine::LogCapture quiet;
    engine::ManualClock clock;
    engine::Scheduler scheduler{clock};
    MainThreadDispatcher dispatcher{scheduler};
    std::unique_ptr<engine::SqliteKeyValueStore> store =
        engine::SqliteKeyValueStore::OpenInMemory();
    engine::Device device;
    TestPolicy policy;
    AdsToast toast{clock};
    IAAController controller{{scheduler, *store, device}, &policy};

    platform::FakeMobileAds admobSdk;
    platform::FakeMaxSdk maxSdk;
    platform::FakeAmazonPublisherServices aps;
    platform::FakeJavaBridge bridge;
    platform::FakeVekra vekraFake{bridge};
    AmazonAdsForMax amazon{aps, maxSdk, {"aps-app", "aps-banner", "aps-inter", "aps-reward"}};
    AdMobNetworkManager admob{admobSdk};
    MaxNetworkManager max{maxSdk, &amazon, "key"};
    VekraNetworkManager vekra{bridge, "VEKRA"};
};

TEST(NetworkFaultInvariant, EveryRequestCallsBackOnceAndRewardsAtMostOnce) {
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        auto world = std::make_unique<World>(seed % 3 == 0);
        engine::Random random(seed);
        testing::RequestLedger ledger;

        for (int step = 0; step < 300; ++step) {
            const int choice = random.Range(0, testing::RequestLedger::kChoices + 8);
            if (choice < testing::RequestLedger::kChoices) {
                ledger.Request(choice, random, world->controller, world->device);
            } else if (choice == testing::RequestLedger::kChoices) {
                world->SetOtherThread(random.Range(0, 3) == 0);
            } else if (choice == testing::RequestLedger::kChoices + 1) {
                world->Frame(random.Range(0.0f, 3.0f));
            } else {
                world->SdkAnswer(random);
                world->Frame(1.0 / 60);
            }
            ASSERT_TRUE(ledger.AtMostOnce()) << "seed " << seed;
        }

        world->device.SetInternetReachable(true);
        for (int round = 0; round < 40; ++round) {
            world->Frame(0.25);
            world->CloseEverything();
        }
        EXPECT_FALSE(IAAController::IsAdsShowing()) << "seed " << seed;
        ASSERT_TRUE(ledger.EachCalledBackOnce()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace boltwise::networks_test
