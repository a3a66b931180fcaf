// Dependency status names and the desktop check.
#include "platform/firebase/FirebaseApp.h"

namespace platform {

// Maps dependency statuses to their names and answers the desktop dependency check at once. The
// answer comes on the caller's thread before the check returns, so whatever the callback uses must
// be ready before the call.
const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return "UnavailableOther";
}

void DesktopFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    if (done) {
        done(DependencyStatus::Available);
    }
}

}  // namespace platform
