// The in-app review on the desktop: both steps are recorded for the front end, which may show
// a stand-in of the review sheet, and succeed at once.
#pragma once

#include "platform/review/InAppReview.h"
#include "platform/web/OpenedLog.h"

namespace platform {

class DesktopInAppReview final : public InAppReview {
public:
    explicit DesktopInAppReview(OpenedLog& log) : log_(log) {}

    void RequestReviewFlow(std::function<void(engine::Expected<ReviewInfo>)> done) override;
    void LaunchReviewFlow(const ReviewInfo& info,
                          std::function<void(engine::Status)> done) override;

private:
    OpenedLog& log_;
    int requests_ = 0;
};

}  // namespace platform
