/*
 * Presents one booster, chosen by index, and grants a fixed number of it when the player presses
 * the button. ShowPopup stores the index that GetIt reads later, so the picture, the name and the
 * grant all speak of the same booster. GetIt also closes the popup, and it is the only button
 * built here.
 */
#include "Popup/PopupUnlockItem.h"

#include <cstddef>
#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupUnlockItem";
// In the same order as sprItems. ShowPopup checks its index against sprItems alone, so this table
// must be at least as long.
constexpr const char* kNames[] = {"UNDO", "ADD BOLT", "SHUFFLE"};
}  // namespace

PopupUnlockItem::PopupUnlockItem(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {860, 980});
    meta::Text(*objPopup, "txtTitle", "NEW BOOSTER", {0, 390}, {700, 110}, 68);
    meta::Picture(*objPopup, "imgShine", "fx/shine", {0, 60}, {560, 560});
    imgItem = &meta::Picture(*objPopup, "imgItem", sprItems[0], {0, 60}, {260, 260});
    txtName = &meta::Text(*objPopup, "txtName", kNames[0], {0, -150}, {700, 80}, 52);
    meta::Text(*objPopup, "txtGift", "x" + std::to_string(kGift), {110, -40}, {160, 70}, 52);
    btnGetIt = &meta::Press(*objPopup, "btnGetIt", "ui/btn_green", {0, -340}, {440, 150}, "GET IT",
                            56, [this] { GetIt(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "imgItem", *imgItem);
    directory.Add(kOwner, "txtName", *txtName);
    directory.Add(kOwner, "GetIt", *btnGetIt);
}

PopupUnlockItem::~PopupUnlockItem() = default;

void PopupUnlockItem::ShowPopup(int index) {
    // Checked before anything changes: with three pictures, -1 or 3 is logged and the popup and
    // indexItem stay as they were.
    if (index < 0 || index >= static_cast<int>(sprItems.size())) {
        engine::Log::Error("PopupUnlockItem: no booster " + std::to_string(index));
        return;
    }
    ui.ShowPopup(*this);
    indexItem = index;
    imgItem->GetImage()->sprite = sprItems[static_cast<std::size_t>(index)];
    imgItem->SetNativeSize();
    txtName->GetLabel()->text = kNames[index];
}

void PopupUnlockItem::GetIt() {
    // Uses the same kGift that the label was built from, so the player gets the number shown.
    ui.GrantBooster(indexItem, kGift, kPlacement);
    ClosePopup();
}

void PopupUnlockItem::ClosePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
