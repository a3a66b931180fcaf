/*
 * Turns the skin panel's JSON into a DataSkin, or into an error that says where the text is wrong.
 * Load fetches the asset's text and hands it to Parse, which checks values before storing them and
 * stops at the first problem, so a caller gets a complete set or none. The three group lists are
 * filled in step, so one index reads the same group in each of them.
 */
#include "Popup/DataSkin.h"

#include "data/RewardData.h"
#include "engine/Json.h"
#include "engine/Number.h"
#include "engine/Resources.h"

namespace boltwise {

namespace {
/// The dearest skin group, in gems, and the longest pause of the random pick's roll, in
/// seconds: the roll steps through the skins one pause at a time.
constexpr int kMostSkinPrice = 1000000;
constexpr double kLongestRollPause = 10;
}  // namespace

// No value falls back to the struct's default: a missing key is refused just like one of the wrong
// kind.
engine::Expected<DataSkin> DataSkin::Parse(std::string_view text, std::string_view file) {
    const std::string where(file);
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{where + ": " + json.error()};
    }
    const engine::Json& root = json.value();
    if (!root.is_object()) {
        return engine::Error{where + ": not a JSON object"};
    }
    DataSkin data;
    if (!root.contains("rewardDiamond") || !root["rewardDiamond"].is_number_integer() ||
        root["rewardDiamond"].get<int>() < 1) {
        return engine::Error{where + ": \"rewardDiamond\" must be a whole number of gems above 0"};
    }
    // The test above reads an int, which can wrap: 4294967297 may narrow to 1 and pass it. This
    // one reads 64 bits and sees the real size.
    if (auto problem =
            engine::OutsideBounds("rewardDiamond", root["rewardDiamond"].get<std::int64_t>(),
                                  std::int64_t{1}, std::int64_t{kMostRewardCount})) {
        return engine::Error{where + ": " + *problem};
    }
    data.rewardDiamond = root["rewardDiamond"].get<int>();
    if (!root.contains("timeWait") || !root["timeWait"].is_number() ||
        root["timeWait"].get<double>() <= 0) {
        return engine::Error{where + ": \"timeWait\" must be a number of seconds above 0"};
    }
    data.timeWait = root["timeWait"].get<double>();
    if (auto problem = engine::OutsideBounds("timeWait", data.timeWait, 0.0, kLongestRollPause)) {
        return engine::Error{where + ": " + *problem};
    }
    // The length must match exactly, so the lists built below hold three items each.
    if (!root.contains("groups") || !root["groups"].is_array() ||
        root["groups"].size() != static_cast<std::size_t>(kGroups)) {
        return engine::Error{where + ": \"groups\" must list " + std::to_string(kGroups) +
                             " skin groups"};
    }
    int index = 0;
    for (const engine::Json& group : root["groups"]) {
        const std::string at = where + ": group " + std::to_string(index);
        if (!group.is_object()) {
            return engine::Error{at + " is not an object"};
        }
        for (const char* key : {"name", "sprite"}) {
            if (!group.contains(key) || !group[key].is_string() ||
                group[key].get<std::string>().empty()) {
                return engine::Error{at + " has no \"" + key + "\" text"};
            }
        }
        if (!group.contains("price") || !group["price"].is_number_integer() ||
            group["price"].get<int>() < 1) {
            return engine::Error{at + " needs a whole \"price\" above 0"};
        }
        // The same wide second look as for the gems: a price of 1000000 passes, 1000001 does not.
        if (auto problem = engine::OutsideBounds("price", group["price"].get<std::int64_t>(),
                                                 std::int64_t{1}, std::int64_t{kMostSkinPrice})) {
            return engine::Error{at + ": " + *problem};
        }
        // Appended only after this group's checks have passed, so the three lists keep the same
        // length.
        data.nameTypeHop.push_back(group["name"].get<std::string>());
        data.spriteTypeHop.push_back(group["sprite"].get<std::string>());
        data.priceTypeHop.push_back(group["price"].get<int>());
        ++index;
    }
    return data;
}

// A failed load passes on the loader's own message; kAsset stands as the file name in Parse's
// errors.
engine::Expected<DataSkin> DataSkin::Load(const engine::Resources& resources) {
    auto text = resources.LoadText(kAsset);
    if (!text) {
        return engine::Error{text.error()};
    }
    return Parse(text.value(), kAsset);
}

}  // namespace boltwise
