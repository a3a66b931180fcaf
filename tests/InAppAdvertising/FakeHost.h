// A controller stand-in for testing adapters alone: it opens ads at the next dispatcher pass,
// counts interval restarts, and runs hide actions at the next pass.
#pragma once

#include <string>

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "tests/support/TestAdsPolicy.h"

namespace boltwise::testing {

// OpenAds raises the shield flag at once but posts the show action to MainThreadDispatcher, so an
// adapter under test gets its ad opened in a dispatcher pass, outside its own call. HideAds
// likewise does its bookkeeping on the spot and posts only the caller's action. The counters just
// grow, and a test reads them to see which host calls an adapter made. The policy lives inside the
// host, while the clock and device are references that must outlive it.
class FakeHost final : public AdsNetworkHost {
public:
    FakeHost(const engine::Clock& clock, engine::Device& device) : clock_(clock), device_(device) {}

    testsupport::TestAdsPolicy config;
    bool shieldShown = false;
    int intervalRestarts = 0;
    int ignoreReturns = 0;
    int collapDelays = 0;
    int bannerRequests = 0;

    void OpenAds(Action show) override {
        shieldShown = true;
        MainThreadDispatcher::RunOnMainThread(std::move(show), "OpenAds");
    }
    // Leaves shieldShown untouched, so the flag tells a test which of the two open paths an
    // adapter took.
    void OpenAdsNoShield(Action show) override {
        MainThreadDispatcher::RunOnMainThread(std::move(show), "OpenAdsNoShield");
    }
    void HideAds(Action action) override {
        // Runs before the post, so a test sees the restart count and the lowered shield without
        // running a pass.
        HideAdsAction();
        MainThreadDispatcher::RunOnMainThread(std::move(action), "HideAds");
    }
    void HideAdsAction() override {
        ++intervalRestarts;
        shieldShown = false;
    }
    void IgnoreAdReturn() override { ++ignoreReturns; }
    void DelayShowBannerCollap() override { ++collapDelays; }
    void RequestBanner(int) override { ++bannerRequests; }
    float GetTimeRequestInternet() override { return config.GetTimeRequestInternet(); }
    std::string AdFormatText(AdFormat format) const override {
        switch (format) {
            case AdFormat::Open_Ad:
                return "Open_Ad";
            case AdFormat::Interstitial:
                return "Interstitial";
            case AdFormat::Rewarded_Video:
                return "Rewarded_Video";
            case AdFormat::Banner:
                return "Banner";
            case AdFormat::Native:
                return "Native";
        }
        // Reached by a value that matches no case above, such as a cast integer.
        return {};
    }
    BaseInAppAdvertisingConfig& Config() override { return config; }
    const engine::Clock& GetClock() const override { return clock_; }
    const engine::Device& GetDevice() const override { return device_; }

private:
    const engine::Clock& clock_;
    engine::Device& device_;
};

}  // namespace boltwise::testing
