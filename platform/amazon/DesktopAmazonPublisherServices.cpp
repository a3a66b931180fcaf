// Amazon bids on the desktop: every slot bids once the SDK has an app id.
#include "platform/amazon/DesktopAmazonPublisherServices.h"

namespace platform {

namespace {

// Answers each bid after the house latency with a made-up bid that carries the slot id. Requests
// hold references to the service's HouseAds and its initialised flag, so the service has to
// outlive the requests in use. The flag is read when the answer falls due, not when LoadAd is
// called, so Initialize may still come in between.
class DesktopApsAdRequest final : public ApsAdRequest,
                                  public std::enable_shared_from_this<DesktopApsAdRequest> {
public:
    DesktopApsAdRequest(HouseAds& houseAds, const bool& initialized, ApsRequestKind kind, int width,
                        int height, std::string slotId)
        : ApsAdRequest(kind, width, height, std::move(slotId)),
          houseAds_(houseAds),
          initialized_(initialized) {}

    // Only a disposed request is refused here. A missing Initialize or an empty slot id still
    // returns Ok and reaches onFailure once the latency has passed.
    engine::Status LoadAd(std::function<void(const ApsAdResponse&)> onSuccess,
                          std::function<void(const ApsAdError&)> onFailure) override {
        if (disposed_) {
            return engine::Error{"the bid request was disposed"};
        }
        // The weak pointer keeps the timer from prolonging the request's life: once the last owner
        // lets go, neither callback runs. shared_from_this needs a shared_ptr owner, which
        // make_shared in the create methods provides.
        std::weak_ptr<DesktopApsAdRequest> weak = shared_from_this();
        houseAds_.After(houseAds_.Settings().loadLatencySeconds, [weak, onSuccess, onFailure] {
            auto self = weak.lock();
            if (!self || self->disposed_) {
                return;
            }
            // When both problems are present, the missing initialisation is the one reported.
            if (!self->initialized_ || self->SlotId().empty()) {
                const std::string message =
                    !self->initialized_ ? "Amazon SDK not initialised" : "No bid for an empty slot";
                if (onFailure) {
                    onFailure(ApsAdError{message, {"AdError", message}});
                }
                return;
            }
            if (onSuccess) {
                // Slot "abc" gets the bid info "house-bid:abc".
                onSuccess(ApsAdResponse{self->SlotId(), "house-bid:" + self->SlotId()});
            }
        });
        return engine::Status::Ok();
    }
    void Dispose() override { disposed_ = true; }

private:
    HouseAds& houseAds_;
    // Has to be bound to the service's own member, never to a temporary, because the timer reads
    // it later.
    const bool& initialized_;
    bool disposed_ = false;
};

}  // namespace

engine::Status DesktopAmazonPublisherServices::Initialize(const std::string& appId) {
    if (appId.empty()) {
        return engine::Error{"the Amazon app id is empty"};
    }
    initialized_ = true;
    return engine::Status::Ok();
}

void DesktopAmazonPublisherServices::SetMediationNetwork(ApsMediationNetwork) {}

std::shared_ptr<ApsAdRequest> DesktopAmazonPublisherServices::CreateVideoRequest(
    int width, int height, const std::string& slotId) {
    return std::make_shared<DesktopApsAdRequest>(houseAds_, initialized_, ApsRequestKind::Video,
                                                 width, height, slotId);
}

std::shared_ptr<ApsAdRequest> DesktopAmazonPublisherServices::CreateBannerRequest(
    int width, int height, const std::string& slotId) {
    return std::make_shared<DesktopApsAdRequest>(houseAds_, initialized_, ApsRequestKind::Banner,
                                                 width, height, slotId);
}

}  // namespace platform
