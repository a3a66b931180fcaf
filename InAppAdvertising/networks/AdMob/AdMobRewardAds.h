// The AdMob rewarded ad: opened without the shield; its events carry the placement with
// "_admob" appended, its revenue the placement as the game passed it.
#pragma once

#include "InAppAdvertising/networks/AdMob/AdMobFullScreenAds.h"

namespace boltwise {

class AdMobRewardAds final : public AdMobFullScreenAds<platform::RewardedAd> {
public:
    /// Starts the first load at once.
    AdMobRewardAds(AdMobNetworkManager& manager, std::string adUnitId);

    /// The placement as passed to the last show.
    std::string placement;

protected:
    void SendLoad(platform::AdLoadCallback<platform::RewardedAd> onLoaded) override;
    void PresentAd() override;
    void OpenAd(Callback show) override;
    void OnShowAccepted(const std::string& adsPosition) override;
};

}  // namespace boltwise
