// The main loop's timetable: per-frame updates, delayed actions, repeating tickers, routines,
// and actions posted from other threads, all run on the main thread inside Tick.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Routine.h"

namespace engine {

namespace detail {
struct TaskState {
    bool cancelled = false;
    bool finished = false;
};
}  // namespace detail

/// Stops one scheduled thing. Copyable; a handle outliving its task or its Scheduler is inert.
class TaskHandle {
public:
    TaskHandle() = default;

    /// The task never runs again. Safe from inside the task itself.
    void Cancel();
    /// Still waiting or repeating: neither cancelled nor finished.
    bool IsActive() const;

private:
    friend class Scheduler;
    explicit TaskHandle(std::weak_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    std::weak_ptr<detail::TaskState> state_;
};

/// Everything here runs on the main thread inside Tick, in this order each frame:
///   1. the clock begins the frame;
///   2. actions posted since the last Tick, in posting order;
///   3. per-frame updates, in the order they were added;
///   4. due delayed actions and tickers on scaled game time, then those on real time, each in
///      due order (queueing order among equal due times);
///   5. routines whose wait is over, in the order they were started.
/// Anything added during a Tick first runs in a later Tick, so a 0-second action queued from
/// inside a callback runs on the next frame rather than in the middle of this one.
/// An owner tag (any address, usually the scheduling object) lets StopAll end everything that
/// object scheduled, before it goes away.
class Scheduler {
public:
    explicit Scheduler(Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// One frame of the main loop; `unscaledDelta` is its real duration in seconds.
    void Tick(double unscaledDelta);
    /// Tests: moves the scheduler's ManualClock by `dt` and ticks once.
    void Step(ManualClock& clock, double dt);
    /// Tests: moves time on by exactly `seconds` in frames of at most `frame` seconds.
    void StepFor(ManualClock& clock, double seconds, double frame = 1.0 / 60.0);

    /// Called every frame with the scaled frame time.
    TaskHandle AddUpdate(std::function<void(double deltaTime)> update, const void* owner = nullptr);
    /// Runs once, `seconds` of scaled game time from now.
    TaskHandle RunAfter(double seconds, std::function<void()> action, const void* owner = nullptr);
    /// Runs once, `seconds` of real time from now.
    TaskHandle RunAfterRealtime(double seconds, std::function<void()> action,
                                const void* owner = nullptr);
    /// Runs every `interval` seconds of scaled game time, the first time one interval from now.
    /// It keeps its beat, and fires at most once a frame: after a long frame it fires once and
    /// goes on at its next beat.
    TaskHandle RunEvery(double interval, std::function<void()> action, const void* owner = nullptr);
    /// As RunEvery, on real time.
    TaskHandle RunEveryRealtime(double interval, std::function<void()> action,
                                const void* owner = nullptr);
    /// Runs the routine now up to its first wait, then resumes it each time a wait is over.
    TaskHandle Start(Routine routine, const void* owner = nullptr);

    /// Cancels every update, action, ticker and routine scheduled under `owner` (not under null),
    /// the one calling it included: a ticker that stops its owner from its own tick never
    /// fires again. What is scheduled under `owner` afterwards runs as usual.
    void StopAll(const void* owner);

    /// From any thread: runs `action` on the main thread at the start of the next Tick.
    void Post(std::function<void()> action);

    Clock& GetClock() const { return clock_; }

private:
    enum class TimeBase { Scaled, Realtime };

    struct Update {
        std::function<void(double)> function;
        std::shared_ptr<detail::TaskState> state;
        const void* owner;
    };
    struct Timer {
        std::function<void()> action;
        std::shared_ptr<detail::TaskState> state;
        const void* owner;
        double interval;  // 0 for a one-shot action
        std::uint64_t frameQueued;
    };
    // Ordered by due time, then by queueing order.
    using TimerQueue = std::map<std::pair<double, std::uint64_t>, Timer>;
    struct RoutineEntry {
        Routine::Handle handle;
        std::shared_ptr<detail::TaskState> state;
        const void* owner;
    };

    TaskHandle Schedule(TimeBase base, double delay, double interval, std::function<void()> action,
                        const void* owner);
    TimerQueue& QueueFor(TimeBase base) {
        return base == TimeBase::Scaled ? scaledTimers_ : realtimeTimers_;
    }
    double Now(TimeBase base) const;

    void RunPosted();
    void JoinPending();
    void RunUpdates();
    void RunDueTimers(TimeBase base);
    void Requeue(TimeBase base, double due, Timer timer);
    void ResumeRoutines();
    void DropEndedRoutines();

    Clock& clock_;
    bool ticking_ = false;
    std::uint64_t nextSequence_ = 0;

    std::vector<Update> updates_;
    std::vector<Update> pendingUpdates_;
    TimerQueue scaledTimers_;
    TimerQueue realtimeTimers_;
    Timer* runningTimer_ = nullptr;  // taken out of its queue while its action runs
    std::vector<RoutineEntry> routines_;
    std::vector<RoutineEntry> pendingRoutines_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
};

/// The Scheduler's queue for work handed over between frames, on the real-time clock, for a
/// caller that makes its own passes (the ad library's dispatcher, and the ads simulator that
/// settles it between frames). Unlike the frame timers above it holds nothing back for being
/// queued this frame, and due times compare exactly: a pass at `now` takes what is due at `now`
/// and nothing that falls due a rounding error later. It has no lock; a caller that feeds it
/// from several threads guards it.
template <typename Item>
class RealtimeQueue {
public:
    /// The due time of an item that runs at the next pass, ahead of every timed one.
    static constexpr double kNow = -std::numeric_limits<double>::infinity();

    /// Items with equal due times leave in the order they were added. A due time that is not a
    /// number would disorder the queue; it counts as kNow.
    void Add(double due, Item item) {
        items_.emplace(Key{std::isnan(due) ? kNow : due, nextOrder_++}, std::move(item));
    }

    /// Removes and returns, in due order, every item due at `now`. What the caller adds while it
    /// runs them waits for the next take, even when it is due at once.
    std::vector<Item> TakeDue(double now) {
        std::vector<Item> due;
        auto it = items_.begin();
        for (; it != items_.end() && it->first.first <= now; ++it) {
            due.push_back(std::move(it->second));
        }
        items_.erase(items_.begin(), it);
        return due;
    }

    /// When the first item falls due (kNow for an undelayed one); nothing when empty.
    std::optional<double> NextDue() const {
        if (items_.empty()) {
            return std::nullopt;
        }
        return items_.begin()->first.first;
    }

    std::size_t Size() const { return items_.size(); }

private:
    // Ordered by due time, then by the order of adding.
    using Key = std::pair<double, std::uint64_t>;
    std::map<Key, Item> items_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace engine
