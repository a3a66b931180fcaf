// Stamps, calendar steps and countdown texts.
#include "data/DateTimeUtil.h"

#include <cmath>
#include <limits>

namespace boltwise {
namespace {

// Packs calendar fields into the decimal digits of a 64-bit stamp, unpacks them again, and turns
// the time left until a stamp into text. Stamps of valid times sort like the times themselves, but
// their difference is not a number of seconds, so SecondsUntil goes through ToTime and
// DateTime::ToUtc before subtracting. The week steps work on DateTime, and the countdown texts
// take the seconds as a double. These constants are the place values shared by ToLong and ToTime,
// and both directions must keep using the same ones.
constexpr std::int64_t kYear = 10'000'000'000;
constexpr std::int64_t kMonth = 100'000'000;
constexpr std::int64_t kDay = 1'000'000;
constexpr std::int64_t kHour = 10'000;
constexpr std::int64_t kMinute = 100;

/// Sunday counts as 7 so that a week runs Monday (1) to Sunday (7).
int MondayBasedWeekday(DayOfWeek day) {
    const int value = static_cast<int>(day);
    return value == 0 ? 7 : value;
}

/// Truncates toward zero like an integer cast, but saturates instead of overflowing: an unset
/// clock gives a countdown of minus sixty billion seconds, past the range of int.
std::int64_t Truncate(double value) {
    // NaN fails both limit comparisons below and would reach the integer cast, which is undefined
    // for it.
    if (std::isnan(value)) {
        return 0;
    }
    // Lies a little under the largest 64-bit value, about 9.22e18, so the casts stay in range;
    // infinities end up at these limits too.
    constexpr double kLimit = 9.0e18;
    if (value >= kLimit) {
        return static_cast<std::int64_t>(kLimit);
    }
    if (value <= -kLimit) {
        return -static_cast<std::int64_t>(kLimit);
    }
    return static_cast<std::int64_t>(value);
}

/// At least two digits, the sign before them.
std::string TwoDigits(std::int64_t value) {
    // The sign is set aside while padding, so -5 becomes "-05" and not "-5".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < 2) {
        digits.insert(0, 2 - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

std::int64_t DateTimeUtil::ToLong(const DateTime& time) {
    // 2024-03-05 14:07:09 becomes 20240305140709. The fields are not checked, so one too large for
    // its two digits spills into the next unit.
    return time.year * kYear + time.month * kMonth + time.day * kDay + time.hour * kHour +
           time.minute * kMinute + time.second;
}

DateTime DateTimeUtil::ToTime(std::int64_t stamp) {
    if (stamp <= 0) {
        return DateTime::MinValue();
    }
    // Peels the units off from the largest down: each division yields one field and the remainder
    // carries the smaller ones.
    const std::int64_t year = stamp / kYear;
    std::int64_t rest = stamp % kYear;
    DateTime time;
    if (year > std::numeric_limits<int>::max()) {
        return DateTime::MinValue();
    }
    time.year = static_cast<int>(year);
    time.month = static_cast<int>(rest / kMonth);
    rest %= kMonth;
    time.day = static_cast<int>(rest / kDay);
    rest %= kDay;
    time.hour = static_cast<int>(rest / kHour);
    rest %= kHour;
    time.minute = static_cast<int>(rest / kMinute);
    time.second = static_cast<int>(rest % kMinute);
    // One bad field discards the whole stamp: 20230230120000 names 30 February and reads as
    // MinValue, not as a date in March.
    return time.IsValid() ? time : DateTime::MinValue();
}

std::int64_t DateTimeUtil::ToLong(engine::UtcSeconds instant) {
    return ToLong(DateTime::FromUtc(instant));
}

engine::UtcSeconds DateTimeUtil::ToUtc(std::int64_t stamp) {
    return ToTime(stamp).ToUtc();
}

DateTime DateTimeUtil::ToTimeNewDay(const DateTime& time) {
    return time.Date();
}

DateTime DateTimeUtil::StartOfWeek(const DateTime& time, DayOfWeek startOfWeek) {
    // Adding 7 before the remainder keeps the step within 0 to 6. A Sunday with weeks starting on
    // Monday gives (0 - 1 + 7) % 7 = 6 days back; the start day itself gives 0.
    const int diff =
        (static_cast<int>(time.GetDayOfWeek()) - static_cast<int>(startOfWeek) + 7) % 7;
    return time.AddDays(-diff).Date();
}

DateTime DateTimeUtil::GetDayOfWeekDateTime(const DateTime& time, DayOfWeek dayOfWeek) {
    const int target = MondayBasedWeekday(dayOfWeek);
    const int current = MondayBasedWeekday(time.GetDayOfWeek());
    // The step can go either way: from Wednesday to Sunday it is 7 - 3 = 4 days ahead, from Sunday
    // to Monday 1 - 7 = 6 days back.
    return time.AddDays(target - current);
}

double DateTimeUtil::SecondsUntil(std::int64_t stamp, engine::UtcSeconds now) {
    return static_cast<double>((ToUtc(stamp) - now).count());
}

std::string DateTimeUtil::TimeText(double seconds, std::string_view prefix, int showTime) {
    const bool longer = showTime == 3;
    const std::int64_t whole = Truncate(seconds);
    std::string text(prefix);
    text += ' ';
    // The comparison is strict, so exactly 86400 seconds falls to the hours branch and reads "24h
    // 0m". Above it, 93784 seconds reads "1d 2h", or "1d 2h 3m" when showTime is 3.
    if (seconds > 86400) {
        const std::int64_t days = whole / 86400;
        const double rest = seconds - 86400.0 * static_cast<double>(days);
        const std::int64_t hours = Truncate(rest) / 3600;
        const std::int64_t minutes = Truncate(rest - 3600.0 * static_cast<double>(hours)) / 60;
        text += std::to_string(days) + "d " + std::to_string(hours) + "h";
        if (longer) {
            text += " " + std::to_string(minutes) + "m";
        }
    } else if (whole >= 3600) {
        // 11045 seconds gives 3 hours, then 4 minutes from the remaining 245, then 5 seconds: "3h
        // 4m", or "3h 4m 05s" in the longer form.
        const std::int64_t hours = whole / 3600;
        const double rest = seconds - 3600.0 * static_cast<double>(hours);
        const std::int64_t minutes = Truncate(rest) / 60;
        const std::int64_t secs = Truncate(rest - 60.0 * static_cast<double>(minutes));
        text += std::to_string(hours) + "h " + std::to_string(minutes) + "m";
        if (longer) {
            text += " " + TwoDigits(secs) + "s";
        }
    } else if (whole >= 60) {
        const std::int64_t minutes = whole / 60;
        const std::int64_t secs = Truncate(seconds - 60.0 * static_cast<double>(minutes));
        text += std::to_string(minutes) + "m " + TwoDigits(secs) + "s";
    } else {
        // Negative times land here whatever their size, since they fail the tests above: -5 reads
        // "-05s".
        text += TwoDigits(whole) + "s";
    }
    return text;
}

std::string DateTimeUtil::TimeMinusText(double seconds) {
    // Minutes do not roll over into hours: 3725 seconds reads "62:05".
    const std::int64_t minutes = Truncate(seconds) / 60;
    const std::int64_t secs = Truncate(seconds - 60.0 * static_cast<double>(minutes));
    return TwoDigits(minutes) + ":" + TwoDigits(secs);
}

void DateTimeUtil::SetTimeText(std::string& label, double seconds, std::string_view prefix,
                               int showTime) {
    label = TimeText(seconds, prefix, showTime);
}

void DateTimeUtil::SetTimeMinus(std::string& label, double seconds) {
    label = TimeMinusText(seconds);
}

}  // namespace boltwise
