// The league's authored data: the opponent templates, the five reward tiers, the country codes,
// and the tuning of the three opponent levels and the six tiers' online caps. Read from
// resources/League with errors that name the file and the entry at fault.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "engine/Expected.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace boltwise {

/// One opponent template; the template text is a JSON array of objects with these keys.
struct Bot {
    int id = 0;
    std::string user_name;
    std::string flag;
    std::string guild_name;
    int frame = 0;

    friend bool operator==(const Bot&, const Bot&) = default;
};

BW_JSON_CHECKED_RECORD(Bot, id, user_name, flag, guild_name, frame)

/// The rewards of one place band at the week's end.
struct RewardLBData {
    int id = 0;
    std::vector<RewardData> rewards;

    friend bool operator==(const RewardLBData&, const RewardLBData&) = default;
};

/// The scoring of one opponent level: points per step of time away and in the game.
struct GameRemoteBotConfig {
    int idBot = 0;
    std::string typeBot;
    int offlineTime = 3600;
    int minStarOff = 0;
    int maxStarOff = 0;
    int onlineTime = 60;
    int minStarOn = 0;
    int maxStarOn = 0;
    int firstStar = 0;
    /// Starting points of a table made on a Sunday; the upper bound is excluded.
    int minStarLastDay = 0;
    int maxStarLastDay = 1;

    friend bool operator==(const GameRemoteBotConfig&, const GameRemoteBotConfig&) = default;
};

BW_JSON_CHECKED_RECORD(GameRemoteBotConfig, idBot, typeBot, offlineTime, minStarOff, maxStarOff,
                       onlineTime, minStarOn, maxStarOn, firstStar, minStarLastDay, maxStarLastDay)

class LeaderBoardConfigDataSO {
public:
    static constexpr int kRewardTiers = 5;

    /// The template text as shipped; the list is refilled from it when a table has used it up.
    std::string textAssetDataBot;
    std::vector<Bot> BotData;
    std::vector<RewardLBData> Reward;
    std::vector<std::string> countries;

    /// Refills BotData from textAssetDataBot (which loading has already checked).
    void ReloadBots();

    /// The developer's refresh of the templates: reloads them, takes `countries` from the
    /// flag pictures in `flagFolder` (the two-letter names of its ".png" files, in name
    /// order), gives every template the country at a uniform [0, 1000) modulo their number,
    /// and writes the list as indented JSON to `out`. An error, with nothing changed, when the
    /// folder cannot be read or holds no flag picture, or the file cannot be written.
    engine::Status LoadDataBot(const std::filesystem::path& flagFolder,
                               const std::filesystem::path& out, engine::Random& random);

    /// A JSON array of at least `minimum` templates with distinct ids, names, guild names and
    /// two-letter lower-case country codes; `file` names it in errors.
    static engine::Expected<std::vector<Bot>> ParseBots(std::string_view text,
                                                        std::string_view file, std::size_t minimum);
    /// {"Reward": [five tiers with ids 0..4 in order], "countries": [codes]}.
    static engine::Expected<LeaderBoardConfigDataSO> Parse(std::string_view configText,
                                                           std::string_view botText,
                                                           std::string_view file);
};

/// The tuning held by the league object's asset.
struct LeaderBoardTuning {
    static constexpr int kTiers = 6;
    static constexpr int kLevels = 3;

    /// Per tier: opponents at or above this score stop earning points while the game runs.
    std::vector<int> maxScoreRanks;
    /// Indexed by LeaderBoardBot::LevelAI: 0 pro, 1 normal, 2 the rest.
    std::vector<GameRemoteBotConfig> m_GameRemoteBotConfig;
    bool m_IsInitialized = true;

    /// {"maxScoreRanks": [six], "m_GameRemoteBotConfig": [three], "m_IsInitialized": bool}.
    static engine::Expected<LeaderBoardTuning> Parse(std::string_view text, std::string_view file);
};

/// Everything the league reads from the resources.
struct LeagueAssets {
    static constexpr std::string_view kTuningFile = "League/LeaderBoardData.json";
    static constexpr std::string_view kConfigFile = "League/LeaderBoardConfig.json";
    static constexpr std::string_view kBotFile = "League/botdata.json";
    /// A table holds 199 opponents, each from a template of its own.
    static constexpr std::size_t kMinimumBots = 199;

    LeaderBoardTuning tuning;
    LeaderBoardConfigDataSO config;

    static engine::Expected<LeagueAssets> Load(const engine::Resources& resources);
};

}  // namespace boltwise
