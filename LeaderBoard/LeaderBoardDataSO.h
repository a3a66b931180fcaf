// The weekly league: a table of 200 entries, the player and 199 generated opponents whose
// scores grow with the time that passes, in the game and away from it. Everything runs on the
// device; the state lives in the player record, so it is saved whenever the record is.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "LeaderBoard/LeaderBoardConfigDataSO.h"
#include "data/GameData.h"
#include "data/LeaderBoardBot.h"

namespace engine {
class Clock;
class Device;
class KeyValueStore;
class Random;
}  // namespace engine

namespace boltwise {

class Database;

/// The points an opponent earns for the seconds given, by the tuning of its level. Seconds
/// that do not fill a whole step stay in the bot's accumulators for the next update.
int GetPoint(LeaderBoardBot& bot, double offlineTime, double onlineTime,
             const GameRemoteBotConfig& gameRemoteBotConfig, engine::Random& random);

class LeaderBoardDataSO {
public:
    static constexpr int PLAYER_IN_TOURNAMENT = 200;
    static constexpr int kLevelUnlock = 20;
    static constexpr int kMaxRank = LeaderBoardTuning::kTiers - 1;
    /// Where league state the assets cannot account for is kept before the league is rebuilt.
    static constexpr std::string_view kBackupKey = "league_unreadable";
    /// The end stamp of the last week claimed: a clock set back must not run that week again.
    static constexpr std::string_view kClaimedKey = "league_claimed_end";

    LeaderBoardDataSO(Database& database, const engine::Clock& clock, engine::Random& random,
                      const engine::Device& device, engine::KeyValueStore& store,
                      LeagueAssets assets);

    LeaderBoardConfigDataSO m_TournamentConfig;
    /// Per tier, the score from which opponents earn no more points while the game runs.
    std::vector<int> maxScoreRanks;
    /// Indexed by LeaderBoardBot::LevelAI.
    std::vector<GameRemoteBotConfig> m_GameRemoteBotConfig;
    bool m_IsInitialized = true;
    /// The app-running clock at the last table generation or update of this run.
    double m_TimeOffsetPlay = 0;
    /// Unset means no full-screen ad is showing.
    std::function<bool()> isAdsShowing;

    bool UnlockTournament() const;
    bool PlayerIgnoreTournament() const;
    bool PlayerInTournament() const;
    bool IsPlayTimeTournament() const;
    bool CanReward() const;

    void VerifyData();
    void CreateNewTournament();
    void GenerateLocalUser();
    /// Advances the opponents to now; returns how many entries have points.
    int UpdateData();
    void AddPoint(int value);
    /// Claims the week: the reward tier of the player's place (-1 with no place); moves the
    /// player's tier and marks the week claimed.
    int RewardedLeaderBoard();
    /// The player's 0-based place, -1 when the player has no points in the table.
    int GetRankUser();
    int GetLevelAI(int& proBotCount, int& normalBotCount);
    void OnApplicationStop();

    /// Ends the week at once (a control of the league screen).
    void EndLeague();
    /// The rewards of a reward tier 0..4, empty for any other.
    const std::vector<RewardData>& RewardsOf(int tier) const;
    /// The tier the player reaches from place `place` (0-based) at the week's end.
    int RankAfter(int place) const;

private:
    GameData& Record() const;
    std::int64_t NowStamp() const;
    /// The table order: highest points first.
    void SortTable();
    /// Keeps state the assets cannot account for under kBackupKey, says why, and rebuilds the
    /// league; the player's tier, points and week are kept when they still hold.
    void RepairStoredState();
    std::string StoredStateProblem() const;

    Database& database_;
    const engine::Clock& clock_;
    engine::Random& random_;
    const engine::Device& device_;
    engine::KeyValueStore& store_;
    /// Every template id the shipped text holds, whether or not this run's list still has it.
    std::set<std::string> templateIds_;
    /// Set when bad stored state could not be backed up: the league then leaves the record as
    /// it is for the rest of the run rather than overwrite the only copy.
    bool inert_ = false;
};

}  // namespace boltwise
