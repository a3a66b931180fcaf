// An ad policy whose every answer a test sets directly, and that can be told to throw: the
// controller's tests, the adapters' and the networks' all ask it their policy questions.
#pragma once

#include <stdexcept>

#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"

namespace testsupport {

class TestAdsPolicy final : public boltwise::BaseInAppAdvertisingConfig {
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

    bool IsEnableAds() override {
        if (throwOnEnable) {
            throw std::runtime_error("remote values unavailable");
        }
        return enableAds;
    }
    bool IsInitializationBanner() override { return initializationBanner; }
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

}  // namespace testsupport
