// Work handed to the main thread from other threads: nothing lost, each thread's order kept.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace engine {
namespace {

// Drives the scheduler and the log from several threads at once. In the first case eight threads
// post 2000 numbered tasks each while the main thread ticks, and each task appends its number to
// its own thread's list, so loss or reordering shows up as a wrong size or value. In the second,
// worker threads log lines that one capture counts after the joins.
TEST(SchedulerThreads, PostFromManyThreadsWhileTickingLosesNothingAndKeepsEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kPostsPerThread = 2000;
    ManualClock clock;
    Scheduler scheduler(clock);
    std::vector<std::vector<int>> received(kThreads);  // touched only on the main thread
    std::atomic<int> finishedThreads{0};

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPostsPerThread; ++i) {
                scheduler.Post([&received, t, i] { received[t].push_back(i); });
            }
            finishedThreads.fetch_add(1);
        });
    }
    while (finishedThreads.load() < kThreads) {
        scheduler.Tick(0.016);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The loop can end as soon as it sees the count reach 8, with tasks posted after its last tick
    // still queued. With the threads joined nothing more can arrive, so one further tick must
    // drain the rest.
    scheduler.Tick(0.016);

    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(received[t].size(), static_cast<std::size_t>(kPostsPerThread)) << "thread " << t;
        for (int i = 0; i < kPostsPerThread; ++i) {
            ASSERT_EQ(received[t][i], i) << "thread " << t;
        }
    }
}

TEST(LogThreads, LinesLoggedFromManyThreadsAllReachTheCapture) {
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([] {
            for (int i = 0; i < kLines; ++i) {
                Log::Info("line");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(capture.Lines().size(), static_cast<std::size_t>(kThreads * kLines));
}

}  // namespace
}  // namespace engine
