// The heart rules on their own: no store, no tracker, the time handed in.
#include <gtest/gtest.h>

#include <utility>

#include "data/DateTimeUtil.h"
#include "data/GameData.h"
#include "data/Hearts.h"

namespace boltwise {
namespace {

using std::chrono::minutes;

// Every offset in these tests counts from this one fixed instant, ten o'clock on 5 March 2024, so
// no result depends on when they run.
const engine::UtcSeconds kNow = DateTimeUtil::ToUtc(20240305100000);

std::int64_t StampIn(minutes offset) {
    // The minutes are added before packing because a packed stamp is no plain count: 95 minutes
    // back is 20240305082500, which subtracting from the digits would not give.
    return DateTimeUtil::ToLong(kNow + offset);
}

TEST(Hearts, CatchUpGrantsEveryHeartTheClockEarnedAndMovesItOn) {
    struct Case {
        const char* name;
        int hearts;
        std::int64_t dueMinutesAgo;  // negative: still in the future
        int heartsAfter;
        std::int64_t nextDueMinutesFromNow;  // meaningful when the hearts are not full
    };
    // Hearts come 30 minutes apart, counted from the due time and not from now. One heart due 40
    // minutes ago earns one then and one 10 minutes ago, so the count is 3 and the next is due in
    // 20.
    const Case cases[] = {
        {"two hearts, due 95 minutes ago", 2, 95, 5, 0},
        {"one heart, due 40 minutes ago", 1, 40, 3, 20},
        {"one heart, due just now", 1, 0, 2, 30},
        {"zero hearts, due 29 minutes ago", 0, 29, 1, 1},
        {"zero hearts, due 61 minutes ago", 0, 61, 3, 29},
        {"four hearts, due 10 minutes ago", 4, 10, 5, 0},
        {"five hearts with a stale clock", 5, 300, 5, 0},
        {"not yet due", 1, -5, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hearts hearts{c.hearts, StampIn(-minutes{c.dueMinutesAgo}), 0};
        hearts.Refill(kNow);
        EXPECT_EQ(hearts.count, c.heartsAfter);
        if (c.heartsAfter == Hearts::kMax) {
            // Reaching the maximum clears the clock even where more time has passed: from 2 hearts
            // the third grant makes 5 and ends the catch-up.
            EXPECT_EQ(hearts.timeNextHeart, 0);
        } else {
            EXPECT_EQ(hearts.timeNextHeart, StampIn(minutes{c.nextDueMinutesFromNow}));
        }
    }
}

// Without this, hearts below full with no clock never refill.
TEST(Hearts, HeartsBelowFullWithNoHeartOnTheWayStartAWait) {
    struct Case {
        const char* name;
        int hearts;
        std::int64_t clock;
        std::int64_t clockAfter;
    };
    // Only a clock more than one wait ahead is replaced: a day becomes 30 minutes, while exactly
    // 30 stays.
    const Case cases[] = {
        {"two hearts, no clock", 2, 0, StampIn(minutes{30})},
        {"no heart, no clock", 0, 0, StampIn(minutes{30})},
        {"a clock a day ahead", 1, StampIn(minutes{24 * 60}), StampIn(minutes{30})},
        {"a clock a heart's wait ahead is kept", 1, StampIn(minutes{30}), StampIn(minutes{30})},
        {"a clock due in a minute is kept", 3, StampIn(minutes{1}), StampIn(minutes{1})},
        {"full hearts need no clock", 5, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hearts hearts{c.hearts, c.clock, 0};
        hearts.Refill(kNow);
        EXPECT_EQ(hearts.count, c.hearts);
        EXPECT_EQ(hearts.timeNextHeart, c.clockAfter);
    }
}

TEST(Hearts, CountStaysWithinZeroAndTheMaximum) {
    struct Case {
        int hearts;
        int amount;
        int after;
    };
    // 4 plus 3 stops at 5 and 1 minus 3 stops at 0, while -7 plus 2 gives -5: a start below zero
    // is not lifted to it.
    const Case cases[] = {
        {1, -3, 0}, {0, -1, 0}, {4, 3, 5}, {5, 1, 5}, {3, 0, 3}, {-7, 2, -5},
    };
    for (const auto& c : cases) {
        Hearts hearts{c.hearts, 0, 0};
        hearts.Add(c.amount, kNow);
        EXPECT_EQ(hearts.count, c.after) << c.hearts << " + " << c.amount;
    }
}

TEST(Hearts, UnlimitedHeartsLastUntilTheirEndInclusive) {
    // An end equal to now still counts, one a minute earlier does not, and 0 means no unlimited
    // time.
    const std::pair<std::int64_t, bool> cases[] = {
        {0, false},
        {StampIn(minutes{-1}), false},
        {StampIn(minutes{0}), true},
        {StampIn(minutes{90}), true},
    };
    for (const auto& [end, unlimited] : cases) {
        EXPECT_EQ((Hearts{1, 0, end}.IsUnlimited(kNow)), unlimited) << end;
    }
}

TEST(Hearts, ReadAndWrittenAsTheRecordsThreeFields) {
    GameData record;
    record.countHeart = 2;
    record.timeNextHeart = StampIn(minutes{5});
    record.timeEndHeart = StampIn(minutes{50});
    Hearts hearts = Hearts::Of(record);
    // A clock already runs, so losing a heart must not restart it: the next heart stays 5 minutes
    // away instead of 30.
    hearts.Add(-1, kNow);
    hearts.WriteTo(record);
    EXPECT_EQ(record.countHeart, 1);
    EXPECT_EQ(record.timeNextHeart, StampIn(minutes{5}));
    EXPECT_EQ(record.timeEndHeart, StampIn(minutes{50}));
}

}  // namespace
}  // namespace boltwise
