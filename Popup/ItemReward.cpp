/*
 * Builds one reward card and refills it in place. The constructor creates the nodes under the
 * given parent and SetupItem rewrites their picture, count and ad mark, so one card can show one
 * reward after another.
 */
#include "Popup/ItemReward.h"

#include <cstddef>
#include <string>
#include <utility>

#include "Popup/MetaLayout.h"
#include "engine/Log.h"
#include "engine/ui/Node.h"

namespace boltwise {

ItemReward::ItemReward(engine::ui::Node& parent, std::string name)
    : sprIcon{"icons/gem_pile",    "icons/undo",  "icons/add_stick", "icons/shuffle",
              "icons/random_item", "icons/theme", "icons/heart",     "icons/heart_unlimited"} {
    root = &meta::Place(parent, std::move(name), {0, 0}, {220, 260});
    root->AddImage("ui/card_reward");
    iconReward = &meta::Picture(*root, "iconReward", "icons/gem_pile", {0, 20}, {160, 160});
    txtCount = &meta::Text(*root, "txtCount", "x0", {0, -95}, {200, 60}, 44);
    iconAds = &meta::Picture(*root, "iconAds", "icons/ads", {80, 100}, {70, 70});
    iconAds->SetActive(false);
}

void ItemReward::SetupItem(const RewardData& reward) {
    const auto kind = static_cast<std::size_t>(reward.rewardType);
    // The cast turns a negative kind into a huge number, so this one test covers both ends. A kind
    // without a picture is logged and the previous picture stays, while the count and the mark
    // below are still updated.
    if (kind < sprIcon.size()) {
        iconReward->GetImage()->sprite = sprIcon[kind];
    } else {
        engine::Log::Error("ItemReward: no picture for reward kind " + std::to_string(kind));
    }
    iconReward->SetNativeSize();
    txtCount->GetLabel()->text = "x" + std::to_string(reward.count);
    iconAds->SetActive(reward.ads);
    if (reward.ads) {
        iconAds->localScale = {1, 1, 1};
    }
}

}  // namespace boltwise
