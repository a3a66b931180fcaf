// The stored forms of the player record and the shared records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PendingReward.h"
#include "data/PopupHide.h"
#include "data/RewardData.h"
#include "engine/Json.h"

namespace boltwise {
namespace {

TEST(GameDataRecord, StoredCompactWithKeysInFieldOrder) {
    const std::string text = engine::ToJsonText(GameData{});
    EXPECT_EQ(text.find(' '), std::string::npos);
    const auto json = engine::ParseJson(text);
    ASSERT_TRUE(json.ok());
    std::vector<std::string> keys;
    // The order can be checked only because the parsed object yields its keys as they stood in the
    // text; a parser that sorted them by character code would put Flag first and fail the
    // comparison.
    for (const auto& item : json->items()) {
        keys.push_back(item.key());
    }
    // Adding, renaming or moving a stored field means changing this list. A renamed key loses the
    // value in existing records: the old key is skipped as unknown and the field takes its
    // default.
    const std::vector<std::string> expected = {"level",
                                               "levelHard",
                                               "levelHardShowed",
                                               "diamond",
                                               "curHop",
                                               "curTheme",
                                               "sound",
                                               "music",
                                               "haptic",
                                               "themeUnlocked",
                                               "timePlay",
                                               "countFullAds",
                                               "countRewardAds",
                                               "countBanner",
                                               "countSession",
                                               "sessionInDay",
                                               "dayActive",
                                               "itemRollBack",
                                               "itemAddStick",
                                               "itemShufferColor",
                                               "freeGem",
                                               "currentLevelChest",
                                               "numLevelChestUnlock",
                                               "levelRate",
                                               "countReplayLevel",
                                               "nextLevelTheme",
                                               "idNextTheme",
                                               "adsNextTheme",
                                               "timeEndAdventure",
                                               "timeNextAdventure",
                                               "timeStartAdventure",
                                               "levelAdventure",
                                               "imgGiftAdventure",
                                               "countRewardsAdventure",
                                               "levelMaxAdventure",
                                               "timeNextFreeGem",
                                               "dayin7",
                                               "getx2Dailybonus",
                                               "nextDayGetBonus",
                                               "countAdsOnlineReward",
                                               "timeNextOnlineReward",
                                               "timeNextDayOnline",
                                               "timeResetAdsOnline",
                                               "nextDayInGame",
                                               "idRank",
                                               "startTimeLB",
                                               "endTimeLB",
                                               "rewardedLB",
                                               "totalPointLB",
                                               "localUserDataLB",
                                               "lastTimeUpdateLB",
                                               "userID",
                                               "userName",
                                               "Flag",
                                               "scoreWeekly",
                                               "indexWeekly",
                                               "timeEndWeekly",
                                               "showNewWeekly",
                                               "countHeart",
                                               "timeNextHeart",
                                               "timeEndHeart",
                                               "pending",
                                               "reducedMotion"};
    EXPECT_EQ(keys, expected);
    // A reverse search limited to position 0 can match only at the start, so this checks how the
    // raw text begins, including the default level of 1, without going through the parser.
    EXPECT_EQ(text.rfind(R"({"level":1,"levelHard":0,"levelHardShowed":0,)", 0), 0u);
}

/// Every field away from its default, each number its own, so a field the stored form leaves
/// out or swaps with another comes back changed.
GameData EveryFieldSet() {
    GameData r;
    int n = 100;
    // The counter is raised before each write, so level gets 101, levelHard 102 and so on up to
    // countHeart with 134. A new stored int must be added here by hand; if forgotten, it keeps its
    // default and the next test names its key.
    for (int* field : {&r.level,
                       &r.levelHard,
                       &r.levelHardShowed,
                       &r.diamond,
                       &r.curHop,
                       &r.curTheme,
                       &r.timePlay,
                       &r.countFullAds,
                       &r.countRewardAds,
                       &r.countBanner,
                       &r.countSession,
                       &r.sessionInDay,
                       &r.dayActive,
                       &r.itemRollBack,
                       &r.itemAddStick,
                       &r.itemShufferColor,
                       &r.freeGem,
                       &r.currentLevelChest,
                       &r.numLevelChestUnlock,
                       &r.levelRate,
                       &r.countReplayLevel,
                       &r.nextLevelTheme,
                       &r.idNextTheme,
                       &r.levelAdventure,
                       &r.imgGiftAdventure,
                       &r.countRewardsAdventure,
                       &r.levelMaxAdventure,
                       &r.dayin7,
                       &r.countAdsOnlineReward,
                       &r.idRank,
                       &r.totalPointLB,
                       &r.scoreWeekly,
                       &r.indexWeekly,
                       &r.countHeart}) {
        *field = ++n;
    }
    // These values lie far beyond the int range, so a stamp squeezed into 32 bits would come back
    // different. The steps move only the seconds, ending with 20240305100015 in timeEndHeart.
    std::int64_t stamp = 20240305100000;
    for (std::int64_t* field :
         {&r.timeEndAdventure, &r.timeNextAdventure, &r.timeStartAdventure, &r.timeNextFreeGem,
          &r.nextDayGetBonus, &r.timeNextOnlineReward, &r.timeNextDayOnline, &r.timeResetAdsOnline,
          &r.nextDayInGame, &r.startTimeLB, &r.endTimeLB, &r.lastTimeUpdateLB, &r.timeEndWeekly,
          &r.timeNextHeart, &r.timeEndHeart}) {
        *field = ++stamp;
    }
    // Flipping works whatever each default is; writing true would leave a flag that starts as true
    // unchanged.
    for (bool* field : {&r.sound, &r.music, &r.haptic, &r.adsNextTheme, &r.getx2Dailybonus,
                        &r.rewardedLB, &r.showNewWeekly, &r.reducedMotion}) {
        *field = !*field;
    }
    r.themeUnlocked = {true, false, true};
    r.userID = "abc";
    r.userName = "Me";
    r.Flag = "vn";
    // The player has no controller and the bot has one, so both stored forms of that optional
    // part, null and an object, are written and read back.
    LeaderBoardPersonalUserData player{"abc", "Me", 12, 0, "", "vn", 0, 0, std::nullopt};
    // 12.5 and 0.25 are exact in binary, so comparing them after a round trip needs no tolerance.
    LeaderBoardPersonalUserData bot{
        "17", "Bot",   40,
        0,    "Guild", "fr",
        3,    0,       LeaderBoardBot{1, 20240304000000, true, 12.5, 0.25}};
    r.localUserDataLB = {player, bot};
    r.pending.winLevel = 19;
    r.pending.weeklyPoint = true;
    r.pending.rewards = {PendingReward{3, false, 1, {{0, 20, false}, {4, 1, true}}},
                         PendingReward{4, true, 1, {}}};
    return r;
}

// Backs up the round-trip test: a field missing from EveryFieldSet would sit at its default there,
// and losing it in storage would go unnoticed.
TEST(GameDataRecord, EveryFieldIsSetAwayFromItsDefault) {
    const auto set = engine::ParseJson(engine::ToJsonText(EveryFieldSet()));
    const auto defaults = engine::ParseJson(engine::ToJsonText(GameData{}));
    ASSERT_TRUE(set.ok() && defaults.ok());
    // The keys come from the stored form, so a newly stored field is covered without touching this
    // loop. Nested parts compare as a whole: one difference inside pending or localUserDataLB is
    // enough to pass, so a new field inside them must be set in EveryFieldSet without a reminder
    // from here.
    for (const auto& item : defaults->items()) {
        EXPECT_NE(set.value()[item.key()], item.value()) << item.key();
    }
}

TEST(GameDataRecord, ReducedMotionReadsAsOffWhenAbsentOrBadAndCostsNothingElse) {
    struct Case {
        const char* text;
        bool reducedMotion;
        bool clean;
    };
    // An absent flag is no problem, but 1 and "yes" are: they read as off and are reported, not
    // converted to true.
    const Case cases[] = {
        // A record of an older version has no such field.
        {R"({"level":12,"sound":false})", false, true},
        {R"({"level":12,"sound":false,"reducedMotion":true})", true, true},
        {R"({"level":12,"sound":false,"reducedMotion":false})", false, true},
        {R"({"level":12,"sound":false,"reducedMotion":1})", false, false},
        {R"({"level":12,"sound":false,"reducedMotion":"yes"})", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reading = ReadSavedRecord(c.text, GameData{});
        ASSERT_TRUE(reading.ok()) << reading.error();
        EXPECT_EQ(reading.value().record.level, 12);
        EXPECT_FALSE(reading.value().record.sound);
        EXPECT_EQ(reading.value().record.reducedMotion, c.reducedMotion);
        EXPECT_EQ(reading.value().summary.empty(), c.clean) << reading.value().summary;
    }
}

TEST(GameDataRecord, WhatIsPendingReadsWithDefaultsWhenAbsentOrBadAndCostsNothingElse) {
    struct Case {
        const char* text;
        PendingEarnings pending;
        /// The start of the one problem line the reading reports, empty when clean.
        const char* problem;
    };
    // A bad value falls back at the smallest place that fails. With pending as 5 the whole part is
    // default; with only winLevel as a text, that number becomes 0 while weeklyPoint and the
    // reward survive. The flags missing from the reward and its item read as false.
    const Case cases[] = {
        // A record of an older version has no such part.
        {R"({"level":12,"diamond":40})", PendingEarnings{}, ""},
        {R"({"level":12,"diamond":40,"pending":5})", PendingEarnings{}, "\"pending\""},
        {R"({"level":12,"diamond":40,"pending":{"winLevel":"x","weeklyPoint":true,)"
         R"("rewards":[{"id":2,"mode":1,"rewards":[{"rewardType":2,"count":3}]}]}})",
         PendingEarnings{0, true, {PendingReward{2, false, 1, {PendingItem{2, 3, false}}}}},
         "\"pending.winLevel\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reading = ReadSavedRecord(c.text, GameData{});
        ASSERT_TRUE(reading.ok()) << reading.error();
        EXPECT_EQ(reading.value().record.level, 12);
        EXPECT_EQ(reading.value().record.diamond, 40);
        EXPECT_EQ(reading.value().record.pending, c.pending);
        // An empty expected problem matches the start of any text, so this line alone would accept
        // a report on a clean record; the next check rules that out.
        EXPECT_EQ(reading.value().summary.rfind(c.problem, 0), 0u) << reading.value().summary;
        EXPECT_EQ(reading.value().summary.empty(), std::string(c.problem).empty());
    }
}

TEST(PendingReward, AKindOrModeThisGameDoesNotKnowGrantsNothingAndOpensPlainly) {
    // Mode 9 and item kind 42 match no enum value the game knows. The struct holds plain numbers,
    // which become enum values only in Mode() and Rewards(): there the mode turns into None and
    // the kind into Theme, and the item keeps its place in the list.
    const PendingReward pending{1, false, 9, {PendingItem{0, 20, false}, PendingItem{42, 5, true}}};
    EXPECT_EQ(pending.Mode(), PopupHide::None);
    const std::vector<RewardData> rewards = pending.Rewards();
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[0], (RewardData{RewardType::Gem, 20, false}));
    // The chest grants gems and boosters only; a theme card is shown and gives nothing.
    EXPECT_EQ(rewards[1].rewardType, RewardType::Theme);
    EXPECT_EQ(PendingReward::Chest(PopupHide::Legue, rewards).Rewards(), rewards);
}

TEST(GameDataRecord, RoundTripKeepsEveryField) {
    const GameData record = EveryFieldSet();
    const std::string text = engine::ToJsonText(record);
    // Both forms are looked for in the text itself, since comparing records alone would not notice
    // a key that changed in writing and reading together.
    EXPECT_NE(text.find(R"("controller":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("controller":{"LevelAI":1,"TimeJoin":20240304000000,"Active":true,)"
                        R"("OfflineTimeSecond":12.5,"OnlineTimeSecond":0.25})"),
              std::string::npos);
    // This is the strict reader, so a value that does not read as its type is an error here and
    // cannot hide behind a default.
    auto back = engine::ParseRecord<GameData>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), record);
}

// One value that does not read as its type, at the place `path`; `expect` applies to a record
// what reading must give: that place at its default and everything else as stored.
struct MistypedValue {
    // A key and its value without braces; the test splices it into a larger object.
    const char* json;
    // Dots lead into a record and brackets to an element counted from 0, as in
    // localUserDataLB[0].controller.LevelAI.
    const char* path;
    const char* why;
    std::function<void(GameData&)> expect;
};

TEST(GameDataRecord, AValueThatDoesNotReadAsItsTypeKeepsItsDefaultAndNothingElseIsLost) {
    const auto none = [](GameData&) {};
    // How a number is written matters as well as its value: -7.0 is refused though it is whole.
    // Plain digits beyond the field's range are reported as out of range, such as
    // 9223372036854775808, one above the 64-bit maximum. -1e19 is beyond it too, but its exponent
    // makes it a floating-point number, so the reason is that it is not whole.
    const MistypedValue cases[] = {
        // Flags are true or false, never numbers or texts.
        {R"("sound":1)", "sound", "is not true or false", none},
        {R"("music":"false")", "music", "is not true or false", none},
        {R"("haptic":null)", "haptic", "is not true or false", none},
        // Whole numbers are JSON integers within the field's range.
        {R"("diamond":true)", "diamond", "is not a whole number", none},
        {R"("countHeart":2.9)", "countHeart", "is not a whole number", none},
        {R"("levelRate":-7.0)", "levelRate", "is not a whole number", none},
        {R"("level":1e300)", "level", "is not a whole number", none},
        {R"("level":"12")", "level", "is not a whole number", none},
        {R"("diamond":3000000000)", "diamond", "is out of range", none},
        {R"("curHop":-2147483649)", "curHop", "is out of range", none},
        {R"("timeEndHeart":18446744073709551615)", "timeEndHeart", "is out of range", none},
        {R"("timeNextHeart":9223372036854775808)", "timeNextHeart", "is out of range", none},
        {R"("startTimeLB":-1e19)", "startTimeLB", "is not a whole number", none},
        // Texts are strings.
        {R"("userName":5)", "userName", "is not a text", none},
        {R"("Flag":["vn"])", "Flag", "is not a text", none},
        // Lists: a wrong element keeps the element's default and its place, so the other
        // themes stay owned under their own ids; a list that is not one keeps the default.
        {R"("themeUnlocked":[true,3,false,true])", "themeUnlocked[1]", "is not true or false",
         [](GameData& r) {
             // The 3 at index 1 becomes false in place. Dropping it instead would move the last
             // true from index 3 to index 2.
             r.themeUnlocked = {true, false, false, true};
         }},
        {R"("themeUnlocked":"all")", "themeUnlocked", "is not a list", none},
        // Records in a list: the same rule inside them, field by field.
        {R"("localUserDataLB":[{"name":"Bo","point":"many"},{"name":"Al"}])",
         "localUserDataLB[0].point", "is not a whole number",
         [](GameData& r) {
             r.localUserDataLB.resize(2);
             r.localUserDataLB[0].name = "Bo";
             r.localUserDataLB[1].name = "Al";
         }},
        {R"("localUserDataLB":[7,{"name":"Al"}])", "localUserDataLB[0]", "is not a record",
         [](GameData& r) {
             // The 7 leaves a default entry behind, so Al stays at index 1.
             r.localUserDataLB.resize(2);
             r.localUserDataLB[1].name = "Al";
         }},
        {R"("localUserDataLB":[{"name":"Bo","controller":3}])", "localUserDataLB[0].controller",
         "is neither a record nor null",
         [](GameData& r) {
             r.localUserDataLB.resize(1);
             r.localUserDataLB[0].name = "Bo";
         }},
        {R"("localUserDataLB":[{"controller":{"LevelAI":1.5,"Active":true,"OnlineTimeSecond":"x"}}])",
         "localUserDataLB[0].controller.LevelAI", "is not a whole number",
         [](GameData& r) {
             // The controller exists because its value is a record, and Active is kept. The
             // fractional LevelAI and the text in OnlineTimeSecond both fall back; LevelAI is the
             // place checked because it is reported first.
             r.localUserDataLB.resize(1);
             r.localUserDataLB[0].controller.emplace().Active = true;
         }},
    };
    GameData base;
    // Defaults come from the record handed in, not from a fresh GameData: this ID is in no case's
    // text, yet must appear in each result.
    base.userID = "from-the-base";
    for (const MistypedValue& c : cases) {
        SCOPED_TRACE(c.json);
        // The bad value sits between two good ones, as in
        // {"levelAdventure":7,"sound":1,"dayin7":3}, so the test also shows that fields on either
        // side of it survive.
        const std::string text =
            std::string(R"({"levelAdventure":7,)") + c.json + R"(,"dayin7":3})";
        auto reading = ReadSavedRecord(text, base);
        ASSERT_TRUE(reading.ok()) << reading.error();
        GameData expected = base;
        expected.levelAdventure = 7;
        expected.dayin7 = 3;
        c.expect(expected);
        EXPECT_EQ(reading.value().record, expected);
        ASSERT_FALSE(reading.value().problems.empty());
        const std::string& first = reading.value().problems.front();
        // The quoted path and the colon must open the line, which pins the place exactly: a report
        // on localUserDataLB[0] as a whole would not pass for one on its point.
        EXPECT_EQ(first.rfind("\"" + std::string(c.path) + "\": ", 0), 0u) << first;
        EXPECT_NE(first.find(c.why), std::string::npos) << first;

        // Read strictly, as the JSON library reads a record, the same value is an error
        // naming its place.
        auto strict = engine::ParseRecord<GameData>(text);
        ASSERT_FALSE(strict.ok());
        EXPECT_NE(strict.error().find("\"" + std::string(c.path) + "\""), std::string::npos)
            << strict.error();
    }
}

TEST(GameDataRecord, ValuesOfTheRightTypeReadWithoutAProblem) {
    // The limits themselves are valid: curHop takes -2147483648, while the test above refuses
    // -2147483649. Null is a proper controller, a whole number suits a field of seconds, and an
    // unknown key is skipped without a report.
    auto reading = ReadSavedRecord(
        R"({"level":2147483647,"curHop":-2147483648,"timeEndHeart":9223372036854775807,)"
        R"("startTimeLB":-9223372036854775808,"localUserDataLB":[{"controller":null},)"
        R"({"controller":{"OfflineTimeSecond":3,"OnlineTimeSecond":0.5}}],"unknownKey":{}})",
        GameData{});
    ASSERT_TRUE(reading.ok()) << reading.error();
    EXPECT_TRUE(reading.value().problems.empty()) << reading.value().summary;
    const GameData& record = reading.value().record;
    EXPECT_EQ(record.level, INT_MAX);
    EXPECT_EQ(record.curHop, INT_MIN);
    EXPECT_EQ(record.timeEndHeart, INT64_MAX);
    EXPECT_EQ(record.startTimeLB, INT64_MIN);
    ASSERT_EQ(record.localUserDataLB.size(), 2u);
    EXPECT_FALSE(record.localUserDataLB[0].controller.has_value());
    ASSERT_TRUE(record.localUserDataLB[1].controller.has_value());
    EXPECT_EQ(record.localUserDataLB[1].controller->OfflineTimeSecond, 3.0);
}

TEST(GameDataRecord, OnlyATextThatIsNoJsonObjectIsUnreadableAsAWhole) {
    // Being valid JSON is not enough: the list, the text, null and the number all parse, yet fail
    // because the top level must be an object. A bad field inside an object costs only itself.
    for (const char* text : {"", "{\"level\":", "[1,2]", "\"level\"", "null", "12"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadSavedRecord(text, GameData{}).ok());
    }
}

TEST(GameDataRecord, ThousandsOfBadValuesMakeAShortReport) {
    std::string text = R"({"level":9,"themeUnlocked":[)";
    for (int i = 0; i < 5000; ++i) {
        // Even positions get a 3000-letter text and odd ones true, so 2500 of the 5000 values are
        // bad. The first value has no comma before it.
        text += (i ? "," : "") + std::string(i % 2 ? "true" : "\"" + std::string(3000, 'x') + "\"");
    }
    text += "]}";
    auto reading = ReadSavedRecord(text, GameData{});
    ASSERT_TRUE(reading.ok());
    EXPECT_EQ(reading.value().record.level, 9);
    // Bad entries still take up their places, so the full length remains and index 1 holds the
    // first good value.
    ASSERT_EQ(reading.value().record.themeUnlocked.size(), 5000u);
    EXPECT_TRUE(reading.value().record.themeUnlocked[1]);
    // Two of the bad texts quoted in full would already break this limit, so the report must
    // shorten them or leave them out. Of the 2500 problems, the 2480 counted on the next line
    // leave 20 to be spelled out.
    EXPECT_LT(reading.value().summary.size(), 4000u);
    EXPECT_NE(reading.value().summary.find("and 2480 more"), std::string::npos);
}

TEST(SharedRecords, EnumsAreStoredAsIntegers) {
    // The stored form holds the bare integer, so reordering the enum would change what an existing
    // record means: 7 must stay HeartUnimited and 4 must stay RandomItem.
    EXPECT_EQ(engine::ToJsonText(RewardData{RewardType::HeartUnimited, 2, true}),
              R"({"rewardType":7,"count":2,"ads":true})");
    auto reward = engine::ParseRecord<RewardData>(R"({"rewardType":4,"count":1})");
    ASSERT_TRUE(reward.ok());
    EXPECT_EQ(reward->rewardType, RewardType::RandomItem);
    EXPECT_FALSE(reward->ads);
    // PendingReward stores its mode as a number as well, so these values must stay put for a saved
    // reward to open in the same mode.
    EXPECT_EQ(static_cast<int>(PopupHide::Legue), 2);
    EXPECT_EQ(static_cast<int>(PopupHide::OnlineReward), 3);
}

}  // namespace
}  // namespace boltwise
