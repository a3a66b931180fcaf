// The MAX interstitial: walks its floor ad units 0.2 s apart on failure, backs off after the
// last, and starts again from the first floor after every success.
#pragma once

#include "InAppAdvertising/networks/AppLovinMAX/MaxBaseAds.h"

namespace boltwise {

class MaxInterstitialAds final : public MaxBaseAds {
public:
    static constexpr double kSetupDelaySeconds = 1;
    static constexpr double kNextFloorSeconds = 0.2;

    /// Sets itself up one second from now, then loads `firstLoadDelay` seconds after that.
    MaxInterstitialAds(MaxNetworkManager& manager, std::vector<std::string> ids,
                       double firstLoadDelay);

    /// The ad unit is one of this adapter's floors (MAX's callbacks are global).
    bool IsOwnAdUnit(const std::string& adUnitId) const;

protected:
    void Load() override;
    bool NeedsAmazonBid(const AmazonAdsForMax& amazon) const override;
    engine::Status RequestAmazonBid(AmazonAdsForMax& amazon) override;
    void RetryAfterLoadFailure() override;
    void PresentAd() override;

private:
    void SetUp(std::vector<std::string> ids, double firstLoadDelay);
    void OnLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info);
};

}  // namespace boltwise
