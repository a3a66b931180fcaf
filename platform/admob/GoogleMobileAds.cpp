// The parts of the Google Mobile Ads layer every implementation shares.
#include "platform/admob/GoogleMobileAds.h"

#include <algorithm>

namespace platform {

void MobileAds::SetRaiseAdEventsOnMainThread(bool raise) {
    std::lock_guard lock(mutex_);
    raiseOnMainThread_ = raise;
}

bool MobileAds::RaiseAdEventsOnMainThread() const {
    std::lock_guard lock(mutex_);
    return raiseOnMainThread_;
}

void MobileAds::SetMainThreadExecutor(MainThreadExecutor executor) {
    std::lock_guard lock(mutex_);
    executor_ = std::move(executor);
}

void MobileAds::ExecuteOnMainThread(MainThreadAction action) const {
    if (!action) {
        return;
    }
    MainThreadExecutor executor;
    {
        std::lock_guard lock(mutex_);
        executor = executor_;
    }
    if (executor) {
        executor(std::move(action));
    } else {
        action();
    }
}

int AnchoredAdaptiveBannerHeight(int width) {
    // Google keeps anchored banners between 50 and 90 dp, about 15 % of a portrait width.
    return std::clamp(width * 15 / 100, 50, 90);
}

}  // namespace platform
