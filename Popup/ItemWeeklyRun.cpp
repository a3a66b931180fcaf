/*
 * Shows one ladder row by comparing its position with the record's. The constructor builds the
 * alternatives on top of each other, gem group over item group and lock over tick, and InitUI
 * decides which of them are visible. A row can be filled again for another position because each
 * of the three state branches sets the frame, badge, lock, tick and both link colours.
 */
#include "Popup/ItemWeeklyRun.h"

#include "Popup/MetaLayout.h"
#include "engine/ui/Node.h"

namespace boltwise {

namespace {

// InitUI uses the value less one as an index into the three booster pictures, so a type listed
// here must have a value from 1 to 3. Other types are shown by the gem group.
bool IsBooster(RewardType type) {
    return type == RewardType::RollBack || type == RewardType::AddStick ||
           type == RewardType::ShufferColor;
}

}  // namespace

ItemWeeklyRun::ItemWeeklyRun(engine::ui::Node& row) {
    // The links run up the left side, joining the rank badges into a ladder.
    imgTop = &meta::Picture(row, "imgTop", "ui/weekly_link", {-330, 70}, {24, 60});
    imgBot = &meta::Picture(row, "imgBot", "ui/weekly_link", {-330, -70}, {24, 60});
    imgFrame = &meta::Picture(row, "imgFrame", sprFrameNormal, {60, 0}, {700, 170});
    // Picture turns the aspect ratio on; the frame has to fill its whole 700 by 170 box instead.
    imgFrame->GetImage()->preserveAspect = false;
    imgID = &meta::Picture(row, "imgID", spritesID[1], {-330, 0}, {110, 110});
    textID = &meta::Text(*imgID, "textID", "", {0, 0}, {100, 80}, 44);

    objGem = &meta::Place(*imgFrame, "objGem", {-60, 0}, {300, 140});
    meta::Picture(*objGem, "iconGem", "icons/gem_pile", {-70, 0}, {120, 120});
    txtGem = &meta::Text(*objGem, "txtGem", "", {80, 0}, {160, 70}, 44);
    objItem = &meta::Place(*imgFrame, "objItem", {-60, 0}, {300, 140});
    iconItem = &meta::Picture(*objItem, "iconItem", "", {-70, 0}, {110, 110});
    textItem = &meta::Text(*objItem, "textItem", "", {80, 0}, {160, 70}, 44);

    objLock = &meta::Picture(*imgFrame, "objLock", "icons/lock", {270, 0}, {90, 90});
    objDone = &meta::Picture(*imgFrame, "objDone", "icons/tick", {270, 0}, {100, 100});
}

void ItemWeeklyRun::InitUI(int id, const RewardData& reward, int indexWeekly, int topId) {
    textID->GetLabel()->text = std::to_string(id + 1);

    const bool booster = IsBooster(reward.rewardType);
    // This has to come before the state branches, because the passed branch hides both groups
    // again.
    objGem->SetActive(!booster);
    objItem->SetActive(booster);
    if (booster) {
        iconItem->GetImage()->sprite =
            spritesItem[static_cast<std::size_t>(static_cast<int>(reward.rewardType) - 1)];
        iconItem->SetNativeSize();
        textItem->GetLabel()->text = "x" + std::to_string(reward.count);
    } else {
        txtGem->GetLabel()->text = "x" + std::to_string(reward.count);
    }

    // The ends of the ladder have no neighbour to link to: with a topId of 6, row 6 has no upper
    // link and row 0 no lower one.
    imgTop->SetActive(id != topId);
    imgBot->SetActive(id != 0);

    // Neighbouring rows must agree on the link between them. With indexWeekly 3, row 2's upper and
    // row 3's lower link are both climbed, while row 3's upper and row 4's lower one are both
    // still to climb.
    if (id == indexWeekly) {
        imgFrame->GetImage()->sprite = sprFrame;
        objDone->SetActive(false);
        objLock->SetActive(false);
        imgTop->GetImage()->color = colorNormal;
        imgBot->GetImage()->color = color;
        imgID->GetImage()->sprite = spritesID[0];
    } else if (id > indexWeekly) {
        imgFrame->GetImage()->sprite = sprFrameNormal;
        objLock->SetActive(true);
        objDone->SetActive(false);
        imgTop->GetImage()->color = colorNormal;
        imgBot->GetImage()->color = colorNormal;
        imgID->GetImage()->sprite = spritesID[1];
    } else {
        imgFrame->GetImage()->sprite = sprFrameNormal;
        objDone->SetActive(true);
        objLock->SetActive(false);
        // A passed milestone's reward is taken: only the tick is left.
        objGem->SetActive(false);
        objItem->SetActive(false);
        imgTop->GetImage()->color = color;
        imgBot->GetImage()->color = color;
        imgID->GetImage()->sprite = spritesID[0];
    }
}

}  // namespace boltwise
