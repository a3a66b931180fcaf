// Scheduler: frame order, delayed actions, tickers, updates, routines and posted actions.
#include "engine/Scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives a Scheduler by hand from a ManualClock, so frame lengths are chosen by the test and
// nothing sleeps. Step moves the clock by one frame and runs a tick, StepFor covers a longer span
// in several frames, and Tick runs one without moving the clock. Actions append names to the
// shared events list, which shows both what ran and in what order. Work is stopped through its
// TaskHandle or, for a whole group, through the owner address it was queued with. The
// RealtimeQueue tests use that queue alone, without clock or scheduler.
class SchedulerTest : public ::testing::Test {
protected:
    std::function<void()> Record(std::string name) {
        // The name is copied into the closure, so the action still has its text when it runs
        // frames later.
        return [this, name] { events.push_back(name); };
    }

    ManualClock clock;
    // Built from clock, so it has to be declared after it: members are initialised in declaration
    // order.
    Scheduler scheduler{clock};
    std::vector<std::string> events;
};

TEST_F(SchedulerTest, DelayedActionsRunInDueOrderThenQueueOrder) {
    scheduler.RunAfter(1, Record("first at 1"));
    scheduler.RunAfter(0.5, Record("at 0.5"));
    scheduler.RunAfter(1, Record("second at 1"));
    scheduler.Step(clock, 1);
    EXPECT_THAT(events, ElementsAre("at 0.5", "first at 1", "second at 1"));
}

TEST_F(SchedulerTest, LongFrameFiresEveryDueActionOnceInDueOrder) {
    scheduler.RunAfter(3, Record("3"));
    scheduler.RunAfter(1, Record("1"));
    scheduler.RunAfter(2, Record("2"));
    scheduler.RunAfter(11, Record("11"));
    // One frame jumps from 0 to 10 and passes three due times, given here out of order. The action
    // at 11 stays queued until the next frame reaches 20.
    scheduler.Step(clock, 10);
    EXPECT_THAT(events, ElementsAre("1", "2", "3"));
    scheduler.Step(clock, 10);
    EXPECT_THAT(events, ElementsAre("1", "2", "3", "11"));
}

TEST_F(SchedulerTest, ActionIsNotEarlyAndSmallFramesAddUpToItsTime) {
    TaskHandle handle = scheduler.RunAfter(1, Record("done"));
    scheduler.StepFor(clock, 0.99);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_TRUE(handle.IsActive());

    // The clock already stands at 0.99, so this action is due at about 1.99. The summed frames may
    // end a rounding error short of that, and the scheduler must accept the tiny gap or the action
    // would slip to a 61st frame.
    Scheduler other(clock);
    std::vector<std::string> sixty;
    other.RunAfter(1, [&] { sixty.push_back("done"); });
    for (int i = 0; i < 60; ++i) {
        other.Step(clock, 1.0 / 60);  // sixty frames that do not sum to exactly 1
    }
    EXPECT_THAT(sixty, ElementsAre("done"));
}

TEST_F(SchedulerTest, ScaledActionsFollowTheTimeScaleAndRealtimeOnesDoNot) {
    // At half speed one real second adds 0.5 s of scaled time, so the scaled action needs two of
    // these frames and the realtime one needs one.
    clock.SetTimeScale(0.5);
    scheduler.RunAfter(1, Record("scaled"));
    scheduler.RunAfterRealtime(1, Record("realtime"));
    scheduler.Step(clock, 1);
    EXPECT_THAT(events, ElementsAre("realtime"));
    scheduler.Step(clock, 1);
    EXPECT_THAT(events, ElementsAre("realtime", "scaled"));

    // With a scale of 0 scaled time stands still, and even 100 real seconds bring the action no
    // closer.
    clock.SetTimeScale(0);
    scheduler.RunAfter(0.1, Record("paused"));
    scheduler.Step(clock, 100);
    EXPECT_THAT(events, ElementsAre("realtime", "scaled"));
}

TEST_F(SchedulerTest, ActionQueuedDuringTickRunsOnTheNextTick) {
    scheduler.RunAfter(0, [this] {
        events.push_back("outer");
        scheduler.RunAfter(0, Record("inner"));
    });
    // Updates run before timers, so events is still empty in the first frame and this action is
    // queued ahead of "inner". Both are due at once yet wait for the next tick; otherwise an
    // action that requeues itself with no delay could keep one frame going forever.
    scheduler.AddUpdate([this](double) {
        if (events.empty()) {
            scheduler.RunAfter(0, Record("from update"));
        }
    });
    scheduler.Step(clock, 0.1);
    EXPECT_THAT(events, ElementsAre("outer"));
    scheduler.Step(clock, 0.1);  // both fell due at 0.1; the update queued its action first
    EXPECT_THAT(events, ElementsAre("outer", "from update", "inner"));
}

TEST_F(SchedulerTest, ActionQueuedBeforeTheFirstFrameRunsOnIt) {
    scheduler.RunAfter(0, Record("zero"));
    // A NaN or negative delay counts as zero. Left as they are, -5 would jump ahead of "zero", and
    // NaN, which compares false with everything, would upset the sorting.
    scheduler.RunAfter(std::nan(""), Record("not a number"));  // runs at once, in queue order
    scheduler.RunAfter(-5, Record("negative"));
    scheduler.Tick(0);
    EXPECT_THAT(events, ElementsAre("zero", "not a number", "negative"));
}

TEST_F(SchedulerTest, CancelledActionNeverRuns) {
    TaskHandle later = scheduler.RunAfter(2, Record("cancelled by first"));
    scheduler.RunAfter(1, [&] {
        events.push_back("first");
        later.Cancel();
    });
    TaskHandle early = scheduler.RunAfter(0.5, Record("cancelled early"));
    early.Cancel();
    EXPECT_FALSE(early.IsActive());
    EXPECT_TRUE(later.IsActive());

    // Both remaining actions fall due in this one frame. The cancel made by the action at 1 must
    // still stop the one at 2.
    scheduler.Step(clock, 5);
    EXPECT_THAT(events, ElementsAre("first"));
    EXPECT_FALSE(later.IsActive());
}

TEST_F(SchedulerTest, HandleOfAFinishedActionIsInactiveAndCancellingIsHarmless) {
    TaskHandle handle = scheduler.RunAfter(1, Record("ran"));
    scheduler.Step(clock, 1);
    EXPECT_FALSE(handle.IsActive());
    handle.Cancel();
    // A default-made handle refers to no task, so cancelling it does nothing.
    TaskHandle empty;
    empty.Cancel();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_THAT(events, ElementsAre("ran"));
}

TEST_F(SchedulerTest, TickerKeepsItsBeatAndFiresOncePerLongFrame) {
    int count = 0;
    scheduler.RunEvery(1, [&] { ++count; });
    scheduler.StepFor(clock, 3.5, 0.25);
    EXPECT_EQ(count, 3);
    // The beats from 4 to 13 all pass in this frame and fold into one call. The next one is due at
    // 14, not at 14.5, so a long frame does not shift the rhythm.
    scheduler.Step(clock, 10);  // time 13.5: one catch-up call, not ten
    EXPECT_EQ(count, 4);
    scheduler.Step(clock, 0.4);  // 13.9: the beat is still on whole seconds
    EXPECT_EQ(count, 4);
    scheduler.Step(clock, 0.1);  // 14.0
    EXPECT_EQ(count, 5);
}

TEST_F(SchedulerTest, TickerStoppedInsideItsCallbackNeverFiresAgain) {
    int count = 0;
    // Declared before the ticker is started and captured by reference, because the callback needs
    // the handle that the call below only returns later.
    TaskHandle ticker;
    ticker = scheduler.RunEveryRealtime(1, [&] {
        if (++count == 2) {
            ticker.Cancel();
        }
    });
    scheduler.StepFor(clock, 10, 0.5);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(ticker.IsActive());
}

TEST_F(SchedulerTest, UpdatesGetTheScaledDeltaAndStopWhenRemoved) {
    // At double speed a frame of 0.25 s hands the update 0.5, and one of 0.5 s hands it 1.0.
    clock.SetTimeScale(2);
    std::vector<double> deltas;
    TaskHandle update = scheduler.AddUpdate([&](double dt) { deltas.push_back(dt); });
    scheduler.Step(clock, 0.25);
    scheduler.Step(clock, 0.5);
    update.Cancel();
    scheduler.Step(clock, 0.5);
    EXPECT_THAT(deltas, ElementsAre(0.5, 1.0));
}

TEST_F(SchedulerTest, UpdateRemovedByAnEarlierOneDoesNotRunThatFrame) {
    TaskHandle second;
    scheduler.AddUpdate([&](double) {
        events.push_back("first");
        // The second update comes later in the same pass, so the cancel has to take effect while
        // the list is being walked. In the next frame the handle is cancelled again, without
        // effect.
        second.Cancel();
    });
    second = scheduler.AddUpdate([&](double) { events.push_back("second"); });
    scheduler.Step(clock, 0.1);
    scheduler.Step(clock, 0.1);
    EXPECT_THAT(events, ElementsAre("first", "first"));
}

TEST_F(SchedulerTest, OneFrameRunsPostedThenUpdatesThenTimersThenRoutines) {
    struct Local {
        static Routine Resume(std::vector<std::string>& events) {
            co_await NextFrame{};
            events.push_back("routine");
        }
    };
    // The work is added in exactly the reverse of the expected order, so the result can only come
    // from the fixed phases of a frame and not from the order of adding.
    scheduler.Start(Local::Resume(events));
    scheduler.RunAfterRealtime(0, Record("realtime timer"));
    scheduler.RunAfter(0, Record("scaled timer"));
    scheduler.AddUpdate([this](double) { events.push_back("update"); });
    scheduler.Post(Record("posted"));
    scheduler.Step(clock, 0.1);
    EXPECT_THAT(events,
                ElementsAre("posted", "update", "scaled timer", "realtime timer", "routine"));
}

TEST_F(SchedulerTest, StopAllEndsEverythingOfThatOwnerOnly) {
    struct Local {
        static Routine Forever(std::vector<std::string>& events, std::string name) {
            while (true) {
                co_await NextFrame{};
                events.push_back(name);
            }
        }
    };
    // An owner is just an address used as a tag, so plain ints will do and their values do not
    // matter.
    int mine = 0;
    const int other = 0;
    scheduler.AddUpdate([this](double) { events.push_back("my update"); }, &mine);
    scheduler.RunAfter(1, Record("my action"), &mine);
    scheduler.RunEvery(1, Record("my ticker"), &mine);
    // Start runs the routine up to its first NextFrame, before the push, so it has recorded
    // nothing when StopAll comes.
    TaskHandle myRoutine = scheduler.Start(Local::Forever(events, "my routine"), &mine);
    scheduler.RunAfter(1, Record("other action"), &other);
    scheduler.RunAfter(1, Record("untagged action"));

    scheduler.StopAll(&mine);
    scheduler.StopAll(nullptr);  // untagged work is nobody's to stop
    scheduler.Step(clock, 1);
    EXPECT_THAT(events, ElementsAre("other action", "untagged action"));
    EXPECT_FALSE(myRoutine.IsActive());
}

TEST_F(SchedulerTest, StopAllFromAnActionStopsTheOwnersLaterActionsInTheSameFrame) {
    int owner = 0;
    scheduler.RunAfter(1, [&] {
        events.push_back("stopper");
        scheduler.StopAll(&owner);
    });
    scheduler.RunAfter(2, Record("stopped"), &owner);
    // Both actions are due within this frame, at 1 and 2. StopAll must reach work that has fallen
    // due but not yet run.
    scheduler.Step(clock, 3);
    EXPECT_THAT(events, ElementsAre("stopper"));
}

// The countdowns of the top bar and of the reward popups end themselves from their own tick.
TEST_F(SchedulerTest, TickerStoppedFromItsOwnTickRunsOnce) {
    enum class Base { Scaled, Realtime };
    enum class Stop { OwnerStopAll, OwnHandle };
    // Covers both time bases with both ways of stopping. Each pairing gets its own clock and
    // scheduler, so times start afresh and no ticker is left over from the one before.
    for (const Base base : {Base::Scaled, Base::Realtime}) {
        for (const Stop stop : {Stop::OwnerStopAll, Stop::OwnHandle}) {
            SCOPED_TRACE(testing::Message() << "realtime " << (base == Base::Realtime)
                                            << ", own handle " << (stop == Stop::OwnHandle));
            ManualClock localClock;
            Scheduler local(localClock);
            int popup = 0;
            int ticks = 0;
            TaskHandle ticker;
            auto tick = [&] {
                ++ticks;
                if (stop == Stop::OwnerStopAll) {
                    local.StopAll(&popup);
                } else {
                    ticker.Cancel();
                }
            };
            ticker = base == Base::Scaled ? local.RunEvery(1.0, tick, &popup)
                                          : local.RunEveryRealtime(1.0, tick, &popup);
            // Ten beats fit into this span, so a ticker that put itself back in the queue after
            // being stopped would show up as a higher count.
            local.StepFor(localClock, 10);
            EXPECT_EQ(ticks, 1);
            EXPECT_FALSE(ticker.IsActive());
        }
    }
}

TEST_F(SchedulerTest, TickerThatStopsItsOwnerAndStartsAgainLeavesOnlyTheNewOneRunning) {
    // The heart countdown: when a heart is due it stops its owner's ticker and starts a fresh one.
    int topBar = 0;
    int oldTicks = 0;
    int newTicks = 0;
    TaskHandle fresh;
    TaskHandle old = scheduler.RunEvery(
        1.0,
        [&] {
            ++oldTicks;
            // This stops the very ticker whose callback is running. The closure must outlive the
            // call, since the next statement still uses its captures.
            scheduler.StopAll(&topBar);
            fresh = scheduler.RunEvery(
                1.0, [&] { ++newTicks; }, &topBar);
        },
        &topBar);
    // The old ticker fires at 1 and is replaced; the new one counts from there and fires at 2, 3,
    // 4 and 5.
    scheduler.StepFor(clock, 5.5);
    EXPECT_EQ(oldTicks, 1);
    EXPECT_EQ(newTicks, 4);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
}

Routine StopOwnerAfterAWait(Scheduler& scheduler, const void* owner, int& steps) {
    ++steps;
    co_await WaitSeconds{0.5};
    ++steps;
    // Stopping its own owner does not cut the routine off here: a running coroutine cannot be
    // destroyed, so it goes on to the next co_await and is suspended there for good. Steps
    // therefore ends at 2.
    scheduler.StopAll(owner);
    co_await NextFrame{};
    ++steps;
}

TEST_F(SchedulerTest, DelayedActionAndRoutineThatStopTheirOwnerEndEverythingItScheduled) {
    int popup = 0;
    int ticks = 0;
    scheduler.RunEvery(
        0.25, [&] { ++ticks; }, &popup);
    // The ticker was added first, yet at 1.0 this action goes ahead of it and StopAll removes the
    // beat that was about to fire.
    TaskHandle action = scheduler.RunAfter(
        1.0,
        [&] {
            events.push_back("closing");
            scheduler.StopAll(&popup);
        },
        &popup);
    scheduler.StepFor(clock, 3);
    EXPECT_THAT(events, ElementsAre("closing"));
    EXPECT_EQ(ticks, 3);  // 0.25, 0.5, 0.75: the ticker due at 1.0 comes after the action
    EXPECT_FALSE(action.IsActive());

    int steps = 0;
    ticks = 0;
    scheduler.RunEvery(
        0.1, [&] { ++ticks; }, &popup);
    TaskHandle routine = scheduler.Start(StopOwnerAfterAWait(scheduler, &popup, steps), &popup);
    scheduler.StepFor(clock, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(ticks, 5);  // the timers run before the routines in the frame of 0.5 s
    EXPECT_FALSE(routine.IsActive());
}

TEST_F(SchedulerTest, PostedActionsRunAtTheNextTickInPostingOrder) {
    scheduler.Post(Record("a"));
    scheduler.Post([this] {
        events.push_back("b");
        // Draining takes only what was posted before it began; this action waits for the second
        // Tick, so posting from a posted action cannot hold up a frame.
        scheduler.Post(Record("posted while draining"));
    });
    EXPECT_THAT(events, IsEmpty());
    scheduler.Tick(0);
    EXPECT_THAT(events, ElementsAre("a", "b"));
    scheduler.Tick(0);
    EXPECT_THAT(events, ElementsAre("a", "b", "posted while draining"));
}

// ---- The real-time queue ----

using Queue = RealtimeQueue<std::string>;

TEST(RealtimeQueue, UndelayedItemsLeaveFirstThenTimedOnesByDueTimeThenAddingOrder) {
    Queue queue;
    queue.Add(2, "second at 2");
    queue.Add(1, "at 1");
    // Undelayed items go ahead of timed ones even when added later. Among equal due times the
    // order of adding decides, which keeps "second at 2" before "third at 2".
    queue.Add(Queue::kNow, "now");
    queue.Add(2, "third at 2");
    queue.Add(Queue::kNow, "also now");
    EXPECT_THAT(queue.TakeDue(2),
                ElementsAre("now", "also now", "at 1", "second at 2", "third at 2"));
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_FALSE(queue.NextDue().has_value());
}

TEST(RealtimeQueue, DueTimesCompareExactlyWithoutTheFrameTolerance) {
    struct Case {
        double due;
        double now;
        bool taken;
    };
    const double at = 0.1 + 0.2;  // not 0.3: a sum of decimal seconds
    // nextafter gives the neighbouring double, so being early by the smallest possible step is
    // enough to stay queued, and so is half of kTimeTolerance. A kNow item is due even at a hugely
    // negative time.
    const Case cases[] = {
        {at, at, true},
        {at, std::nextafter(at, 1.0), true},
        {std::nextafter(at, 1.0), at, false},
        {at + kTimeTolerance / 2, at, false},
        {Queue::kNow, -1e300, true},
        {std::nan(""), 0, true},  // counts as undelayed rather than disordering the queue
    };
    for (const Case& c : cases) {
        Queue queue;
        queue.Add(c.due, "item");
        EXPECT_EQ(queue.TakeDue(c.now).size(), c.taken ? 1u : 0u) << c.due << " at " << c.now;
        EXPECT_EQ(queue.Size(), c.taken ? 0u : 1u);
    }
}

TEST(RealtimeQueue, ItemAddedAfterATakeWaitsForTheNextTakeEvenWhenDueAtOnce) {
    Queue queue;
    queue.Add(5, "later");
    queue.Add(Queue::kNow, "first");
    std::vector<std::string> taken = queue.TakeDue(0);
    ASSERT_THAT(taken, ElementsAre("first"));
    // The due time equals the time just taken, but the earlier batch is already a separate vector.
    // The item shows up in NextDue and leaves with the next take, still ahead of "later".
    queue.Add(0, "added while the first ran");
    EXPECT_EQ(queue.NextDue(), 0.0);
    EXPECT_THAT(queue.TakeDue(0), ElementsAre("added while the first ran"));
    EXPECT_EQ(queue.NextDue(), 5.0);
    EXPECT_EQ(queue.Size(), 1u);
}

// ---- Routines ----

struct Flag {
    // Points to a bool outside the coroutine, which can still be read once the frame is gone. As a
    // local of a routine, the Flag is destroyed when the routine finishes and also when it is
    // dropped while suspended.
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

Routine Waits(std::vector<std::string>& events) {
    events.push_back("start");
    co_await WaitSeconds{1};
    events.push_back("after 1 s scaled");
    // Each wait counts from the moment it is reached. In the test below that is at 2 s of real
    // time, so this one ends at 3 s.
    co_await WaitRealtime{1};
    events.push_back("after 1 s real");
    co_await NextFrame{};
    events.push_back("next frame");
}

TEST_F(SchedulerTest, RoutineRunsToItsFirstWaitAtOnceThenResumesAsWaitsEnd) {
    clock.SetTimeScale(0.5);
    TaskHandle handle = scheduler.Start(Waits(events));
    EXPECT_THAT(events, ElementsAre("start"));

    scheduler.Step(clock, 1.5);  // scaled 0.75
    EXPECT_THAT(events, ElementsAre("start"));
    scheduler.Step(clock, 0.5);  // scaled 1.0
    EXPECT_THAT(events, ElementsAre("start", "after 1 s scaled"));
    scheduler.Step(clock, 1);  // 1 s real, though only 0.5 s scaled
    EXPECT_THAT(events, ElementsAre("start", "after 1 s scaled", "after 1 s real"));
    EXPECT_TRUE(handle.IsActive());
    // A frame of zero length still counts as the next frame.
    scheduler.Step(clock, 0);
    EXPECT_THAT(events.back(), "next frame");
    EXPECT_FALSE(handle.IsActive());
}

Routine CountFrames(int& frames, const void* stopOwner, Scheduler* scheduler) {
    while (true) {
        // A wait of zero still suspends until a later frame. If it went straight on, this endless
        // loop would not return to the scheduler.
        co_await WaitSeconds{0};
        ++frames;
        if (stopOwner != nullptr && frames == 2) {
            scheduler->StopAll(stopOwner);
        }
    }
}

TEST_F(SchedulerTest, RoutineResumesAtMostOncePerFrame) {
    int frames = 0;
    scheduler.Start(CountFrames(frames, nullptr, nullptr));
    // Each frame is far longer than the wait, but the routine gets one turn per frame, so two
    // frames give two counts.
    scheduler.Step(clock, 10);
    scheduler.Step(clock, 10);
    EXPECT_EQ(frames, 2);
}

TEST_F(SchedulerTest, RoutineStoppedByItsOwnerFromInsideNeverResumes) {
    int frames = 0;
    int owner = 0;
    TaskHandle handle = scheduler.Start(CountFrames(frames, &owner, &scheduler), &owner);
    // Ten frames pass. The routine stops its owner in the second and is not resumed in the rest.
    scheduler.StepFor(clock, 1, 0.1);
    EXPECT_EQ(frames, 2);
    EXPECT_FALSE(handle.IsActive());
}

// The parameters are references, and the coroutine frame keeps them as references, so the caller's
// variables must outlive the routine.
Routine WaitForCondition(std::vector<std::string>& events, const bool& ready, bool& destroyed) {
    Flag flag{&destroyed};
    co_await WaitUntil{[] { return true; }};  // holds already: no frame is lost
    events.push_back("past the true condition");
    co_await WaitUntil{[&ready] { return ready; }};
    events.push_back("ready");
}

TEST_F(SchedulerTest, WaitUntilGoesOnAtOnceOrOnTheFirstFrameTheConditionHolds) {
    bool ready = false;
    bool destroyed = false;
    scheduler.Start(WaitForCondition(events, ready, destroyed));
    EXPECT_THAT(events, ElementsAre("past the true condition"));
    scheduler.Step(clock, 1);
    // Changing the variable resumes nothing by itself; the condition is looked at again in the
    // next frame.
    ready = true;
    EXPECT_THAT(events, ElementsAre("past the true condition"));
    scheduler.Step(clock, 0.01);
    EXPECT_THAT(events, ElementsAre("past the true condition", "ready"));
    EXPECT_TRUE(destroyed);
}

TEST_F(SchedulerTest, StoppedRoutineNeverResumesAndItsFrameIsReleased) {
    bool ready = true;
    bool destroyed = false;
    bool neverTrue = false;
    TaskHandle handle = scheduler.Start(WaitForCondition(events, neverTrue, destroyed));
    handle.Cancel();
    // The condition turns true only after the cancel, so a routine that was still being polled
    // would add "ready" in the step below.
    neverTrue = ready;
    scheduler.Step(clock, 1);
    EXPECT_THAT(events, ElementsAre("past the true condition"));
    EXPECT_TRUE(destroyed);
}

TEST(SchedulerLifetime, DestroyingTheSchedulerReleasesSuspendedRoutines) {
    ManualClock clock;
    std::vector<std::string> events;
    bool never = false;
    bool destroyed = false;
    // Declared outside the block so that it outlives the scheduler; it must then answer IsActive
    // without one.
    TaskHandle handle;
    {
        Scheduler scheduler(clock);
        handle = scheduler.Start(WaitForCondition(events, never, destroyed));
        scheduler.Step(clock, 1);
    }
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.IsActive());
}

Routine Throws(std::vector<std::string>& events) {
    // The wait comes first so that the exception is thrown inside a tick and not inside Start.
    co_await NextFrame{};
    events.push_back("about to throw");
    throw std::runtime_error("broken routine");
}

TEST_F(SchedulerTest, RoutineThatThrowsIsLoggedAndEndsWhileTheGameGoesOn) {
    LogCapture log;
    TaskHandle handle = scheduler.Start(Throws(events));
    scheduler.RunAfter(0.5, Record("still running"));
    scheduler.Step(clock, 1);
    // Timers run before routines, so the action at 0.5 comes first although both belong to this
    // one frame. The exception does not leave Step.
    EXPECT_THAT(events, ElementsAre("still running", "about to throw"));
    EXPECT_TRUE(log.Contains("broken routine"));
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(SchedulerTest, RoutineStartedDuringATickWaitsForALaterFrame) {
    int frames = 0;
    // Timers run before the routine phase of the same tick, so a routine started here could be
    // resumed at once. It must sit that phase out: frames stays 0 now and becomes 1 in the next
    // frame.
    scheduler.RunAfter(0, [&] { scheduler.Start(CountFrames(frames, nullptr, nullptr)); });
    scheduler.Step(clock, 0.1);
    EXPECT_EQ(frames, 0);
    scheduler.Step(clock, 0.1);
    EXPECT_EQ(frames, 1);
}

}  // namespace
}  // namespace engine
