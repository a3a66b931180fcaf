// Calendar arithmetic on DateTime through the civil calendar of <chrono>.
#include "data/DateTime.h"

namespace boltwise {
namespace {

using std::chrono::days;
using std::chrono::seconds;

}  // namespace

// Converts between UTC instants and calendar fields and does the calendar steps through that pair.
// Each Add method turns the fields into an instant with ToUtc, adds a duration and splits the
// result with FromUtc, so its result is normalised even when the starting fields were out of
// range. FromUtc floors to the day, which leaves a time of day from 0 to 86399 seconds for
// instants before 1970 too. IsValid and Date look at the fields as they stand and normalise
// nothing.
DateTime DateTime::FromUtc(engine::UtcSeconds instant) {
    const auto dayStart = std::chrono::floor<days>(instant);
    const std::chrono::year_month_day date{dayStart};
    const std::chrono::hh_mm_ss time{instant - dayStart};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

engine::UtcSeconds DateTime::ToUtc() const {
    // Months and days are normalised by hand so that any field value carries over instead
    // of producing a date chrono calls !ok().
    const std::int64_t monthIndex = static_cast<std::int64_t>(year) * 12 + (month - 1);
    // For year 2024, month 13 gives index 24300, which is 2025 remainder 0, January 2025; month 0
    // gives 24287, which is 2023 remainder 11, December 2023.
    std::int64_t wholeYears = monthIndex / 12;
    std::int64_t monthOfYear = monthIndex % 12;
    // Integer division truncates toward zero, so a negative index leaves a negative remainder;
    // borrowing a year brings the month back to 0 to 11.
    if (monthOfYear < 0) {
        monthOfYear += 12;
        wholeYears -= 1;
    }
    const std::chrono::year_month_day first{
        std::chrono::year{static_cast<int>(wholeYears)},
        std::chrono::month{static_cast<unsigned>(monthOfYear + 1)}, std::chrono::day{1}};
    // The day is an offset from the first of the month, so day 0 is the last day of the month
    // before and 30 February 2023 becomes 2 March.
    const std::chrono::sys_days dayStart = std::chrono::sys_days{first} + days{day - 1};
    return engine::UtcSeconds{dayStart} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
           seconds{second};
}

bool DateTime::IsValid() const {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return false;
    }
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // ok() knows the month lengths: 29 February passes in 2024 and fails in 2023.
    return day >= 1 && date.ok();
}

DayOfWeek DateTime::GetDayOfWeek() const {
    // c_encoding counts Sunday as 0 up to Saturday as 6, the numbering DayOfWeek uses, so a plain
    // cast is enough.
    const std::chrono::weekday weekday{std::chrono::floor<days>(ToUtc())};
    return static_cast<DayOfWeek>(weekday.c_encoding());
}

DateTime DateTime::AddDays(std::int64_t count) const {
    return FromUtc(ToUtc() + days{count});
}

DateTime DateTime::AddHours(std::int64_t count) const {
    return FromUtc(ToUtc() + std::chrono::hours{count});
}

DateTime DateTime::AddMinutes(std::int64_t count) const {
    return FromUtc(ToUtc() + std::chrono::minutes{count});
}

DateTime DateTime::AddSeconds(std::int64_t count) const {
    return FromUtc(ToUtc() + seconds{count});
}

DateTime DateTime::Date() const {
    DateTime date = *this;
    date.hour = 0;
    date.minute = 0;
    date.second = 0;
    return date;
}

std::int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
    return (to.ToUtc() - from.ToUtc()).count();
}

}  // namespace boltwise
