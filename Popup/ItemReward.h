// One card of the reward chest: the reward's picture, its count and the advertisement mark.
#pragma once

#include <string>
#include <vector>

#include "data/RewardData.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class ItemReward {
public:
    /// Builds the card as a child of `parent` named `name`.
    ItemReward(engine::ui::Node& parent, std::string name);

    engine::ui::Node* root = nullptr;
    engine::ui::Node* iconReward = nullptr;
    engine::ui::Node* txtCount = nullptr;
    engine::ui::Node* iconAds = nullptr;
    /// Indexed by RewardType.
    std::vector<std::string> sprIcon;

    void SetupItem(const RewardData& reward);
};

}  // namespace boltwise
