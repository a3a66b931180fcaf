// Loading and checking the league's authored data.
#include "LeaderBoard/LeaderBoardConfigDataSO.h"

#include <cctype>
#include <filesystem>
#include <set>

#include "engine/Number.h"

namespace boltwise {
namespace {

/// An opponent draws its points once per step of its clock, each draw at most the most points
/// of a step; its starting points and a tier's cap are sums of them. Beyond these the sums
/// would wrap round an int over a week.
constexpr int kLongestBotStep = 7 * 24 * 3600;
// Even at one draw a second, a week has 604,800 draws; at 1,000 points each that is 604,800,000,
// which leaves ample room below the int limit of 2,147,483,647 for the starting points and the
// tier cap.
constexpr int kMostPointsADraw = 1000;
constexpr int kMostStartingPoints = 100000;
constexpr int kMostTierCap = 1000000;

engine::Error FileError(std::string_view file, const std::string& problem) {
    return engine::Error{std::string(file) + ": " + problem};
}

// The length is tested first, so neither index is reached on a shorter string. The casts matter
// because islower is undefined for negative char values, which bytes above 127 can be. "vn"
// passes, while "VN" and "vnm" do not.
bool IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
           std::islower(static_cast<unsigned char>(code[1]));
}

/// The object in `text`, or an error naming the file.
engine::Expected<engine::Json> ParseObject(std::string_view text, std::string_view file) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return FileError(file, json.error());
    }
    if (!json.value().is_object()) {
        return FileError(file, "expected a JSON object");
    }
    return json;
}

/// Reads `key` of `object` into `field`; a missing key is an error, since every value matters.
template <typename T>
engine::Status ReadRequired(const engine::Json& object, std::string_view key, T& field,
                            std::string_view file) {
    // Reports both a missing key and a value that ReadCheckedField refuses as a Status naming the
    // file, so the field exception does not leave this function. Callers give up their half-read
    // object on an error, so the state of the field after a failure does not matter.
    const auto found = object.find(key);
    if (found == object.end()) {
        return FileError(file, "\"" + std::string(key) + "\" is missing");
    }
    try {
        engine::ReadCheckedField(*found, key, field);
    } catch (const engine::JsonFieldError& error) {
        return FileError(file, error.what());
    }
    return {};
}

engine::Expected<RewardData> ParseReward(const engine::Json& json, const std::string& where,
                                         std::string_view file) {
    if (!json.is_object()) {
        return FileError(file, where + " is not a record");
    }
    // Starts at -1, and an absent "rewardType" is also read as -1, so the range check below
    // refuses a record without a type. The keys "count" and "ads" are optional: when absent, the
    // defaults of RewardData stand.
    int type = -1;
    RewardData reward;
    try {
        engine::ReadCheckedField(json.value("rewardType", engine::Json(-1)), "rewardType", type);
        if (json.contains("count")) {
            engine::ReadCheckedField(json["count"], "count", reward.count);
        }
        if (json.contains("ads")) {
            engine::ReadCheckedField(json["ads"], "ads", reward.ads);
        }
    } catch (const engine::JsonFieldError& error) {
        return FileError(file, where + ": " + error.what());
    }
    // Must come before the cast to RewardType at the end, which would accept a number outside the
    // enumeration without complaint.
    if (type < static_cast<int>(RewardType::Gem) ||
        type > static_cast<int>(RewardType::HeartUnimited)) {
        return FileError(file, where + ".rewardType is " + std::to_string(type) +
                                   ", not a reward type (0 to 7)");
    }
    // Also catches an absent count if the default is not positive. Once this has passed, the
    // bounds check below can fail only at its upper end, kMostRewardCount.
    if (reward.count <= 0) {
        return FileError(file, where + ".count must be above 0");
    }
    if (auto problem = engine::OutsideBounds(where + ".count", reward.count, 1, kMostRewardCount)) {
        return FileError(file, *problem);
    }
    reward.rewardType = static_cast<RewardType>(type);
    return reward;
}

// Checks one opponent level in two passes: first how its values relate to each other, then their
// upper limits. The first problem found is returned, with the path of the level in front, such as
// "m_GameRemoteBotConfig[1]".
engine::Status CheckBotConfig(const GameRemoteBotConfig& bot, std::size_t index,
                              std::string_view file) {
    const std::string where = "m_GameRemoteBotConfig[" + std::to_string(index) + "]";
    // The position in the list serves as the level's identity, so inserting or reordering levels
    // means renumbering every idBot that moved.
    if (bot.idBot != static_cast<int>(index)) {
        return FileError(file, where + ".idBot is " + std::to_string(bot.idBot) +
                                   "; opponents name their level by its place in the list");
    }
    // A step of zero or less would never move the opponent's clock forward. Being at least 1 also
    // limits how many draws fit into a week, which the point limits rely on.
    if (bot.offlineTime <= 0 || bot.onlineTime <= 0) {
        return FileError(file, where + ": offlineTime and onlineTime must be above 0");
    }
    // Equal ends are allowed here, so a range of 3 to 3 is a fixed score. The last-day range below
    // is stricter: as its upper bound is not drawn, 3 to 3 would hold no value at all.
    if (bot.minStarOff < 0 || bot.minStarOff > bot.maxStarOff || bot.minStarOn < 0 ||
        bot.minStarOn > bot.maxStarOn) {
        return FileError(file, where + ": each point range needs 0 <= min <= max");
    }
    if (bot.firstStar < 0 || bot.minStarLastDay < 0 || bot.minStarLastDay >= bot.maxStarLastDay) {
        return FileError(file, where +
                                   ": needs firstStar >= 0 and 0 <= minStarLastDay < "
                                   "maxStarLastDay (the upper bound is never drawn)");
    }
    // Only the upper ends need a row: the minimums were already shown to be no greater than their
    // maximums, so they stay within the same limits. The lower limit of 0 cannot fail here,
    // because the checks above have refused negative values in all six fields.
    const struct {
        const char* name;
        int value;
        int most;
    } bounded[] = {
        {"offlineTime", bot.offlineTime, kLongestBotStep},
        {"onlineTime", bot.onlineTime, kLongestBotStep},
        {"maxStarOff", bot.maxStarOff, kMostPointsADraw},
        {"maxStarOn", bot.maxStarOn, kMostPointsADraw},
        {"firstStar", bot.firstStar, kMostStartingPoints},
        {"maxStarLastDay", bot.maxStarLastDay, kMostStartingPoints},
    };
    for (const auto& field : bounded) {
        if (auto problem =
                engine::OutsideBounds(where + "." + field.name, field.value, 0, field.most)) {
            return FileError(file, *problem);
        }
    }
    return {};
}

}  // namespace

// Parses the stored text again and replaces the list only on success, so a bad text leaves the
// current opponents in place. The minimum of 0 lets an empty array through, which empties the
// list.
void LeaderBoardConfigDataSO::ReloadBots() {
    auto bots = ParseBots(textAssetDataBot, "opponent templates", 0);
    if (bots) {
        BotData = std::move(bots).value();
    }
}

// Gives every template a random flag out of those that have a picture, writes the result to `out`,
// and then takes it over. The templates come from the stored text and not from BotData, so changes
// made only in BotData are not carried into the file.
engine::Status LeaderBoardConfigDataSO::LoadDataBot(const std::filesystem::path& flagFolder,
                                                    const std::filesystem::path& out,
                                                    engine::Random& random) {
    // With an error code the iterator's constructor does not throw, so a missing or unreadable
    // folder comes back as an ordinary error.
    std::error_code ec;
    std::filesystem::directory_iterator entries(flagFolder, ec);
    if (ec) {
        return engine::Error{"cannot read the flag folder " + flagFolder.string() + ": " +
                             ec.message()};
    }
    // A set removes duplicates and sorts. Directory order is unspecified, so without the sorting
    // the same folder and the same random sequence could give different flags on another machine.
    std::set<std::string> codes;
    for (const auto& entry : entries) {
        const std::filesystem::path& file = entry.path();
        // The engine's ".meta" companions end in ".png.meta", so the extension rules them out.
        if (!entry.is_regular_file(ec) || file.extension() != ".png") {
            continue;
        }
        // The stem is the name without ".png": "us.png" gives "us" and is kept, while "US.png" or
        // "flag_us.png" is passed over without an error.
        const std::string code = file.stem().string();
        if (IsCountryCode(code)) {
            codes.insert(code);
        }
    }
    // Needed before the draw below, which takes a remainder by the number of codes and would
    // otherwise divide by zero.
    if (codes.empty()) {
        return engine::Error{"no flag picture (a two-letter name ending \".png\") in " +
                             flagFolder.string()};
    }
    auto bots = ParseBots(textAssetDataBot, "opponent templates", 0);
    if (!bots) {
        return engine::Error{bots.error()};
    }
    std::vector<Bot> refreshed = std::move(bots).value();
    const std::vector<std::string> found(codes.begin(), codes.end());
    for (Bot& bot : refreshed) {
        // The remainder folds the draw into the list: with 3 codes, a draw of 500 gives 500 % 3 =
        // 2, the third code. Each template draws separately, so several can share a flag.
        const auto pick = static_cast<std::size_t>(random.Range(0, 1000)) % found.size();
        bot.flag = found[pick];
    }
    const engine::Json written = refreshed;
    // The file is written before the members change. If writing fails, BotData and countries keep
    // their old values and so do not run ahead of what is on disk.
    if (auto status = engine::WriteTextFile(out, engine::DumpJson(written, 4) + "\n"); !status) {
        return status;
    }
    BotData = std::move(refreshed);
    countries = found;
    return {};
}

// Reads the whole list or nothing: the first bad template ends the call with its index and the
// reason, and no partial list is returned. `file` is used only in messages. `minimum` lets the
// league demand a full table while the tools above accept any number.
engine::Expected<std::vector<Bot>> LeaderBoardConfigDataSO::ParseBots(std::string_view text,
                                                                      std::string_view file,
                                                                      std::size_t minimum) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return FileError(file, json.error());
    }
    if (!json.value().is_array()) {
        return FileError(file, "expected a JSON array of opponent templates");
    }
    std::vector<Bot> bots;
    std::set<int> ids;
    for (std::size_t i = 0; i < json.value().size(); ++i) {
        const std::string where = "template [" + std::to_string(i) + "]";
        const engine::Json& entry = json.value()[i];
        if (!entry.is_object()) {
            return FileError(file, where + " is not a record");
        }
        Bot bot;
        // Presence is checked before the conversion, so a missing key is reported by name together
        // with the template it belongs to.
        for (const char* key : {"id", "user_name", "flag", "guild_name", "frame"}) {
            if (!entry.contains(key)) {
                return FileError(file, where + ": \"" + key + "\" is missing");
            }
        }
        try {
            // Called without a namespace, so it is found through its argument types. A value of
            // the wrong type raises a JSON exception, which becomes an error here.
            from_json(entry, bot);
        } catch (const engine::Json::exception& error) {
            return FileError(file, where + ": " + error.what());
        }
        // insert reports false in `second` when the id is already in the set, so the later of two
        // equal ids is the one refused. The ids need not be in order or without gaps, unlike idBot
        // in the tuning data.
        if (!ids.insert(bot.id).second) {
            return FileError(file, where + ": the id " + std::to_string(bot.id) +
                                       " is used by an earlier template");
        }
        if (bot.user_name.empty() || bot.guild_name.empty()) {
            return FileError(file, where + ": user_name and guild_name must not be empty");
        }
        if (!IsCountryCode(bot.flag)) {
            return FileError(file, where + ": flag \"" + bot.flag +
                                       "\" is not a two-letter lower-case country code");
        }
        if (bot.frame < 0) {
            return FileError(file, where + ": frame must not be negative");
        }
        bots.push_back(std::move(bot));
    }
    // Checked last, so a short list that also holds a bad template is reported for the bad
    // template. With a minimum of 0 this cannot fail.
    if (bots.size() < minimum) {
        return FileError(file, "holds " + std::to_string(bots.size()) +
                                   " templates; a table needs at least " + std::to_string(minimum));
    }
    return bots;
}

// Builds the config from two texts: the countries and reward tiers from the first, the opponents
// from the second. Everything is gathered in a local object, so the caller gets either a fully
// checked config or an error.
engine::Expected<LeaderBoardConfigDataSO> LeaderBoardConfigDataSO::Parse(
    std::string_view configText, std::string_view botText, std::string_view file) {
    auto json = ParseObject(configText, file);
    if (!json) {
        return engine::Error{json.error()};
    }
    LeaderBoardConfigDataSO config;
    const engine::Json& object = json.value();
    // The error already names the file and key; it is wrapped again only because the return type
    // differs. The same pattern recurs below.
    if (const engine::Status read = ReadRequired(object, "countries", config.countries, file);
        !read) {
        return engine::Error{read.error()};
    }
    for (const auto& code : config.countries) {
        if (!IsCountryCode(code)) {
            return FileError(
                file, "country \"" + code + "\" is not a two-letter lower-case country code");
        }
    }
    // An empty list passes the loop above without a single check, so it has to be refused
    // separately.
    if (config.countries.empty()) {
        return FileError(file, "\"countries\" is empty: the profile has no flag to offer");
    }
    const auto rewards = object.find("Reward");
    if (rewards == object.end() || !rewards->is_array()) {
        return FileError(file, "\"Reward\" must be a list of reward tiers");
    }
    // The count must match exactly, since too many tiers are as wrong as too few. Together with
    // the id check below, this guarantees that Reward[i] is the tier with id i for every i from 0
    // to kRewardTiers - 1.
    if (rewards->size() != kRewardTiers) {
        return FileError(file, "\"Reward\" holds " + std::to_string(rewards->size()) +
                                   " tiers; the places need exactly " +
                                   std::to_string(kRewardTiers));
    }
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const std::string where = "Reward[" + std::to_string(i) + "]";
        const engine::Json& tier = (*rewards)[i];
        RewardLBData data;
        if (!tier.is_object()) {
            return FileError(file, where + " is not a record");
        }
        if (const engine::Status read = ReadRequired(tier, "id", data.id, file); !read) {
            return engine::Error{read.error()};
        }
        if (data.id != static_cast<int>(i)) {
            return FileError(file, where + ".id is " + std::to_string(data.id) +
                                       "; the tiers must be listed in order from 0");
        }
        const auto list = tier.find("rewards");
        // The type is tested before empty(), and the missing case before both, because `list` may
        // only be dereferenced when the key was found.
        if (list == tier.end() || !list->is_array() || list->empty()) {
            return FileError(file, where + ".rewards must be a non-empty list");
        }
        for (std::size_t r = 0; r < list->size(); ++r) {
            // Passes the full path down, so a fault in the first reward of the third tier is
            // reported under "Reward[2].rewards[0]".
            auto reward =
                ParseReward((*list)[r], where + ".rewards[" + std::to_string(r) + "]", file);
            if (!reward) {
                return engine::Error{reward.error()};
            }
            data.rewards.push_back(reward.value());
        }
        config.Reward.push_back(std::move(data));
    }
    // Given its own file name, so problems with opponents point at the opponent file and not at
    // `file`.
    auto bots = ParseBots(botText, LeagueAssets::kBotFile, LeagueAssets::kMinimumBots);
    if (!bots) {
        return engine::Error{bots.error()};
    }
    // The raw text is kept beside the parsed list because ReloadBots and LoadDataBot parse it
    // again later.
    config.textAssetDataBot = std::string(botText);
    config.BotData = std::move(bots).value();
    return config;
}

// Reads all the fields first, then checks the list sizes, then each entry. The sizes are settled
// first so that a list that is too short is reported as such, before any fault in its entries.
engine::Expected<LeaderBoardTuning> LeaderBoardTuning::Parse(std::string_view text,
                                                             std::string_view file) {
    auto json = ParseObject(text, file);
    if (!json) {
        return engine::Error{json.error()};
    }
    LeaderBoardTuning tuning;
    const engine::Json& object = json.value();
    // All three reads run while the list is being built, before the loop looks at the first
    // result. If several fail, the one listed first is reported.
    for (engine::Status read :
         {ReadRequired(object, "maxScoreRanks", tuning.maxScoreRanks, file),
          ReadRequired(object, "m_GameRemoteBotConfig", tuning.m_GameRemoteBotConfig, file),
          ReadRequired(object, "m_IsInitialized", tuning.m_IsInitialized, file)}) {
        if (!read) {
            return engine::Error{read.error()};
        }
    }
    // A minimum, not an exact count: extra caps are accepted, but the loop below checks them like
    // the rest. The same holds for the opponent levels.
    if (tuning.maxScoreRanks.size() < kTiers) {
        return FileError(file,
                         "\"maxScoreRanks\" holds " + std::to_string(tuning.maxScoreRanks.size()) +
                             " caps; every tier 0.." + std::to_string(kTiers - 1) + " needs one");
    }
    if (tuning.m_GameRemoteBotConfig.size() < kLevels) {
        return FileError(file, "\"m_GameRemoteBotConfig\" holds " +
                                   std::to_string(tuning.m_GameRemoteBotConfig.size()) +
                                   " opponent levels; pro, normal and the rest need " +
                                   std::to_string(kLevels));
    }
    // A cap of 0 is allowed. The upper limit keeps the cap small enough to be added to an
    // opponent's points without wrapping.
    for (std::size_t i = 0; i < tuning.maxScoreRanks.size(); ++i) {
        if (auto problem = engine::OutsideBounds("maxScoreRanks[" + std::to_string(i) + "]",
                                                 tuning.maxScoreRanks[i], 0, kMostTierCap)) {
            return FileError(file, *problem);
        }
    }
    // The index is passed along because CheckBotConfig compares it with the level's idBot.
    for (std::size_t i = 0; i < tuning.m_GameRemoteBotConfig.size(); ++i) {
        if (const engine::Status ok = CheckBotConfig(tuning.m_GameRemoteBotConfig[i], i, file);
            !ok) {
            return engine::Error{ok.error()};
        }
    }
    return tuning;
}

// Reads all three files before parsing any, so a missing file is reported ahead of a malformed
// one. The tuning is parsed before the config, and the result exists only if both succeed.
engine::Expected<LeagueAssets> LeagueAssets::Load(const engine::Resources& resources) {
    const auto read = [&](std::string_view name) {
        return engine::ReadTextFile(resources.Root() / std::filesystem::path(name));
    };
    auto tuningText = read(kTuningFile);
    auto configText = read(kConfigFile);
    auto botText = read(kBotFile);
    // Goes through pointers so that the file texts are not copied; the first unreadable file in
    // this order is the one reported.
    for (const auto* text : {&tuningText, &configText, &botText}) {
        if (!*text) {
            return engine::Error{"league data missing: " + text->error()};
        }
    }
    auto tuning = LeaderBoardTuning::Parse(tuningText.value(), kTuningFile);
    if (!tuning) {
        return engine::Error{tuning.error()};
    }
    // The opponent text goes in together with the config, because Parse checks both and keeps the
    // text in the resulting object.
    auto config = LeaderBoardConfigDataSO::Parse(configText.value(), botText.value(), kConfigFile);
    if (!config) {
        return engine::Error{config.error()};
    }
    return LeagueAssets{std::move(tuning).value(), std::move(config).value()};
}

}  // namespace boltwise
