// The hearts of the player record and their refill clock, as a value: the rules alone, with
// the current time handed in, so they test without a store, a tracker or a clock.
#pragma once

#include <cstdint>

#include "engine/Clock.h"

namespace boltwise {

struct GameData;

struct Hearts {
    static constexpr int kMax = 5;
    static constexpr int kMinutesPerHeart = 30;

    int count = kMax;
    /// When the next heart comes; 0 while the hearts are full.
    std::int64_t timeNextHeart = 0;
    /// When the unlimited hearts end; 0 when never granted.
    std::int64_t timeEndHeart = 0;

    static Hearts Of(const GameData& record);
    void WriteTo(GameData& record) const;

    /// A spend (zero or less) starts the refill clock unless it runs; a gain stops it once
    /// the hearts are full. The count stays within 0 … kMax.
    void Add(int amount, engine::UtcSeconds now);
    /// Grants every heart the clock has earned by `now` and moves the clock on past them.
    /// Hearts below full with no clock, or one further off than a heart's wait, start a
    /// heart's wait from `now`.
    void Refill(engine::UtcSeconds now);
    double SecondsToNextHeart(engine::UtcSeconds now) const;
    double SecondsToEndOfUnlimited(engine::UtcSeconds now) const;
    bool IsUnlimited(engine::UtcSeconds now) const { return SecondsToEndOfUnlimited(now) >= 0; }
};

}  // namespace boltwise
