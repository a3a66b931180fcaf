// What the three AdMob full-screen adapters share: one SDK ad object at a time, loaded ahead,
// its events moved to the main thread through the SDK's executor.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/FullScreenAdsAdapter.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "platform/admob/GoogleMobileAds.h"

namespace boltwise {

template <typename Ad>
class AdMobFullScreenAds : public FullScreenAdsAdapter {
public:
    AdMobFullScreenAds(AdMobNetworkManager& manager, AdFormat format, std::string adUnitId)
        : FullScreenAdsAdapter(manager, format),
          id(std::move(adUnitId)),
          sdk_(manager.Sdk()),
          admob_(manager) {}
    ~AdMobFullScreenAds() override { DestroyAd(); }

    /// The SDK's ad object, or none.
    std::shared_ptr<Ad> instance;
    /// The ad unit id.
    std::string id;

protected:
    /// Asks the SDK for an ad of this format.
    virtual void SendLoad(platform::AdLoadCallback<Ad> onLoaded) = 0;
    /// Called when a load succeeded, before the adapter becomes READY.
    virtual void OnAdArrived() {}

    void RequestLoad() override {
        DestroyAd();
        SendLoad(OnMainThread<std::shared_ptr<Ad>, std::optional<platform::AdError>>(
            [this](std::shared_ptr<Ad> ad, std::optional<platform::AdError> error) {
                const bool loaded = ad && !error;
                if (!TakesLoadAnswer(loaded ? "loaded" : "failed")) {
                    // An ad nobody waits for any more: released, never put in place of the
                    // one that may be on screen.
                    if (ad) {
                        ad->Destroy();
                    }
                    return;
                }
                if (loaded) {
                    Arrived(std::move(ad));
                } else {
                    HandleLoadFailed(error ? error->message : std::string());
                }
            }));
    }

    /// Subscribes the paid event for the show that starts now: the SDK reports it where it
    /// likes, so it carries the placement as it stands at the show, not a field read later.
    void WatchPaid(AdMobAdsRevenue revenue) {
        if (!instance) {
            return;
        }
        instance->OnAdPaid.Set([revenue](const platform::AdValue& value) {
            AdMobAdsRevenue paid = revenue;
            paid.adValue = value;
            AdMobNetworkManager::OnAdsRevenue().Raise(paid);
        });
    }

    /// A handler the SDK may call from any thread; it runs on the main thread through the
    /// SDK's executor, and not at all once this adapter is gone.
    template <typename... Args, typename Handler>
    std::function<void(Args...)> OnMainThread(Handler handler) {
        return relay_.Wrap<Args...>(admob_.MainThreadPoster(), std::move(handler));
    }

    /// AdMob restarts the interval and drops the shield at once, then runs the callback.
    void ReportHidden(Callback runCallback) override {
        Host().HideAdsAction();
        runCallback();
    }

    platform::MobileAds& sdk_;

private:
    void Arrived(std::shared_ptr<Ad> ad) {
        instance = std::move(ad);
        instance->OnAdFullScreenContentClosed.Set(OnMainThread<>([this] { HandleClosed(); }));
        instance->OnAdFullScreenContentFailed.Set(OnMainThread<platform::AdError>(
            [this](platform::AdError error) { HandleShowFailed(error.message); }));
        instance->OnAdClicked.Set(OnMainThread<>([this] { HandleClicked(); }));
        OnAdArrived();
        HandleLoaded();
    }

    void DestroyAd() {
        if (!instance) {
            return;
        }
        instance->OnAdFullScreenContentClosed.Clear();
        instance->OnAdFullScreenContentFailed.Clear();
        instance->OnAdClicked.Clear();
        instance->OnAdPaid.Clear();
        instance->Destroy();
        instance.reset();
    }

    AdMobNetworkManager& admob_;
    MainThreadRelay relay_;
};

}  // namespace boltwise
