// Adjust on the desktop: events and ad revenue as lines of the analytics log.
#pragma once

#include "platform/adjust/Adjust.h"
#include "platform/firebase/AnalyticsLog.h"

namespace platform {

class DesktopAdjust final : public Adjust {
public:
    explicit DesktopAdjust(AnalyticsLog& log) : log_(log) {}

    void TrackEvent(std::string_view eventToken) override;
    void TrackAdRevenue(const AdjustAdRevenue& revenue) override;

private:
    AnalyticsLog& log_;
};

}  // namespace platform
