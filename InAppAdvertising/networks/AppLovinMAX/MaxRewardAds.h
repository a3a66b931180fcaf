// The MAX rewarded ad: one ad unit, opened without the shield; the reward step runs 0.05 s
// after MAX reports the reward.
#pragma once

#include "InAppAdvertising/networks/AppLovinMAX/MaxBaseAds.h"

namespace boltwise {

class MaxRewardAds final : public MaxBaseAds {
public:
    static constexpr double kRewardDelaySeconds = 0.05;

    /// Subscribes at once and loads one second from now.
    MaxRewardAds(MaxNetworkManager& manager, std::string adUnitId);

protected:
    void Load() override;
    bool NeedsAmazonBid(const AmazonAdsForMax& amazon) const override;
    engine::Status RequestAmazonBid(AmazonAdsForMax& amazon) override;
    void OpenAd(Callback show) override;
    void PresentAd() override;
};

}  // namespace boltwise
