// Routine ownership and the bookkeeping of what a routine waits for.
#include "engine/Routine.h"

#include <cassert>
#include <exception>
#include <string>
#include <utility>

#include "engine/Clock.h"
#include "engine/CurrentException.h"
#include "engine/Log.h"

namespace engine {

// Owns a coroutine frame and records what the coroutine waits for. Each co_await stores a kind of
// wait with its deadline or condition, and IsReady later tests that record against the clock. A
// frame has one owner at a time: moving or releasing empties the source, and the destructor
// destroys whatever is still held.
Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

// The caller takes over the frame and must destroy it, as this destructor no longer will.
Routine::Handle Routine::Release() {
    return std::exchange(handle_, nullptr);
}

// The exception stops here, so whoever resumed the routine does not see it.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("routine ended by an exception: " + DescribeCurrentException());
}

void Routine::promise_type::BeginWait(Wait kind, double until) {
    assert(clock_ != nullptr && "a routine runs only once a Scheduler has started it");
    wait_ = kind;
    until_ = until;
    condition_ = nullptr;
}

std::suspend_always Routine::promise_type::await_transform(WaitSeconds wait) {
    // The deadline is fixed when the wait begins: 2 seconds awaited at time 10 gives 12. Negative
    // waits count as zero.
    BeginWait(Wait::ScaledTime, clock_->Time() + (wait.seconds > 0 ? wait.seconds : 0));
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealtime wait) {
    BeginWait(Wait::Realtime,
              clock_->RealtimeSinceStartup() + (wait.seconds > 0 ? wait.seconds : 0));
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    BeginWait(Wait::Frame, 0);
    return {};
}

Routine::promise_type::ConditionAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    // An empty condition counts as met, so IsReady never calls an empty function.
    if (!wait.condition || wait.condition()) {
        return {true};
    }
    BeginWait(Wait::Condition, 0);
    // Must follow BeginWait, which clears the condition.
    condition_ = std::move(wait.condition);
    return {false};
}

bool Routine::promise_type::IsReady() const {
    if (clock_ == nullptr) {
        return false;
    }
    switch (wait_) {
        case Wait::None:
        case Wait::Frame:
            return true;
        case Wait::ScaledTime:
            // The tolerance keeps rounding in summed frame times from delaying a wait by a frame.
            return clock_->Time() + kTimeTolerance >= until_;
        case Wait::Realtime:
            return clock_->RealtimeSinceStartup() + kTimeTolerance >= until_;
        case Wait::Condition:
            return condition_();
    }
    return true;
}

}  // namespace engine
