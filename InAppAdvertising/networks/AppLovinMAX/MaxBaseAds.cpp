// The MAX full-screen adapters' shared load path and placement.
#include "InAppAdvertising/networks/AppLovinMAX/MaxBaseAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"

namespace boltwise {

// Routes a load through an Amazon bid while the format needs one, and otherwise straight to the
// subclass's Load. The placement is kept in the manager, so adapters sharing it read the same
// value.
MaxBaseAds::MaxBaseAds(MaxNetworkManager& manager, AdFormat format)
    : FullScreenAdsAdapter(manager, format), max_(manager), sdk_(manager.Sdk()) {}

MaxBaseAds::~MaxBaseAds() {
    subscriptions_.clear();
}

void MaxBaseAds::RequestLoad() {
    auto* amazon = max_.Amazon();
    if (amazon == nullptr || !NeedsAmazonBid(*amazon)) {
        Load();
        return;
    }
    // A sent bid continues to Load from its answer; loading here as well would ask MAX twice.
    if (auto sent = RequestAmazonBid(*amazon); !sent) {
        Load();
    }
}

AdContent MaxBaseAds::LoadingContent() const {
    AdContent content = MakeContent();
    content.adUnitId = adId;
    return content;
}

void MaxBaseAds::OnShowAccepted(const std::string& adsPosition) {
    max_.SetPosition(adsPosition);
}

std::string MaxBaseAds::EventPlacement() const {
    return max_.Position();
}

}  // namespace boltwise
