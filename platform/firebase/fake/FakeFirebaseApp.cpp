// Dependency checks answered on command.
#include "platform/firebase/fake/FakeFirebaseApp.h"

#include <thread>

namespace platform {

// Queues dependency checks until the test calls Complete, which answers those pending with one
// status.
void FakeFirebaseApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(done));
}

std::size_t FakeFirebaseApp::PendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void FakeFirebaseApp::Complete(DependencyStatus status, bool onOtherThread) {
    std::vector<std::function<void(DependencyStatus)>> taken;
    {
        std::lock_guard lock(mutex_);
        // A check requested from inside a callback lands in the emptied queue and waits for the
        // next Complete.
        taken.swap(pending_);
    }
    auto run = [&] {
        for (auto& done : taken) {
            if (done) {
                done(status);
            }
        }
    };
    if (onOtherThread) {
        // The lambda refers to locals, so the thread must end before they do.
        std::thread(run).join();
    } else {
        run();
    }
}

}  // namespace platform
