// The AdMob plain banner: an anchored adaptive view at the bottom, created two seconds after
// the adapter, shown while the controller asks for this network's banner rank.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "InAppAdvertising/BannerAdsAdapter.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "platform/admob/GoogleMobileAds.h"

namespace boltwise {

class AdMobBannerAds : public BannerAdsAdapter {
public:
    static constexpr double kCreateDelaySeconds = 2;

    /// Queues the view's creation two seconds from now.
    AdMobBannerAds(AdMobNetworkManager& manager, std::string adUnitId, int rank);
    ~AdMobBannerAds() override;

    std::shared_ptr<platform::BannerView> bannerInstance;
    std::string AdId;

    bool ShowBanner(int priority) override;
    void HideBanner() override;

protected:
    /// Creates the view and starts its first load, if banners are allowed at all.
    virtual void CreateBannerView();
    /// Builds the view and subscribes its events.
    void MakeView();
    void DestroyView();
    virtual void SendRequest();
    /// Only MAX and AdMob retry banners through their SDK; AdMob's view is not retried.
    void RetryAfterLoadFailure() override {}
    void RequestLoad() override { SendRequest(); }
    /// The view refreshes itself, so its answers come at any time.
    bool AwaitsLoadAnswer() const override { return true; }
    virtual const char* RevenuePlacement() const { return "banner"; }

    void OnBannerLoaded();
    void OnBannerLoadFailed(const std::string& message);
    void OnBannerClicked();

    /// A handler the SDK may call from any thread; it runs on the main thread through the
    /// SDK's executor, and not at all once this adapter is gone.
    template <typename... Args, typename Handler>
    std::function<void(Args...)> OnMainThread(Handler handler) {
        return relay_.Wrap<Args...>(admob_.MainThreadPoster(), std::move(handler));
    }

    platform::MobileAds& sdk_;

private:
    AdMobNetworkManager& admob_;
    MainThreadRelay relay_;
};

}  // namespace boltwise
