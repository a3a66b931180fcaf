// Google Play's in-app review: a review flow is requested, then launched with what the request
// gave back. Either step may fail, for instance on a device without the store's services.
#pragma once

#include <functional>
#include <string>

#include "engine/Expected.h"

namespace platform {

/// What a successful request hands to the launch; only the platform reads its contents.
struct ReviewInfo {
    std::string token;
};

class InAppReview {
public:
    virtual ~InAppReview() = default;

    /// `done` gets the review information or the reason there is none, on the caller's thread.
    virtual void RequestReviewFlow(std::function<void(engine::Expected<ReviewInfo>)> done) = 0;
    /// `done` gets the outcome of the launch once the review sheet is gone.
    virtual void LaunchReviewFlow(const ReviewInfo& info,
                                  std::function<void(engine::Status)> done) = 0;
};

}  // namespace platform
