// The value store behind Remote Config: defaults, fetched and active values, read back as
// the SDK reads them (an active value wins, else the default, else zero or empty text).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/Json.h"

namespace platform {

using RemoteConfigValue = std::variant<std::int64_t, double, std::string, bool>;
using RemoteConfigDefaults = std::map<std::string, RemoteConfigValue, std::less<>>;

class RemoteConfigValues {
public:
    void SetDefaults(RemoteConfigDefaults defaults);
    /// Keeps a fetched document (a JSON object of key to value) until it is activated.
    void StoreFetched(engine::Json object);
    /// Makes the fetched values the active ones; false when nothing new was waiting.
    bool Activate();

    double GetDouble(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    bool HasActive(std::string_view key) const;

private:
    std::optional<engine::Json> Lookup(std::string_view key) const;

    mutable std::mutex mutex_;
    RemoteConfigDefaults defaults_;
    std::optional<engine::Json> fetched_;
    engine::Json active_ = engine::Json::object();
};

}  // namespace platform
