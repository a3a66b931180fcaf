// Routines that wait and resume: C++20 coroutines the Scheduler drives once per frame.
#pragma once

#include <coroutine>
#include <functional>

namespace engine {

class Clock;

/// co_await WaitSeconds{1.5}: resumes once 1.5 s of scaled game time have passed.
struct WaitSeconds {
    double seconds;
};

/// co_await WaitRealtime{1.5}: resumes once 1.5 s of real time have passed, whatever the
/// time scale.
struct WaitRealtime {
    double seconds;
};

/// co_await NextFrame{}: resumes on the next frame.
struct NextFrame {};

/// co_await WaitUntil{condition}: goes on at once if the condition already holds, otherwise
/// resumes on the first later frame where it does (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

/// A coroutine the Scheduler runs: write a function returning Routine and co_await the waits
/// above in it; nothing else can be awaited. Scheduler::Start runs it at once up to its first
/// wait. A wait never ends in the frame it began (the Scheduler looks at a routine at most once
/// a frame, and not in the frame it was started or resumed in).
///
/// The routine's frame keeps its parameters, not what a lambda captured: pass what it needs
/// as parameters (by value, or references that outlive it) rather than starting a capturing
/// lambda coroutine that dies at the end of the statement.
class [[nodiscard]] Routine {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine over to its runner, which destroys it from then on.
    Handle Release();

private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

class Routine::promise_type {
public:
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    /// An escaping exception is logged and ends the routine; the game goes on.
    void unhandled_exception() noexcept;

    std::suspend_always await_transform(WaitSeconds wait);
    std::suspend_always await_transform(WaitRealtime wait);
    std::suspend_always await_transform(NextFrame wait);
    /// Does not suspend when the condition already holds.
    struct ConditionAwaiter {
        bool ready;
        bool await_ready() const noexcept { return ready; }
        void await_suspend(Handle) const noexcept {}
        void await_resume() const noexcept {}
    };
    ConditionAwaiter await_transform(WaitUntil wait);

    /// The clock the waits measure; set by the runner before the first resume.
    void Bind(const Clock& clock) { clock_ = &clock; }
    /// Whether the current wait is over; the runner asks once per frame.
    bool IsReady() const;

private:
    enum class Wait { None, ScaledTime, Realtime, Frame, Condition };

    void BeginWait(Wait kind, double until);

    const Clock* clock_ = nullptr;
    Wait wait_ = Wait::None;
    double until_ = 0;
    std::function<bool()> condition_;
};

}  // namespace engine
