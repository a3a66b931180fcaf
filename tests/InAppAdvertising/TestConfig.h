// A policy whose every answer a test sets directly, and that can be told to throw.
#pragma once

#include <stdexcept>

#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"

namespace boltwise::testing {

// Answers the advertising policy's questions straight from public fields, so a test can change an
// answer between two calls and the next call sees it. The two throw flags come before the values:
// while one is set, IsEnableAds or IsCanShowBanner raises std::runtime_error, whatever enableAds
// or canShowBanner holds.
class TestConfig final : public BaseInAppAdvertisingConfig {
public:
    bool enableAds = true;
    bool initializationBanner = true;
    float interval = 45;
    float internetWait = 15;
    float collapInterval = 30;
    bool canShowBanner = true;
    bool canShowBannerCollap = true;
    bool throwOnEnable = false;
    bool throwOnBanner = false;
    int addGuiCalls = 0;

    bool IsEnableAds() override {
        if (throwOnEnable) {
            throw std::runtime_error("remote values unavailable");
        }
        return enableAds;
    }
    bool IsInitializationBanner() override { return initializationBanner; }
    // Fixed at true, with no field behind it, unlike the other answers.
    bool EnableFirebaseDebug() override { return true; }
    float InterstitialAdsIntervalTime() override { return interval; }
    float GetTimeRequestInternet() override { return internetWait; }
    float BannerCollapIntervalTime() override { return collapInterval; }
    bool IsCanShowBanner() override {
        if (throwOnBanner) {
            throw std::runtime_error("remote values unavailable");
        }
        return canShowBanner;
    }
    bool CanShowBannerCollap() override { return canShowBannerCollap; }
};

}  // namespace boltwise::testing
