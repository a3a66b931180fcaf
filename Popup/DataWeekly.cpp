/*
 * Reads reward ladders from JSON in two forms that end up in the same structure. SwapData takes
 * the designer's flat list, one reward to a milestone, while FromRecords takes entries that carry
 * a list of rewards; Load and LoadRecords fetch the text for them. Both parsers stop at the first
 * bad entry and name its 0-based index, so a partly read ladder is not returned. GetRewardByID
 * then looks rewards up by their place in the list.
 */
#include "Popup/DataWeekly.h"

#include <string>

#include "engine/Json.h"
#include "engine/Number.h"
#include "engine/Resources.h"

namespace boltwise {

namespace {

/// Wins a milestone may ask for, and milestones a ladder may hold: the bar is filled in
/// steps of one win, and the ladder is laid out row by row.
constexpr int kMostMilestoneScore = 1000;
// Both parsers use this limit, so raising it for the ladder also raises it for the other reward
// tables.
constexpr std::size_t kMostMilestones = 1000;

// Matching is exact and case-sensitive. Any other word gives gems without an error, so \"Undo\"
// with a capital would turn an undo reward into gems.
RewardType TypeOf(const std::string& text) {
    if (text == "undo") {
        return RewardType::RollBack;
    }
    if (text == "stick") {
        return RewardType::AddStick;
    }
    if (text == "shuffle") {
        return RewardType::ShufferColor;
    }
    return RewardType::Gem;
}

}  // namespace

// \"rank\", \"amount\" and \"score\" must be whole numbers in each milestone. \"type\" is the one
// key that may be missing.
engine::Expected<DataWeekly> DataWeekly::SwapData(std::string_view text, std::string_view file) {
    const std::string where(file);
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{where + ": " + json.error()};
    }
    if (!json->is_array()) {
        return engine::Error{where + ": not a JSON array of milestones"};
    }
    // Tested before the loop, so an overlong list is refused before any milestone is built from
    // it.
    if (json->size() > kMostMilestones) {
        return engine::Error{where + ": " + std::to_string(json->size()) +
                             " milestones; a ladder holds at most " +
                             std::to_string(kMostMilestones)};
    }
    DataWeekly data;
    int index = 0;
    for (const engine::Json& entry : json.value()) {
        const std::string at = where + ": milestone " + std::to_string(index);
        if (!entry.is_object()) {
            return engine::Error{at + " is not an object"};
        }
        for (const char* key : {"rank", "amount", "score"}) {
            if (!entry.contains(key) || !entry[key].is_number_integer()) {
                return engine::Error{at + " has no whole number \"" + key + "\""};
            }
        }
        WeeklyBase milestone;
        milestone.id = entry["rank"].get<int>();
        // Read wide, so that 4294967297 is refused rather than wrapped round to 1.
        if (auto problem =
                engine::OutsideBounds("score", entry["score"].get<std::int64_t>(), std::int64_t{1},
                                      std::int64_t{kMostMilestoneScore})) {
            return engine::Error{at + ": " + *problem};
        }
        milestone.score = entry["score"].get<int>();
        // At least 1 here, whereas FromRecords also accepts a count of 0.
        if (auto problem = engine::OutsideBounds("amount", entry["amount"].get<std::int64_t>(),
                                                 std::int64_t{1}, std::int64_t{kMostRewardCount})) {
            return engine::Error{at + ": " + *problem};
        }
        RewardData reward;
        const auto type = entry.find("type");
        // A missing \"type\", or one that is not text, means gems, just as an unknown word does in
        // TypeOf.
        reward.rewardType = type != entry.end() && type->is_string()
                                ? TypeOf(type->get<std::string>())
                                : RewardType::Gem;
        reward.count = entry["amount"].get<int>();
        // This form gives exactly one reward per milestone, so GetRewardByID's first reward is the
        // whole of it.
        milestone.rewards.push_back(reward);
        data.weekly.push_back(std::move(milestone));
        ++index;
    }
    // An empty array passes the loop without an error, so it is caught here; a successful result
    // holds at least one milestone.
    if (data.weekly.empty()) {
        return engine::Error{where + ": no milestone"};
    }
    return data;
}

engine::Expected<DataWeekly> DataWeekly::Load(const engine::Resources& resources) {
    auto text = resources.LoadText(kAsset);
    if (!text) {
        return engine::Error{text.error()};
    }
    return SwapData(text.value(), kAsset);
}

// Works on the same pattern as SwapData, but reward kinds arrive as RewardType's numbers instead
// of words. Changing the order of that enum would change what stored tables mean.
engine::Expected<DataWeekly> DataWeekly::FromRecords(std::string_view text, std::string_view file) {
    const std::string where(file);
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{where + ": " + json.error()};
    }
    if (!json->is_array() || json->empty()) {
        return engine::Error{where + ": not a JSON array of reward entries"};
    }
    if (json->size() > kMostMilestones) {
        return engine::Error{where + ": " + std::to_string(json->size()) +
                             " entries; a table holds at most " + std::to_string(kMostMilestones)};
    }
    DataWeekly data;
    int index = 0;
    for (const engine::Json& entry : json.value()) {
        const std::string at = where + ": entry " + std::to_string(index);
        // The order within each test matters: the kind of the value is asked only once the object
        // is known to hold the key.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
            !entry.contains("score") || !entry["score"].is_number_integer() ||
            !entry.contains("rewards") || !entry["rewards"].is_array()) {
            return engine::Error{at + " needs a whole \"id\" and \"score\" and a \"rewards\" list"};
        }
        WeeklyBase base;
        base.id = entry["id"].get<int>();
        base.score = entry["score"].get<int>();
        int rewardIndex = 0;
        for (const engine::Json& item : entry["rewards"]) {
            // Counted from 0 within its own entry, so the second reward of the first entry is
            // reported as \"entry 0 reward 1\".
            const std::string rewardAt = at + " reward " + std::to_string(rewardIndex++);
            if (!item.is_object() || !item.contains("rewardType") ||
                !item["rewardType"].is_number_integer() || !item.contains("count") ||
                !item["count"].is_number_integer()) {
                return engine::Error{rewardAt + " needs a whole \"rewardType\" and \"count\""};
            }
            // Kept in 64 bits until the range is checked, so a huge number cannot wrap round to a
            // valid kind before the cast below.
            const std::int64_t type = item["rewardType"].get<std::int64_t>();
            // The accepted range runs from Gem to HeartUnimited inclusive; a kind added after the
            // latter is refused until this bound is moved.
            if (type < static_cast<int>(RewardType::Gem) ||
                type > static_cast<int>(RewardType::HeartUnimited)) {
                return engine::Error{rewardAt + " has no reward kind " + std::to_string(type)};
            }
            if (auto problem =
                    engine::OutsideBounds("count", item["count"].get<std::int64_t>(),
                                          std::int64_t{0}, std::int64_t{kMostRewardCount})) {
                return engine::Error{rewardAt + ": " + *problem};
            }
            RewardData reward;
            reward.rewardType = static_cast<RewardType>(type);
            reward.count = item["count"].get<int>();
            // Optional: a missing \"ads\", or one that is not true or false, reads as false and is
            // no error.
            reward.ads =
                item.contains("ads") && item["ads"].is_boolean() && item["ads"].get<bool>();
            base.rewards.push_back(reward);
        }
        data.weekly.push_back(std::move(base));
        ++index;
    }
    return data;
}

engine::Expected<DataWeekly> DataWeekly::LoadRecords(const engine::Resources& resources,
                                                     std::string_view asset) {
    auto text = resources.LoadText(asset);
    if (!text) {
        return engine::Error{text.error()};
    }
    return FromRecords(text.value(), asset);
}

// Looks up by position and not by the stored WeeklyBase::id: 3 reads weekly[2], whatever rank that
// entry carries. The list must therefore be in rank order.
const RewardData* DataWeekly::GetRewardByID(int id) const {
    if (id < 1 || id > static_cast<int>(weekly.size())) {
        return nullptr;
    }
    const WeeklyBase& milestone = weekly[static_cast<std::size_t>(id - 1)];
    // The pointer leads into this object's own vectors, so it must not be kept after they change
    // or the DataWeekly is gone.
    return milestone.rewards.empty() ? nullptr : &milestone.rewards.front();
}

}  // namespace boltwise
