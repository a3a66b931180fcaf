// Appends analytics lines to a file in the data folder.
#include "platform/firebase/AnalyticsLog.h"

#include <cstdio>
#include <fstream>

#include "engine/Log.h"

namespace platform {

// Stamps each JSON entry with the clock's UTC time and appends it as one line. The file is
// reopened for every entry, and the mutex keeps lines from different threads whole.
AnalyticsLog::AnalyticsLog(std::filesystem::path file, const engine::Clock& clock)
    : file_(std::move(file)), clock_(clock) {}

std::string AnalyticsLog::IsoTime(engine::UtcSeconds time) {
    using namespace std::chrono;
    // floor rounds down even before 1970, keeping the time of day non-negative: -1 s becomes
    // 1969-12-31T23:59:59Z, and 90061 s becomes 1970-01-02T01:01:01Z.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss clock{time - day};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

engine::Status AnalyticsLog::Append(engine::Json entry) {
    // Replaces any "time" the caller put in the entry.
    entry["time"] = IsoTime(clock_.UtcNow());
    // Texts from SDKs and servers are not always UTF-8; a bad byte must not lose the line.
    const std::string line = engine::DumpJson(entry) + "\n";
    std::lock_guard lock(mutex_);
    std::error_code ignored;
    // A failure here is ignored because opening the file then fails too and is reported below.
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line;
    // Writes are buffered, so a full disk may show up only once flushed; the check must come
    // after.
    out.flush();
    if (!out) {
        engine::Log::Warning("Could not append to " + file_.string());
        return engine::Error{"could not append to " + file_.string()};
    }
    return {};
}

}  // namespace platform
