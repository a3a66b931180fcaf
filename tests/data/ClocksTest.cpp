// The record's clocks on their own: no store, no tracker, the time handed in.
#include <gtest/gtest.h>

#include <functional>

#include "data/Clocks.h"
#include "data/DateTimeUtil.h"
#include "data/GameData.h"

namespace boltwise {
namespace {

using std::chrono::seconds;

// The tables start or reset a clock at a time handed in, then read it back either as seconds left
// or as a stored stamp. A stamp is a fourteen-digit decimal number, year first and seconds last,
// and this helper turns it into the UTC time the calls take. The real clock is not read, so the
// results depend on the tables alone.
engine::UtcSeconds At(std::int64_t stamp) {
    return DateTimeUtil::ToUtc(stamp);
}

// Tuesday.
const engine::UtcSeconds kNow = At(20240305100000);

// std::function wraps pointers to members here, so the Clocks object is passed as the first
// argument. Reading again 90 seconds later must give 90 less, even below zero: the online day
// reset reads 0 and then -90.
TEST(Clocks, EachWaitRunsItsLengthFromTheTimeHandedIn) {
    struct Case {
        const char* name;
        std::function<void(Clocks&, engine::UtcSeconds)> start;
        std::function<double(const Clocks&, engine::UtcSeconds)> left;
        double seconds;
    };
    // The adventure rows share one start call, which sets both the 7-day end and the 9-day
    // restart. For the weekly run, 14 hours of Tuesday remain after 10:00 and Wednesday to
    // Saturday add 4 days, 396000 seconds in all.
    const Case cases[] = {
        {"free gem", &Clocks::StartFreeGemWait, &Clocks::SecondsToNextFreeGem, 3600},
        {"online reward", &Clocks::StartOnlineRewardWait, &Clocks::SecondsToNextOnlineReward, 3600},
        {"online day reset", &Clocks::ResetOnline, &Clocks::SecondsToNextOnlineReward, 0},
        {"adventure end", &Clocks::StartAdventure, &Clocks::SecondsToEndOfAdventure, 7 * 86400},
        {"next adventure", &Clocks::StartAdventure, &Clocks::SecondsToNextAdventure, 9 * 86400},
        {"weekly run (Tuesday 10:00 to Sunday)", &Clocks::StartWeek, &Clocks::SecondsToEndOfWeekly,
         4 * 86400 + 14 * 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clocks clocks;
        c.start(clocks, kNow);
        EXPECT_EQ(c.left(clocks, kNow), c.seconds);
        EXPECT_EQ(c.left(clocks, kNow + seconds{90}), c.seconds - 90);
    }
}

TEST(Clocks, DayBoundariesAreUtcMidnights) {
    struct Case {
        std::int64_t now;
        std::int64_t nextDay;
        std::int64_t adsReset;
    };
    // Midnight already belongs to the new day, so 20240305000000 leads to the 6th. The ads reset
    // is noon of the same day even when noon has passed, as at 13:00 on the leap day.
    const Case cases[] = {
        {20240305000000, 20240306000000, 20240305120000},
        {20240305235959, 20240306000000, 20240305120000},
        {20240229130000, 20240301000000, 20240229120000},
        {20231231180000, 20240101000000, 20231231120000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now);
        Clocks clocks;
        clocks.countAdsOnlineReward = 3;
        clocks.StartDay(At(c.now));
        EXPECT_EQ(clocks.nextDayInGame, c.nextDay);
        clocks.ResetOnline(At(c.now));
        EXPECT_EQ(clocks.timeNextDayOnline, c.nextDay);
        EXPECT_EQ(clocks.countAdsOnlineReward, 0);
        // ResetOnline has just zeroed the count, so it is set again to show that ResetAdsOnline
        // clears it too.
        clocks.countAdsOnlineReward = 2;
        clocks.ResetAdsOnline(At(c.now));
        EXPECT_EQ(clocks.timeResetAdsOnline, c.adsReset);
        EXPECT_EQ(clocks.countAdsOnlineReward, 0);
    }
}

TEST(Clocks, TheWeekEndsAtTheNextSundayMidnight) {
    // A Sunday midnight starts a new week: 20240310000000 gives the 17th, while one second earlier
    // gives the 10th.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {20240305100000, 20240310000000},
        {20240309235959, 20240310000000},
        {20240310000000, 20240317000000},
        {20231228120000, 20231231000000},
    };
    for (const auto& [now, end] : cases) {
        EXPECT_EQ(Clocks::EndOfWeek(At(now)), end) << now;
    }
}

TEST(Clocks, AStampIsDueFromItsInstantOnAndWhenNeverSet) {
    struct Case {
        const char* name;
        std::int64_t stamp;
        bool due;
    };
    const Case cases[] = {
        {"never set", 0, true},
        {"a second ago", 20240305095959, true},
        {"now", 20240305100000, true},
        {"in a second", 20240305100001, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clocks clocks;
        // One stamp goes into three fields because their checks share a rule: due once the time
        // has reached the stamp, with 0 counting as long past.
        clocks.nextDayInGame = c.stamp;
        clocks.nextDayGetBonus = c.stamp;
        clocks.timeNextDayOnline = c.stamp;
        EXPECT_EQ(clocks.IsNewDay(kNow), c.due);
        EXPECT_EQ(clocks.IsBonusDue(kNow), c.due);
        EXPECT_EQ(clocks.IsOnlineDayDue(kNow), c.due);
    }
}

TEST(Clocks, TheOnlineRewardNeedsItsDayAndItsWaitBothOver) {
    Clocks clocks;
    // The reset at 10:00 leaves no wait but puts the online day at the next midnight, so the day
    // alone holds the reward back.
    clocks.ResetOnline(kNow);
    EXPECT_FALSE(clocks.IsOnlineRewardReady(kNow));  // the day starts at midnight
    EXPECT_TRUE(clocks.IsOnlineRewardReady(At(20240306000000)));
    clocks.StartOnlineRewardWait(At(20240306000000));
    EXPECT_FALSE(clocks.IsOnlineRewardReady(At(20240306005959)));
    EXPECT_TRUE(clocks.IsOnlineRewardReady(At(20240306010000)));
}

// Distinct values make a skipped or swapped field break the equality. The level is set by hand on
// both sides, so the comparison does not need WriteTo to copy it.
TEST(Clocks, ReadAndWrittenAsTheRecordsClockFields) {
    GameData record;
    record.level = 42;
    record.timeNextFreeGem = 20240101000001;
    record.nextDayGetBonus = 20240101000002;
    record.countAdsOnlineReward = 3;
    record.timeNextOnlineReward = 20240101000004;
    record.timeNextDayOnline = 20240101000005;
    record.timeResetAdsOnline = 20240101000006;
    record.nextDayInGame = 20240101000007;
    record.timeEndWeekly = 20240101000008;
    record.endTimeLB = 20240101000009;
    record.timeStartAdventure = 20240101000010;
    record.timeEndAdventure = 20240101000011;
    record.timeNextAdventure = 20240101000012;
    GameData copy;
    copy.level = 42;
    Clocks::Of(record).WriteTo(copy);
    EXPECT_EQ(copy, record);
}

}  // namespace
}  // namespace boltwise
