// The stored forms of the player record and the shared records.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "data/GameData.h"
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
    for (const auto& item : json->items()) {
        keys.push_back(item.key());
    }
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
                                               "timeEndHeart"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(text.rfind(R"({"level":1,"levelHard":0,"levelHardShowed":0,)", 0), 0u);
}

TEST(GameDataRecord, RoundTripKeepsEveryField) {
    GameData record;
    record.level = 321;
    record.sound = false;
    record.themeUnlocked = {true, false, true};
    record.timeNextHeart = 20240305103000;
    record.userID = "abc";
    record.Flag = "vn";
    record.startTimeLB = -1;
    LeaderBoardPersonalUserData player{"abc", "Me", 12, 0, "", "vn", 0, 0, std::nullopt};
    LeaderBoardPersonalUserData bot{
        "17", "Bot",   40,
        0,    "Guild", "fr",
        3,    0,       LeaderBoardBot{1, 20240304000000, true, 12.5, 0.25}};
    record.localUserDataLB = {player, bot};

    const std::string text = engine::ToJsonText(record);
    EXPECT_NE(text.find(R"("controller":null)"), std::string::npos);
    EXPECT_NE(text.find(R"("controller":{"LevelAI":1,"TimeJoin":20240304000000,"Active":true,)"
                        R"("OfflineTimeSecond":12.5,"OnlineTimeSecond":0.25})"),
              std::string::npos);
    auto back = engine::ParseRecord<GameData>(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), record);
}

TEST(GameDataRecord, NumbersTooLargeForTheirFieldStopAtItsLimit) {
    auto record = engine::ParseRecord<GameData>(
        R"({"level":1e300,"levelHard":-1e300,"diamond":3000000000,"curHop":-3000000000,)"
        R"("curTheme":12.9,"levelRate":-7.9,"timeNextHeart":1e300,)"
        R"("timeEndHeart":18446744073709551615,"startTimeLB":-1e19,)"
        R"("localUserDataLB":[{"point":1e20,"controller":{"LevelAI":-1e30,"TimeJoin":1e30}}]})");
    ASSERT_TRUE(record.ok()) << record.error();
    EXPECT_EQ(record->level, INT_MAX);
    EXPECT_EQ(record->levelHard, INT_MIN);
    EXPECT_EQ(record->diamond, INT_MAX);
    EXPECT_EQ(record->curHop, INT_MIN);
    EXPECT_EQ(record->curTheme, 12);
    EXPECT_EQ(record->levelRate, -7);
    EXPECT_EQ(record->timeNextHeart, INT64_MAX);
    EXPECT_EQ(record->timeEndHeart, INT64_MAX);
    EXPECT_EQ(record->startTimeLB, INT64_MIN);
    ASSERT_EQ(record->localUserDataLB.size(), 1u);
    EXPECT_EQ(record->localUserDataLB[0].point, INT_MAX);
    ASSERT_TRUE(record->localUserDataLB[0].controller.has_value());
    EXPECT_EQ(record->localUserDataLB[0].controller->LevelAI, INT_MIN);
    EXPECT_EQ(record->localUserDataLB[0].controller->TimeJoin, INT64_MAX);
}

TEST(SharedRecords, EnumsAreStoredAsIntegers) {
    EXPECT_EQ(engine::ToJsonText(RewardData{RewardType::HeartUnimited, 2, true}),
              R"({"rewardType":7,"count":2,"ads":true})");
    auto reward = engine::ParseRecord<RewardData>(R"({"rewardType":4,"count":1})");
    ASSERT_TRUE(reward.ok());
    EXPECT_EQ(reward->rewardType, RewardType::RandomItem);
    EXPECT_FALSE(reward->ads);
    EXPECT_EQ(static_cast<int>(PopupHide::Legue), 2);
    EXPECT_EQ(static_cast<int>(PopupHide::OnlineReward), 3);
}

}  // namespace
}  // namespace boltwise
