// Firebase Analytics on the desktop: every call becomes a line of the analytics log.
#pragma once

#include "platform/firebase/AnalyticsLog.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace platform {

class DesktopFirebaseAnalytics final : public FirebaseAnalytics {
public:
    explicit DesktopFirebaseAnalytics(AnalyticsLog& log) : log_(log) {}

    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    using FirebaseAnalytics::LogEvent;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view id) override;

private:
    AnalyticsLog& log_;
};

}  // namespace platform
