// The dispatcher: ordering of queued and delayed actions, failures inside actions, the single
// slot, and feeding the queue from other threads (this program also runs under TSan).
#include "InAppAdvertising/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace boltwise {
namespace {

// Posts actions through the static calls, steps the dispatcher by hand and compares what ran and
// what was reported. Frame advances the real-time clock, begins the frame with the same step and
// only then calls Update, so a pass sees both times up to date. Delayed queue actions follow the
// real-time clock, whereas the single slot counts down frame time. RunDueActions serves the queue
// alone and leaves the slot as it is.
class DispatcherTest : public ::testing::Test {
protected:
    void Frame(double dt) {
        clock.Advance(dt);
        clock.BeginFrame(dt);
        dispatcher.Update();
    }

    engine::ManualClock clock;
    std::vector<std::string> reports;
    // Declared after the clock and the reports, which it uses, so it is destroyed before them.
    MainThreadDispatcher dispatcher{clock, [this](const std::string& m) { reports.push_back(m); }};
    std::vector<std::string> ran;
};

TEST_F(DispatcherTest, UndelayedRunsFirstThenDelayedByDueTime) {
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("five"); }, 5.0);
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("one"); }, 1.0);
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("now"); });
    // Due at the same time as "one" but posted later, so it has to run after it: equal due times
    // keep their posting order.
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("also-one"); }, 1.0);

    Frame(0.0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    Frame(0.9);
    EXPECT_EQ(ran.size(), 1u);
    Frame(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "one", "also-one"}));
    Frame(3.9);
    EXPECT_EQ(ran.size(), 3u);
    // An absolute clock time, not the time left: the clock stands at 4.9 here, with 0.1 still to
    // go.
    EXPECT_DOUBLE_EQ(dispatcher.NextDueTime().value(), 5.0);
    Frame(0.1);
    EXPECT_EQ(ran.back(), "five");
    EXPECT_EQ(dispatcher.PendingCount(), 0u);
    EXPECT_FALSE(dispatcher.NextDueTime().has_value());
}

TEST_F(DispatcherTest, UndelayedActionOvertakesOverdueDelayedOnes) {
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("late"); }, 1.0);
    clock.Advance(3);  // no pass ran while the delayed action fell due
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("now"); });
    // Both are due in this pass. The undelayed action goes first although the other was posted
    // earlier and has been due for 2 seconds.
    Frame(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "late"}));
}

TEST_F(DispatcherTest, ActionQueuedDuringAPassWaitsForTheNextPass) {
    MainThreadDispatcher::RunOnMainThread([&] {
        ran.push_back("first");
        // A pass runs only what was queued when it began. Otherwise an action that posts itself
        // again would keep the pass from ending.
        MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("second"); });
    });
    Frame(0.016);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Frame(0.016);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DispatcherTest, QueueOnlyPassBetweenFramesRunsWhatIsDueAtThatExactInstant) {
    clock.Advance(0.1);
    clock.Advance(0.2);  // the clock reads 0.1 + 0.2, a hair above 0.3
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("now"); });
    // A delay of zero still counts as delayed, so it runs after the undelayed action, but it is
    // due at this very instant and must not wait for the next pass.
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("due now"); }, 0.0);
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("a hair later"); }, 1e-12);
    dispatcher.RunDueActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "due now"}));
    // Due times are compared without tolerance: even 1e-12 s ahead stays queued.
    EXPECT_DOUBLE_EQ(dispatcher.NextDueTime().value(), clock.RealtimeSinceStartup() + 1e-12);
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
}

TEST_F(DispatcherTest, ThrowingActionIsReportedOnceAndThePassGoesOn) {
    MainThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("bad response"); },
                                          "OnAdLoaded");
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("next"); });
    Frame(0);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "IAA: OnAdLoaded: bad response");
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
    // A second pass shows that the failed action was removed and is not tried again.
    Frame(0);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(DispatcherTest, AThrownNonExceptionIsReportedAsUnknown) {
    MainThreadDispatcher::RunOnMainThread([] { throw 7; }, "OnAdPaid");
    // Posted without a name, so the report calls it "action". It comes second because the queue
    // runs before the slot.
    MainThreadDispatcher::SingletonExecuteOnMainThread([] { throw "text"; }, 0);
    Frame(0);
    EXPECT_EQ(reports, (std::vector<std::string>{"IAA: OnAdPaid: unknown exception",
                                                 "IAA: action: unknown exception"}));
}

TEST_F(DispatcherTest, SingleSlotKeepsOnlyTheLatestActionAndCountsFrameTime) {
    MainThreadDispatcher::SingletonExecuteOnMainThread([&] { ran.push_back("first"); }, 0.3);
    Frame(0.2);
    // Replaces both the action and the countdown. Had the old 0.1 s been kept, the next frame of
    // 0.2 would fire; with 0.3 - 0.2 = 0.1 left, it takes one more.
    MainThreadDispatcher::SingletonExecuteOnMainThread([&] { ran.push_back("second"); }, 0.3);
    Frame(0.2);
    EXPECT_TRUE(ran.empty());
    Frame(0.1);
    EXPECT_EQ(ran, (std::vector<std::string>{"second"}));
    EXPECT_FALSE(dispatcher.HasSingletonAction());
    Frame(1);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DispatcherTest, SingleSlotFollowsUnscaledFrameTimeNotTheRealTimeClock) {
    MainThreadDispatcher::SingletonExecuteOnMainThread([&] { ran.push_back("slot"); }, 0.3);
    clock.Advance(10);  // the app was in the background: no frames
    // The frame is only 0.1 long although the clock moved by 10, so 0.2 of the slot's 0.3 remains
    // and nothing may run.
    clock.BeginFrame(0.1);
    dispatcher.Update();
    EXPECT_TRUE(ran.empty());
    Frame(0.25);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(DispatcherTest, QueueOnlyPassLeavesTheSingleSlotsCountdownAlone) {
    MainThreadDispatcher::SingletonExecuteOnMainThread([&] { ran.push_back("slot"); }, 0.3);
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("now"); });
    Frame(0.2);
    MainThreadDispatcher::RunOnMainThread([&] { ran.push_back("again"); });
    // The slot has 0.3 - 0.2 = 0.1 left. Counting the last frame's 0.2 again would take it below
    // zero and fire it early.
    dispatcher.RunDueActions();  // the last frame's time must not count a second time
    dispatcher.RunDueActions();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "again"}));
    EXPECT_DOUBLE_EQ(dispatcher.SingletonCountdown(), 0.1);
    EXPECT_EQ(dispatcher.RunCount(), 2u);
    Frame(0.1);
    EXPECT_EQ(ran.back(), "slot");
    // Slot actions are counted along with the two from the queue.
    EXPECT_EQ(dispatcher.RunCount(), 3u);
}

TEST(DispatcherWithoutInstanceDeathTest, APostIsAProgrammingErrorAndNeverRunsTheAction) {
    ASSERT_EQ(MainThreadDispatcher::Instance(), nullptr);
    const std::function<void(int&)> posts[] = {
        [](int& runs) { MainThreadDispatcher::RunOnMainThread([&] { ++runs; }, "now"); },
        [](int& runs) { MainThreadDispatcher::RunOnMainThread([&] { ++runs; }, 5.0, "later"); },
        [](int& runs) {
            MainThreadDispatcher::SingletonExecuteOnMainThread([&] { ++runs; }, 1.0, "slot");
        },
    };
    for (const auto& post : posts) {
        int runs = 0;
        engine::LogCapture log;
        // In a debug build the post runs and dies in a child process. With NDEBUG it runs right
        // here and must return, and the check on runs then proves that the action was dropped.
        EXPECT_DEBUG_DEATH(post(runs), "no dispatcher exists");
        EXPECT_EQ(runs, 0);
    }
}

TEST(DispatcherInstance, FirstBecomesInstanceAndDestructorClearsIt) {
    engine::ManualClock clock;
    {
        MainThreadDispatcher first(clock);
        MainThreadDispatcher second(clock);
        // The second dispatcher does not take over. It is also destroyed first, being the later
        // local, so the instance is cleared by the destructor of the first.
        EXPECT_EQ(MainThreadDispatcher::Instance(), &first);
    }
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

TEST_F(DispatcherTest, OtherThreadsFeedTheQueueWhileTheMainThreadDrainsIt) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    const auto mainId = std::this_thread::get_id();
    // Filled only by actions on the main thread, so it needs no lock. The counter for actions on a
    // wrong thread is atomic because those would race.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<int> offMain{0};
    std::atomic<bool> producing{true};

    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t) {
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                MainThreadDispatcher::RunOnMainThread([&, t, i] {
                    if (std::this_thread::get_id() != mainId) {
                        ++offMain;
                    }
                    seen[t].push_back(i);
                });
                // True for i = 0, 500, 1000 and 1500, so the four threads post 16 delayed actions
                // in all.
                if (i % 500 == 0) {
                    // Delayed posts from another thread are stamped with the last pass's time.
                    MainThreadDispatcher::RunOnMainThread([] {}, 0.5);
                }
            }
        });
    }
    // Joining happens on its own thread so that the main thread can drain the queue while the
    // producers are still posting.
    std::thread joiner([&] {
        for (auto& producer : producers) {
            producer.join();
        }
        producing = false;
    });
    // The flag must be read before the count. Once it is false no more posts can come, so a count
    // of zero is final; read the other way round, actions posted in between could be left behind.
    while (producing.load() || dispatcher.PendingCount() > 0) {
        Frame(0.016);
    }
    joiner.join();

    EXPECT_EQ(offMain.load(), 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kPerThread));
        for (int i = 0; i < kPerThread; ++i) {
            // Order is promised within one producer only, so each thread's numbers are checked on
            // their own.
            ASSERT_EQ(seen[t][i], i) << "thread " << t << " ran out of order";
        }
    }
}

}  // namespace
}  // namespace boltwise
