// What every fault sequence checks: each show request the controller takes ends in exactly
// one callback, and its reward action runs at most once. The ledger also sends the random
// requests and app events that both fault sequences share.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "InAppAdvertising/IAAController.h"
#include "engine/Device.h"
#include "engine/Random.h"

namespace boltwise::testing {

class RequestLedger {
public:
    /// The number of choices Request understands.
    static constexpr int kChoices = 8;

    /// One request or app event by `choice`: an interstitial, an app-open or a rewarded ad
    /// (each counted), a banner, a hide, a collapsible banner, a focus change, or a change of
    /// connectivity.
    void Request(int choice, engine::Random& random, IAAController& controller,
                 engine::Device& device) {
        const int id = requests_;
        auto callback = [this, id] { ++callbacks_[id]; };
        switch (choice) {
            case 0:
                ++requests_;
                IAAController::ShowInterstitialAds(callback, "full_next_level",
                                                   random.Range(0, 2) == 0);
                break;
            case 1:
                ++requests_;
                IAAController::ShowAppOpenAds(callback, "Open_Ads", random.Range(0, 2) == 0);
                break;
            case 2:
                ++requests_;
                IAAController::ShowRewardAds(
                    callback, [this, id] { ++rewards_[id]; }, "ra_free_gem");
                break;
            case 3:
                IAAController::ShowBanner(random.Range(0, 3));
                break;
            case 4:
                IAAController::HideBanner();
                break;
            case 5:
                IAAController::ShowBannerCollap();
                break;
            case 6:
                controller.OnApplicationPause(random.Range(0, 2) == 0);
                break;
            default:
                device.SetInternetReachable(random.Range(0, 4) != 0);
                break;
        }
    }

    /// So far no request has been called back or rewarded twice.
    ::testing::AssertionResult AtMostOnce() const {
        for (const auto& [request, count] : callbacks_) {
            if (count > 1) {
                return ::testing::AssertionFailure()
                       << "request " << request << " called back " << count << " times";
            }
        }
        for (const auto& [request, count] : rewards_) {
            if (count > 1) {
                return ::testing::AssertionFailure()
                       << "request " << request << " rewarded " << count << " times";
            }
        }
        return ::testing::AssertionSuccess();
    }

    /// Once every ad has closed: each request has had its one callback.
    ::testing::AssertionResult EachCalledBackOnce() const {
        for (int request = 0; request < requests_; ++request) {
            const auto found = callbacks_.find(request);
            const int count = found == callbacks_.end() ? 0 : found->second;
            if (count != 1) {
                return ::testing::AssertionFailure()
                       << "request " << request << " called back " << count << " times";
            }
        }
        return AtMostOnce();
    }

private:
    std::map<int, int> callbacks_;
    std::map<int, int> rewards_;
    int requests_ = 0;
};

}  // namespace boltwise::testing
