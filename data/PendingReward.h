// What the player has earned and not yet been shown: a won level's home screen, a chest to
// open, a theme to offer. It is kept in the record from the moment it is earned until it has
// been shown or answered, so a quit or a kill in between offers it again at the next home screen.
#pragma once

#include <vector>

#include "data/PopupHide.h"
#include "data/RecordJson.h"
#include "data/RewardData.h"

namespace boltwise {

/// One card of a pending chest, with the kind stored as its integer.
struct PendingItem {
    int rewardType = 0;
    int count = 0;
    bool ads = false;

    friend bool operator==(const PendingItem&, const PendingItem&) = default;
};

BW_SAVED_JSON_RECORD(PendingItem, rewardType, count, ads)

struct PendingReward {
    /// What a claim names it by; unique among the pending rewards.
    int id = 0;
    /// A theme offer of the road rather than a chest.
    bool theme = false;
    /// The PopupHide the chest or the theme popup opens in, as its integer.
    int mode = 0;
    std::vector<PendingItem> rewards;

    PopupHide Mode() const {
        return mode >= 0 && mode <= static_cast<int>(PopupHide::OnlineReward)
                   ? static_cast<PopupHide>(mode)
                   : PopupHide::None;
    }

    /// The cards as the chest shows them; a kind this game does not know grants nothing.
    std::vector<RewardData> Rewards() const {
        std::vector<RewardData> list;
        for (const PendingItem& item : rewards) {
            const bool known = item.rewardType >= 0 &&
                               item.rewardType <= static_cast<int>(RewardType::HeartUnimited);
            list.push_back(
                RewardData{known ? static_cast<RewardType>(item.rewardType) : RewardType::Theme,
                           item.count, item.ads});
        }
        return list;
    }

    static PendingReward Chest(PopupHide mode, const std::vector<RewardData>& cards) {
        PendingReward pending;
        pending.mode = static_cast<int>(mode);
        for (const RewardData& card : cards) {
            pending.rewards.push_back({static_cast<int>(card.rewardType), card.count, card.ads});
        }
        return pending;
    }

    friend bool operator==(const PendingReward&, const PendingReward&) = default;
};

BW_SAVED_JSON_RECORD(PendingReward, id, theme, mode, rewards)

struct PendingEarnings {
    /// The level won whose home screen after the win (the gems' flight, the avatar's jump)
    /// has not been shown yet; 0 when none. Its rewards are already in the record.
    int winLevel = 0;
    /// That win counted a weekly point the widget has not shown yet.
    bool weeklyPoint = false;
    /// Chests and theme offers earned and not yet answered, in the order they were earned.
    std::vector<PendingReward> rewards;

    friend bool operator==(const PendingEarnings&, const PendingEarnings&) = default;
};

BW_SAVED_JSON_RECORD(PendingEarnings, winLevel, weeklyPoint, rewards)

}  // namespace boltwise
