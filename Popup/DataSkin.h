// The nut skin panel's designer values: the three skin groups of nine skins each (name,
// picture, price of a random skin of the group), the gems an advertisement gives, and the
// step of the pick animation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"

namespace engine {
class Resources;
}

namespace boltwise {

struct DataSkin {
    static constexpr std::string_view kAsset = "Skin/DataSkin";
    static constexpr int kGroups = 3;
    static constexpr int kSkinsInGroup = 9;

    std::vector<std::string> nameTypeHop;
    std::vector<std::string> spriteTypeHop;
    std::vector<int> priceTypeHop;
    int rewardDiamond = 0;
    double timeWait = 0;

    /// {"rewardDiamond", "timeWait", "groups": [{"name", "sprite", "price"} x 3]}; `file`
    /// names it in errors.
    static engine::Expected<DataSkin> Parse(std::string_view text, std::string_view file);
    static engine::Expected<DataSkin> Load(const engine::Resources& resources);
};

}  // namespace boltwise
