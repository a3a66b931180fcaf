// Banner adapters count successful loads rather than attempts.
#include "InAppAdvertising/BannerAdsAdapter.h"

#include "InAppAdvertising/AdsNetworkManager.h"

namespace boltwise {

BannerAdsAdapter::BannerAdsAdapter(AdsNetworkManager& manager, int rank)
    : AdsAdapter(manager, AdFormat::Banner), bannerPriority(rank) {
    countLoadAttempts_ = false;
}

}  // namespace boltwise
