// The Vekra interstitial loader.
#include "InAppAdvertising/networks/Vekra/VekraInterstitialLoadAds.h"

#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"

namespace boltwise {

// Gives the base loader the interstitial's plug-in object and ad unit id, both read from the
// manager when asked, and keeps the revenue in a static shared by all managers.
std::shared_ptr<platform::JavaObject> VekraInterstitialLoadAds::Plugin() const {
    return manager_.vekraInterAds;
}

std::string VekraInterstitialLoadAds::AdUnitId() const {
    return manager_.idVQInter;
}

void VekraInterstitialLoadAds::StoreRevenue(double revenue) {
    VekraNetworkManager::revenueInter = revenue;
}

}  // namespace boltwise
