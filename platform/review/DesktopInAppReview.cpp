/*
 * Finishes each review step before returning and logs it for the front end; a launch needs a token
 * that is not empty, such as a request hands out.
 */
#include "platform/review/DesktopInAppReview.h"

#include <string>

namespace platform {

void DesktopInAppReview::RequestReviewFlow(std::function<void(engine::Expected<ReviewInfo>)> done) {
    log_.Add("review", "request");
    if (done) {
        // The number rises only when there is a callback to receive the token.
        done(ReviewInfo{"desktop-review-" + std::to_string(++requests_)});
    }
}

void DesktopInAppReview::LaunchReviewFlow(const ReviewInfo& info,
                                          std::function<void(engine::Status)> done) {
    // A default ReviewInfo ends here, before anything is logged.
    if (info.token.empty()) {
        if (done) {
            done(engine::Error{"no review flow was requested"});
        }
        return;
    }
    log_.Add("review", "launch");
    if (done) {
        done(engine::Status::Ok());
    }
}

}  // namespace platform
