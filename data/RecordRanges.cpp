// The ranges of the player record's counters and indexes, one table.
#include "data/RecordRanges.h"

#include <algorithm>
#include <limits>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/Hearts.h"
#include "data/Themes.h"

namespace boltwise {
namespace {

constexpr int kTop = std::numeric_limits<int>::max();
/// The seven days of the daily bonus calendar, counted from 0.
constexpr int kBonusDays = 7;
/// The adventure's picture index is drawn from 0 … 99 before it is taken modulo the masks.
constexpr int kLastAdventureDraw = 99;
constexpr int kLevelHardTop = 1000;

struct CounterRange {
    const char* name;
    int GameData::*field;
    int min;
    int max;
};

// Counts that only ever grow from 0 take any size int can hold: a long-lived player's gems are
// theirs up to the record's ceiling.
constexpr CounterRange kRanges[] = {
    {"level", &GameData::level, 1, Database::levelMax},
    {"levelHard", &GameData::levelHard, 0, kLevelHardTop},
    {"levelHardShowed", &GameData::levelHardShowed, 0, kTop},
    {"diamond", &GameData::diamond, 0, kTop},
    {"curHop", &GameData::curHop, 0, kTop},
    {"curTheme", &GameData::curTheme, 0, Themes::kCount - 1},
    {"timePlay", &GameData::timePlay, 0, kTop},
    {"countFullAds", &GameData::countFullAds, 0, kTop},
    {"countRewardAds", &GameData::countRewardAds, 0, kTop},
    {"countBanner", &GameData::countBanner, 0, kTop},
    {"countSession", &GameData::countSession, 0, kTop},
    {"sessionInDay", &GameData::sessionInDay, 0, kTop},
    {"dayActive", &GameData::dayActive, 0, kTop},
    {"itemRollBack", &GameData::itemRollBack, 0, kTop},
    {"itemAddStick", &GameData::itemAddStick, 0, kTop},
    {"itemShufferColor", &GameData::itemShufferColor, 0, kTop},
    {"freeGem", &GameData::freeGem, 0, kTop},
    {"currentLevelChest", &GameData::currentLevelChest, 0, kTop},
    {"numLevelChestUnlock", &GameData::numLevelChestUnlock, 0, kTop},
    {"countReplayLevel", &GameData::countReplayLevel, 0, kTop},
    // The next offer is due some levels after the one reached, and the level stops at the last.
    {"nextLevelTheme", &GameData::nextLevelTheme, 1,
     Database::levelMax + Themes::kLevelsBetweenOffers},
    {"idNextTheme", &GameData::idNextTheme, -1, Themes::kCount - 1},
    {"levelAdventure", &GameData::levelAdventure, 1, kTop},
    {"imgGiftAdventure", &GameData::imgGiftAdventure, 0, kLastAdventureDraw},
    {"countRewardsAdventure", &GameData::countRewardsAdventure, 0, kTop},
    {"levelMaxAdventure", &GameData::levelMaxAdventure, 0, kTop},
    {"dayin7", &GameData::dayin7, 0, kBonusDays - 1},
    {"countAdsOnlineReward", &GameData::countAdsOnlineReward, 0, kTop},
    {"totalPointLB", &GameData::totalPointLB, 0, kTop},
    {"scoreWeekly", &GameData::scoreWeekly, 0, kTop},
    {"indexWeekly", &GameData::indexWeekly, 0, kTop},
    {"countHeart", &GameData::countHeart, 0, Hearts::kMax},
};

void BoundCounter(const std::string& name, int& value, int min, int max,
                  std::vector<std::string>& changed) {
    if (value >= min && value <= max) {
        return;
    }
    const int bounded = std::clamp(value, min, max);
    changed.push_back("\"" + name + "\": " + std::to_string(value) + " is out of range (" +
                      std::to_string(min) + " to " + std::to_string(max) + "); it reads as " +
                      std::to_string(bounded));
    value = bounded;
}

}  // namespace

std::vector<std::string> BoundRecordCounters(GameData& record) {
    std::vector<std::string> changed;
    for (const CounterRange& range : kRanges) {
        BoundCounter(range.name, record.*range.field, range.min, range.max, changed);
    }
    // 0 is "no win waiting"; a won level is one of the catalogue's.
    BoundCounter("pending.winLevel", record.pending.winLevel, 0, Database::levelMax, changed);
    auto& rewards = record.pending.rewards;
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        auto& cards = rewards[i].rewards;
        for (std::size_t j = 0; j < cards.size(); ++j) {
            // A card of minus a thousand gems would take them from the player when claimed.
            BoundCounter("pending.rewards[" + std::to_string(i) + "].rewards[" + std::to_string(j) +
                             "].count",
                         cards[j].count, 0, kTop, changed);
        }
    }
    return changed;
}

}  // namespace boltwise
