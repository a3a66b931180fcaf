// The AdMob collapsible banner: loaded out of sight, opened on request, and after it is
// collapsed (or replaced by the plain banner) destroyed and prepared anew two seconds later.
// Only the first-ranked network has one.
#pragma once

#include "InAppAdvertising/networks/AdMob/AdMobBannerAds.h"

namespace boltwise {

class AdMobBannerCollapAds final : public AdMobBannerAds {
public:
    AdMobBannerCollapAds(AdMobNetworkManager& manager, std::string adUnitId, int rank);

    /// The collapsible banner is open.
    bool showingCollap = false;

    /// Opens the banner (not on a Russian device); true when opened.
    bool ShowBannerCollap();
    /// Drops the open banner, prepares the next one and brings the plain banner back.
    void LoadNewBannerCollap();

protected:
    void CreateBannerView() override;
    void SendRequest() override;
    const char* RevenuePlacement() const override { return "banner_collapsible"; }
};

}  // namespace boltwise
