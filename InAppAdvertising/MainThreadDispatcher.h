// The ad library's main-thread dispatcher: SDK callbacks from any thread and delayed retries
// queue here, and one pass per frame on the main thread runs what is due.
//
// Usage (adapters):
//   MainThreadDispatcher::RunOnMainThread([this] { OnLoaded(); }, "OnLoaded");   // next pass
//   MainThreadDispatcher::RunOnMainThread([this] { LoadAds(); }, 2.0, "LoadAds"); // 2 s later
// Posting while no dispatcher exists is a programming error: asserted, and in a release build
// the action is dropped with an error in the log. Built on a
// Scheduler, the dispatcher makes its pass as one of the Scheduler's per-frame updates;
// built on a bare clock, the frame loop (or a test) calls Update() once per frame. An action queued
// during a pass runs at the next pass, never in the same one, so "wait one frame" is one
// RunOnMainThread.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Scheduler.h"

namespace engine {
class Clock;
}

namespace boltwise {

class MainThreadDispatcher {
public:
    using Action = std::function<void()>;
    /// Receives "IAA: <action name>: <what>" for an action that threw (Crashlytics non-fatal).
    using NonFatalReporter = std::function<void(const std::string& message)>;

    /// The creating thread is the main thread. The first dispatcher becomes the instance.
    explicit MainThreadDispatcher(const engine::Clock& clock, NonFatalReporter reporter = {});
    /// Makes its pass every frame of `scheduler`, on the scheduler's clock.
    explicit MainThreadDispatcher(engine::Scheduler& scheduler, NonFatalReporter reporter = {});
    ~MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    static MainThreadDispatcher* Instance();

    /// Runs at the next pass, after earlier undelayed actions and before every delayed one.
    static void RunOnMainThread(Action action, std::string_view name = {});
    /// Runs once the real-time clock has advanced by `delay` seconds; equal due times keep
    /// the order they were queued in.
    static void RunOnMainThread(Action action, double delay, std::string_view name = {});
    /// Keeps one pending action, replacing any earlier one, counted down in unscaled frame time.
    /// Main thread only.
    static void SingletonExecuteOnMainThread(Action action, double delay,
                                             std::string_view name = {});

    /// One pass: runs every queued action that is due, then the single slot's countdown.
    void Update();
    /// The queue half of a pass, taking no frame time: the single slot is left alone. The script
    /// tool settles what is due at an instant with it between two script lines.
    void RunDueActions();

    std::size_t PendingCount() const;
    /// When the first queued action falls due (minus infinity for an undelayed one).
    std::optional<double> NextDueTime() const;
    bool HasSingletonAction() const { return static_cast<bool>(singletonAction_); }
    /// Frame time left before the single slot's action runs.
    double SingletonCountdown() const { return singletonCountdown_; }
    void SetNonFatalReporter(NonFatalReporter reporter) { reporter_ = std::move(reporter); }
    /// How many actions have run so far (queued and single-slot), for callers that need to
    /// know whether a pass did anything.
    std::uint64_t RunCount() const { return runCount_; }

private:
    struct Pending {
        Action action;
        std::string name;
    };

    /// The instance, or null after reporting that there is none.
    static MainThreadDispatcher* PostTarget(std::string_view name);
    void Enqueue(Action action, double due, std::string_view name);
    double Now() const;
    void RunGuarded(const Action& action, const std::string& name);

    const engine::Clock& clock_;
    NonFatalReporter reporter_;
    const std::thread::id mainThread_;
    /// The real time of the last pass, for actions queued from other threads, which must
    /// not read a clock that only the main thread moves.
    std::atomic<double> lastPassTime_;

    mutable std::mutex mutex_;
    engine::RealtimeQueue<Pending> queue_;  // guarded by mutex_

    Action singletonAction_;
    std::string singletonName_;
    double singletonCountdown_ = 0;
    std::uint64_t runCount_ = 0;
    engine::TaskHandle frameUpdate_;
};

}  // namespace boltwise
