// The desktop analytics log: one JSON object per line, shared by the Firebase, Adjust and
// Facebook stand-ins so a session's reports read in the order they were made.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/Json.h"

namespace platform {

class AnalyticsLog {
public:
    AnalyticsLog(std::filesystem::path file, const engine::Clock& clock);

    /// Adds "time" (UTC, ISO-8601) to the entry and appends it as one line; safe from any thread.
    engine::Status Append(engine::Json entry);

    const std::filesystem::path& File() const { return file_; }

    /// "2024-03-01T12:00:00Z".
    static std::string IsoTime(engine::UtcSeconds time);

private:
    std::filesystem::path file_;
    const engine::Clock& clock_;
    std::mutex mutex_;
};

}  // namespace platform
