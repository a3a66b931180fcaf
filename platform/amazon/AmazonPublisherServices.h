// The Amazon Publisher Services operations the MAX network uses for header bidding:
// initialisation with the app id, MAX as the mediating network, and video and banner bids.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Expected.h"
#include "platform/applovin/MaxSdk.h"

namespace platform {

struct ApsAdResponse {
    std::string slotId;
    std::string bidInfo;
    /// The bid in the form MAX passes to Amazon's adapter.
    MaxLocalExtra ToMaxLocalExtra() const { return {"DTBAdResponse", bidInfo}; }
};

struct ApsAdError {
    std::string message;
    /// The SDK's own error object, attached to the MAX load so the bidder knows.
    MaxLocalExtra errorObject;
};

enum class ApsMediationNetwork { MaxMediation };

enum class ApsRequestKind { Video, Banner };

class ApsAdRequest {
public:
    ApsAdRequest(ApsRequestKind kind, int width, int height, std::string slotId)
        : kind_(kind), width_(width), height_(height), slotId_(std::move(slotId)) {}
    virtual ~ApsAdRequest() = default;

    ApsRequestKind Kind() const { return kind_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& SlotId() const { return slotId_; }

    /// Sends the bid request; an error means it could not be sent and no callback follows.
    virtual engine::Status LoadAd(std::function<void(const ApsAdResponse&)> onSuccess,
                                  std::function<void(const ApsAdError&)> onFailure) = 0;
    virtual void Dispose() = 0;

private:
    ApsRequestKind kind_;
    int width_;
    int height_;
    std::string slotId_;
};

class AmazonPublisherServices {
public:
    virtual ~AmazonPublisherServices() = default;

    virtual engine::Status Initialize(const std::string& appId) = 0;
    virtual void SetMediationNetwork(ApsMediationNetwork network) = 0;
    virtual std::shared_ptr<ApsAdRequest> CreateVideoRequest(int width, int height,
                                                             const std::string& slotId) = 0;
    virtual std::shared_ptr<ApsAdRequest> CreateBannerRequest(int width, int height,
                                                              const std::string& slotId) = 0;
};

}  // namespace platform
