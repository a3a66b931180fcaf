// The in-app review for tests: each step waits until the test completes or fails it.
#pragma once

#include <functional>
#include <string>

#include "platform/review/InAppReview.h"

namespace platform {

class FakeInAppReview final : public InAppReview {
public:
    void RequestReviewFlow(std::function<void(engine::Expected<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info,
                          std::function<void(engine::Status)> done) override;

    // --- scripting -------------------------------------------------------------------------
    /// Answers the pending request with review information, or with `error` when one is
    /// given; false when no request is pending.
    bool CompleteRequest(const std::string& error = {});
    /// Ends the pending launch; false when none is pending.
    bool CompleteLaunch(const std::string& error = {});
    /// Every step then answers at once the way the given errors say (empty: success).
    void SetAutoAnswer(bool autoAnswer, std::string requestError = {},
                       std::string launchError = {});

    int Requests() const { return requests_; }
    int Launches() const { return launches_; }
    bool RequestPending() const { return static_cast<bool>(request_); }
    bool LaunchPending() const { return static_cast<bool>(launch_); }

private:
    std::function<void(engine::Expected<ReviewInfo>)> request_;
    std::function<void(engine::Status)> launch_;
    int requests_ = 0;
    int launches_ = 0;
    bool autoAnswer_ = false;
    std::string requestError_;
    std::string launchError_;
};

}  // namespace platform
