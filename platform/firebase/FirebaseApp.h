// Firebase start-up: the dependency check every Firebase service waits for.
#pragma once

#include <functional>

namespace platform {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    /// Unavailable for another reason; also what a status reads before any check.
    UnavailableOther,
};

/// The member's name, e.g. "UnavailableOther".
const char* DependencyStatusName(DependencyStatus status);

class FirebaseApp {
public:
    virtual ~FirebaseApp() = default;
    /// `done` may be called from another thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
};

/// On the desktop every dependency is there.
class DesktopFirebaseApp final : public FirebaseApp {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
};

}  // namespace platform
