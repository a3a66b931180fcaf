// What the MAX interstitial and rewarded adapters share: the Amazon bid before a MAX load,
// MAX's global callbacks moved to the main thread, the shared placement and the one-second
// reload after every show.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "InAppAdvertising/FullScreenAdsAdapter.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "engine/Expected.h"
#include "engine/Subscription.h"

namespace boltwise {

class AmazonAdsForMax;

class MaxBaseAds : public FullScreenAdsAdapter {
public:
    static constexpr double kReloadDelaySeconds = 1;

    MaxBaseAds(MaxNetworkManager& manager, AdFormat format);
    ~MaxBaseAds() override;

    /// The ad unit id of the current request.
    std::string adId;
    /// Ad unit ids in floor order (interstitial only).
    std::vector<std::string> adIdBidFloors;
    /// Index into adIdBidFloors.
    int floor = 0;

protected:
    /// Asks MAX for the ad of adId and raises onLoadingAds.
    virtual void Load() = 0;
    /// Sends the format's Amazon bid; an error means MAX loads without one.
    virtual engine::Status RequestAmazonBid(AmazonAdsForMax& amazon) = 0;
    virtual bool NeedsAmazonBid(const AmazonAdsForMax& amazon) const = 0;

    void RequestLoad() override;
    void ReloadAfterShow() override { DelayLoadAds(kReloadDelaySeconds); }
    void OnShowAccepted(const std::string& adsPosition) override;
    std::string EventPlacement() const override;
    AdContent LoadingContent() const override;
    /// LOADING comes before the Amazon bid; onLoadingAds (with the ad unit id) only when MAX
    /// itself is asked.
    bool RaisesLoadingAtOnce() const override { return false; }

    /// Subscribes to one of MAX's global events; the handler runs on the main thread (after
    /// `delay` seconds when given), and the subscription ends with the adapter.
    template <typename... Args, typename Handler>
    void Subscribe(platform::MaxEvent<Args...>& event, Handler handler, std::string name,
                   double delay = 0) {
        auto wrapped = relay_.Wrap<std::decay_t<Args>...>(
            MainThreadRelay::Dispatcher(std::move(name), delay), std::move(handler));
        subscriptions_.push_back(event.Subscribe([wrapped](Args... args) { wrapped(args...); }));
    }
    /// Subscribes a handler that runs where MAX raises the event (revenue).
    template <typename... Args, typename Handler>
    void SubscribeInPlace(platform::MaxEvent<Args...>& event, Handler handler) {
        subscriptions_.push_back(event.Subscribe(std::move(handler)));
    }

    MaxNetworkManager& max_;
    platform::MaxSdk& sdk_;
    MainThreadRelay relay_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace boltwise
