// One row of the weekly run's ladder: the milestone's rank, its reward, and whether it is
// passed, current or still ahead.
#pragma once

#include <array>
#include <string>

#include "data/RewardData.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class ItemWeeklyRun {
public:
    /// The row template's name in the ladder's list.
    static constexpr const char* kTemplate = "ItemPrefab1";
    static constexpr float kHeight = 200;

    /// Builds the row's nodes under `row`.
    explicit ItemWeeklyRun(engine::ui::Node& row);

    engine::ui::Node* imgFrame = nullptr;
    engine::ui::Node* objGem = nullptr;
    engine::ui::Node* txtGem = nullptr;
    engine::ui::Node* objItem = nullptr;
    engine::ui::Node* iconItem = nullptr;
    engine::ui::Node* textItem = nullptr;
    engine::ui::Node* objLock = nullptr;
    engine::ui::Node* objDone = nullptr;
    engine::ui::Node* imgTop = nullptr;
    engine::ui::Node* imgBot = nullptr;
    engine::ui::Node* textID = nullptr;
    engine::ui::Node* imgID = nullptr;

    std::string sprFrameNormal = "ui/weekly_row";
    std::string sprFrame = "ui/weekly_row_current";
    /// Booster pictures, by RewardType less one.
    std::array<std::string, 3> spritesItem{"icons/undo", "icons/add_stick", "icons/shuffle"};
    /// The rank badge: reached, then still locked.
    std::array<std::string, 2> spritesID{"ui/weekly_rank_on", "ui/weekly_rank_off"};
    /// A link of the ladder still to climb, and one climbed.
    engine::Color colorNormal{0.55f, 0.55f, 0.6f, 1};
    engine::Color color{1, 0.78f, 0.2f, 1};

    /// Milestone position `id` (from 0) with its first reward, seen from the record's
    /// `indexWeekly`; `topId` is the ladder's last position, which has no link above it.
    void InitUI(int id, const RewardData& reward, int indexWeekly, int topId);
};

}  // namespace boltwise
