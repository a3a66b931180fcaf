// Stamps (yyyyMMddHHmmss in a 64-bit integer), the calendar steps every clock of the game
// shares, and the two countdown texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/DateTime.h"

namespace boltwise {

class DateTimeUtil {
public:
    DateTimeUtil() = delete;

    /// year × 10^10 + month × 10^8 + day × 10^6 + hour × 10^4 + minute × 100 + second.
    static std::int64_t ToLong(const DateTime& time);
    /// The calendar time a stamp names. A stamp ≤ 0 (not set), or one whose digits name no
    /// real date and time, reads as DateTime::MinValue(), so it always counts as long ago.
    static DateTime ToTime(std::int64_t stamp);
    /// The stamp of a UTC instant, and the instant a stamp names.
    static std::int64_t ToLong(engine::UtcSeconds instant);
    static engine::UtcSeconds ToUtc(std::int64_t stamp);

    /// Midnight at the start of the same date.
    static DateTime ToTimeNewDay(const DateTime& time);
    /// Midnight of the most recent `startOfWeek` day, today included.
    static DateTime StartOfWeek(const DateTime& time, DayOfWeek startOfWeek);
    /// The same time of day on `dayOfWeek` of the Monday-to-Sunday week holding `time`.
    static DateTime GetDayOfWeekDateTime(const DateTime& time, DayOfWeek dayOfWeek);

    /// Seconds from `now` until the instant a stamp names (negative once it has passed).
    static double SecondsUntil(std::int64_t stamp, engine::UtcSeconds now);

    /// "{prefix} 1d 2h", "{prefix} 3h 4m", "{prefix} 5m 06s", "{prefix} 07s"; showTime 3
    /// adds the next smaller unit to the first two forms.
    static std::string TimeText(double seconds, std::string_view prefix, int showTime);
    /// "mm:ss", each part at least two digits.
    static std::string TimeMinusText(double seconds);

    /// The label forms the screens call: the text replaces the label's.
    static void SetTimeText(std::string& label, double seconds, std::string_view prefix,
                            int showTime);
    static void SetTimeMinus(std::string& label, double seconds);
};

}  // namespace boltwise
