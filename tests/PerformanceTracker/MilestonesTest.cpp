// Milestones: first due one per trigger, flagged once, Adjust even before Firebase is ready.
#include <gtest/gtest.h>

#include "PerformanceTracker/Milestones.h"
#include "TrackerFixture.h"

namespace boltwise {
namespace {

// Checks which milestone a running count triggers and that it goes out once. Each call hands
// Milestones a count and returns the milestone it sent, or nullopt. The tests compare that result
// with the traces it leaves: a Firebase event, an Adjust token and a flag of 1 in the store under
// the event's name. This fixture announces Firebase readiness during set-up, so its tests can see
// the Firebase event too; the test of an early milestone uses the plain TrackerTest instead.
class MilestonesTest : public TrackerTest {
protected:
    void SetUp() override {
        TrackerTest::SetUp();
        TrackerManager::NotifyFirebaseReadyEvent();
    }
    // Searching backwards from position 0 can match only at the start, so this works as a prefix
    // test. Other events are dropped and the order of sending is kept.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& name : analytics.EventNames()) {
            if (name.rfind("fs_", 0) == 0) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(MilestonesTest, LevelWinSendsEachMilestoneOnceInOrder) {
    EXPECT_EQ(Milestones::OnLevelWon(*tracker, 29), std::nullopt);
    EXPECT_EQ(Milestones::OnLevelWon(*tracker, 30), ML_EVENT_TYPE::fs_level_win_30);
    EXPECT_EQ(Milestones::OnLevelWon(*tracker, 31), std::nullopt);
    // 45 was never preceded by 40, yet 40 is sent: a threshold is met by reaching it or passing
    // it. 46 then finds 40 flagged and 50 still ahead.
    EXPECT_EQ(Milestones::OnLevelWon(*tracker, 45), ML_EVENT_TYPE::fs_level_win_40);
    EXPECT_EQ(Milestones::OnLevelWon(*tracker, 46), std::nullopt);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"fs_level_win_30", "fs_level_win_40"}));
    EXPECT_EQ(adjust.EventTokens(),
              (std::vector<std::string>{"tk_fs_level_win_30", "tk_fs_level_win_40"}));
    EXPECT_EQ(store->GetInt("fs_level_win_30"), 1);
    EXPECT_EQ(store->GetInt("fs_level_win_40"), 1);
    // The flag is written when a milestone is sent, so one not yet reached leaves no key.
    EXPECT_FALSE(store->HasKey("fs_level_win_50"));
}

TEST_F(MilestonesTest, SessionsOnePerStartAndNothingAfterTheFifth) {
    EXPECT_EQ(Milestones::OnAppStart(*tracker, 1), ML_EVENT_TYPE::fs_total_session_1);
    for (int count = 2; count <= 5; ++count) {
        EXPECT_TRUE(Milestones::OnAppStart(*tracker, count).has_value());
    }
    EXPECT_EQ(Milestones::OnAppStart(*tracker, 7), std::nullopt);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"fs_total_session_1", "fs_total_session_2",
                                                "fs_total_session_3", "fs_total_session_4",
                                                "fs_total_session_5"}));
}

TEST_F(MilestonesTest, AStartFarPastTheThresholdsCatchesUpOnePerStart) {
    // With no flags stored, a count of 7 gives the first unflagged milestone, not the one nearest
    // to 7. The next start then takes the second.
    EXPECT_EQ(Milestones::OnAppStart(*tracker, 7), ML_EVENT_TYPE::fs_total_session_1);
    EXPECT_EQ(Milestones::OnAppStart(*tracker, 8), ML_EVENT_TYPE::fs_total_session_2);
}

TEST_F(MilestonesTest, RewardEveryOneAndInterstitialEveryFiveSkippingSix) {
    EXPECT_EQ(Milestones::OnRewardEarned(*tracker, 1), ML_EVENT_TYPE::fs_reward_ad_success_1);
    EXPECT_EQ(Milestones::OnRewardEarned(*tracker, 2), ML_EVENT_TYPE::fs_reward_ad_success_2);
    EXPECT_EQ(Milestones::OnRewardEarned(*tracker, 6), ML_EVENT_TYPE::fs_reward_ad_success_3);

    for (int count = 1; count <= 4; ++count) {
        EXPECT_EQ(Milestones::OnInterstitialShown(*tracker, count), std::nullopt);
    }
    EXPECT_EQ(Milestones::OnInterstitialShown(*tracker, 5), ML_EVENT_TYPE::fs_force_ad_success_5);
    // With 5 already flagged, a count of 6 has nothing due until 10.
    EXPECT_EQ(Milestones::OnInterstitialShown(*tracker, 6), std::nullopt);
    EXPECT_EQ(Milestones::OnInterstitialShown(*tracker, 10), ML_EVENT_TYPE::fs_force_ad_success_10);
    EXPECT_FALSE(store->HasKey("fs_force_ad_success_6"));
}

TEST_F(TrackerTest, MilestoneBeforeReadinessIsFlaggedAndTrackedWithoutFirebase) {
    EXPECT_EQ(Milestones::OnAppStart(*tracker, 1), ML_EVENT_TYPE::fs_total_session_1);
    EXPECT_EQ(store->GetInt("fs_total_session_1"), 1);
    EXPECT_EQ(adjust.EventTokens(), std::vector<std::string>{"tk_fs_total_session_1"});
    TrackerManager::NotifyFirebaseReadyEvent();
    EXPECT_EQ(Milestones::OnAppStart(*tracker, 1), std::nullopt);
    // The flag set before readiness also blocks the later call, so Firebase does not get this
    // milestone afterwards.
    EXPECT_TRUE(analytics.Events().empty());
}

TEST(MilestonesWithoutAStore, SendNothing) {
    // Nowhere to keep the flag, so nothing is sent rather than sent again at every start.
    platform::FakeAdjust adjust;
    // Adjust is supplied, so an empty token list shows that the send was held back and not that
    // there was nowhere to send.
    const Tracker tracker{{nullptr, &adjust, nullptr, nullptr, {}}};
    EXPECT_EQ(Milestones::OnAppStart(tracker, 1), std::nullopt);
    EXPECT_TRUE(adjust.EventTokens().empty());
}

}  // namespace
}  // namespace boltwise
