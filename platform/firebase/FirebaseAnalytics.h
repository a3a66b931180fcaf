// The Firebase Analytics operations the game uses: named events with parameters, user
// properties and the user id.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

/// A parameter value is either text or a floating-point number, as Firebase accepts them.
using AnalyticsValue = std::variant<std::string, double>;

struct AnalyticsParameter {
    std::string name;
    AnalyticsValue value;

    bool operator==(const AnalyticsParameter&) const = default;
};

class FirebaseAnalytics {
public:
    virtual ~FirebaseAnalytics() = default;

    /// An empty list logs the event by name alone.
    virtual void LogEvent(std::string_view name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    void LogEvent(std::string_view name) { LogEvent(name, {}); }
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void SetUserId(std::string_view id) = 0;
};

}  // namespace platform
