// The game's events: the sign rule of currency and booster changes, level outcomes.
#include <gtest/gtest.h>

#include "PerformanceTracker/GameEvents.h"
#include "TrackerFixture.h"

namespace boltwise {
namespace {

using Params = std::vector<Parameter>;

// Pins the exact parameter lists, order included, that the game's events produce, by two routes.
// The first test builds booster and gem changes as values and reads them back through
// ToParameters, with no tracker involved. The second sends level outcomes through the fixture's
// tracker and reads what reached the fake analytics. The lists are compared as whole vectors, so a
// renamed key, a changed text or a swapped pair fails.
TEST(GameEvents, ChangesOfZeroOrLessAreOutAndCarryTheSignedAmount) {
    struct Case {
        int amount;
        const char* actionName;
        const char* value;
    };
    // Zero is the edge: it falls on the _out side together with -1, and the first amount above it
    // reads as _in. The value keeps its sign, so a loss of one is sent as "-1".
    for (const Case c : {Case{-1, "_out", "-1"}, Case{0, "_out", "0"}, Case{3, "_in", "3"}}) {
        std::string name;
        EXPECT_EQ(GameEvents::BoosterChange(Feature_BOOSTER::BOOSTER_NAME::_rollback, c.amount,
                                            "use_booster")
                      .ToParameters(name),
                  (Params{{"action_type", "_action"},
                          {"booster_name", "_rollback"},
                          {"action_name", c.actionName},
                          {"placement", "use_booster"},
                          {"value", c.value}}));
        // Gem changes follow the same sign rule, but their list puts value before placement, where
        // the booster's list puts it after.
        EXPECT_EQ(GameEvents::GemChange(c.amount, "unlock_theme").ToParameters(name),
                  (Params{{"action_type", "_action"},
                          {"action_name", c.actionName},
                          {"currency", "gem"},
                          {"value", c.value},
                          {"placement", "unlock_theme"}}));
    }
}

TEST_F(TrackerTest, LevelOutcomesCarryTheirFixedTexts) {
    TrackerManager::NotifyFirebaseReadyEvent();
    GameEvents::LevelWin(*tracker, 30, false);
    GameEvents::LevelReplay(*tracker, 7, true);
    GameEvents::LevelRevive(*tracker, 8, GameEvents::ReviveReason::OutOfTime);
    GameEvents::GemRewardFlyStarted(*tracker, "ad_freegem");

    using P = platform::AnalyticsParameter;
    using AP = std::vector<P>;
    const auto events = analytics.Events();
    // Stops the test on a wrong count, since the checks below index events 0 to 3.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].parameters, (AP{{"action_type", std::string("_end")},
                                        {"action_name", std::string("_end")},
                                        {"level", std::string("30")},
                                        {"result", std::string("_win")},
                                        {"is_use_booster", std::string("_0")}}));
    // A replay is reported as a lost level with its own reason, and the true flag arrives as the
    // text _1.
    EXPECT_EQ(events[1].parameters, (AP{{"action_type", std::string("_end")},
                                        {"action_name", std::string("_end")},
                                        {"level", std::string("7")},
                                        {"result", std::string("_lose")},
                                        {"lose_reason", std::string("replay")},
                                        {"is_use_booster", std::string("_1")}}));
    EXPECT_EQ(events[2].parameters, (AP{{"action_type", std::string("_action")},
                                        {"action_name", std::string("_revive")},
                                        {"level", std::string("8")},
                                        {"revive_reason", std::string("out_of_time")},
                                        {"revive_type", std::string("ads_reward")}}));
    // The call passes no amount, so the 10 comes from the event itself.
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[3], "value"), "10");
}

}  // namespace
}  // namespace boltwise
