// The AdMob interstitial adapter.
#include "InAppAdvertising/networks/AdMob/AdMobInterstitialAds.h"

namespace boltwise {

// Loads an interstitial at construction and shows it with paid reporting attached.
AdMobInterstitialAds::AdMobInterstitialAds(AdMobNetworkManager& manager, std::string adUnitId)
    : AdMobFullScreenAds(manager, AdFormat::Interstitial, std::move(adUnitId)) {
    LoadAds();
}

void AdMobInterstitialAds::SendLoad(platform::AdLoadCallback<platform::InterstitialAd> onLoaded) {
    sdk_.LoadInterstitialAd(id, platform::AdRequest{}, std::move(onLoaded));
}

void AdMobInterstitialAds::PresentAd() {
    if (instance) {
        // Must precede Show, so that a payment reported during the show is not missed and carries
        // this show's position.
        WatchPaid({AdFormat::Interstitial, {}, id, position});
        instance->Show();
    }
}

}  // namespace boltwise
