// The Vekra banner loader.
#include "InAppAdvertising/networks/Vekra/VekraBannerLoadAds.h"

#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"

namespace boltwise {

// Supplies the base loader with the banner's plug-in object and ad unit id, read from the manager
// at each call, and keeps the revenue in a static shared by all managers.
std::shared_ptr<platform::JavaObject> VekraBannerLoadAds::Plugin() const {
    return manager_.vekraBannerAds;
}

std::string VekraBannerLoadAds::AdUnitId() const {
    return manager_.idVQBanner;
}

void VekraBannerLoadAds::StoreRevenue(double revenue) {
    VekraNetworkManager::revenueBanner = revenue;
}

}  // namespace boltwise
