// The heart rules: spending, refilling one per half hour up to five, and the unlimited hearts.
#include "data/Hearts.h"

#include <algorithm>
#include <limits>

#include "data/DateTimeUtil.h"
#include "data/GameData.h"

namespace boltwise {

Hearts Hearts::Of(const GameData& record) {
    return {record.countHeart, record.timeNextHeart, record.timeEndHeart};
}

void Hearts::WriteTo(GameData& record) const {
    record.countHeart = count;
    record.timeNextHeart = timeNextHeart;
    record.timeEndHeart = timeEndHeart;
}

void Hearts::Add(int amount, engine::UtcSeconds now) {
    // A stored record may already hold a count at either end of int.
    const std::int64_t sum = std::int64_t{count} + amount;
    if (amount <= 0) {
        count = static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
        if (timeNextHeart == 0) {
            timeNextHeart = DateTimeUtil::ToLong(now + std::chrono::minutes{kMinutesPerHeart});
        }
        return;
    }
    count = static_cast<int>(std::min<std::int64_t>(kMax, sum));
    if (sum >= kMax) {
        timeNextHeart = 0;
    }
}

void Hearts::Refill(engine::UtcSeconds now) {
    // Hearts below full always have a heart on the way: a record that lost its clock, or
    // holds one further off than a heart's wait (an edit, the device's clock put back), would
    // otherwise never refill and leave the player unable to start a level.
    const auto oneHeart = std::chrono::minutes{kMinutesPerHeart};
    if (count < kMax && (timeNextHeart == 0 ||
                         SecondsToNextHeart(now) > static_cast<double>(oneHeart.count() * 60))) {
        timeNextHeart = DateTimeUtil::ToLong(now + oneHeart);
        return;
    }
    if (timeNextHeart == 0 || SecondsToNextHeart(now) > 0) {
        return;
    }
    Add(1, now);
    // When that heart filled the hearts the clock is 0 and reads as year 1, so m is huge
    // and the full branch below ends the catch-up with the clock still 0.
    const std::int64_t m = (now - DateTimeUtil::ToUtc(timeNextHeart)).count() / 60;
    const auto steps = m / kMinutesPerHeart;
    if (m >= kMinutesPerHeart) {
        Add(static_cast<int>(std::min<std::int64_t>(steps, std::numeric_limits<int>::max())), now);
        if (count >= kMax) {
            return;
        }
        timeNextHeart = DateTimeUtil::ToLong(
            DateTimeUtil::ToTime(timeNextHeart).AddMinutes(kMinutesPerHeart * (steps + 1)));
    } else {
        timeNextHeart =
            DateTimeUtil::ToLong(DateTimeUtil::ToTime(timeNextHeart).AddMinutes(kMinutesPerHeart));
    }
}

double Hearts::SecondsToNextHeart(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeNextHeart, now);
}

double Hearts::SecondsToEndOfUnlimited(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeEndHeart, now);
}

}  // namespace boltwise
