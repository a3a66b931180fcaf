/*
 * Holds the callback of each step until the test completes it, or completes it within the step
 * itself when auto answer is on. Request and launch have one slot each and do not depend on each
 * other, so a launch needs no earlier request, and repeating a step replaces a callback still
 * waiting.
 */
#include "platform/review/fake/FakeInAppReview.h"

#include <utility>

namespace platform {

void FakeInAppReview::RequestReviewFlow(std::function<void(engine::Expected<ReviewInfo>)> done) {
    ++requests_;
    request_ = std::move(done);
    if (autoAnswer_) {
        CompleteRequest(requestError_);
    }
}

void FakeInAppReview::LaunchReviewFlow(const ReviewInfo& info,
                                       std::function<void(engine::Status)> done) {
    ++launches_;
    (void)info;
    launch_ = std::move(done);
    if (autoAnswer_) {
        CompleteLaunch(launchError_);
    }
}

bool FakeInAppReview::CompleteRequest(const std::string& error) {
    if (!request_) {
        return false;
    }
    // The slot is emptied first, so a callback that starts another request does not lose the new
    // one.
    auto done = std::exchange(request_, nullptr);
    if (error.empty()) {
        // The number counts requests, not completions: two requests before one completion give
        // "fake-review-2".
        done(ReviewInfo{"fake-review-" + std::to_string(requests_)});
    } else {
        done(engine::Error{error});
    }
    return true;
}

bool FakeInAppReview::CompleteLaunch(const std::string& error) {
    if (!launch_) {
        return false;
    }
    auto done = std::exchange(launch_, nullptr);
    done(error.empty() ? engine::Status::Ok() : engine::Status(engine::Error{error}));
    return true;
}

// A step already pending is not completed by this; only later ones are.
void FakeInAppReview::SetAutoAnswer(bool autoAnswer, std::string requestError,
                                    std::string launchError) {
    autoAnswer_ = autoAnswer;
    requestError_ = std::move(requestError);
    launchError_ = std::move(launchError);
}

}  // namespace platform
