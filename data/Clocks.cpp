// The record's clocks: every wait starts from the time handed in, and every day or week
// boundary is a UTC midnight.
#include "data/Clocks.h"

#include "data/DateTime.h"
#include "data/DateTimeUtil.h"
#include "data/GameData.h"

namespace boltwise {
namespace {

std::int64_t StampFrom(engine::UtcSeconds now, std::chrono::seconds offset) {
    return DateTimeUtil::ToLong(now + offset);
}

// The offset counts from the UTC midnight that began the day of now, not from now itself: at
// 15:30, one day gives the coming midnight, 8.5 hours away.
std::int64_t TodayMidnightPlus(engine::UtcSeconds now, std::chrono::seconds offset) {
    const DateTime midnight = DateTimeUtil::ToTimeNewDay(DateTime::FromUtc(now));
    return DateTimeUtil::ToLong(midnight.ToUtc() + offset);
}

}  // namespace

Clocks Clocks::Of(const GameData& record) {
    // The values are positional and must follow the field order of Clocks; swapping two stamps of
    // the same type would still compile.
    return {record.timeNextFreeGem,      record.nextDayGetBonus,   record.countAdsOnlineReward,
            record.timeNextOnlineReward, record.timeNextDayOnline, record.timeResetAdsOnline,
            record.nextDayInGame,        record.timeEndWeekly,     record.endTimeLB,
            record.timeStartAdventure,   record.timeEndAdventure,  record.timeNextAdventure};
}

// Of returns a copy, so changes reach the record only through here. A new clock has to be added to
// both methods.
void Clocks::WriteTo(GameData& record) const {
    record.timeNextFreeGem = timeNextFreeGem;
    record.nextDayGetBonus = nextDayGetBonus;
    record.countAdsOnlineReward = countAdsOnlineReward;
    record.timeNextOnlineReward = timeNextOnlineReward;
    record.timeNextDayOnline = timeNextDayOnline;
    record.timeResetAdsOnline = timeResetAdsOnline;
    record.nextDayInGame = nextDayInGame;
    record.timeEndWeekly = timeEndWeekly;
    record.endTimeLB = endTimeLB;
    record.timeStartAdventure = timeStartAdventure;
    record.timeEndAdventure = timeEndAdventure;
    record.timeNextAdventure = timeNextAdventure;
}

// A Wednesday gives the coming Sunday, while a time on Sunday itself gives the Sunday seven days
// later.
std::int64_t Clocks::EndOfWeek(engine::UtcSeconds now) {
    const DateTime start = DateTimeUtil::StartOfWeek(DateTime::FromUtc(now), DayOfWeek::Sunday);
    return DateTimeUtil::ToLong(start.AddDays(7));
}

void Clocks::StartFreeGemWait(engine::UtcSeconds now) {
    timeNextFreeGem = StampFrom(now, kFreeGemWait);
}

double Clocks::SecondsToNextFreeGem(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeNextFreeGem, now);
}

// Clears the ad count but leaves timeResetAdsOnline alone; the zero offset makes the reward stamp
// due at once.
void Clocks::ResetOnline(engine::UtcSeconds now) {
    countAdsOnlineReward = 0;
    timeNextDayOnline = TodayMidnightPlus(now, std::chrono::days{1});
    timeNextOnlineReward = StampFrom(now, std::chrono::seconds{0});
}

void Clocks::ResetAdsOnline(engine::UtcSeconds now) {
    countAdsOnlineReward = 0;
    timeResetAdsOnline = TodayMidnightPlus(now, kAdsOnlineResetAfterMidnight);
}

// Restarts the hour from now and leaves the day stamp and the ad count unchanged.
void Clocks::StartOnlineRewardWait(engine::UtcSeconds now) {
    timeNextOnlineReward = StampFrom(now, kOnlineRewardWait);
}

double Clocks::SecondsToNextOnlineReward(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeNextOnlineReward, now);
}

// Zero seconds left counts as due, so the day begins at exactly the stamped second.
bool Clocks::IsOnlineDayDue(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeNextDayOnline, now) <= 0;
}

bool Clocks::IsOnlineRewardReady(engine::UtcSeconds now) const {
    return IsOnlineDayDue(now) && SecondsToNextOnlineReward(now) <= 0;
}

// No method here computes nextDayGetBonus; it arrives through Of and is only compared.
bool Clocks::IsBonusDue(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(nextDayGetBonus, now) <= 0;
}

bool Clocks::IsNewDay(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(nextDayInGame, now) <= 0;
}

// IsNewDay turns false until that midnight, so it has to be asked before this is called.
void Clocks::StartDay(engine::UtcSeconds now) {
    nextDayInGame = TodayMidnightPlus(now, std::chrono::days{1});
}

void Clocks::StartWeek(engine::UtcSeconds now) {
    timeEndWeekly = EndOfWeek(now);
}

double Clocks::SecondsToEndOfWeekly(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeEndWeekly, now);
}

// The league's stamp likewise comes from the record; StartWeek sets only timeEndWeekly.
double Clocks::SecondsToEndOfLeague(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(endTimeLB, now);
}

// All three stamps share one now: started on day 0, the adventure ends on day 7 and the next is
// due on day 9, leaving a gap of two days.
void Clocks::StartAdventure(engine::UtcSeconds now) {
    timeStartAdventure = StampFrom(now, std::chrono::seconds{0});
    timeEndAdventure = StampFrom(now, kAdventureLength);
    timeNextAdventure = StampFrom(now, kAdventureCycle);
}

double Clocks::SecondsToEndOfAdventure(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeEndAdventure, now);
}

double Clocks::SecondsToNextAdventure(engine::UtcSeconds now) const {
    return DateTimeUtil::SecondsUntil(timeNextAdventure, now);
}

}  // namespace boltwise
