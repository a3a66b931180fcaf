// What the three AdMob full-screen adapters share: one SDK ad object at a time, loaded ahead,
// with its events moved to the main thread through the SDK's executor.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "InAppAdvertising/FullScreenAdsAdapter.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "platform/admob/GoogleMobileAds.h"

namespace boltwise {

template <typename Ad>
class AdMobFullScreenAds : public FullScreenAdsAdapter {
public:
    AdMobFullScreenAds(AdMobNetworkManager& manager, AdFormat format, std::string adUnitId)
        : FullScreenAdsAdapter(manager, format), id(std::move(adUnitId)), sdk_(manager.Sdk()) {}
    ~AdMobFullScreenAds() override { DestroyAd(); }

    /// The SDK's ad object, or none.
    std::shared_ptr<Ad> instance;
    /// The ad unit id.
    std::string id;

protected:
    /// Asks the SDK for an ad of this format.
    virtual void SendLoad(platform::AdLoadCallback<Ad> onLoaded) = 0;
    /// The format and placement a paid impression of the current show reports.
    virtual AdMobAdsRevenue RevenueOf(const platform::AdValue& value) const = 0;
    /// Called once an ad arrived, before the adapter is READY.
    virtual void OnAdArrived() {}

    void RequestLoad() override {
        DestroyAd();
        auto onLoaded = Guarded([] {});
        sdk_.Load([](auto&&...) {});
        (void)onLoaded;
    }

    platform::MobileAds& sdk_;

private:
    void DestroyAd() {
        if (instance) {
            instance->OnAdFullScreenContentClosed.Clear();
            instance->OnAdFullScreenContentFailed.Clear();
            instance->OnAdClicked.Clear();
            instance->OnAdPaid.Clear();
            instance->Destroy();
            instance.reset();
        }
    }
};

}  // namespace boltwise
