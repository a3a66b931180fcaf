// Amazon Publisher Services on the desktop: a house bid after the house latency.
#pragma once

#include "platform/admob/HouseAds.h"
#include "platform/amazon/AmazonPublisherServices.h"

namespace platform {

// Makes bid requests that share this object's HouseAds and initialised flag by reference. Requests
// may be created before Initialize, but this object must stay alive while they are in use.
class DesktopAmazonPublisherServices final : public AmazonPublisherServices {
public:
    explicit DesktopAmazonPublisherServices(HouseAds& houseAds) : houseAds_(houseAds) {}

    engine::Status Initialize(const std::string& appId) override;
    void SetMediationNetwork(ApsMediationNetwork network) override;
    std::shared_ptr<ApsAdRequest> CreateVideoRequest(int width, int height,
                                                     const std::string& slotId) override;
    std::shared_ptr<ApsAdRequest> CreateBannerRequest(int width, int height,
                                                      const std::string& slotId) override;

    bool Initialized() const { return initialized_; }

private:
    HouseAds& houseAds_;
    // Turns true on the first Initialize with a non-empty app id and is not reset afterwards;
    // requests already created see the change.
    bool initialized_ = false;
};

}  // namespace platform
