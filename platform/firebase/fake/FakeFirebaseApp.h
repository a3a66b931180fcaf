// The Firebase dependency check for tests: it answers when the test says.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "platform/firebase/FirebaseApp.h"

namespace platform {

class FakeFirebaseApp final : public FirebaseApp {
public:
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;

    std::size_t PendingCount() const;
    /// Answers every pending check with `status`, optionally from another thread (joined).
    void Complete(DependencyStatus status, bool onOtherThread = false);

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void(DependencyStatus)>> pending_;
};

}  // namespace platform
