// A Facebook SDK the test drives.
#include "platform/facebook/fake/FakeFacebookSdk.h"

#include <thread>

namespace platform {

// Counts and records calls under one mutex and holds initialisation callbacks back until the test
// releases them. Init only queues its callback; CompleteInit takes the whole queue, updates the
// initialised flag and then runs the callbacks.
bool FakeFacebookSdk::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void FakeFacebookSdk::Init(std::function<void()> onInitComplete) {
    std::lock_guard lock(mutex_);
    ++initCount_;
    // An empty callback is queued too, so it counts as pending; CompleteInit skips it later.
    pendingInits_.push_back(std::move(onInitComplete));
}

void FakeFacebookSdk::ActivateApp() {
    std::lock_guard lock(mutex_);
    ++activateCount_;
}

void FakeFacebookSdk::LogAppEvent(std::string_view eventName, std::optional<double> valueToSum) {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(eventName), valueToSum});
}

void FakeFacebookSdk::SetInitialized(bool initialized) {
    std::lock_guard lock(mutex_);
    initialized_ = initialized;
}

void FakeFacebookSdk::SetInitSucceeds(bool succeeds) {
    std::lock_guard lock(mutex_);
    initSucceeds_ = succeeds;
}

void FakeFacebookSdk::CompleteInit(bool onOtherThread) {
    std::vector<std::function<void()>> taken;
    {
        std::lock_guard lock(mutex_);
        // The swap empties the queue, so an Init made from inside a callback waits for the next
        // CompleteInit.
        taken.swap(pendingInits_);
        // A failed initialisation leaves the flag as it was, and so does a call with nothing
        // pending.
        if (!taken.empty() && initSucceeds_) {
            initialized_ = true;
        }
    }
    // Runs once the lock is released: the mutex is not recursive, so a callback that calls
    // IsInitialized would otherwise deadlock.
    auto run = [&] {
        for (auto& done : taken) {
            if (done) {
                done();
            }
        }
    };
    if (onOtherThread) {
        std::thread(run).join();
    } else {
        run();
    }
}

int FakeFacebookSdk::InitCount() const {
    std::lock_guard lock(mutex_);
    return initCount_;
}

int FakeFacebookSdk::PendingInitCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(pendingInits_.size());
}

int FakeFacebookSdk::ActivateCount() const {
    std::lock_guard lock(mutex_);
    return activateCount_;
}

std::vector<FakeFacebookSdk::AppEvent> FakeFacebookSdk::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

}  // namespace platform
