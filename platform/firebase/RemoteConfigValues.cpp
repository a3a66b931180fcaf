// Conversions of remote values between numbers and text.
#include "platform/firebase/RemoteConfigValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Keeps three layers of values under one mutex: registered defaults, a fetched document that is
// waiting, and the active document. Activate moves the waiting document into the active place, and
// Lookup reads the active one before the defaults. The getters convert the copy Lookup hands back,
// so no lock is held while they work.
engine::Json ToJson(const RemoteConfigValue& value) {
    return std::visit([](const auto& v) { return engine::Json(v); }, value);
}

double ParseDoubleText(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    char* end = nullptr;
    // strtod sets errno on overflow but never clears it, so an old error would otherwise reject a
    // good number.
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a finite number: "1.5" gives 1.5, while "12abc", "1e999" and "inf"
    // give 0.
    if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

}  // namespace

void RemoteConfigValues::SetDefaults(RemoteConfigDefaults defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

void RemoteConfigValues::StoreFetched(engine::Json object) {
    std::lock_guard lock(mutex_);
    fetched_ = std::move(object);
}

bool RemoteConfigValues::Activate() {
    std::lock_guard lock(mutex_);
    if (!fetched_) {
        return false;
    }
    // Compared before the move empties the waiting document. Fetching identical values again
    // therefore reports false.
    const bool changed = *fetched_ != active_;
    // The active document is replaced, not merged: a key missing from the new one falls back to
    // its default.
    active_ = std::move(*fetched_);
    fetched_.reset();
    return changed;
}

bool RemoteConfigValues::HasActive(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return active_.contains(key);
}

std::optional<engine::Json> RemoteConfigValues::Lookup(std::string_view key) const {
    std::lock_guard lock(mutex_);
    // A null in the active document counts as absent here and lets the default through, although
    // HasActive still reports the key.
    if (const auto found = active_.find(key); found != active_.end() && !found->is_null()) {
        return std::optional<engine::Json>(std::in_place, *found);
    }
    if (const auto found = defaults_.find(key); found != defaults_.end()) {
        return std::optional<engine::Json>(std::in_place, ToJson(found->second));
    }
    return std::nullopt;
}

double RemoteConfigValues::GetDouble(std::string_view key) const {
    const auto value = Lookup(key);
    if (!value) {
        return 0;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    if (value->is_boolean()) {
        return value->get<bool>() ? 1 : 0;
    }
    if (value->is_string()) {
        return ParseDoubleText(value->get<std::string>());
    }
    return 0;
}

std::string RemoteConfigValues::GetString(std::string_view key) const {
    const auto value = Lookup(key);
    if (!value) {
        return {};
    }
    if (value->is_string()) {
        return value->get<std::string>();
    }
    return engine::DumpJson(*value);
}

}  // namespace platform
