// The MAX banner: created two seconds after the adapter (after an Amazon bid while one is
// still needed), refreshed by MAX itself, shown while the controller asks for its rank.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "InAppAdvertising/BannerAdsAdapter.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "engine/Subscription.h"

namespace boltwise {

class MaxBannerAds final : public BannerAdsAdapter {
public:
    static constexpr double kCreateDelaySeconds = 2;

    MaxBannerAds(MaxNetworkManager& manager, std::string adUnitId, int rank);
    ~MaxBannerAds() override;

    std::string adId;
    /// The banner rank.
    int adPriority;

    bool ShowBanner(int priority) override;
    void HideBanner() override;

protected:
    /// MAX loads and refreshes its banner itself once created: a load request is the
    /// banner's creation.
    void RequestLoad() override { InitBanner(); }
    /// Failed banner loads are left to MAX's automatic refresh.
    void RetryAfterLoadFailure() override {}
    /// MAX's automatic refresh answers at any time.
    bool AwaitsLoadAnswer() const override { return true; }

private:
    void InitBannerWithAmazon();
    void InitBanner();
    void OnLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info);
    void OnLoadFailed(const platform::MaxErrorInfo& error);
    void OnClicked(const std::string& adUnitId, const platform::MaxAdInfo& info);

    MaxNetworkManager& max_;
    platform::MaxSdk& sdk_;
    bool created_ = false;
    MainThreadRelay relay_;
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace boltwise
