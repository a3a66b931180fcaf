// Crashlytics for tests: the non-fatal reports are recorded.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/firebase/FirebaseCrashlytics.h"

namespace platform {

class FakeFirebaseCrashlytics final : public FirebaseCrashlytics {
public:
    void RecordNonFatal(std::string_view message) override;
    std::vector<std::string> Reports() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> reports_;
};

}  // namespace platform
