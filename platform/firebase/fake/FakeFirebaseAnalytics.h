// Firebase Analytics for tests: every call is recorded for the test to read.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/firebase/FirebaseAnalytics.h"

namespace platform {

class FakeFirebaseAnalytics final : public FirebaseAnalytics {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    struct UserProperty {
        std::string name;
        std::string value;
    };

    void LogEvent(std::string_view name,
                  const std::vector<AnalyticsParameter>& parameters) override;
    using FirebaseAnalytics::LogEvent;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void SetUserId(std::string_view id) override;

    std::vector<Event> Events() const;
    /// The names of the logged events, in order.
    std::vector<std::string> EventNames() const;
    std::vector<UserProperty> UserProperties() const;
    std::vector<std::string> UserIds() const;
    void Clear();

    /// The text or number of a parameter of an event, if it is there.
    static std::optional<std::string> Text(const Event& event, std::string_view name);
    static std::optional<double> Number(const Event& event, std::string_view name);

private:
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::vector<UserProperty> userProperties_;
    std::vector<std::string> userIds_;
};

}  // namespace platform
