// The player's saved record. Field names and their order are the keys of the stored JSON,
// so neither may change; clocks are yyyyMMddHHmmss stamps in UTC, 0 when not set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/LeaderBoardPersonalUserData.h"
#include "data/PendingReward.h"
#include "data/RecordJson.h"

namespace boltwise {

struct GameData {
    int level = 1;
    int levelHard = 0;
    int levelHardShowed = 0;
    int diamond = 0;
    int curHop = 0;
    int curTheme = 39;
    bool sound = true;
    bool music = true;
    bool haptic = true;
    /// Owned flag per theme id; grown to the catalogue's size at launch.
    std::vector<bool> themeUnlocked;
    int timePlay = 0;
    int countFullAds = 0;
    int countRewardAds = 0;
    int countBanner = 0;
    int countSession = 0;
    int sessionInDay = 0;
    int dayActive = 0;
    int itemRollBack = 0;
    int itemAddStick = 0;
    int itemShufferColor = 0;
    int freeGem = 0;
    int currentLevelChest = 0;
    int numLevelChestUnlock = 4;
    int levelRate = 5;
    int countReplayLevel = 0;
    int nextLevelTheme = 8;
    int idNextTheme = 47;
    bool adsNextTheme = false;
    std::int64_t timeEndAdventure = 0;
    std::int64_t timeNextAdventure = 0;
    std::int64_t timeStartAdventure = 0;
    int levelAdventure = 1;
    int imgGiftAdventure = 0;
    int countRewardsAdventure = 0;
    int levelMaxAdventure = 1;
    std::int64_t timeNextFreeGem = 0;
    int dayin7 = 0;
    bool getx2Dailybonus = false;
    /// A new record starts it at the moment it is made (Database fills it in).
    std::int64_t nextDayGetBonus = 0;
    int countAdsOnlineReward = 0;
    std::int64_t timeNextOnlineReward = 0;
    std::int64_t timeNextDayOnline = 0;
    std::int64_t timeResetAdsOnline = 0;
    std::int64_t nextDayInGame = 0;
    int idRank = 0;
    std::int64_t startTimeLB = 0;
    std::int64_t endTimeLB = 0;
    bool rewardedLB = false;
    int totalPointLB = 0;
    std::vector<LeaderBoardPersonalUserData> localUserDataLB;
    std::int64_t lastTimeUpdateLB = 0;
    /// A new record takes the device's unique identifier (Database fills it in).
    std::string userID;
    std::string userName;
    std::string Flag = "us";
    int scoreWeekly = 0;
    int indexWeekly = 0;
    std::int64_t timeEndWeekly = 0;
    bool showNewWeekly = false;
    int countHeart = 5;
    std::int64_t timeNextHeart = 0;
    std::int64_t timeEndHeart = 0;
    /// What was earned and is still to be shown; absent in records of older versions.
    PendingEarnings pending;
    /// Fewer and shorter animations: no bursts, no shakes, quicker tweens; absent in records of
    /// older versions, which read it as off.
    bool reducedMotion = false;

    friend bool operator==(const GameData&, const GameData&) = default;
};

BW_SAVED_JSON_RECORD(GameData, level, levelHard, levelHardShowed, diamond, curHop, curTheme, sound,
                     music, haptic, themeUnlocked, timePlay, countFullAds, countRewardAds,
                     countBanner, countSession, sessionInDay, dayActive, itemRollBack, itemAddStick,
                     itemShufferColor, freeGem, currentLevelChest, numLevelChestUnlock, levelRate,
                     countReplayLevel, nextLevelTheme, idNextTheme, adsNextTheme, timeEndAdventure,
                     timeNextAdventure, timeStartAdventure, levelAdventure, imgGiftAdventure,
                     countRewardsAdventure, levelMaxAdventure, timeNextFreeGem, dayin7,
                     getx2Dailybonus, nextDayGetBonus, countAdsOnlineReward, timeNextOnlineReward,
                     timeNextDayOnline, timeResetAdsOnline, nextDayInGame, idRank, startTimeLB,
                     endTimeLB, rewardedLB, totalPointLB, localUserDataLB, lastTimeUpdateLB, userID,
                     userName, Flag, scoreWeekly, indexWeekly, timeEndWeekly, showNewWeekly,
                     countHeart, timeNextHeart, timeEndHeart, pending, reducedMotion)

}  // namespace boltwise
