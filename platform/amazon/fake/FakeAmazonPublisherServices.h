// Amazon Publisher Services for tests: bids are answered when the test says; every request,
// size and disposal is recorded.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/amazon/AmazonPublisherServices.h"

namespace platform {

struct FakeApsBid {
    ApsRequestKind kind = ApsRequestKind::Video;
    int width = 0;
    int height = 0;
    std::string slotId;
};

class FakeAmazonPublisherServices final : public AmazonPublisherServices {
public:
    engine::Status Initialize(const std::string& appId) override;
    void SetMediationNetwork(ApsMediationNetwork network) override;
    std::shared_ptr<ApsAdRequest> CreateVideoRequest(int width, int height,
                                                     const std::string& slotId) override;
    std::shared_ptr<ApsAdRequest> CreateBannerRequest(int width, int height,
                                                      const std::string& slotId) override;

    // --- scripting -------------------------------------------------------------------------
    /// Initialize fails with this message (none: it succeeds).
    void SetInitializeError(std::optional<std::string> message);
    /// Every LoadAd fails to send with this message (none: it sends).
    void SetLoadError(std::optional<std::string> message);
    void SetDeliverOnOtherThread(bool otherThread);

    /// Bids sent and not yet answered, oldest first.
    std::vector<FakeApsBid> PendingBids() const;
    /// Answers the oldest pending bid for the slot; false when there is none.
    bool SucceedBid(const std::string& slotId, const std::string& bidInfo = "bid");
    bool FailBid(const std::string& slotId, const std::string& message);

    std::optional<std::string> InitializedAppId() const;
    bool MediationIsMax() const;
    /// Every request created, in order.
    std::vector<FakeApsBid> Requests() const;
    int DisposedCount() const;

    class Request;

private:
    struct Pending {
        FakeApsBid bid;
        std::function<void(const ApsAdResponse&)> onSuccess;
        std::function<void(const ApsAdError&)> onFailure;
    };
    std::shared_ptr<ApsAdRequest> Create(ApsRequestKind kind, int width, int height,
                                         const std::string& slotId);
    std::optional<Pending> TakePending(const std::string& slotId);
    void Deliver(std::function<void()> callback);

    friend class Request;
    mutable std::mutex mutex_;
    std::optional<std::string> initializeError_;
    std::optional<std::string> loadError_;
    bool otherThread_ = false;
    std::optional<std::string> appId_;
    bool mediationMax_ = false;
    std::vector<FakeApsBid> requests_;
    std::vector<Pending> pending_;
    int disposed_ = 0;
};

}  // namespace platform
