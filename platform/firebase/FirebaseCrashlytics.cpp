// Non-fatal reports on the desktop: one line each in crashlytics.log.
#include "platform/firebase/FirebaseCrashlytics.h"

#include <fstream>
#include <string>

#include "platform/firebase/AnalyticsLog.h"

namespace platform {

DesktopFirebaseCrashlytics::DesktopFirebaseCrashlytics(std::filesystem::path file,
                                                       const engine::Clock& clock)
    : file_(std::move(file)), clock_(clock) {}

void DesktopFirebaseCrashlytics::RecordNonFatal(std::string_view message) {
    // One report is one line, whatever the message holds.
    std::string flat(message);
    for (char& c : flat) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    const std::string line = AnalyticsLog::IsoTime(clock_.UtcNow()) + " " + flat + "\n";
    std::lock_guard lock(mutex_);
    std::error_code ignored;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ignored);
    }
    std::ofstream(file_, std::ios::app | std::ios::binary) << line;
}

}  // namespace platform
