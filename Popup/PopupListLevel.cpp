/*
 * Shows one row per level on a recycling list and scrolls it to the player's own level. The
 * constructor builds the window, the list and one entry per row; the list then calls MakeCell for
 * nodes and FillCell to fill them, and cells_ ties each node to its controller. ButtonListLevel
 * opens the popup and refreshes the rows, then requests an interstitial. The jump button goes
 * through ScrollTo, which needs the target's node and so makes the list jump there first.
 */
#include "Popup/PopupListLevel.h"

#include <algorithm>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupListLevel";
// Serves as template name, node name and prefix of the directory entry for each row.
constexpr const char* kCellTemplate = "ButtonLevel";
constexpr const char* kPlacement = "list_level";
}  // namespace

PopupListLevel::PopupListLevel(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {900, 1500});
    meta::Text(*objPopup, "txtTitle", "LEVELS", {0, 650}, {600, 110}, 72);
    btnClose = &meta::CloseButton(*objPopup, [this] { ClosePopup(); });

    scrollView = &meta::Place(*objPopup, "scrollView", {0, 10}, {780, 1100});
    scrollView->clipChildren = true;
    engine::ui::ScrollList& list = scrollView->AddScrollList();
    list.spacing = 20;
    list.paddingTop = 20;
    list.paddingBottom = 20;
    list.AddTemplate(kCellTemplate, kRowHeight, [this] { return MakeCell(); });
    list.SetBinder([this](int row, engine::ui::Node& node) { FillCell(row, node); });
    contentRt = &list.Content();

    btnBackToCurrentLevel = &meta::Press(*objPopup, "btnBackToCurrentLevel", "ui/btn_green",
                                         {0, -640}, {520, 140}, "MY LEVEL", 56, [this] {
                                             ui.soundManager.PlayButton();
                                             OnClickBackToCurrentLevel();
                                         });

    _listLevelInfo.reserve(kRowCount);
    for (int id = 0; id < kRowCount; ++id) {
        // Ids count from 0, so row 0 holds id 0 and is registered as level 1.
        _listLevelInfo.push_back(ListLevelInfo{id});
    }
    // Set after the entries exist, since FillCell leaves a row without an entry unfilled.
    list.SetItemCount(static_cast<int>(_listLevelInfo.size()));

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "scrollView", *scrollView);
    directory.Add(kOwner, "OnClickBackToCurrentLevel", *btnBackToCurrentLevel);
    directory.Add(kOwner, "ClosePopup", *btnClose);
}

PopupListLevel::~PopupListLevel() {
    // Tweens on the content must not outlive the node they move.
    ui.services.tweens.Kill(contentRt);
}

engine::ui::ScrollList& PopupListLevel::List() const {
    return *scrollView->GetScrollList();
}

std::unique_ptr<engine::ui::Node> PopupListLevel::MakeCell() {
    auto node = std::make_unique<engine::ui::Node>(kCellTemplate);
    // Anchor and pivot sit at the cell's top centre, so its local position describes its top edge,
    // which ScrollTo measures.
    node->anchorMin = {0.5f, 1};
    node->anchorMax = {0.5f, 1};
    node->pivot = {0.5f, 1};
    node->size = {700, kRowHeight};
    auto cell = std::make_unique<ButtonLevelController>(ui, *node);
    listButtonLevels.push_back(cell.get());
    // cells_ owns the controller, while listButtonLevels only points to it. The key is the node's
    // address, which stays the same when the node itself is handed to the caller.
    cells_.emplace(node.get(), std::move(cell));
    return node;
}

void PopupListLevel::FillCell(int row, engine::ui::Node& node) {
    const auto found = cells_.find(&node);
    if (found == cells_.end() || row < 0 || row >= static_cast<int>(_listLevelInfo.size())) {
        return;
    }
    // Row 41 holds id 41 and gets the directory name "ButtonLevel42".
    const int levelID = _listLevelInfo[static_cast<std::size_t>(row)].levelID;
    found->second->ConfigureCell(levelID, row);
    // Named by the level it shows, as a script taps it.
    ui.services.directory.Rebind(kOwner, kCellTemplate + std::to_string(levelID + 1), node);
}

ButtonLevelController* PopupListLevel::CellFor(int row) const {
    engine::ui::Node* node = List().RowFor(row);
    if (node == nullptr) {
        return nullptr;
    }
    const auto found = cells_.find(node);
    return found == cells_.end() ? nullptr : found->second.get();
}

void PopupListLevel::ButtonListLevel() {
    ui.ShowPopup(*this);
    // The level may have moved since the rows were last filled.
    List().Refresh();
    ui.services.ads.ShowInterstitial(
        lifetime_.Guard([this] { List().SetScrollPosition(kContentAfterAd); }), kPlacement, false);
}

void PopupListLevel::OnClickBackToCurrentLevel() {
    ui.services.tweens.Kill(contentRt);
    const int level = ui.database.database.level;
    // Levels 0 to 4 have too few rows above them, so the list goes to its top.
    if (level < kRowsAboveCurrent) {
        List().SetScrollPosition(0);
        return;
    }
    const int last = static_cast<int>(_listLevelInfo.size()) - 1;
    // The level serves directly as a row index. Level 42 puts row 37 at the top with five rows
    // above the player's; a level past the end is capped, giving 9999 - 5 = 9994.
    ScrollTo(std::min(last, level) - kRowsAboveCurrent);
}

void PopupListLevel::ScrollTo(int row) {
    engine::ui::ScrollList& list = List();
    // The target's cell exists only once its row is in sight.
    list.JumpToItem(row, 0);
    engine::ui::Node* target = list.RowFor(row);
    // Without a node to measure, the list stays where the jump left it.
    if (target == nullptr) {
        return;
    }
    // The content goes to the gap between its own top and the target's, both seen from the
    // window, which puts the target's top at the window's top.
    const float contentY = contentRt->localPosition.y;
    // With the content at 300 and the target at -1000 inside it, targetY is -700 and the new
    // scroll position is 300 + 700 = 1000.
    const float targetY = contentY + target->localPosition.y;
    list.SetScrollPosition(contentY - targetY);
}

void PopupListLevel::ClosePopup() {
    ui.soundManager.PlayButton();
    ui.HidePoup(*this);
}

}  // namespace boltwise
