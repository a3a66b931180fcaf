// Firebase Crashlytics as the ad library uses it: non-fatal error reports.
#pragma once

#include <filesystem>
#include <mutex>
#include <string_view>

#include "engine/Clock.h"

namespace platform {

class FirebaseCrashlytics {
public:
    virtual ~FirebaseCrashlytics() = default;
    virtual void RecordNonFatal(std::string_view message) = 0;
};

/// Appends "<UTC time> <message>" lines to crashlytics.log in the data folder.
class DesktopFirebaseCrashlytics final : public FirebaseCrashlytics {
public:
    DesktopFirebaseCrashlytics(std::filesystem::path file, const engine::Clock& clock);
    void RecordNonFatal(std::string_view message) override;

private:
    std::filesystem::path file_;
    const engine::Clock& clock_;
    std::mutex mutex_;
};

}  // namespace platform
