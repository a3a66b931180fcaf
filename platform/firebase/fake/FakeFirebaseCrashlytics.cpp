// Recorded non-fatal reports.
#include "platform/firebase/fake/FakeFirebaseCrashlytics.h"

namespace platform {

// The message is copied into a string, so the caller's view need not outlive the call.
void FakeFirebaseCrashlytics::RecordNonFatal(std::string_view message) {
    std::lock_guard lock(mutex_);
    reports_.emplace_back(message);
}

std::vector<std::string> FakeFirebaseCrashlytics::Reports() const {
    std::lock_guard lock(mutex_);
    return reports_;
}

}  // namespace platform
