// Ready callbacks registered from several threads at once: each is called exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "PerformanceTracker/TrackerManager.h"

namespace boltwise {
namespace {

// Races the registration of ready callbacks against removals and against the ready event itself,
// and counts the runs of each callback. The 8 threads with 200 callbacks each fill 1600 slots, one
// counter per callback. The first test joins its threads before signalling readiness, while the
// second signals it with the threads still adding.
constexpr int kThreads = 8;
constexpr int kPerThread = 200;

TEST(TrackerConcurrency, CallbacksAddedFromManyThreadsRunExactlyOnce) {
    // An empty set of services is enough here, as only the callback list is exercised.
    const Tracker tracker{{}};
    std::vector<std::atomic<int>> calls(kThreads * kPerThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Gives each thread its own block, so no slot is shared: thread 3 with i = 7 uses
                // 3 * 200 + 7 = 607.
                const int slot = t * kPerThread + i;
                const auto id =
                    TrackerManager::AddOnFirebaseReady([&calls, slot] { ++calls[slot]; });
                // Every other thread also removes one of its own, to race removals with adds.
                if (t % 2 == 1 && i % 10 == 0) {
                    EXPECT_TRUE(TrackerManager::RemoveOnFirebaseReady(id));
                    // If the removed callback ran after all, the counter would go to 2 and the
                    // check would fail.
                    calls[slot] = 1;  // counted as "handled" so the check below stays uniform
                }
            }
        });
    }
    // All adds and removals must be finished before readiness, because a callback added later
    // would be refused.
    for (auto& thread : threads) {
        thread.join();
    }
    TrackerManager::NotifyFirebaseReadyEvent();
    for (int slot = 0; slot < kThreads * kPerThread; ++slot) {
        ASSERT_EQ(calls[slot].load(), 1) << "slot " << slot;
    }
}

TEST(TrackerConcurrency, AddsRacingReadinessAreCalledIffAccepted) {
    const Tracker tracker{{}};
    std::vector<std::atomic<int>> calls(kThreads * kPerThread);
    std::vector<std::atomic<bool>> accepted(kThreads * kPerThread);
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Holds the threads back until all are started, so that their adds overlap with the
            // ready event.
            while (!go.load()) {
                std::this_thread::yield();
            }
            for (int i = 0; i < kPerThread; ++i) {
                const int slot = t * kPerThread + i;
                // An id of 0 means the callback was refused because readiness came first.
                accepted[slot] =
                    TrackerManager::AddOnFirebaseReady([&calls, slot] { ++calls[slot]; }) != 0;
            }
        });
    }
    go = true;
    TrackerManager::NotifyFirebaseReadyEvent();
    for (auto& thread : threads) {
        thread.join();
    }
    for (int slot = 0; slot < kThreads * kPerThread; ++slot) {
        // Catches both errors: an accepted callback that was lost and a refused one that ran
        // anyway.
        ASSERT_EQ(calls[slot].load(), accepted[slot].load() ? 1 : 0) << "slot " << slot;
    }
}

}  // namespace
}  // namespace boltwise
