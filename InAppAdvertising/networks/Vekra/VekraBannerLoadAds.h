// Loads Vekra banners for idVQBanner; the revenue of the last one goes to price mode.
#pragma once

#include "InAppAdvertising/networks/Vekra/VekraAdsLoadAbstract.h"

namespace boltwise {

class VekraBannerLoadAds final : public VekraAdsLoadAbstract {
public:
    using VekraAdsLoadAbstract::VekraAdsLoadAbstract;

protected:
    std::shared_ptr<platform::JavaObject> Plugin() const override;
    std::string AdUnitId() const override;
    void StoreRevenue(double revenue) override;
};

}  // namespace boltwise
