// A reward as the weekly run, the chest, the league and the booster popups hand it out.
#pragma once

#include "engine/Json.h"

namespace boltwise {

enum class RewardType {
    Gem = 0,
    RollBack = 1,
    AddStick = 2,
    ShufferColor = 3,
    /// One of the three boosters, chosen when the reward is shown.
    RandomItem = 4,
    Theme = 5,
    Heart = 6,
    HeartUnimited = 7,
};

/// The most of one thing a data file may hand out as one reward: gems and boosters are added
/// to the record's counters, which a reward of two billion would wrap round.
inline constexpr int kMostRewardCount = 100000;

struct RewardData {
    RewardType rewardType = RewardType::Gem;
    int count = 0;
    /// Granted only by the chest's advertisement claim.
    bool ads = false;

    friend bool operator==(const RewardData&, const RewardData&) = default;
};

BW_JSON_RECORD(RewardData, rewardType, count, ads)

}  // namespace boltwise
