// Records Firebase Analytics calls.
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"

namespace platform {

// Records events, user properties and user ids in call order, each kind in its own list, under one
// mutex. The list readers return copies, which stay valid after later calls or Clear, and Text and
// Number pick a parameter out of such an event without locking.
void FakeFirebaseAnalytics::LogEvent(std::string_view name,
                                     const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(name), parameters});
}

void FakeFirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    std::lock_guard lock(mutex_);
    // Appended even when the name was set before, so a test sees each call and finds the latest
    // value last.
    userProperties_.push_back({std::string(name), std::string(value)});
}

void FakeFirebaseAnalytics::SetUserId(std::string_view id) {
    std::lock_guard lock(mutex_);
    userIds_.emplace_back(id);
}

std::vector<FakeFirebaseAnalytics::Event> FakeFirebaseAnalytics::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> FakeFirebaseAnalytics::EventNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& event : events_) {
        names.push_back(event.name);
    }
    return names;
}

std::vector<FakeFirebaseAnalytics::UserProperty> FakeFirebaseAnalytics::UserProperties() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

std::vector<std::string> FakeFirebaseAnalytics::UserIds() const {
    std::lock_guard lock(mutex_);
    return userIds_;
}

// Empties the three lists under one lock, so a call from another thread is recorded either before
// the clearing or after it.
void FakeFirebaseAnalytics::Clear() {
    std::lock_guard lock(mutex_);
    events_.clear();
    userProperties_.clear();
    userIds_.clear();
}

// Gives nothing both for a missing name and for a parameter that holds a number.
std::optional<std::string> FakeFirebaseAnalytics::Text(const Event& event, std::string_view name) {
    for (const auto& parameter : event.parameters) {
        if (parameter.name == name) {
            if (const auto* text = std::get_if<std::string>(&parameter.value)) {
                return *text;
            }
            // The first parameter with the name decides; a later one with the same name is not
            // looked at.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Does no conversion: the text "5" gives nothing, while the number 5.0 gives 5.
std::optional<double> FakeFirebaseAnalytics::Number(const Event& event, std::string_view name) {
    for (const auto& parameter : event.parameters) {
        if (parameter.name == name) {
            if (const auto* number = std::get_if<double>(&parameter.value)) {
                return *number;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace platform
