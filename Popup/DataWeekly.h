// The weekly run's ladder of milestones, made from the designer's list: one object per
// milestone with its rank, its reward's kind and amount, and the points it needs.
#pragma once

#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "engine/Expected.h"

namespace engine {
class Resources;
}

namespace boltwise {

struct WeeklyBase {
    /// 1-based rank on the ladder.
    int id = 0;
    /// Points needed, at least 1.
    int score = 1;
    std::vector<RewardData> rewards;
};

class DataWeekly {
public:
    /// Under the resource root, the designer's list.
    static constexpr std::string_view kAsset = "Weekly/DataWeekly";

    std::vector<WeeklyBase> weekly;

    /// The list's JSON array of {"rank", "type", "amount", "score"}; `file` names it in errors.
    /// A "type" other than "gems", "undo", "stick" or "shuffle" is a gem reward.
    static engine::Expected<DataWeekly> SwapData(std::string_view text, std::string_view file);
    static engine::Expected<DataWeekly> Load(const engine::Resources& resources);
    /// A list already in the game's form, as the other reward lists are kept: a JSON array of
    /// {"id", "score", "rewards": [{"rewardType", "count", "ads"}]}, so one entry may hold
    /// several rewards.
    static engine::Expected<DataWeekly> FromRecords(std::string_view text, std::string_view file);
    static engine::Expected<DataWeekly> LoadRecords(const engine::Resources& resources,
                                                    std::string_view asset);

    /// The first reward of milestone `id` (1-based), or null when there is none.
    const RewardData* GetRewardByID(int id) const;
};

}  // namespace boltwise
