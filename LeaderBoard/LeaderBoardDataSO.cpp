// The league's week, table, opponent scoring, ranking and claim.
#include "LeaderBoard/LeaderBoardDataSO.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace boltwise {
namespace {

/// More steps than any week holds: a stored accumulator beyond it is damage, not play.
constexpr float kMaxSteps = 1e6f;

// Accepts a stamp only when turning it into a time and back gives the same number, so a number
// that encodes no real date fails. The lower bound is tested first, which rejects the -1 of an
// unset week before any conversion.
bool IsStamp(std::int64_t stamp) {
    return stamp >= 1 && DateTimeUtil::ToLong(DateTimeUtil::ToTime(stamp)) == stamp;
}

/// Seconds from the instant of one stamp to another's.
double SecondsFromTo(std::int64_t from, std::int64_t to) {
    // The sign matters to UpdateData: a result above zero means that the second stamp is the later
    // one.
    return static_cast<double>(
        SecondsBetween(DateTimeUtil::ToTime(from), DateTimeUtil::ToTime(to)));
}

// Adds the new seconds to the accumulator, makes one draw for each whole step it now holds and
// leaves the remainder there. With 50 seconds stored, 100 added and a step of 60, two draws are
// made and 30 seconds stay.
int Draws(double& accumulated, double add, int step, int minStar, int maxStar,
          engine::Random& random) {
    accumulated += add;
    const float steps = std::floor(static_cast<float>(accumulated) / static_cast<float>(step));
    // The cap comes before the cast because converting a float beyond the range of int is
    // undefined. A negative or NaN quotient gives no steps.
    const int n = steps >= 0 ? static_cast<int>(std::min(steps, kMaxSteps)) : 0;
    // Only the steps that are paid out leave the accumulator, so many short updates earn at the
    // same rate as one long one.
    accumulated -= static_cast<double>(n) * step;
    int points = 0;
    for (int i = 0; i < n; ++i) {
        // Range excludes its upper bound, so the +1 makes maxStar itself reachable.
        points += random.Range(minStar, maxStar + 1);
    }
    return points;
}

}  // namespace

int GetPoint(LeaderBoardBot& bot, double offlineTime, double onlineTime,
             const GameRemoteBotConfig& config, engine::Random& random) {
    // Time away and time in the game have different step lengths, so each keeps its own remainder.
    // Two separate statements also fix the order of the random draws, which the operands of a
    // single sum would not.
    const int offline = Draws(bot.OfflineTimeSecond, offlineTime, config.offlineTime,
                              config.minStarOff, config.maxStarOff, random);
    const int online = Draws(bot.OnlineTimeSecond, onlineTime, config.onlineTime, config.minStarOn,
                             config.maxStarOn, random);
    return offline + online;
}

LeaderBoardDataSO::LeaderBoardDataSO(Database& database, const engine::Clock& clock,
                                     engine::Random& random, const engine::Device& device,
                                     engine::KeyValueStore& store, LeagueAssets assets)
    : m_TournamentConfig(std::move(assets.config)),
      maxScoreRanks(std::move(assets.tuning.maxScoreRanks)),
      m_GameRemoteBotConfig(std::move(assets.tuning.m_GameRemoteBotConfig)),
      m_IsInitialized(assets.tuning.m_IsInitialized),
      database_(database),
      clock_(clock),
      random_(random),
      device_(device),
      store_(store) {
    // The ids come from the shipped text because GenerateLocalUser erases the templates it uses
    // from BotData. The minimum of 0 asks for no particular number of templates, and BotData
    // serves if the text does not parse.
    auto shipped =
        LeaderBoardConfigDataSO::ParseBots(m_TournamentConfig.textAssetDataBot, "templates", 0);
    for (const Bot& bot : shipped ? shipped.value() : m_TournamentConfig.BotData) {
        templateIds_.insert(std::to_string(bot.id));
    }
}

// The record belongs to the database and is held by reference, so even const methods get a
// reference through which it can be changed.
GameData& LeaderBoardDataSO::Record() const {
    return database_.database;
}

std::int64_t LeaderBoardDataSO::NowStamp() const {
    return DateTimeUtil::ToLong(clock_.UtcNow());
}

// ---- the week ----

bool LeaderBoardDataSO::UnlockTournament() const {
    return Record().level >= kLevelUnlock;
}

// Also true for an unset week, whose end of -1 lies before any current stamp. A player still below
// the unlock level therefore passes through CreateNewTournament on each VerifyData until the level
// is reached.
bool LeaderBoardDataSO::PlayerIgnoreTournament() const {
    return Record().totalPointLB == 0 && Record().endTimeLB < NowStamp();
}

// A player with points stays in after the week has ended, until the claim. This keeps VerifyData
// from replacing a week whose rewards are still waiting.
bool LeaderBoardDataSO::PlayerInTournament() const {
    return !Record().rewardedLB && !PlayerIgnoreTournament();
}

bool LeaderBoardDataSO::IsPlayTimeTournament() const {
    const std::int64_t now = NowStamp();
    return Record().startTimeLB <= now && now <= Record().endTimeLB;
}

bool LeaderBoardDataSO::CanReward() const {
    return !Record().rewardedLB && Record().totalPointLB > 0;
}

void LeaderBoardDataSO::VerifyData() {
    // Repair has to come first: the steps below convert the stored stamps to dates and use the
    // stored tier and levels as indexes.
    RepairStoredState();
    if (inert_) {
        return;
    }
    if (!PlayerInTournament()) {
        CreateNewTournament();
    }
    if (!Record().userName.empty() && Record().localUserDataLB.empty()) {
        GenerateLocalUser();
    }
    // Without a week there is no end stamp for UpdateData to measure against.
    if (Record().startTimeLB >= 1) {
        UpdateData();
    }
}

void LeaderBoardDataSO::CreateNewTournament() {
    GameData& record = Record();
    record.rewardedLB = false;
    record.totalPointLB = 0;
    // A negative update time makes UpdateData return at once, until GenerateLocalUser sets a real
    // one.
    record.lastTimeUpdateLB = -1;
    if (!UnlockTournament()) {
        record.startTimeLB = -1;
        record.endTimeLB = -1;
        return;
    }
    record.localUserDataLB.clear();
    const DateTime now = DateTime::FromUtc(clock_.UtcNow());
    DateTime sunday = DateTimeUtil::GetDayOfWeekDateTime(now, DayOfWeek::Sunday).Date();
    const std::string claimedText = store_.GetString(kClaimedKey);
    // With no claim noted, -1 lies below every real end stamp, so the comparison below cannot
    // match.
    const std::int64_t claimed = claimedText.empty() ? -1 : std::atoll(claimedText.c_str());
    // Comparing with <= also catches a clock set back by several weeks. If the claimed week ended
    // on Sunday the 14th and the clock now says the 3rd, the new week ends on the 21st.
    if (DateTimeUtil::ToLong(sunday.AddSeconds(86399)) <= claimed) {
        // The clock was set back into a week already paid: the league waits for the week
        // after it rather than run it, and pay it, a second time.
        sunday =
            DateTimeUtil::GetDayOfWeekDateTime(DateTimeUtil::ToTime(claimed), DayOfWeek::Sunday)
                .Date()
                .AddDays(7);
    }
    // The week runs from Monday 00:00:00 to Sunday 23:59:59, as 86399 is one second less than a
    // day. For Sunday the 14th it starts on Monday the 8th.
    record.startTimeLB = DateTimeUtil::ToLong(sunday.AddDays(-6));
    record.endTimeLB = DateTimeUtil::ToLong(sunday.AddSeconds(86399));
}

void LeaderBoardDataSO::EndLeague() {
    // IsPlayTimeTournament includes the end itself, so AddPoint refuses points as soon as the
    // clock passes this stamp.
    Record().endTimeLB = NowStamp();
}

// ---- the table ----

int LeaderBoardDataSO::GetLevelAI(int& proBotCount, int& normalBotCount) {
    // While both quotas last, a call gives level 0 half the time, level 1 a quarter and level 2 a
    // quarter. The counts are the caller's own and go down with each use, so they are upper
    // limits, not exact numbers. A used-up quota costs no random draw.
    if (proBotCount > 0 && random_.Range(0, 2) == 0) {
        --proBotCount;
        return 0;
    }
    if (normalBotCount > 0 && random_.Range(0, 2) == 0) {
        --normalBotCount;
        return 1;
    }
    return 2;
}

// Builds the whole table aside and moves it into the record at the end, replacing any table
// already there. The player takes the last row, which RepairStoredState relies on when it writes
// the points back.
void LeaderBoardDataSO::GenerateLocalUser() {
    GameData& record = Record();
    record.userID = device_.UniqueIdentifier();
    std::vector<LeaderBoardPersonalUserData> table(PLAYER_IN_TOURNAMENT);
    LeaderBoardPersonalUserData& player = table.back();
    player.id = record.userID;
    player.name = record.userName;
    player.flag = record.Flag;

    // Both clocks are read together: UpdateData measures total time from the first and time in the
    // game from the second, and takes the difference as time away.
    record.lastTimeUpdateLB = NowStamp();
    m_TimeOffsetPlay = clock_.RealtimeSinceStartup();

    std::vector<Bot>& bots = m_TournamentConfig.BotData;
    // Each full table uses up 199 templates. A list of 500 would drop to 301 and then 102, and be
    // refilled before the third table.
    if (bots.size() <= static_cast<std::size_t>(PLAYER_IN_TOURNAMENT)) {
        m_TournamentConfig.ReloadBots();
    }
    const bool lastDay = DateTime::FromUtc(clock_.UtcNow()).GetDayOfWeek() == DayOfWeek::Sunday;
    int pro = 4;
    int normal = 100;
    for (int i = 0; i < PLAYER_IN_TOURNAMENT - 1; ++i) {
        if (bots.empty()) {
            engine::Log::Error("league: the opponent templates ran out at place " +
                               std::to_string(i + 1) + "; the rest of the table stays empty");
            break;
        }
        // The draw covers only the templates still left, so no template serves two rows of one
        // table.
        const int pick = random_.Range(0, static_cast<int>(bots.size()));
        const Bot& bot = bots[static_cast<std::size_t>(pick)];
        const int levelAI = GetLevelAI(pro, normal);
        const GameRemoteBotConfig& config =
            m_GameRemoteBotConfig[static_cast<std::size_t>(levelAI)];
        LeaderBoardPersonalUserData& entry = table[static_cast<std::size_t>(i)];
        entry.id = std::to_string(bot.id);
        entry.name = bot.user_name;
        entry.flag = bot.flag;
        entry.nameGuild = bot.guild_name;
        entry.frame = bot.frame;
        entry.point = lastDay ? random_.Range(config.minStarLastDay, config.maxStarLastDay)
                              : config.firstStar;
        // The controller is what marks a row as an opponent; the player's row has none, and
        // StoredStateProblem tells them apart by it.
        entry.controller = LeaderBoardBot{levelAI, record.lastTimeUpdateLB, true, 0, 0};
        // The erase must come last in the loop, because `bot` refers to the erased element.
        bots.erase(bots.begin() + pick);
    }
    record.localUserDataLB = std::move(table);
}

// Splits the time since the last update into seconds in the game and seconds away, gives both to
// every active opponent, and sorts the table if any time has passed.
int LeaderBoardDataSO::UpdateData() {
    GameData& record = Record();
    if (inert_ || record.lastTimeUpdateLB < 0) {
        return 0;
    }
    record.userID = device_.UniqueIdentifier();

    double online = 0;
    double offline = 0;
    bool lastDay = false;
    // The part of the week that was still to come at the last update. Neither kind of time may
    // exceed it, so nothing is earned after the end.
    const double left = SecondsFromTo(record.lastTimeUpdateLB, record.endTimeLB);
    if (left > 0) {
        const double running = clock_.RealtimeSinceStartup();
        // The offset starts at 0 in a new run, so the first update takes the running clock's full
        // reading as time in the game.
        online = std::min(running - m_TimeOffsetPlay, left);
        m_TimeOffsetPlay = running;
        const std::int64_t t = std::min(NowStamp(), record.endTimeLB);
        const double elapsed = SecondsFromTo(record.lastTimeUpdateLB, t);
        record.lastTimeUpdateLB = t;
        // Time away is whatever the dates show beyond the time in the game: 1000 seconds elapsed
        // with 300 in the game leave 700. If the device clock was set back, the difference is not
        // positive and time away is 0.
        offline = elapsed - online <= 0 ? 0 : std::min(elapsed - online, left - online);
        lastDay = DateTimeUtil::ToTime(t).GetDayOfWeek() == DayOfWeek::Sunday;
    }
    const bool moved = online + offline != 0;

    int withPoints = 0;
    for (auto& entry : record.localUserDataLB) {
        if (moved) {
            // AddPoint raises only the total in the record, so the player's row catches up here.
            if (entry.id == record.userID) {
                entry.point = record.totalPointLB;
            } else if (entry.controller && entry.controller->LevelAI >= 0 &&
                       entry.controller->LevelAI < static_cast<int>(m_GameRemoteBotConfig.size())) {
                LeaderBoardBot& bot = *entry.controller;
                const GameRemoteBotConfig& config =
                    m_GameRemoteBotConfig[static_cast<std::size_t>(bot.LevelAI)];
                if (bot.Active) {
                    if (record.idRank < 0) {
                        record.idRank = 0;
                    }
                    const int cap =
                        maxScoreRanks[static_cast<std::size_t>(std::min(record.idRank, kMaxRank))];
                    // The cap stops only the points for time in the game; time away still earns.
                    // With a cap of 500, an opponent at 499 can still pass it in one update, while
                    // one at 500 is given 0 seconds, and the withheld time is not stored for
                    // later.
                    entry.point +=
                        GetPoint(bot, offline, entry.point < cap ? online : 0, config, random_);
                } else if (record.lastTimeUpdateLB >= bot.TimeJoin) {
                    bot.Active = true;
                    entry.point = lastDay
                                      ? random_.Range(config.minStarLastDay, config.maxStarLastDay)
                                      : config.firstStar;
                }
            }
        }
        if (entry.point > 0) {
            ++withPoints;
        }
    }
    if (moved) {
        SortTable();
    }
    return withPoints;
}

void LeaderBoardDataSO::SortTable() {
    // Equal scores keep the order they had, so a tie does not shuffle rows between two looks
    // at the table.
    std::stable_sort(Record().localUserDataLB.begin(), Record().localUserDataLB.end(),
                     [](const auto& a, const auto& b) { return a.point > b.point; });
}

void LeaderBoardDataSO::AddPoint(int value) {
    // A value of 0 is turned away here because it would otherwise rebuild the table below without
    // adding anything.
    if (inert_ || value == 0 || !IsPlayTimeTournament()) {
        return;
    }
    // The first points of a week build a new table, even if VerifyData has already made one, so
    // the opponents start from this moment.
    if (Record().totalPointLB == 0) {
        GenerateLocalUser();
    }
    Record().totalPointLB += value;
}

// Sorts first, so that the row index is the place. It reads the points in the row, not the total
// in the record, so points added since the last UpdateData do not count yet.
int LeaderBoardDataSO::GetRankUser() {
    GameData& record = Record();
    record.userID = device_.UniqueIdentifier();
    SortTable();
    const auto& table = record.localUserDataLB;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].id == record.userID && table[i].point > 0) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Places 0 to 49 move up a tier, 50 to 99 stay, and 100 onwards move down. The ends hold: tier 5
// stays 5 from place 10, and tier 0 stays 0 from place 150.
int LeaderBoardDataSO::RankAfter(int place) const {
    const int rank = std::clamp(Record().idRank, 0, kMaxRank);
    if (place < 0 || (place >= 50 && place < 100)) {
        return rank;
    }
    return place < 50 ? std::min(rank + 1, kMaxRank) : std::max(rank - 1, 0);
}

int LeaderBoardDataSO::RewardedLeaderBoard() {
    if (inert_) {
        return -1;
    }
    const int place = GetRankUser();
    GameData& record = Record();
    // The week counts as claimed even when the player has no place. This flag also makes the next
    // VerifyData start a new week.
    record.rewardedLB = true;
    // The note lives in the key-value store, outside the record, and CreateNewTournament reads it.
    // If the write fails, the claim still goes through.
    if (const engine::WriteResult kept =
            store_.SetString(kClaimedKey, std::to_string(record.endTimeLB));
        !kept) {
        engine::Log::Warning("league: cannot note the claimed week (" + kept.error() + ")");
    }
    if (place < 0) {
        return -1;
    }
    record.idRank = RankAfter(place);
    // The first three places have reward tiers of their own, places 3 to 9 share tier 3, and all
    // later ones get tier 4.
    if (place < 3) {
        return place;
    }
    return place < 10 ? 3 : 4;
}

const std::vector<RewardData>& LeaderBoardDataSO::RewardsOf(int tier) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<RewardData> none;
    const auto& tiers = m_TournamentConfig.Reward;
    return tier >= 0 && tier < static_cast<int>(tiers.size())
               ? tiers[static_cast<std::size_t>(tier)].rewards
               : none;
}

void LeaderBoardDataSO::OnApplicationStop() {
    // The callback is tested before it is called, because calling an empty std::function throws.
    if (m_IsInitialized && !(isAdsShowing && isAdsShowing())) {
        VerifyData();
    }
}

// ---- bad stored state ----

std::string LeaderBoardDataSO::StoredStateProblem() const {
    // Returns the first problem found, or an empty text for sound state. A negative idRank is let
    // through, since UpdateData and RankAfter both treat it as 0.
    const GameData& record = Record();
    if (record.idRank > kMaxRank) {
        return "idRank " + std::to_string(record.idRank) + " names no tier (0 to " +
               std::to_string(kMaxRank) + ")";
    }
    if (record.totalPointLB < 0) {
        return "totalPointLB is negative (" + std::to_string(record.totalPointLB) + ")";
    }
    // One set stamp is enough to count as a week, so a half-set week fails the check below instead
    // of passing as unset.
    const bool weekSet = record.startTimeLB >= 1 || record.endTimeLB >= 1;
    if (weekSet && (!IsStamp(record.startTimeLB) || !IsStamp(record.endTimeLB) ||
                    record.startTimeLB >= record.endTimeLB)) {
        return "the week " + std::to_string(record.startTimeLB) + " to " +
               std::to_string(record.endTimeLB) + " is not a span of two dates";
    }
    const auto& table = record.localUserDataLB;
    if (table.empty()) {
        if (weekSet && record.totalPointLB > 0 && !record.rewardedLB) {
            return "the week's " + std::to_string(record.totalPointLB) + " points have no table";
        }
        return {};
    }
    if (table.size() != static_cast<std::size_t>(PLAYER_IN_TOURNAMENT)) {
        return "the table holds " + std::to_string(table.size()) + " entries, not " +
               std::to_string(PLAYER_IN_TOURNAMENT);
    }
    if (!weekSet || !IsStamp(record.lastTimeUpdateLB)) {
        return "the table has no week or no time of its last update";
    }
    int players = 0;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const auto& entry = table[i];
        const std::string where = "entry " + std::to_string(i);
        if (entry.id.empty()) {
            return where + " has no id";
        }
        if (!entry.controller) {
            if (++players > 1) {
                return where + " is a second entry without an opponent";
            }
            continue;
        }
        const LeaderBoardBot& bot = *entry.controller;
        if (bot.LevelAI < 0 || bot.LevelAI >= static_cast<int>(m_GameRemoteBotConfig.size())) {
            return where + " has the opponent level " + std::to_string(bot.LevelAI) +
                   ", which the tuning does not have";
        }
        // Checked against the full set of shipped ids, because BotData has lost the templates that
        // tables of this run have used.
        if (!templateIds_.contains(entry.id)) {
            return where + " names the opponent template \"" + entry.id +
                   "\", which the templates no longer have";
        }
        // The finite test is needed as well, since NaN is not below 0 and would pass the other
        // comparisons.
        if (!std::isfinite(bot.OfflineTimeSecond) || !std::isfinite(bot.OnlineTimeSecond) ||
            bot.OfflineTimeSecond < 0 || bot.OnlineTimeSecond < 0) {
            return where + " has an opponent's time that is not a count of seconds";
        }
    }
    return {};
}

void LeaderBoardDataSO::RepairStoredState() {
    if (inert_) {
        return;
    }
    const std::string problem = StoredStateProblem();
    if (problem.empty()) {
        return;
    }
    GameData& record = Record();
    // The copy is taken and written before anything in the record changes. If the write fails, the
    // record is left alone and inert_ stops the league for this run.
    engine::Json kept = engine::Json::object();
    kept["idRank"] = record.idRank;
    kept["startTimeLB"] = record.startTimeLB;
    kept["endTimeLB"] = record.endTimeLB;
    kept["rewardedLB"] = record.rewardedLB;
    kept["totalPointLB"] = record.totalPointLB;
    kept["localUserDataLB"] = record.localUserDataLB;
    kept["lastTimeUpdateLB"] = record.lastTimeUpdateLB;

    std::string key(kBackupKey);
    // An earlier backup is not overwritten: a second one adds the current stamp to the key, and
    // another within the same stamp adds _2, then _3.
    if (store_.HasKey(key)) {
        const std::string stamped = key + "_" + std::to_string(NowStamp());
        key = stamped;
        for (int n = 2; store_.HasKey(key); ++n) {
            key = stamped + "_" + std::to_string(n);
        }
    }
    const engine::WriteResult written = store_.SetString(key, engine::DumpJson(kept));
    if (!written) {
        inert_ = true;
        engine::Log::Error("league state: " + problem + "; cannot keep it under \"" + key + "\" (" +
                           written.error() +
                           "), so the league stays as stored and does nothing this run");
        return;
    }

    // The player's tier and this week's points are theirs; only what the assets cannot
    // account for is rebuilt.
    record.idRank = std::clamp(record.idRank, 0, kMaxRank);
    record.totalPointLB = std::max(record.totalPointLB, 0);
    const bool weekSound = IsStamp(record.startTimeLB) && IsStamp(record.endTimeLB) &&
                           record.startTimeLB < record.endTimeLB;
    std::string rebuilt;
    // An unset week is not sound either. Without a valid span the points belong to no week, and
    // CreateNewTournament sets them to 0.
    if (!weekSound) {
        CreateNewTournament();
        rebuilt = "a new week";
    } else {
        record.localUserDataLB.clear();
        record.lastTimeUpdateLB = -1;
        rebuilt = "an empty table";
        if (record.totalPointLB > 0 && !record.rewardedLB) {
            GenerateLocalUser();
            // The row must get its points here. If the week is already over, UpdateData no longer
            // moves the table, and GetRankUser gives no place to a row with 0 points.
            record.localUserDataLB.back().point = record.totalPointLB;
            rebuilt = "a new table holding the player's " + std::to_string(record.totalPointLB) +
                      " points";
        }
    }
    engine::Log::Error("league state: " + problem + "; kept it under \"" + key + "\" and started " +
                       rebuilt);
}

}  // namespace boltwise
