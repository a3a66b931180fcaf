// Writes Firebase Analytics calls as JSON lines.
#include "platform/firebase/DesktopFirebaseAnalytics.h"

namespace platform {

// Builds one JSON object per call and hands it to the shared log, which adds the time. The keys
// tell the kinds of line apart: "name" with "parameters", "user_property" with "value", or
// "user_id" alone.
void DesktopFirebaseAnalytics::LogEvent(std::string_view name,
                                        const std::vector<AnalyticsParameter>& parameters) {
    engine::Json entry;
    entry["name"] = std::string(name);
    // Starts as an object, so an event without parameters writes {} and not null.
    engine::Json values = engine::Json::object();
    for (const auto& parameter : parameters) {
        // Text becomes a JSON string and a double a JSON number; if a name repeats, the last value
        // stays.
        std::visit([&](const auto& value) { values[parameter.name] = value; }, parameter.value);
    }
    entry["parameters"] = std::move(values);
    (void)log_.Append(std::move(entry));
}

void DesktopFirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    engine::Json entry;
    entry["user_property"] = std::string(name);
    entry["value"] = std::string(value);
    (void)log_.Append(std::move(entry));
}

void DesktopFirebaseAnalytics::SetUserId(std::string_view id) {
    engine::Json entry;
    entry["user_id"] = std::string(id);
    (void)log_.Append(std::move(entry));
}

}  // namespace platform
