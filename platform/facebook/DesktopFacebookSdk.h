// The Facebook SDK on the desktop: initialises at once; activations and events become lines
// of the analytics log marked "sdk": "facebook".
#pragma once

#include <atomic>

#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/AnalyticsLog.h"

namespace platform {

class DesktopFacebookSdk final : public FacebookSdk {
public:
    explicit DesktopFacebookSdk(AnalyticsLog& log) : log_(log) {}

    bool IsInitialized() const override { return initialized_.load(); }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogAppEvent(std::string_view eventName, std::optional<double> valueToSum) override;

private:
    AnalyticsLog& log_;
    std::atomic<bool> initialized_{false};
};

}  // namespace platform
