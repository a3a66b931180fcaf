// Counters and their analytics, the level, the hearts and the clocks of the record.
#include <climits>

#include "DatabaseFixture.h"

namespace boltwise {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Event = platform::FakeFirebaseAnalytics::Event;

// Exercises the counters, level rules and time stamps of a launched Database against a manual
// clock and fake analytics. A test sets fields of the in-memory record, calls one of the
// Database's methods, then reads the record back or looks at the events it sent. Times are stored
// as numbers in the form year, month, day, hour, minute, second, and the fixture's clock starts at
// 20240305100000; the time getters turn a stamp into seconds left, negative once it has passed.
// The helper here flattens an event into name and text pairs, so that names, values and their
// order can be compared at once.
std::vector<std::pair<std::string, std::string>> Parameters(const Event& event) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& parameter : event.parameters) {
        // A parameter that cannot be read as text shows up as "?" and so fails the comparison
        // visibly.
        texts.emplace_back(
            parameter.name,
            platform::FakeFirebaseAnalytics::Text(event, parameter.name).value_or("?"));
    }
    return texts;
}

class DatabaseCounters : public DatabaseTest {
protected:
    // The base set-up comes first because Launch needs its tracker. Launching sends a session
    // milestone event, which is cleared so that a test can count its own events from zero.
    void SetUp() override {
        DatabaseTest::SetUp();
        Launch();
        analytics.Clear();
    }
    // Gives direct access to the record in memory, so a test can prepare a state without the
    // setters' limits and analytics.
    GameData& record() { return db->database; }
};

TEST_F(DatabaseCounters, GemChangesReportDirectionAndSignedValue) {
    db->SetDiamond(150, "reward_shop");
    db->SetDiamond(-150, "unlock_theme");
    db->SetDiamond(0, "cheat");
    EXPECT_EQ(record().diamond, 0);

    const auto events = analytics.Events();
    ASSERT_EQ(events.size(), 3u);
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(events[0].name, "hard_currency");
    EXPECT_EQ(Parameters(events[0]), (P{{"action_type", "_action"},
                                        {"action_name", "_in"},
                                        {"currency", "gem"},
                                        {"value", "150"},
                                        {"placement", "reward_shop"}}));
    EXPECT_EQ(Parameters(events[1]), (P{{"action_type", "_action"},
                                        {"action_name", "_out"},
                                        {"currency", "gem"},
                                        {"value", "-150"},
                                        {"placement", "unlock_theme"}}));
    // A change of 0 is reported as "_out": only a gain above zero counts as "_in".
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[2], "action_name"), "_out");
    // Counters change the record in memory only.
    EXPECT_EQ(Stored().diamond, 0);
}

TEST_F(DatabaseCounters, BoosterChangesNameTheirBooster) {
    db->SetItemRollBack(-1, "use_booster");
    db->SetItemAddStick(2, "reward_chest");
    db->SetItemShufferColor(0, "tutorial");
    // Spending from 0 gives -1, so the setter itself does not stop at zero.
    EXPECT_EQ(record().itemRollBack, -1);
    EXPECT_EQ(record().itemAddStick, 2);
    EXPECT_EQ(record().itemShufferColor, 0);

    const auto events = analytics.Events();
    ASSERT_EQ(events.size(), 3u);
    using P = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(events[0].name, "booster");
    // The order of the parameters is compared too, and it differs from the gem event: here the
    // placement comes before the value.
    EXPECT_EQ(Parameters(events[0]), (P{{"action_type", "_action"},
                                        {"booster_name", "_rollback"},
                                        {"action_name", "_out"},
                                        {"placement", "use_booster"},
                                        {"value", "-1"}}));
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[1], "booster_name"), "_addstick");
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[1], "action_name"), "_in");
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[2], "booster_name"), "_shuffercolor");
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[2], "action_name"), "_out");
}

TEST_F(DatabaseCounters, AddLevelCapsAndCountsHardLevels) {
    struct Case {
        int levelHardBefore;
        int passed;
        int level;
        int levelHard;
    };
    // Passing 11, 16, 21 or 5096 adds a hard level, each one past a multiple of 5, but 1 and 6
    // come too early to count. 5101 fits the pattern as well, yet the level stops at 5100 and no
    // hard level is added. The hard count itself stops at 1000.
    const Case cases[] = {
        {0, 11, 11, 1},     {0, 6, 6, 0},        {0, 1, 1, 0},
        {3, 12, 12, 3},     {0, 5101, 5100, 0},  {0, 5096, 5096, 1},
        {998, 16, 16, 999}, {999, 21, 21, 1000}, {1000, 26, 26, 1000},
    };
    for (const auto& c : cases) {
        record().levelHard = c.levelHardBefore;
        db->AddLevel(c.passed);
        EXPECT_EQ(record().level, c.level) << c.passed;
        EXPECT_EQ(record().levelHard, c.levelHard) << c.passed;
    }
    const auto properties = analytics.UserProperties();
    // Each call reports one user property. The fifth carries 5101, the level as passed in,
    // although the record was held at 5100.
    ASSERT_EQ(properties.size(), std::size(cases));
    EXPECT_EQ(properties[4].name, "unlock_level");
    EXPECT_EQ(properties[4].value, "5101");
}

TEST_F(DatabaseCounters, LevelRate) {
    record().level = 9;
    record().levelRate = 10;
    // Level 9 is below the mark of 10. Moving the mark by -1 brings it to 9, and reaching it is
    // enough.
    EXPECT_FALSE(db->CheckLevelRate());
    db->AddLevelRate(-1);
    EXPECT_TRUE(db->CheckLevelRate());
    EXPECT_EQ(record().levelRate, 9);
}

TEST_F(DatabaseCounters, LevelMarkers) {
    record().level = 12;
    // Levels below the current one are won whatever their number, and the current one, 12, is
    // normal. Further on, 15, 30 and 5100 (340 × 15) are backgroud, while 20 and 35, multiples of
    // 5 but not of 15, are chests. Levels ten apart can differ: 13 and 33 are hidden, 23 and 43
    // are time.
    const std::pair<int, LvState> cases[] = {
        {11, LvState::win},         {1, LvState::win},       {12, LvState::normal},
        {20, LvState::chest},       {35, LvState::chest},    {30, LvState::backgroud},
        {15, LvState::backgroud},   {28, LvState::step},     {48, LvState::step},
        {33, LvState::hidden},      {22, LvState::hard},     {27, LvState::hard},
        {38, LvState::special},     {43, LvState::time},     {13, LvState::hidden},
        {18, LvState::special},     {23, LvState::time},     {14, LvState::normal},
        {5100, LvState::backgroud}, {5099, LvState::normal},
    };
    for (const auto& [level, state] : cases) {
        EXPECT_EQ(db->GetLvStats(level), state) << level;
    }
    // Back at level 1, levels 5 and 8 lie ahead and show their own markers; at level 12 they would
    // count as won.
    record().level = 1;
    EXPECT_EQ(db->GetLvStats(5), LvState::chest);
    EXPECT_EQ(db->GetLvStats(8), LvState::step);
}

TEST_F(DatabaseCounters, SpendingHeartsStartsTheClockOnce) {
    db->AddHeart(-1);
    EXPECT_EQ(record().countHeart, 4);
    // The first heart lost from a full five starts a countdown of 30 minutes, from 10:00 to 10:30.
    EXPECT_EQ(record().timeNextHeart, 20240305103000);

    clock.Advance(600);
    db->AddHeart(-1);
    EXPECT_EQ(record().countHeart, 3);
    // The second loss, at 10:10, must leave the running countdown alone; restarting it would push
    // the refill back with every heart spent.
    EXPECT_EQ(record().timeNextHeart, 20240305103000);

    db->AddHeart(-10);
    EXPECT_EQ(record().countHeart, 0);
    // At 10:10 the refill at 10:30 is still 20 minutes away. Hearts stop at 0 even when ten are
    // taken from three.
    EXPECT_NEAR(db->GetTimeNextHeart(), 20 * 60, 0.001);
}

TEST_F(DatabaseCounters, GainingHeartsStopsTheClockOnlyWhenFull) {
    record().countHeart = 3;
    record().timeNextHeart = StampIn(minutes{12});
    db->AddHeart(1);
    EXPECT_EQ(record().countHeart, 4);
    EXPECT_EQ(record().timeNextHeart, StampIn(minutes{12}));
    // 4 + 3 would be 7; the count stops at 5, and being full clears the stamp to 0.
    db->AddHeart(3);
    EXPECT_EQ(record().countHeart, 5);
    EXPECT_EQ(record().timeNextHeart, 0);
}

// The catch-up rules themselves are the hearts' own (HeartsTest); here, that the record's
// launch-time refill reaches them.
TEST_F(DatabaseCounters, HeartCatchUpRefillsTheRecordsHearts) {
    record().countHeart = 1;
    // The first heart fell due 40 minutes ago and the second 10 minutes ago, so 1 becomes 3, and
    // the next is due in 20 minutes.
    record().timeNextHeart = StampIn(-minutes{40});
    db->CheckAddHeart();
    EXPECT_EQ(record().countHeart, 3);
    EXPECT_EQ(record().timeNextHeart, StampIn(minutes{20}));
}

TEST_F(DatabaseCounters, UnlimitedHearts) {
    EXPECT_FALSE(db->CheckTimeUnlimitedHeart());
    // 6e10 seconds is about 1,900 years, so a stamp that was never set reads as a date in the far
    // past rather than as no time left.
    EXPECT_LT(db->GetTimeEndHeartUnlimited(), -6e10);
    record().timeEndHeart = StampIn(minutes{5});
    EXPECT_TRUE(db->CheckTimeUnlimitedHeart());
    EXPECT_DOUBLE_EQ(db->GetTimeEndHeartUnlimited(), 300);
    record().timeEndHeart = NowStamp();
    // The end itself still counts as unlimited.
    EXPECT_TRUE(db->CheckTimeUnlimitedHeart());
}

TEST_F(DatabaseCounters, FreeGemAndOnlineRewardClocks) {
    EXPECT_LT(db->GetTimeNextFreeGem(), 0);
    db->AddNextFreeGem();
    EXPECT_DOUBLE_EQ(db->GetTimeNextFreeGem(), 3600);

    record().level = 5;
    record().countAdsOnlineReward = 3;
    EXPECT_TRUE(db->CheckCanGetRewardOnline());
    // Resetting clears the ad count, sets the day stamp to the coming midnight and the reward
    // stamp to now. Both checks then turn false, although the reward stamp has already been
    // reached.
    db->ResetTimeOnline();
    EXPECT_EQ(record().countAdsOnlineReward, 0);
    EXPECT_EQ(record().timeNextDayOnline, 20240306000000);
    EXPECT_EQ(record().timeNextOnlineReward, 20240305100000);
    EXPECT_FALSE(db->CheckOnlineReward());
    EXPECT_FALSE(db->CheckCanGetRewardOnline());

    db->AddNextOnlineReward();
    EXPECT_DOUBLE_EQ(db->GetTimeNextOnline(), 3600);
    EXPECT_DOUBLE_EQ(db->GetTimeAdsOnline(), 3600);

    // Exactly midnight is enough for the new day. Level 4 still gets no reward, since the player
    // has to be at level 5.
    clock.SetUtcNow(At(20240306000000));
    EXPECT_TRUE(db->CheckOnlineReward());
    EXPECT_TRUE(db->CheckCanGetRewardOnline());
    record().level = 4;
    EXPECT_FALSE(db->CheckCanGetRewardOnline());

    record().countAdsOnlineReward = 2;
    db->ResetTimeAdsOnline();
    EXPECT_EQ(record().countAdsOnlineReward, 0);
    // The ad count is next reset 12 hours on, from midnight to noon.
    EXPECT_EQ(record().timeResetAdsOnline, 20240306120000);
}

TEST_F(DatabaseCounters, DailyBonusNotice) {
    record().level = 4;
    EXPECT_FALSE(db->CheckNotiDailyBonus());
    record().level = 5;
    record().getx2Dailybonus = false;
    // The next bonus is five hours off, so what raises the notice here is the doubled bonus not
    // yet taken. Once the bonus itself is due, the notice shows whether or not it was doubled.
    record().nextDayGetBonus = StampIn(hours{5});
    EXPECT_TRUE(db->CheckNotiDailyBonus());
    record().getx2Dailybonus = true;
    EXPECT_FALSE(db->CheckNotiDailyBonus());
    record().nextDayGetBonus = NowStamp();
    EXPECT_TRUE(db->CheckNotiDailyBonus());
}

TEST_F(DatabaseCounters, WeeklyRunEndsAtNextSunday) {
    // 2024-03-05 is a Tuesday; the week began on Sunday 2024-03-03.
    EXPECT_EQ(db->DayEndWeek(), 20240310000000);
    // Midnight on Sunday already belongs to the new week, so the end moves on to the 17th; one
    // second earlier it is still the 10th.
    clock.SetUtcNow(At(20240310000000));
    EXPECT_EQ(db->DayEndWeek(), 20240317000000);
    clock.SetUtcNow(At(20240309235959));
    EXPECT_EQ(db->DayEndWeek(), 20240310000000);

    record().scoreWeekly = 9;
    record().indexWeekly = 2;
    record().showNewWeekly = true;
    db->ResetWeekly();
    EXPECT_EQ(record().scoreWeekly, 0);
    EXPECT_EQ(record().indexWeekly, 0);
    EXPECT_FALSE(record().showNewWeekly);
    EXPECT_EQ(record().timeEndWeekly, 20240310000000);
    // The clock stands at 23:59:59 on Saturday, one second before the week ends.
    EXPECT_DOUBLE_EQ(db->GetTimeEndWeekly(), 1);

    record().endTimeLB = 20240310235959;
    EXPECT_DOUBLE_EQ(db->GetTimeEndLeaderBoard(), 86400);
    // A stamp of -1 is no date, and reads as long past, like one that was never set.
    record().endTimeLB = -1;
    EXPECT_LT(db->GetTimeEndLeaderBoard(), -6e10);
}

TEST_F(DatabaseCounters, RewardChestAndNextDay) {
    record().currentLevelChest = 3;
    record().numLevelChestUnlock = 9;
    db->ResetRewardChest();
    EXPECT_EQ(record().currentLevelChest, 0);
    EXPECT_EQ(record().numLevelChestUnlock, 4);

    EXPECT_FALSE(db->CheckNextDayInGame());
    // The launch set the next day to this midnight, and reaching it exactly is enough.
    clock.SetUtcNow(At(20240306000000));
    EXPECT_TRUE(db->CheckNextDayInGame());
}

// The counters that may grow to any size int holds stop at its top rather than wrap; the
// bounded ones (the level, hearts, boosters below 0) are brought into range at launch.
TEST_F(DatabaseTest, CountersAtTheEdgesOfIntStayThere) {
    GameData record;
    record.countSession = INT_MAX;
    record.sessionInDay = INT_MAX;
    // Keeps the launch within the same day. On a new day sessionInDay would restart at 1 and its
    // upper edge would not be tested.
    record.nextDayInGame = StampIn(hours{1});
    record.diamond = INT_MAX;
    record.itemRollBack = 0;
    record.countHeart = 0;
    record.timePlay = INT_MAX;
    record.countFullAds = INT_MAX;
    record.countRewardAds = INT_MAX;
    Store(record);
    Database& data = Launch();
    EXPECT_EQ(data.database.countSession, INT_MAX);
    EXPECT_EQ(data.database.sessionInDay, INT_MAX);

    data.database.levelRate = INT_MAX;
    data.SetDiamond(10, "cheat");
    data.SetItemRollBack(-1, "use_booster");
    data.AddHeart(-1);
    data.AddLevelRate(3);
    data.CreditGems(1);
    EXPECT_EQ(data.CountInterstitialShown(), INT_MAX);
    EXPECT_EQ(data.CountRewardEarned(), INT_MAX);
    // Gives the pause five seconds of play to add to a timePlay that is already at its top.
    clock.Advance(5);
    data.OnApplicationPause(true);
    EXPECT_EQ(data.database.diamond, INT_MAX);
    EXPECT_EQ(data.database.itemRollBack, -1);
    EXPECT_EQ(data.database.countHeart, 0);
    EXPECT_EQ(data.database.levelRate, INT_MAX);
    EXPECT_EQ(Stored().timePlay, INT_MAX);

    // Set after the launch, since a negative booster read from storage would be raised to 0.
    data.database.itemRollBack = INT_MIN;
    data.SetItemRollBack(-1, "use_booster");
    EXPECT_EQ(data.database.itemRollBack, INT_MIN);
}

TEST_F(DatabaseCounters, ChangedDeviceClockMovesEveryClock) {
    db->AddNextFreeGem();
    clock.SetUtcNow(At(20240305090000));
    // The gem is due at 11:00. With the device clock put back to 9:00 the wait grows from one hour
    // to two, because times left are measured against the wall clock.
    EXPECT_DOUBLE_EQ(db->GetTimeNextFreeGem(), 2 * 3600);
}

}  // namespace
}  // namespace boltwise
