// The frame order of Tick, the timer queues and the routine list.
#include "engine/Scheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/Log.h"

namespace engine {

void TaskHandle::Cancel() {
    if (auto state = state_.lock()) {
        state->cancelled = true;
    }
}

bool TaskHandle::IsActive() const {
    const auto state = state_.lock();
    return state && !state->cancelled && !state->finished;
}

Scheduler::Scheduler(Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() {
    // A routine's locals may schedule things as they are destroyed; keep going until none is left.
    while (!routines_.empty() || !pendingRoutines_.empty()) {
        std::vector<RoutineEntry> doomed = std::move(routines_);
        doomed.insert(doomed.end(), pendingRoutines_.begin(), pendingRoutines_.end());
        routines_.clear();
        pendingRoutines_.clear();
        for (RoutineEntry& entry : doomed) {
            entry.handle.destroy();
        }
    }
}

void Scheduler::Tick(double unscaledDelta) {
    if (ticking_) {
        Log::Error("Scheduler::Tick called from inside a Tick; ignored");
        return;
    }
    ticking_ = true;
    clock_.BeginFrame(unscaledDelta);
    JoinPending();
    RunPosted();
    RunUpdates();
    RunDueTimers(TimeBase::Scaled);
    RunDueTimers(TimeBase::Realtime);
    ResumeRoutines();
    ticking_ = false;
}

void Scheduler::Step(ManualClock& clock, double dt) {
    assert(static_cast<Clock*>(&clock) == &clock_ && "Step takes the scheduler's own clock");
    clock.Advance(dt);
    Tick(dt);
}

void Scheduler::StepFor(ManualClock& clock, double seconds, double frame) {
    if (frame <= 0) {
        frame = seconds;
    }
    double remaining = seconds;
    while (remaining > kTimeTolerance) {
        const double dt = std::min(frame, remaining);
        Step(clock, dt);
        remaining -= dt;
    }
}

TaskHandle Scheduler::AddUpdate(std::function<void(double)> update, const void* owner) {
    auto state = std::make_shared<detail::TaskState>();
    pendingUpdates_.push_back({std::move(update), state, owner});
    return TaskHandle(state);
}

TaskHandle Scheduler::RunAfter(double seconds, std::function<void()> action, const void* owner) {
    return Schedule(TimeBase::Scaled, seconds, 0, std::move(action), owner);
}

TaskHandle Scheduler::RunAfterRealtime(double seconds, std::function<void()> action,
                                       const void* owner) {
    return Schedule(TimeBase::Realtime, seconds, 0, std::move(action), owner);
}

TaskHandle Scheduler::RunEvery(double interval, std::function<void()> action, const void* owner) {
    // An interval of 0 or less would be a one-shot to Schedule: the smallest positive one
    // repeats every frame instead, which is what such a ticker can mean.
    interval = interval > 0 ? interval : std::numeric_limits<double>::min();
    return Schedule(TimeBase::Scaled, interval, interval, std::move(action), owner);
}

TaskHandle Scheduler::RunEveryRealtime(double interval, std::function<void()> action,
                                       const void* owner) {
    interval = interval > 0 ? interval : std::numeric_limits<double>::min();
    return Schedule(TimeBase::Realtime, interval, interval, std::move(action), owner);
}

TaskHandle Scheduler::Schedule(TimeBase base, double delay, double interval,
                               std::function<void()> action, const void* owner) {
    auto state = std::make_shared<detail::TaskState>();
    // A delay that is not a number runs at once: it must not disorder the queue.
    const double due = Now(base) + (delay > 0 ? delay : 0);
    QueueFor(base).emplace(std::pair{due, nextSequence_++},
                           Timer{std::move(action), state, owner, interval, clock_.FrameCount()});
    return TaskHandle(state);
}

TaskHandle Scheduler::Start(Routine routine, const void* owner) {
    const Routine::Handle handle = routine.Release();
    auto state = std::make_shared<detail::TaskState>();
    if (!handle) {
        state->finished = true;
        return TaskHandle(state);
    }
    handle.promise().Bind(clock_);
    // Registered before it first runs, so a StopAll from its own first steps reaches it.
    pendingRoutines_.push_back({handle, state, owner});
    handle.resume();
    if (handle.done()) {
        state->finished = true;
    }
    return TaskHandle(state);
}

void Scheduler::StopAll(const void* owner) {
    if (owner == nullptr) {
        return;
    }
    auto stop = [owner](const auto& entry) {
        if (entry.owner == owner) {
            entry.state->cancelled = true;
        }
    };
    std::for_each(updates_.begin(), updates_.end(), stop);
    std::for_each(pendingUpdates_.begin(), pendingUpdates_.end(), stop);
    std::for_each(routines_.begin(), routines_.end(), stop);
    std::for_each(pendingRoutines_.begin(), pendingRoutines_.end(), stop);
    // The timer whose action is running is out of its queue until the action returns.
    if (runningTimer_ != nullptr && runningTimer_->owner == owner) {
        runningTimer_->state->cancelled = true;
    }
    for (TimerQueue* queue : {&scaledTimers_, &realtimeTimers_}) {
        std::erase_if(*queue, [owner](const auto& item) {
            if (item.second.owner != owner) {
                return false;
            }
            item.second.state->cancelled = true;
            return true;
        });
    }
}

void Scheduler::Post(std::function<void()> action) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(action));
}

double Scheduler::Now(TimeBase base) const {
    return base == TimeBase::Scaled ? clock_.Time() : clock_.RealtimeSinceStartup();
}

void Scheduler::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(postMutex_);
        batch.swap(posted_);
    }
    for (auto& action : batch) {
        action();
    }
}

void Scheduler::JoinPending() {
    for (Update& update : pendingUpdates_) {
        if (!update.state->cancelled) {
            updates_.push_back(std::move(update));
        }
    }
    pendingUpdates_.clear();
    for (RoutineEntry& entry : pendingRoutines_) {
        routines_.push_back(entry);
    }
    pendingRoutines_.clear();
    DropEndedRoutines();
}

void Scheduler::RunUpdates() {
    const double dt = clock_.DeltaTime();
    // Updates added meanwhile wait in pendingUpdates_, so updates_ keeps its size here.
    for (Update& update : updates_) {
        if (!update.state->cancelled) {
            update.function(dt);
        }
    }
    std::erase_if(updates_, [](const Update& update) { return update.state->cancelled; });
}

void Scheduler::RunDueTimers(TimeBase base) {
    TimerQueue& queue = QueueFor(base);
    const double now = Now(base);
    const std::uint64_t frame = clock_.FrameCount();
    // Only what is due now runs: whatever these actions queue gets a later sequence number
    // and is not in this list, even when it is due at once.
    std::vector<TimerQueue::key_type> due;
    for (auto it = queue.begin(); it != queue.end() && it->first.first <= now + kTimeTolerance;
         ++it) {
        due.push_back(it->first);
    }
    for (const auto& key : due) {
        auto node = queue.extract(key);
        if (node.empty() || node.mapped().state->cancelled) {
            continue;  // stopped by an action that ran before it
        }
        if (node.mapped().frameQueued == frame) {
            queue.insert(std::move(node));  // queued earlier in this same frame
            continue;
        }
        Timer& timer = node.mapped();
        if (timer.interval <= 0) {
            timer.state->finished = true;
        }
        runningTimer_ = &timer;
        timer.action();
        runningTimer_ = nullptr;
        if (timer.interval > 0 && !timer.state->cancelled) {
            Requeue(base, key.first, std::move(timer));
        }
    }
}

void Scheduler::Requeue(TimeBase base, double due, Timer timer) {
    const double now = Now(base);
    double next = due + timer.interval;
    if (next <= now + kTimeTolerance) {
        // Fell behind by whole beats: skip them and keep the phase.
        next = due + timer.interval * (std::floor((now - due) / timer.interval) + 1);
    }
    timer.frameQueued = clock_.FrameCount();
    QueueFor(base).emplace(std::pair{next, nextSequence_++}, std::move(timer));
}

void Scheduler::ResumeRoutines() {
    // Routines started meanwhile wait in pendingRoutines_, so routines_ keeps its size here.
    for (RoutineEntry& entry : routines_) {
        if (entry.state->cancelled || entry.state->finished) {
            continue;
        }
        if (!entry.handle.promise().IsReady()) {
            continue;
        }
        entry.handle.resume();
        if (entry.handle.done()) {
            entry.state->finished = true;
        }
    }
    DropEndedRoutines();
}

void Scheduler::DropEndedRoutines() {
    std::vector<RoutineEntry> ended;
    std::erase_if(routines_, [&ended](const RoutineEntry& entry) {
        if (entry.state->cancelled || entry.state->finished) {
            ended.push_back(entry);
            return true;
        }
        return false;
    });
    for (RoutineEntry& entry : ended) {
        entry.state->finished = true;
        entry.handle.destroy();
    }
}

}  // namespace engine
