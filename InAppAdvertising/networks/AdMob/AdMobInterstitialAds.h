// The AdMob interstitial: shown behind the loading shield, reloaded at once after each use.
#pragma once

#include "InAppAdvertising/networks/AdMob/AdMobFullScreenAds.h"

namespace boltwise {

class AdMobInterstitialAds final : public AdMobFullScreenAds<platform::InterstitialAd> {
public:
    /// Starts the first load at once.
    AdMobInterstitialAds(AdMobNetworkManager& manager, std::string adUnitId);

protected:
    void SendLoad(platform::AdLoadCallback<platform::InterstitialAd> onLoaded) override;
    void PresentAd() override;
};

}  // namespace boltwise
