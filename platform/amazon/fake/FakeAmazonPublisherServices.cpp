// Amazon bids, scripted by tests.
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"

#include <algorithm>
#include <thread>

namespace platform {

// Holds bids until a test answers them. LoadAd queues the bid with its callbacks in the service's
// pending list; SucceedBid or FailBid takes it out again and runs the matching callback through
// Deliver. Requests lock the service's mutex and write to its state directly, so the service must
// outlive them. Callbacks run only after that mutex is released, which lets them call back into
// the service.
class FakeAmazonPublisherServices::Request final : public ApsAdRequest {
public:
    Request(FakeAmazonPublisherServices& owner, ApsRequestKind kind, int width, int height,
            std::string slotId)
        : ApsAdRequest(kind, width, height, std::move(slotId)), owner_(owner) {}

    engine::Status LoadAd(std::function<void(const ApsAdResponse&)> onSuccess,
                          std::function<void(const ApsAdError&)> onFailure) override {
        std::lock_guard lock(owner_.mutex_);
        // The scripted error is read at send time, so it also hits requests created before it was
        // set. Nothing is queued then, and the callbacks are dropped.
        if (owner_.loadError_) {
            return engine::Error{*owner_.loadError_};
        }
        // The bid's data is copied out of the request, so it can still be answered after the
        // request is gone.
        owner_.pending_.push_back(
            {{Kind(), Width(), Height(), SlotId()}, std::move(onSuccess), std::move(onFailure)});
        return engine::Status::Ok();
    }
    void Dispose() override {
        std::lock_guard lock(owner_.mutex_);
        // Counts calls, not requests: disposing one request twice adds two. A pending bid stays in
        // the queue.
        ++owner_.disposed_;
    }

private:
    FakeAmazonPublisherServices& owner_;
};

engine::Status FakeAmazonPublisherServices::Initialize(const std::string& appId) {
    std::lock_guard lock(mutex_);
    // A scripted failure leaves the recorded app id as it was.
    if (initializeError_) {
        return engine::Error{*initializeError_};
    }
    appId_ = appId;
    return engine::Status::Ok();
}

void FakeAmazonPublisherServices::SetMediationNetwork(ApsMediationNetwork network) {
    std::lock_guard lock(mutex_);
    mediationMax_ = network == ApsMediationNetwork::MaxMediation;
}

std::shared_ptr<ApsAdRequest> FakeAmazonPublisherServices::Create(ApsRequestKind kind, int width,
                                                                  int height,
                                                                  const std::string& slotId) {
    std::lock_guard lock(mutex_);
    // Recorded on creation, so a request that is never loaded appears in Requests() but not in
    // PendingBids().
    requests_.push_back({kind, width, height, slotId});
    return std::make_shared<Request>(*this, kind, width, height, slotId);
}

std::shared_ptr<ApsAdRequest> FakeAmazonPublisherServices::CreateVideoRequest(
    int width, int height, const std::string& slotId) {
    return Create(ApsRequestKind::Video, width, height, slotId);
}

std::shared_ptr<ApsAdRequest> FakeAmazonPublisherServices::CreateBannerRequest(
    int width, int height, const std::string& slotId) {
    return Create(ApsRequestKind::Banner, width, height, slotId);
}

void FakeAmazonPublisherServices::SetInitializeError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    initializeError_ = std::move(message);
}

void FakeAmazonPublisherServices::SetLoadError(std::optional<std::string> message) {
    std::lock_guard lock(mutex_);
    loadError_ = std::move(message);
}

void FakeAmazonPublisherServices::SetDeliverOnOtherThread(bool otherThread) {
    std::lock_guard lock(mutex_);
    otherThread_ = otherThread;
}

// Runs the callback with the mutex free. std::mutex is not recursive, so a callback that sends the
// next bid while it was held would deadlock.
void FakeAmazonPublisherServices::Deliver(std::function<void()> callback) {
    bool otherThread;
    {
        std::lock_guard lock(mutex_);
        otherThread = otherThread_;
    }
    if (otherThread) {
        // Joining at once keeps delivery synchronous: the callback runs on another thread but has
        // finished when SucceedBid or FailBid returns. The caller must not hold a lock the
        // callback needs.
        std::thread(std::move(callback)).join();
    } else {
        callback();
    }
}

std::vector<FakeApsBid> FakeAmazonPublisherServices::PendingBids() const {
    std::lock_guard lock(mutex_);
    std::vector<FakeApsBid> bids;
    for (const auto& pending : pending_) {
        bids.push_back(pending.bid);
    }
    return bids;
}

std::optional<FakeAmazonPublisherServices::Pending> FakeAmazonPublisherServices::TakePending(
    const std::string& slotId) {
    std::lock_guard lock(mutex_);
    // New bids go to the back, so the first match is the oldest. With slots a, b, a pending,
    // taking "a" leaves b, a.
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [&slotId](const Pending& p) { return p.bid.slotId == slotId; });
    if (it == pending_.end()) {
        return std::nullopt;
    }
    // Moved out before the erase, which destroys the element and invalidates the iterator.
    Pending pending = std::move(*it);
    pending_.erase(it);
    return pending;
}

bool FakeAmazonPublisherServices::SucceedBid(const std::string& slotId,
                                             const std::string& bidInfo) {
    // The bid leaves the queue before its callback runs, so a callback that loads the same slot
    // again adds a new pending bid instead of meeting this one.
    auto pending = TakePending(slotId);
    if (!pending) {
        return false;
    }
    Deliver([onSuccess = pending->onSuccess, slotId, bidInfo] {
        if (onSuccess) {
            onSuccess(ApsAdResponse{slotId, bidInfo});
        }
    });
    // True means a pending bid was found and used up, even if its success callback was empty.
    return true;
}

bool FakeAmazonPublisherServices::FailBid(const std::string& slotId, const std::string& message) {
    auto pending = TakePending(slotId);
    if (!pending) {
        return false;
    }
    Deliver([onFailure = pending->onFailure, message] {
        if (onFailure) {
            // The message travels twice: as plain text and as the content of the error object
            // meant for MAX.
            onFailure(ApsAdError{message, {"AdError", message}});
        }
    });
    return true;
}

std::optional<std::string> FakeAmazonPublisherServices::InitializedAppId() const {
    std::lock_guard lock(mutex_);
    // Empty until an Initialize succeeds.
    return appId_;
}

bool FakeAmazonPublisherServices::MediationIsMax() const {
    std::lock_guard lock(mutex_);
    return mediationMax_;
}

std::vector<FakeApsBid> FakeAmazonPublisherServices::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int FakeAmazonPublisherServices::DisposedCount() const {
    std::lock_guard lock(mutex_);
    return disposed_;
}

}  // namespace platform
