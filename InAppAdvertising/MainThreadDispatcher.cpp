// The locked queue of pending main-thread actions and the single delayed slot.
#include "InAppAdvertising/MainThreadDispatcher.h"

#include <cassert>
#include <exception>
#include <utility>

#include "engine/Clock.h"
#include "engine/CurrentException.h"
#include "engine/Log.h"

namespace boltwise {

namespace {
std::atomic<MainThreadDispatcher*> instance{nullptr};
}  // namespace

MainThreadDispatcher::MainThreadDispatcher(const engine::Clock& clock, NonFatalReporter reporter)
    : clock_(clock),
      reporter_(std::move(reporter)),
      mainThread_(std::this_thread::get_id()),
      lastPassTime_(clock.RealtimeSinceStartup()) {
    MainThreadDispatcher* expected = nullptr;
    instance.compare_exchange_strong(expected, this);
}

MainThreadDispatcher::MainThreadDispatcher(engine::Scheduler& scheduler, NonFatalReporter reporter)
    : MainThreadDispatcher(scheduler.GetClock(), std::move(reporter)) {
    frameUpdate_ = scheduler.AddUpdate([this](double) { Update(); }, this);
}

MainThreadDispatcher::~MainThreadDispatcher() {
    frameUpdate_.Cancel();
    MainThreadDispatcher* expected = this;
    instance.compare_exchange_strong(expected, nullptr);
}

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    return instance.load();
}

MainThreadDispatcher* MainThreadDispatcher::PostTarget(std::string_view name) {
    auto* dispatcher = Instance();
    // A post before the world has made its dispatcher is a wiring fault: running the action
    // here could run it on an SDK thread.
    assert(dispatcher != nullptr && "posted to the main thread while no dispatcher exists");
    if (dispatcher == nullptr) {
        engine::Log::Error("IAA: " + std::string(name) + ": dropped, no main-thread dispatcher");
    }
    return dispatcher;
}

void MainThreadDispatcher::RunOnMainThread(Action action, std::string_view name) {
    if (!action) {
        return;
    }
    if (auto* dispatcher = PostTarget(name)) {
        dispatcher->Enqueue(std::move(action), engine::RealtimeQueue<Pending>::kNow, name);
    }
}

void MainThreadDispatcher::RunOnMainThread(Action action, double delay, std::string_view name) {
    if (!action) {
        return;
    }
    if (auto* dispatcher = PostTarget(name)) {
        dispatcher->Enqueue(std::move(action), dispatcher->Now() + delay, name);
    }
}

void MainThreadDispatcher::SingletonExecuteOnMainThread(Action action, double delay,
                                                        std::string_view name) {
    if (!action) {
        return;
    }
    auto* dispatcher = PostTarget(name);
    if (!dispatcher) {
        return;
    }
    dispatcher->singletonAction_ = std::move(action);
    dispatcher->singletonName_ = std::string(name);
    dispatcher->singletonCountdown_ = delay;
}

double MainThreadDispatcher::Now() const {
    if (std::this_thread::get_id() == mainThread_) {
        return clock_.RealtimeSinceStartup();
    }
    return lastPassTime_.load();
}

void MainThreadDispatcher::Enqueue(Action action, double due, std::string_view name) {
    std::lock_guard lock(mutex_);
    queue_.Add(due, Pending{std::move(action), std::string(name)});
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex_);
    return queue_.Size();
}

std::optional<double> MainThreadDispatcher::NextDueTime() const {
    std::lock_guard lock(mutex_);
    return queue_.NextDue();
}

void MainThreadDispatcher::RunGuarded(const Action& action, const std::string& name) {
    std::string what;
    try {
        action();
        return;
    } catch (...) {
        what = engine::DescribeCurrentException();
    }
    // One action's failure must not stop the rest of the pass; it is reported as a non-fatal.
    const std::string message =
        "IAA: " + (name.empty() ? std::string("action") : name) + ": " + what;
    engine::Log::Error(message);
    if (reporter_) {
        reporter_(message);
    }
}

void MainThreadDispatcher::Update() {
    RunDueActions();
    if (singletonAction_) {
        singletonCountdown_ -= clock_.UnscaledDeltaTime();
        if (singletonCountdown_ <= 0) {
            // The action may fill the slot again, so it runs from copies of its own.
            Action action = std::exchange(singletonAction_, nullptr);
            const std::string name = singletonName_;
            ++runCount_;
            RunGuarded(action, name);
        }
    }
}

void MainThreadDispatcher::RunDueActions() {
    const double now = clock_.RealtimeSinceStartup();
    lastPassTime_.store(now);

    // Due actions leave the queue under the lock and run outside it, so an action may queue
    // more (from this or any thread) without deadlock; those wait for the next pass.
    std::vector<Pending> due;
    {
        std::lock_guard lock(mutex_);
        due = queue_.TakeDue(now);
    }
    runCount_ += due.size();
    for (const auto& pending : due) {
        RunGuarded(pending.action, pending.name);
    }
}

}  // namespace boltwise
