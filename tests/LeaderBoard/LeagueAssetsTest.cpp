// The shipped league data, and the errors of a malformed one.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "LeagueFixture.h"

namespace boltwise {
namespace {

// Holds the league's JSON inputs to their rules from both sides: the shipped files must be rich
// enough for the tables drawn from them, and a broken text must be refused with an error that
// names the spot. The refusal tests assemble small texts from helpers, look for a fragment of the
// message in each error, and then parse the unbroken text as a control. One test uses the
// LeagueTest fixture to inspect a generated table. The last one refreshes the bot templates in a
// temporary folder of its own and reads the result back.
TEST(LeagueAssets, ShippedDataCoversEveryTierAndLevel) {
    auto assets = LeagueAssets::Load(ShippedResources());
    ASSERT_TRUE(assets.ok()) << assets.error();
    EXPECT_EQ(assets->tuning.maxScoreRanks.size(), 6u);
    EXPECT_EQ(assets->tuning.m_GameRemoteBotConfig.size(), 3u);
    ASSERT_EQ(assets->config.Reward.size(), 5u);
    // Two tables in a row draw without a refill, so the list must hold two tables' worth.
    EXPECT_GE(assets->config.BotData.size(), 2u * LeagueAssets::kMinimumBots);
    // Collected as a set so that each flag is looked up once, however many templates share it.
    std::set<std::string> flags;
    for (const Bot& bot : assets->config.BotData) {
        flags.insert(bot.flag);
    }
    for (const auto& flag : flags) {
        EXPECT_NE(std::find(assets->config.countries.begin(), assets->config.countries.end(), flag),
                  assets->config.countries.end())
            << "the profile cannot show the flag " << flag;
    }
}

// SetUp has already created the tournament, so one point is enough to have a table to look at. Ids
// and names must be unique among the opponents, while flags and guilds may repeat and only need
// variety, hence the lower bounds.
TEST_F(LeagueTest, AGeneratedTableDoesNotRepeatItself) {
    league->AddPoint(1);
    std::set<std::string> names, ids, flags, guilds;
    for (const auto& entry : table()) {
        // The player's own entry has controller unset and is left out, which makes the expected
        // count 199 and not 200.
        if (entry.controller) {
            names.insert(entry.name);
            ids.insert(entry.id);
            flags.insert(entry.flag);
            guilds.insert(entry.nameGuild);
        }
    }
    EXPECT_EQ(ids.size(), 199u);
    EXPECT_EQ(names.size(), 199u);
    EXPECT_GE(flags.size(), 30u);
    EXPECT_GE(guilds.size(), 60u);
}

// Builds a JSON array of templates with the ids 0 to count - 1, all flying "fr". The patch goes in
// just before the closing bracket, so it has to bring its own leading comma: Bots(199, ",{...}")
// gives 200 entries.
std::string Bots(int count, const std::string& patch = "") {
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(i) +
                ",\"user_name\":\"N" + std::to_string(i) +
                "\",\"flag\":\"fr\",\"guild_name\":\"G\",\"frame\":1}";
    }
    return text + patch + "]";
}

// A bare "Reward" member without the outer braces, so that each case can wrap it and append its
// own "countries". Tier 3 is the only one with rewardType 1, and the badTier edit below finds it
// by that.
const std::string kRewards =
    R"("Reward":[{"id":0,"rewards":[{"rewardType":0,"count":5}]},{"id":1,"rewards":[{"rewardType":0,"count":5}]},)"
    R"({"id":2,"rewards":[{"rewardType":0,"count":5}]},{"id":3,"rewards":[{"rewardType":1,"count":1}]},)"
    R"({"id":4,"rewards":[{"rewardType":0,"count":1}]}])";

// One refusal: the two texts to parse and a fragment the error must contain. The fragment is
// matched anywhere in the message, so the wording around it may change.
struct ConfigCase {
    std::string config;
    std::string bots;
    std::string error;
};

TEST(LeagueAssets, MalformedConfigurationIsRefusedWithItsReason) {
    // Bots(199) uses the ids 0 to 198. An added id 3 therefore collides, while an added id 500 is
    // new and leaves the missing guild_name or the textual frame as the fault to report. Bots(198)
    // is one template short of the minimum.
    const std::vector<ConfigCase> cases = {
        {"not json", Bots(199), "LeaderBoardConfig.json"},
        {"{" + kRewards + "}", Bots(199), "\"countries\" is missing"},
        {"{" + kRewards + R"(,"countries":["USA"]})", Bots(199), "\"USA\""},
        {R"({"Reward":[],"countries":["fr"]})", Bots(199), "holds 0 tiers"},
        {"{" + kRewards + R"(,"countries":["fr"]})", Bots(198), "at least 199"},
        {"{" + kRewards + R"(,"countries":["fr"]})",
         Bots(199, R"(,{"id":3,"user_name":"X","flag":"fr","guild_name":"G","frame":0})"),
         "id 3 is used by an earlier template"},
        {"{" + kRewards + R"(,"countries":["fr"]})",
         Bots(199, R"(,{"id":500,"user_name":"X","flag":"fr","frame":0})"),
         "\"guild_name\" is missing"},
        {"{" + kRewards + R"(,"countries":["fr"]})",
         Bots(199, R"(,{"id":500,"user_name":"X","flag":"fr","guild_name":"G","frame":"a"})"),
         "frame"},
    };
    for (const auto& c : cases) {
        auto config = LeaderBoardConfigDataSO::Parse(c.config, c.bots, LeagueAssets::kConfigFile);
        ASSERT_FALSE(config.ok()) << c.error;
        EXPECT_NE(config.error().find(c.error), std::string::npos) << config.error();
    }
    // The control: the same pieces without a fault must parse, otherwise the refusals above could
    // come from the helpers themselves.
    EXPECT_TRUE(LeaderBoardConfigDataSO::Parse("{" + kRewards + R"(,"countries":["fr"]})",
                                               Bots(199), LeagueAssets::kConfigFile)
                    .ok());
    std::string badTier = "{" + kRewards + R"(,"countries":["fr"]})";
    // 14 is the length of "rewardType":1 with its quotes. The first match lies in the fourth tier,
    // which is why the error points at Reward[3].
    badTier.replace(badTier.find("\"rewardType\":1"), 14, "\"rewardType\":9");
    auto config = LeaderBoardConfigDataSO::Parse(badTier, Bots(199), LeagueAssets::kConfigFile);
    ASSERT_FALSE(config.ok());
    EXPECT_NE(config.error().find("Reward[3].rewards[0].rewardType is 9"), std::string::npos)
        << config.error();
    // Two billion gems for a place would wrap the record's counter round.
    std::string richTier = "{" + kRewards + R"(,"countries":["fr"]})";
    // 9 is the length of "count":5 with its quotes; the first match is the reward of tier 0.
    richTier.replace(richTier.find("\"count\":5"), 9, "\"count\":2000000000");
    auto rich = LeaderBoardConfigDataSO::Parse(richTier, Bots(199), LeagueAssets::kConfigFile);
    ASSERT_FALSE(rich.ok());
    EXPECT_NE(rich.error().find(".count\" is 2000000000; it must be from 1 to 100000"),
              std::string::npos)
        << rich.error();
}

TEST(LeagueAssets, MalformedTuningIsRefusedWithItsReason) {
    // Level `id`, with one value of it changed when `key` is given.
    const auto level = [](int id, const std::string& key = "", int value = 0) {
        // The defaults form a level that parses: both times are positive and each maximum lies
        // above its minimum. A case can then change one value and know what is being refused.
        engine::Json json = {{"idBot", id},         {"typeBot", "a"},     {"offlineTime", 60},
                             {"minStarOff", 0},     {"maxStarOff", 1},    {"onlineTime", 60},
                             {"minStarOn", 0},      {"maxStarOn", 1},     {"firstStar", 0},
                             {"minStarLastDay", 0}, {"maxStarLastDay", 1}};
        if (!key.empty()) {
            json[key] = value;
        }
        return json.dump();
    };
    // Takes the caps as raw text, not numbers, so that a case can pass a list of the wrong length
    // or a fraction such as 6.5.
    const auto tuning = [](const std::string& caps, const std::vector<std::string>& levels) {
        std::string list;
        for (const auto& one : levels) {
            list += (list.empty() ? "" : ",") + one;
        }
        return R"({"maxScoreRanks":)" + caps + R"(,"m_GameRemoteBotConfig":[)" + list +
               R"(],"m_IsInitialized":true})";
    };
    const std::string caps = "[1,2,3,4,5,6]";
    // The index in a message is the position in the list, not the idBot. With the levels given as
    // 0, 2, 1, the entry at position 1 carries idBot 2 and is refused, so the ids must follow the
    // list order.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[1,2]", "expected a JSON object"},
        {tuning("[1,2,3,4,5]", {level(0), level(1), level(2)}), "holds 5 caps"},
        {tuning(caps, {level(0), level(1)}), "holds 2 opponent levels"},
        {tuning(caps, {level(0), level(1), level(2, "maxStarOn", -1)}),
         "m_GameRemoteBotConfig[2]: each point range"},
        {tuning(caps, {level(0, "offlineTime", 0), level(1), level(2)}),
         "m_GameRemoteBotConfig[0]: offlineTime"},
        {tuning(caps, {level(0), level(1, "maxStarLastDay", 0), level(2)}),
         "m_GameRemoteBotConfig[1]: needs firstStar"},
        {tuning(caps, {level(0), level(2), level(1)}), "m_GameRemoteBotConfig[1].idBot is 2"},
        {tuning("[1,2,3,4,5,6.5]", {level(0), level(1), level(2)}), "maxScoreRanks"},
        // Sums of draws over a week: each bound keeps them inside an int.
        {tuning("[1,2,3,4,5,2000000000]", {level(0), level(1), level(2)}),
         "\"maxScoreRanks[5]\" is 2000000000; it must be from 0 to 1000000"},
        {tuning(caps, {level(0, "maxStarOff", 2147483647), level(1), level(2)}),
         "\"m_GameRemoteBotConfig[0].maxStarOff\" is 2147483647; it must be from 0 to 1000"},
        {tuning(caps, {level(0), level(1, "onlineTime", 1000000000), level(2)}),
         "\"m_GameRemoteBotConfig[1].onlineTime\" is 1000000000"},
        {tuning(caps, {level(0), level(1), level(2, "firstStar", 100001)}),
         "\"m_GameRemoteBotConfig[2].firstStar\" is 100001"},
    };
    for (const auto& [text, error] : cases) {
        auto parsed = LeaderBoardTuning::Parse(text, LeagueAssets::kTuningFile);
        ASSERT_FALSE(parsed.ok()) << error;
        EXPECT_NE(parsed.error().find(error), std::string::npos) << parsed.error();
    }
    // The control for the table above: six caps and the levels 0, 1, 2 in order are accepted.
    EXPECT_TRUE(LeaderBoardTuning::Parse(tuning(caps, {level(0), level(1), level(2)}),
                                         LeagueAssets::kTuningFile)
                    .ok());
}

// The developer's refresh of the templates: flags from the pictures in a folder, the list
// written back; a folder without flags or a file that cannot be written changes nothing.
TEST(LeagueAssets, LoadDataBotGivesEveryTemplateAFlagOfTheFolderAndWritesThemBack) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's folder, and
    // remove_all clears what an earlier run with the same id may have left.
    const fs::path folder =
        fs::temp_directory_path() / ("boltwise-flags-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "flags");
    // Only de.png and jp.png count as flags. The others cover a second extension after .png, a
    // different file type and a three-letter name. The content is a single letter, so the flags
    // can only come from the file names.
    for (const char* name : {"de.png", "jp.png", "de.png.meta", "README.txt", "usa.png"}) {
        std::ofstream(folder / "flags" / name) << "x";
    }
    fs::create_directories(folder / "empty");
    LeaderBoardConfigDataSO config;
    // Only the template text and the countries are set; BotData starts empty and is filled by the
    // successful call below.
    config.textAssetDataBot = Bots(40);
    config.countries = {"fr"};
    engine::Random random(7);

    EXPECT_FALSE(config.LoadDataBot(folder / "empty", folder / "out.json", random).ok());
    EXPECT_FALSE(config.LoadDataBot(folder / "missing", folder / "out.json", random).ok());
    // Here the folder does hold flags and only the writing fails, because de.png is a file and
    // cannot contain x. The countries must still be the old ones afterwards, so a failed write may
    // not leave the new list behind.
    EXPECT_FALSE(
        config.LoadDataBot(folder / "flags", folder / "flags" / "de.png" / "x", random).ok())
        << "a path below a file cannot be written";
    EXPECT_EQ(config.countries, std::vector<std::string>{"fr"}) << "nothing changed";
    EXPECT_FALSE(fs::exists(folder / "out.json"));

    ASSERT_TRUE(config.LoadDataBot(folder / "flags", folder / "out.json", random).ok());
    // The vector is compared in order, so the codes must come out sorted; the file system promises
    // no order when a folder is listed.
    EXPECT_EQ(config.countries, (std::vector<std::string>{"de", "jp"}));
    std::set<std::string> used;
    for (const Bot& bot : config.BotData) {
        used.insert(bot.flag);
    }
    // Every "fr" from the template text is gone, and the 40 templates use both flags. The fixed
    // seed makes the draw the same on each run.
    EXPECT_EQ(used, (std::set<std::string>{"de", "jp"}));
    std::ifstream in(folder / "out.json");
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    auto reread = LeaderBoardConfigDataSO::ParseBots(written, "out.json", 40);
    ASSERT_TRUE(reread.ok()) << reread.error();
    // The file must carry the same templates as memory, so parsing it again gives an equal list.
    EXPECT_EQ(reread.value(), config.BotData);
    EXPECT_NE(written.find("\n    {"), std::string::npos) << "indented";
    fs::remove_all(folder);
}

}  // namespace
}  // namespace boltwise
