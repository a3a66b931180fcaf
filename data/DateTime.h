// A calendar date and time of day in whole seconds, with no time zone: what the stored stamps
// of the player record mean once read back.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/Clock.h"

namespace boltwise {

/// Weekdays as the calendar numbers them, Sunday first.
enum class DayOfWeek {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// 0001-01-01 00:00:00, what an unset stamp reads as.
    static constexpr DateTime MinValue() { return {}; }
    static DateTime FromUtc(engine::UtcSeconds instant);

    /// The instant these fields name, taken as UTC. Out-of-range fields carry over as the
    /// civil calendar does (month 13 is January of the next year).
    engine::UtcSeconds ToUtc() const;
    /// True when every field lies in its calendar range (years 1 to 9999).
    bool IsValid() const;

    DayOfWeek GetDayOfWeek() const;
    DateTime AddDays(std::int64_t days) const;
    DateTime AddHours(std::int64_t hours) const;
    DateTime AddMinutes(std::int64_t minutes) const;
    DateTime AddSeconds(std::int64_t seconds) const;
    /// Midnight at the start of the same date.
    DateTime Date() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// Whole seconds from `from` to `to` (negative when `to` is earlier). Wide enough for any two
/// instants between year 1 and year 9999.
std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);

}  // namespace boltwise
