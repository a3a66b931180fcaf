// The world's controller on its manual clock, with a policy the test answers, test networks and
// a recording of the ad events.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsToast.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Scheduler.h"
#include "engine/Subscription.h"
#include "game/World.h"
#include "tests/InAppAdvertising/TestNetwork.h"
#include "tests/support/TestAdsPolicy.h"

namespace boltwise::testing {

class ControllerFixture : public ::testing::Test {
protected:
    ControllerFixture() {
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsDisplayFail().Subscribe(
            [this](const AdDisplayFailContent& e) { displayFails.push_back(e); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnBannerChangeStatus().Subscribe(
            [this](const bool& shown) { bannerEvents.push_back(shown); }));
    }

    /// Sets the networks and the format table on the controller and starts it.
    void Install(std::vector<AdsNetworkManager*> networks, std::vector<int> active) {
        controller.networks = std::move(networks);
        controller.activeNetwork = std::move(active);
        controller.Start();
    }
    /// One network serving every format.
    void InstallSingle(TestNetworkManager& network) { Install({&network}, {0, 0, 0, 0}); }

    void Frame(double dt = 1.0 / 64) { scheduler.Step(clock, dt); }
    void Wait(double seconds) { scheduler.StepFor(clock, seconds, 0.125); }

    static void Load(TestNetworkManager& network, AdFormat format) {
        ASSERT_NE(network.Adapter(format), nullptr);
        ASSERT_TRUE(network.Adapter(format)->SdkLoadOk());
    }
    /// Loads and lets the answer reach the main thread.
    void Ready(TestNetworkManager& network, AdFormat format) {
        Load(network, format);
        Frame();
        ASSERT_EQ(network.Adapter(format)->adStatus, AdsStatus::READY);
    }
    /// Lets an accepted show open, then closes it and lets the close run through.
    void OpenAndClose(TestNetworkManager& network, AdFormat format) {
        Frame();
        ASSERT_TRUE(network.Adapter(format)->SdkClose());
        Frame();
        Frame();
    }

    static WorldOptions Options() {
        WorldOptions options;
        options.adsPolicy = [](World&) { return std::make_unique<testsupport::TestAdsPolicy>(); };
        return options;
    }

    std::unique_ptr<World> world = World::WithFakes(Options());
    engine::ManualClock& clock = world->ManualClock();
    engine::Scheduler& scheduler = world->Scheduler();
    engine::KeyValueStore* store = &world->Store();
    engine::Device& device = world->Device();
    testsupport::TestAdsPolicy& config = world->AdsPolicy<testsupport::TestAdsPolicy>();
    AdsToast& toast = world->Toast();
    IAAController& controller = world->Controller();
    std::vector<AdDisplayFailContent> displayFails;
    std::vector<bool> bannerEvents;
    std::vector<engine::Subscription> subscriptions;
};

}  // namespace boltwise::testing
