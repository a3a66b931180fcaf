// The common part of a banner adapter: it loads like any adapter but is never shown through
// ShowAds; its visibility follows the banner rank the controller asks for.
#pragma once

#include "InAppAdvertising/AdsAdapter.h"

namespace boltwise {

class BannerAdsAdapter : public AdsAdapter {
public:
    /// `rank` is the manager's banner rank; loadingTime counts successful loads.
    BannerAdsAdapter(AdsNetworkManager& manager, int rank);

    /// The manager's rank in the banner order.
    int bannerPriority;

    /// Shows the banner when `priority` equals the rank, else hides it; true when shown.
    virtual bool ShowBanner(int priority) = 0;
    virtual void HideBanner() = 0;
};

}  // namespace boltwise
