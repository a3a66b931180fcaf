// What every network test needs: a world of fakes for its clock, device and dispatcher, a
// controller stand-in that records what the adapters ask of it, and a log of every ad event.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Subscription.h"
#include "game/World.h"
#include "tests/support/TestAdsPolicy.h"

namespace boltwise::networks_test {

/// The controller as the adapters see it. Ads open at the next dispatcher pass; hide actions
/// run at the next pass. Every request is written to `calls`.
class TestHost final : public AdsNetworkHost {
public:
    TestHost(const engine::Clock& clock, const engine::Device& device)
        : clock_(clock), device_(device) {}

    testsupport::TestAdsPolicy policy;
    std::vector<std::string> calls;

    void OpenAds(Action show) override {
        calls.push_back("OpenAds");
        MainThreadDispatcher::RunOnMainThread(std::move(show), "OpenAds");
    }
    void OpenAdsNoShield(Action show) override {
        calls.push_back("OpenAdsNoShield");
        MainThreadDispatcher::RunOnMainThread(std::move(show), "OpenAdsNoShield");
    }
    void HideAds(Action action) override {
        calls.push_back("HideAds");
        MainThreadDispatcher::RunOnMainThread(std::move(action), "HideAds");
    }
    void HideAdsAction() override { calls.push_back("HideAdsAction"); }
    void IgnoreAdReturn() override { calls.push_back("IgnoreAdReturn"); }
    void DelayShowBannerCollap() override { calls.push_back("DelayShowBannerCollap"); }
    void RequestBanner(int priority) override {
        calls.push_back("RequestBanner " + std::to_string(priority));
    }
    float GetTimeRequestInternet() override { return policy.GetTimeRequestInternet(); }
    std::string AdFormatText(AdFormat format) const override {
        static const char* names[] = {"Open_Ad", "Interstitial", "Rewarded_Video", "Banner",
                                      "Native"};
        return names[static_cast<int>(format)];
    }
    BaseInAppAdvertisingConfig& Config() override { return policy; }
    const engine::Clock& GetClock() const override { return clock_; }
    const engine::Device& GetDevice() const override { return device_; }

    int Count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    const engine::Clock& clock_;
    const engine::Device& device_;
};

/// Every ad event and every revenue event while it lives.
struct EventLog {
    EventLog() {
        subscriptions.push_back(InAppAdvertisingEvent::OnLoadingAds().Subscribe(
            [this](const AdContent& c) { loading.push_back(c); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsLoaded().Subscribe(
            [this](const AdContent& c) { loaded.push_back(c); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsFailToLoad().Subscribe(
            [this](const AdErrorContent& c) { loadFailed.push_back(c); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsDisplay().Subscribe(
            [this](const AdContent& c) { displayed.push_back(c); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsDisplayFail().Subscribe(
            [this](const AdDisplayFailContent& c) { displayFailed.push_back(c); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnAdsClick().Subscribe(
            [this](const AdContent& c) { clicked.push_back(c); }));
        subscriptions.push_back(InAppAdvertisingEvent::OnEarnReward().Subscribe(
            [this](const AdContent& c) { rewarded.push_back(c); }));
        subscriptions.push_back(AdMobNetworkManager::OnAdsRevenue().Subscribe(
            [this](const AdMobAdsRevenue& r) { admobRevenue.push_back(r); }));
        subscriptions.push_back(MaxNetworkManager::OnAdsRevenue().Subscribe(
            [this](const MaxAdsRevenue& r) { maxRevenue.push_back(r); }));
        subscriptions.push_back(VekraNetworkManager::OnAdsRevenue().Subscribe(
            [this](const VqAdsRevenue& r) { vekraRevenue.push_back(r); }));
    }

    std::vector<AdContent> loading, loaded, displayed, clicked, rewarded;
    std::vector<AdErrorContent> loadFailed;
    std::vector<AdDisplayFailContent> displayFailed;
    std::vector<AdMobAdsRevenue> admobRevenue;
    std::vector<MaxAdsRevenue> maxRevenue;
    std::vector<VqAdsRevenue> vekraRevenue;
    std::vector<engine::Subscription> subscriptions;
};

class NetworkTest : public ::testing::Test {
protected:
    explicit NetworkTest(WorldOptions options = Options()) : world(World::WithFakes(options)) {}

    /// One frame of `dt` seconds: the clock moves, then the dispatcher's pass.
    void Frame(double dt = 0) { world->Scheduler().Step(clock, dt); }
    static constexpr double kStep = 1.0 / 64;  // exact in binary, so due times land on frames

    /// Frames of kStep seconds for `seconds`.
    void Wait(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += kStep) {
            Frame(kStep);
        }
    }
    /// Seconds of frames until `done` holds (checked after each frame), or -1 past `limit`.
    template <typename Predicate>
    double SecondsUntil(Predicate done, double limit = 120) {
        for (double t = kStep; t <= limit + 1e-9; t += kStep) {
            Frame(kStep);
            if (done()) {
                return t;
            }
        }
        return -1;
    }

    static WorldOptions Options() {
        WorldOptions options;
        options.startUtc = engine::UtcSeconds{std::chrono::seconds{1'800'000'000}};
        return options;
    }

    std::unique_ptr<World> world;
    engine::ManualClock& clock = world->ManualClock();
    engine::Device& device = world->Device();
    TestHost host{clock, device};
    EventLog events;
};

}  // namespace boltwise::networks_test
