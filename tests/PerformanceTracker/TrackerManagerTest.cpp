// Dispatch: nothing before readiness, then events, user properties and milestone names.
#include <gtest/gtest.h>

#include "PerformanceTracker/TrackerManager.h"
#include "TrackerFixture.h"

namespace boltwise {
namespace {

using Analytics = platform::FakeFirebaseAnalytics;

// Sends one burst of calls, covering events, a user property and milestone names, and checks what
// the fake analytics holds in three states: before readiness, after it, and with the tracker gone.
// As the burst is the same each time, a difference can only come from the state. The other tests
// follow the ready event itself, with its callbacks and the user id it sets.
void RaiseEverything() {
    Feature_LEVEL_STATUS level;
    level.action_type = Feature_LEVEL_STATUS::ACTION_TYPE::_start;
    level.level = "12";
    TrackerManager::LogEvent(level);
    TrackerManager::LogEvent(Feature_SESSION_START{});
    TrackerManager::SetUserProperties(USER_PROPERTIES{USER_PROPERTIES_TYPE::unlock_level, "12"});
    TrackerManager::LogEventML(ML_EVENT_TYPE::fs_level_win_30);
    TrackerManager::LogEventML(std::string_view("custom_ml"));
    TrackerManager::LogEventFirebase("custom_firebase");
}

TEST_F(TrackerTest, EverythingBeforeReadinessIsDroppedNotQueued) {
    RaiseEverything();
    EXPECT_FALSE(TrackerManager::IsReady());
    TrackerManager::NotifyFirebaseReadyEvent();
    // The burst came before the ready event, so anything queued would have been delivered by now.
    EXPECT_TRUE(analytics.Events().empty());
    EXPECT_TRUE(analytics.UserProperties().empty());
}

TEST_F(TrackerTest, AfterReadinessEventsGoOutWithTheirParameters) {
    TrackerManager::NotifyFirebaseReadyEvent();
    RaiseEverything();

    const auto events = analytics.Events();
    // Six calls make five events, because the user property is recorded in a list of its own.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].name, "level_status");
    // Exactly the two fields that RaiseEverything fills in, the enum value as the text of its
    // name.
    EXPECT_EQ(events[0].parameters,
              (std::vector<platform::AnalyticsParameter>{{"action_type", std::string("_start")},
                                                         {"level", std::string("12")}}));
    EXPECT_EQ(events[1].name, "session_start");
    // An event without fields still goes out, with an empty list.
    EXPECT_TRUE(events[1].parameters.empty());
    // LogEventML accepts the enum and plain text, and both arrive under their name in the order of
    // the calls.
    EXPECT_EQ(analytics.EventNames(),
              (std::vector<std::string>{"level_status", "session_start", "fs_level_win_30",
                                        "custom_ml", "custom_firebase"}));
    ASSERT_EQ(analytics.UserProperties().size(), 1u);
    EXPECT_EQ(analytics.UserProperties()[0].name, "unlock_level");
    EXPECT_EQ(analytics.UserProperties()[0].value, "12");
}

TEST_F(TrackerTest, ReadinessSetsTheUserIdThenRunsCallbacksInOrderOnce) {
    std::vector<int> calls;
    TrackerManager::AddOnFirebaseReady([&] { calls.push_back(1); });
    const auto removed = TrackerManager::AddOnFirebaseReady([&] { calls.push_back(2); });
    TrackerManager::AddOnFirebaseReady([&] { calls.push_back(3); });
    EXPECT_TRUE(TrackerManager::RemoveOnFirebaseReady(removed));
    // The id is spent after the first removal, so a second one reports false.
    EXPECT_FALSE(TrackerManager::RemoveOnFirebaseReady(removed));

    TrackerManager::NotifyFirebaseReadyEvent();
    // The removed callback leaves no gap, and the others keep the order in which they were added.
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(analytics.UserIds(), std::vector<std::string>{"device-42"});

    // A repeated ready event must neither run the callbacks again nor set the user id a second
    // time.
    TrackerManager::NotifyFirebaseReadyEvent();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(analytics.UserIds().size(), 1u);
}

TEST_F(TrackerTest, CallbackAddedAfterReadinessIsNeverCalled) {
    TrackerManager::NotifyFirebaseReadyEvent();
    bool called = false;
    // An id of 0 tells the caller that the callback was not taken; real ids are therefore never 0.
    EXPECT_EQ(TrackerManager::AddOnFirebaseReady([&] { called = true; }), 0u);
    TrackerManager::NotifyFirebaseReadyEvent();
    EXPECT_FALSE(called);
}

TEST_F(TrackerTest, TheTrackerGoingStartsAFreshRun) {
    bool called = false;
    TrackerManager::AddOnFirebaseReady([&] { called = true; });
    // Ends the run while a callback is still pending. The pending callback has to go with it, or
    // the next ready event would run it.
    tracker.reset();
    EXPECT_FALSE(TrackerManager::IsReady());
    TrackerManager::NotifyFirebaseReadyEvent();
    EXPECT_FALSE(called);
    // Nothing installed: every call is a harmless no-op.
    RaiseEverything();
    // The fakes belong to the fixture and outlive the tracker, so they can still be read here.
    EXPECT_TRUE(analytics.Events().empty());
}

}  // namespace
}  // namespace boltwise
