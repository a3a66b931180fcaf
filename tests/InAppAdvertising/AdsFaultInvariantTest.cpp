// Whatever the SDKs do, in whatever order and from whatever thread, every show request ends in
// exactly one callback and a reward action runs at most once; load answers may come at any
// moment, asked for or not. Many seeded random sequences of
// requests, SDK answers, app focus changes and connectivity changes drive one controller each.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game/World.h"
#include "tests/InAppAdvertising/RequestLedger.h"
#include "tests/InAppAdvertising/TestNetwork.h"
#include "tests/support/TestAdsPolicy.h"

namespace boltwise::testing {
namespace {

/// What one fault sequence runs on: the world of fakes with the three networks wired as the
/// controller sees them.
struct FaultRig {
    FaultRig() {
        controller.networks = {&admob, &max, &vekra};
        controller.activeNetwork = {1, 0, 2, 1, 2, 0, 0, 1, 2, 0, 1, 2};
        controller.delayShow = 0.25;
        controller.delayHide = 0.125;
        controller.Start();
    }

    void Frame(double dt) { scheduler.Step(clock, dt); }

    std::vector<TestFullScreenAdapter*> FullScreenAdapters() {
        std::vector<TestFullScreenAdapter*> result;
        for (TestNetworkManager* network : {&admob, &max, &vekra}) {
            for (AdFormat format :
                 {AdFormat::Open_Ad, AdFormat::Interstitial, AdFormat::Rewarded_Video}) {
                if (TestFullScreenAdapter* adapter = network->Adapter(format)) {
                    result.push_back(adapter);
                }
            }
        }
        return result;
    }

    static WorldOptions Options() {
        WorldOptions options;
        options.adsPolicy = [](boltwise::World&) {
            return std::make_unique<testsupport::TestAdsPolicy>();
        };
        return options;
    }

    std::unique_ptr<boltwise::World> root = boltwise::World::WithFakes(Options());
    engine::ManualClock& clock = root->ManualClock();
    engine::Scheduler& scheduler = root->Scheduler();
    engine::Device& device = root->Device();
    testsupport::TestAdsPolicy& config = root->AdsPolicy<testsupport::TestAdsPolicy>();
    IAAController& controller = root->Controller();
    TestNetworkManager admob{"ADMOB", true};
    TestNetworkManager max{"ADMAX"};
    TestNetworkManager vekra{"VQAD"};
};

/// One SDK answer for a random adapter, sometimes from another thread.
void SdkAnswer(FaultRig& rig, engine::Random& random) {
    auto adapters = rig.FullScreenAdapters();
    if (adapters.empty()) {
        return;
    }
    TestFullScreenAdapter* adapter = adapters[random.Range(0, static_cast<int>(adapters.size()))];
    auto act = [adapter, kind = random.Range(0, 10), revenue = random.Unit()] {
        switch (kind) {
            case 0:
                adapter->SdkLoadOk(revenue);
                break;
            case 1:
                adapter->SdkLoadFail("no fill");
                break;
            case 2:
                adapter->SdkClose();
                break;
            case 3:
                adapter->SdkShowFail("display error");
                break;
            case 4:
                adapter->SdkClick();
                break;
            case 5:
                adapter->SdkReward();
                break;
            case 6:
                adapter->SdkSpuriousClose();
                break;
            case 7:
                adapter->SdkLateLoadOk(revenue);
                break;
            case 8:
                adapter->SdkLateLoadFail("late no fill");
                break;
            default:
                adapter->SdkLoadOk(revenue);
                adapter->SdkReward();
                break;
        }
    };
    if (random.Range(0, 4) == 0) {
        std::thread sdkThread(act);
        sdkThread.join();
    } else {
        act();
    }
}

TEST(AdsFaultInvariant, EveryRequestCallsBackOnceAndRewardsAtMostOnce) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        FaultRig rig;
        engine::Random random(seed);
        RequestLedger ledger;
        if (seed % 3 == 0) {
            rig.controller.CheckPriceVQADS = true;
        }

        for (int step = 0; step < 250; ++step) {
            const int choice = random.Range(0, RequestLedger::kChoices + 6);
            if (choice < RequestLedger::kChoices) {
                ledger.Request(choice, random, rig.controller, rig.device);
            } else if (choice == RequestLedger::kChoices) {
                rig.config.enableAds = random.Range(0, 5) != 0;
            } else if (choice == RequestLedger::kChoices + 1) {
                rig.Frame(random.Range(0.0f, 3.0f));
            } else {
                SdkAnswer(rig, random);
                rig.Frame(1.0 / 60);
            }
            ASSERT_TRUE(ledger.AtMostOnce()) << "seed " << seed;
        }

        // Let every ad still up finish, as the user eventually closes it.
        rig.device.SetInternetReachable(true);
        for (int round = 0; round < 40; ++round) {
            rig.Frame(0.25);
            for (TestFullScreenAdapter* adapter : rig.FullScreenAdapters()) {
                adapter->SdkClose();
            }
        }
        EXPECT_FALSE(IAAController::IsAdsShowing()) << "seed " << seed;
        // Nothing is left blocking the game: no shield, and the interval is running.
        EXPECT_FALSE(rig.controller.loadingAdsShield.IsShown()) << "seed " << seed;
        EXPECT_LT(rig.controller.nextTimeShowAds, IAAController::kFloatMax) << "seed " << seed;
        ASSERT_TRUE(ledger.EachCalledBackOnce()) << "seed " << seed;
    }
}

}  // namespace
}  // namespace boltwise::testing
