// Stamps, calendar steps and countdown texts.
#include "data/DateTimeUtil.h"

#include <gtest/gtest.h>

namespace boltwise {
namespace {

// A stamp is the date and time written as one decimal number, two digits for each part after the
// year. Stamps therefore compare in time order as plain integers.
TEST(DateTimeUtil, StampRoundTrip) {
    const DateTime time{2024, 3, 5, 7, 8, 9};
    EXPECT_EQ(DateTimeUtil::ToLong(time), 20240305070809);
    EXPECT_EQ(DateTimeUtil::ToTime(20240305070809), time);
    EXPECT_EQ(DateTimeUtil::ToTime(99991231235959), (DateTime{9999, 12, 31, 23, 59, 59}));
}

// Month 13, 30 February and 24:60 are rejected as a whole and not carried over into the next month
// or hour. Zero, negative values and both ends of the integer range give the same year-one value,
// so callers have one unset time to deal with.
TEST(DateTimeUtil, UnsetAndImpossibleStampsReadAsYearOne) {
    for (const std::int64_t stamp :
         {std::int64_t{0}, std::int64_t{-1}, INT64_MIN, std::int64_t{20241301000000},
          std::int64_t{20240230000000}, std::int64_t{20240101246000}, INT64_MAX}) {
        EXPECT_EQ(DateTimeUtil::ToTime(stamp), DateTime::MinValue()) << stamp;
    }
    // 29 February exists in 2024, so the day check has to know leap years.
    EXPECT_EQ(DateTimeUtil::ToTime(20240229000000), (DateTime{2024, 2, 29, 0, 0, 0}));
}

// Two thousand years do not fit a 64-bit count of nanoseconds, so these differences have to be
// taken in coarser units. SecondsUntil is negative for a time already past.
TEST(DateTimeUtil, DifferencesAgainstYearOneDoNotOverflow) {
    const auto now = DateTime{2024, 3, 5, 0, 0, 0}.ToUtc();
    const double untilUnset = DateTimeUtil::SecondsUntil(0, now);
    // 2023 years of 365.2425 days, give or take the calendar's leap days.
    EXPECT_LT(untilUnset, -6.38e10);
    EXPECT_GT(untilUnset, -6.39e10);
    EXPECT_EQ(SecondsBetween(DateTime::MinValue(), DateTime{1, 1, 2, 0, 0, 1}), 86401);
    EXPECT_EQ(DateTime::FromUtc(DateTime::MinValue().ToUtc()), DateTime::MinValue());
}

TEST(DateTimeUtil, UtcInstantsAndCalendarAgree) {
    const auto instant = std::chrono::sys_days{std::chrono::year{2024} / 2 / 29} +
                         std::chrono::hours{23} + std::chrono::minutes{59} +
                         std::chrono::seconds{59};
    EXPECT_EQ(DateTimeUtil::ToLong(engine::UtcSeconds{instant}), 20240229235959);
    EXPECT_EQ(DateTimeUtil::ToUtc(20240229235959), engine::UtcSeconds{instant});
    EXPECT_EQ(DateTime::FromUtc(engine::UtcSeconds{instant}).AddSeconds(1),
              (DateTime{2024, 3, 1, 0, 0, 0}));
    EXPECT_EQ((DateTime{2023, 12, 31, 12, 0, 0}).AddDays(1), (DateTime{2024, 1, 1, 12, 0, 0}));
    // Despite the name, the result is midnight at the start of the same day, not of the next one.
    EXPECT_EQ(DateTimeUtil::ToTimeNewDay(DateTime{2024, 3, 5, 7, 8, 9}),
              (DateTime{2024, 3, 5, 0, 0, 0}));
}

TEST(DateTimeUtil, WeekdaysCountFromSunday) {
    EXPECT_EQ((DateTime{2024, 3, 3, 0, 0, 0}).GetDayOfWeek(), DayOfWeek::Sunday);
    EXPECT_EQ((DateTime{2024, 3, 9, 0, 0, 0}).GetDayOfWeek(), DayOfWeek::Saturday);
    EXPECT_EQ(DateTime::MinValue().GetDayOfWeek(), DayOfWeek::Monday);
}

// StartOfWeek only goes back, to the latest given weekday on or before the date, and drops the
// time of day. From Sunday 3 March a week starting on Monday began six days earlier, on 26
// February.
TEST(DateTimeUtil, StartOfWeek) {
    // 2024-03-03 is a Sunday.
    EXPECT_EQ(DateTimeUtil::StartOfWeek(DateTime{2024, 3, 3, 15, 0, 0}, DayOfWeek::Sunday),
              (DateTime{2024, 3, 3, 0, 0, 0}));
    EXPECT_EQ(DateTimeUtil::StartOfWeek(DateTime{2024, 3, 9, 15, 30, 0}, DayOfWeek::Sunday),
              (DateTime{2024, 3, 3, 0, 0, 0}));
    EXPECT_EQ(DateTimeUtil::StartOfWeek(DateTime{2024, 3, 3, 15, 0, 0}, DayOfWeek::Monday),
              (DateTime{2024, 2, 26, 0, 0, 0}));
}

// Here the week is fixed as Monday to Sunday and the second argument picks a day in it. The result
// may therefore lie before or after the date, and the time of day is kept.
TEST(DateTimeUtil, DayOfWeekInMondayToSundayWeek) {
    // Sunday 2024-03-10 belongs to the week of Monday 2024-03-04.
    EXPECT_EQ(
        DateTimeUtil::GetDayOfWeekDateTime(DateTime{2024, 3, 10, 8, 30, 0}, DayOfWeek::Monday),
        (DateTime{2024, 3, 4, 8, 30, 0}));
    EXPECT_EQ(
        DateTimeUtil::GetDayOfWeekDateTime(DateTime{2024, 3, 4, 23, 59, 59}, DayOfWeek::Sunday),
        (DateTime{2024, 3, 10, 23, 59, 59}));
    EXPECT_EQ(
        DateTimeUtil::GetDayOfWeekDateTime(DateTime{2024, 3, 6, 1, 0, 0}, DayOfWeek::Wednesday),
        (DateTime{2024, 3, 6, 1, 0, 0}));
}

// showTime is the greatest number of units shown: 90061 seconds read 1d 1h with 2 and 1d 1h 1m
// with 3.
struct TimeTextCase {
    double seconds;
    const char* prefix;
    int showTime;
    const char* expected;
};

TEST(DateTimeUtil, TimeTextForms) {
    const TimeTextCase cases[] = {
        {90061, "", 2, " 1d 1h"},
        {90061, "", 3, " 1d 1h 1m"},
        {90061.9, "Ends in", 3, "Ends in 1d 1h 1m"},
        {86400, "", 2, " 24h 0m"},
        {86400, "", 3, " 24h 0m 00s"},
        {86400.5, "", 2, " 1d 0h"},
        {3661, "", 2, " 1h 1m"},
        {3661, "", 3, " 1h 1m 01s"},
        {3600, "", 2, " 1h 0m"},
        {3599, "", 2, " 59m 59s"},
        {3599, "", 3, " 59m 59s"},
        {65, "x", 2, "x 1m 05s"},
        {60, "", 2, " 1m 00s"},
        {59.99, "", 2, " 59s"},
        {5, "", 2, " 05s"},
        {0, "", 3, " 00s"},
        {-5, "", 2, " -05s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateTimeUtil::TimeText(c.seconds, c.prefix, c.showTime), c.expected)
            << c.seconds << " showTime " << c.showTime;
    }
}

// About -6.4e10 seconds is outside the 32-bit range, so the text has to be made from a 64-bit
// value.
TEST(DateTimeUtil, TimeTextOfAnUnsetClockIsNegativeSecondsNotGarbage) {
    const double untilUnset = DateTimeUtil::SecondsUntil(0, DateTime{2024, 1, 1, 0, 0, 0}.ToUtc());
    const std::string text = DateTimeUtil::TimeText(untilUnset, "", 2);
    EXPECT_EQ(text, " " + std::to_string(static_cast<std::int64_t>(untilUnset)) + "s");
}

// Minutes are not carried into hours, so 6000 seconds read 100:00. Fractions are cut, not rounded:
// 59.9 stays at 00:59.
TEST(DateTimeUtil, TimeMinus) {
    EXPECT_EQ(DateTimeUtil::TimeMinusText(125.7), "02:05");
    EXPECT_EQ(DateTimeUtil::TimeMinusText(0), "00:00");
    EXPECT_EQ(DateTimeUtil::TimeMinusText(6000), "100:00");
    EXPECT_EQ(DateTimeUtil::TimeMinusText(59.9), "00:59");
}

// The label's earlier content is replaced, not appended to.
TEST(DateTimeUtil, LabelsReceiveTheText) {
    std::string label = "old";
    DateTimeUtil::SetTimeText(label, 3599, "", 2);
    EXPECT_EQ(label, " 59m 59s");
    DateTimeUtil::SetTimeMinus(label, 125.7);
    EXPECT_EQ(label, "02:05");
}

}  // namespace
}  // namespace boltwise
