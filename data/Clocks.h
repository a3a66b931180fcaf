// The clocks of the player record as a value: the free gem, the online reward, the daily
// bonus, the launch day, the weekly run, the league and the adventure, with the current time
// handed in, so they test without a store, a tracker or a clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "engine/Clock.h"

namespace boltwise {

struct GameData;

struct Clocks {
    static constexpr std::chrono::minutes kFreeGemWait{60};
    static constexpr std::chrono::minutes kOnlineRewardWait{60};
    /// The online reward's ad count starts again at noon UTC.
    static constexpr std::chrono::hours kAdsOnlineResetAfterMidnight{12};
    static constexpr std::chrono::days kAdventureLength{7};
    /// From the start of one adventure to the start of the next.
    static constexpr std::chrono::days kAdventureCycle{9};

    std::int64_t timeNextFreeGem = 0;
    std::int64_t nextDayGetBonus = 0;
    /// Ads watched for the online reward since its last reset.
    int countAdsOnlineReward = 0;
    std::int64_t timeNextOnlineReward = 0;
    std::int64_t timeNextDayOnline = 0;
    std::int64_t timeResetAdsOnline = 0;
    std::int64_t nextDayInGame = 0;
    std::int64_t timeEndWeekly = 0;
    std::int64_t endTimeLB = 0;
    std::int64_t timeStartAdventure = 0;
    std::int64_t timeEndAdventure = 0;
    std::int64_t timeNextAdventure = 0;

    static Clocks Of(const GameData& record);
    void WriteTo(GameData& record) const;

    /// The stamp of the next Sunday 00:00 UTC after the start of the week of `now`.
    static std::int64_t EndOfWeek(engine::UtcSeconds now);

    void StartFreeGemWait(engine::UtcSeconds now);
    double SecondsToNextFreeGem(engine::UtcSeconds now) const;

    /// A new online day: the reward is ready now and the next day starts at midnight.
    void ResetOnline(engine::UtcSeconds now);
    void ResetAdsOnline(engine::UtcSeconds now);
    void StartOnlineRewardWait(engine::UtcSeconds now);
    double SecondsToNextOnlineReward(engine::UtcSeconds now) const;
    /// The online day has begun: its stamp is due or was never set.
    bool IsOnlineDayDue(engine::UtcSeconds now) const;
    bool IsOnlineRewardReady(engine::UtcSeconds now) const;

    bool IsBonusDue(engine::UtcSeconds now) const;

    /// This launch is the first of a new day: the day stamp is due or was never set.
    bool IsNewDay(engine::UtcSeconds now) const;
    /// Sets the day stamp to the coming midnight.
    void StartDay(engine::UtcSeconds now);

    void StartWeek(engine::UtcSeconds now);
    double SecondsToEndOfWeekly(engine::UtcSeconds now) const;
    double SecondsToEndOfLeague(engine::UtcSeconds now) const;

    void StartAdventure(engine::UtcSeconds now);
    double SecondsToEndOfAdventure(engine::UtcSeconds now) const;
    double SecondsToNextAdventure(engine::UtcSeconds now) const;
};

}  // namespace boltwise
