/*
 * Builds and runs the full-screen theme shop, with the skin tab delegated to UISkinManager. Two
 * ids carry the state: currentThemeID is the theme being looked at, while curTheme in the database
 * record is the one in use. A tap on a cell moves only the first; selecting or claiming writes the
 * second and then has the board change its theme. The grid is a recycling list built on the first
 * ShowPopup, and InitRow fills its rows from the theme table and the player's unlock flags. Since
 * cells are drawn from that state, handlers change the ids first and call RefreshListView
 * afterwards.
 */
#include "Popup/PopupShop.h"

#include <algorithm>
#include <memory>
#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "PerformanceTracker/GameEvents.h"
#include "Popup/MetaLayout.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/UIManager.h"
#include "Popup/UISkinManager.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Expected.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupShop";
// Serves both as the list's template name and as the name of the nodes MakeRow creates.
constexpr const char* kRowTemplate = "Page Skin";
}  // namespace

// Creates the whole node tree once, switched to its resting state; the grid's rows come later,
// from BuildList. The node pointers kept as fields point into this tree, which the popup does not
// own.
PopupShop::PopupShop(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    // The shop fills the screen rather than floating as a panel.
    objPopup = &Root().AddChild("objPopup");
    objPopup->anchorMin = {0, 0};
    objPopup->anchorMax = {1, 1};
    objPopup->AddImage("ui/shop_bg");
    objPopup->raycastTarget = true;
    engine::ui::Node& header = objPopup->AddChild("objHeader");
    header.anchorMin = header.anchorMax = {0.5f, 1};
    header.localPosition = {0, -150, 0};
    header.size = {1080, 300};
    meta::Text(header, "txtTitle", "SHOP", {0, 40}, {600, 120}, 80);
    btnBack = &meta::Press(header, "btnBack", "ui/btn_back", {-440, 40}, {130, 130},
                           [this] { OnClickBack(); });
    // Despite their names, sprBtnUnlock and sprBtnLock hold the lit and unlit tab pictures and
    // have nothing to do with owning a theme. The theme tab starts lit.
    imgBtnTheme = &meta::Press(header, "imgBtnTheme", sprBtnUnlock, {-200, -90}, {380, 110},
                               "THEMES", 44, [this] { OnClickTheme(); });
    imgBtnSkin = &meta::Press(header, "imgBtnSkin", sprBtnLock, {200, -90}, {380, 110}, "SKINS", 44,
                              [this] { OnClickSkin(); });

    objTheme = &objPopup->AddChild("objTheme");
    objTheme->anchorMin = {0, 0};
    objTheme->anchorMax = {1, 1};
    // The anchors stretch this node over its parent, so the size is a difference: 600 less in
    // height leaves 300 for the header above and 300 for the bottom bar below.
    objTheme->size = {0, -600};
    m_LoopListView = &objTheme->AddChild("m_LoopListView");
    m_LoopListView->anchorMin = {0, 0};
    m_LoopListView->anchorMax = {1, 1};
    m_LoopListView->clipChildren = true;
    m_LoopListView->AddScrollList();

    objSkin = &objPopup->AddChild("objSkin");
    objSkin->anchorMin = {0, 0};
    objSkin->anchorMax = {1, 1};
    objSkin->size = {0, -300};
    objSkin->SetActive(false);
    // Needs objSkin to exist already, as the skin panel is built beneath it.
    uiSkinManager = std::make_unique<UISkinManager>(ui, *objSkin);

    objBottom = &objPopup->AddChild("objBottom");
    objBottom->anchorMin = objBottom->anchorMax = {0.5f, 0};
    objBottom->localPosition = {0, 150, 0};
    objBottom->size = {1080, 300};
    objBottom->AddImage("ui/shop_bottom");
    buttonUnlock = &meta::Press(*objBottom, "buttonUnlock", "ui/btn_yellow", {-250, 0}, {420, 150},
                                [this] { OnClickUnlock(); });
    meta::Text(*buttonUnlock, "txtCaption", "RANDOM", {40, 25}, {300, 70}, 44);
    meta::Text(*buttonUnlock, "txtPrice", std::to_string(kPrice), {40, -35}, {300, 60}, 40);
    meta::Picture(*buttonUnlock, "iconGem", "icons/gem", {-150, 0}, {80, 80});
    // buttonSelect, goSelected and buttonAds sit at the same place with the same size, so code
    // that switches one on must switch the other two off.
    buttonSelect = &meta::Press(*objBottom, "buttonSelect", "ui/btn_green", {250, 0}, {420, 150},
                                "SELECT", 48, [this] { OnClickSelect(); });
    goSelected = &meta::Picture(*objBottom, "goSelected", "ui/btn_grey", {250, 0}, {420, 150});
    meta::Text(*goSelected, "txtCaption", "IN USE", {0, 0}, {380, 120}, 48);
    buttonAds = &meta::Press(*objBottom, "buttonAds", "ui/btn_green", {250, 0}, {420, 150},
                             [this] { OnClickAds(); });
    meta::Text(*buttonAds, "txtCaption", "UNLOCK", {40, 0}, {300, 120}, 48);
    meta::Picture(*buttonAds, "iconAds", "icons/ads", {-150, 0}, {80, 80});

    popupRewardTheme = &objPopup->AddChild("popupRewardTheme");
    popupRewardTheme->anchorMin = {0, 0};
    popupRewardTheme->anchorMax = {1, 1};
    popupRewardTheme->SetActive(false);
    engine::ui::Node& dim = popupRewardTheme->AddChild("imgDim");
    dim.anchorMin = {0, 0};
    dim.anchorMax = {1, 1};
    dim.AddImage("ui/white").color = {0, 0, 0, 0.7f};
    // The dimmer takes the taps, so the shop behind the reward panel does not react while the
    // panel is up.
    dim.raycastTarget = true;
    meta::Text(*popupRewardTheme, "txtTitle", "NEW THEME", {0, 620}, {700, 120}, 72);
    // OnClickUnlock puts the picture in once it knows which theme was drawn.
    imgNewTheme = &meta::Picture(*popupRewardTheme, "imgNewTheme", "", {0, 100}, {520, 720});
    btnClaim = &meta::Press(*popupRewardTheme, "btnClaim", "ui/btn_green", {0, -400}, {440, 150},
                            "USE IT", 56, [this] { OnClickClaim(); });
    btnLater = &meta::Press(*popupRewardTheme, "btnLater", "ui/btn_text", {0, -550}, {360, 90},
                            "Later", 40, [this] { OnClickLater(); });

    auto& directory = ui.services.directory;
    // The claim, later and back buttons are registered under their handler's name, the other nodes
    // under their field's name. Grid cells are absent here because InitRow names them as they are
    // filled.
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "objTheme", *objTheme);
    directory.Add(kOwner, "m_LoopListView", *m_LoopListView);
    directory.Add(kOwner, "objSkin", *objSkin);
    directory.Add(kOwner, "objBottom", *objBottom);
    directory.Add(kOwner, "goSelected", *goSelected);
    directory.Add(kOwner, "buttonUnlock", *buttonUnlock);
    directory.Add(kOwner, "buttonSelect", *buttonSelect);
    directory.Add(kOwner, "buttonAds", *buttonAds);
    directory.Add(kOwner, "popupRewardTheme", *popupRewardTheme);
    directory.Add(kOwner, "imgNewTheme", *imgNewTheme);
    directory.Add(kOwner, "OnClickClaim", *btnClaim);
    directory.Add(kOwner, "OnClickLater", *btnLater);
    directory.Add(kOwner, "OnClickBack", *btnBack);
    directory.Add(kOwner, "imgBtnTheme", *imgBtnTheme);
    directory.Add(kOwner, "imgBtnSkin", *imgBtnSkin);
}

// Defined here because the header only forward-declares UISkinManager, and destroying the
// unique_ptr needs the complete type.
PopupShop::~PopupShop() = default;

// Opens the shop on the theme tab with the theme in use as the viewed one, scrolled into sight.
// The header, bottom bar and skin panel are fitted by hand because PopupView::FitToScreen skips
// stretched children, and objPopup is one. On a canvas 900 wide they get a scale of 900 / 1080,
// about 0.83.
void PopupShop::ShowPopup() {
    ui.ShowPopup(*this);
    // The header and the bottom bar are laid out 1080 wide; a narrower phone shrinks them.
    FitWidth(*objPopup->Find("objHeader"), 1080);
    FitWidth(*objBottom, 1080);
    FitWidth(*objSkin, 1080);
    ShowInUse();
    popupRewardTheme->SetActive(false);
    OnClickTheme();
    // Set before BuildList, because the binder compares cells with currentThemeID to choose which
    // one wears the viewing frame.
    currentThemeID = ui.database.database.curTheme;
    if (!initListView) {
        BuildList();
    }
    RefreshListView(currentThemeID);
    MoveScroll(currentThemeID);
    GameEvents::ShopOpened(ui.services.tracker);
}

// Sets up the list once; initListView keeps later openings from adding the template again. The
// number of columns is therefore fixed by the canvas width at the first opening.
void PopupShop::BuildList() {
    const float width = ui.services.canvas.Size().x;
    // Four columns need a width of at least 4 * 330 = 1320; a canvas 1080 wide gives about 3.3 and
    // so three columns.
    countItemInRow = width / kCellWidth >= 4 ? 4 : 3;
    // The division rounds down, so the extra row holds the remainder: 10 themes in rows of 3 make
    // 3 + 1 = 4 rows. When the themes divide evenly, InitRow hides every cell of that last row.
    m_Count = DataAssets::kThemeCount / countItemInRow + 1;
    engine::ui::ScrollList& list = *m_LoopListView->GetScrollList();
    // The row height, 330 + 130 = 460, must agree with the size MakeRow gives its node. Cells are
    // 420 high, which leaves 40 between rows.
    list.AddTemplate(kRowTemplate, kCellWidth + 130, [this] { return MakeRow(); });
    list.SetBinder([this](int row, engine::ui::Node& node) { InitRow(row, node); });
    list.SetItemCount(m_Count);
    initListView = true;
}

// Creates one empty row for the list to recycle and records its cells in rows_ under the node's
// address. Moving the unique_ptr out does not move the node, so the key stays valid. CellFor
// dereferences these keys, so a row has to live as long as its entry.
std::unique_ptr<engine::ui::Node> PopupShop::MakeRow() {
    auto row = std::make_unique<engine::ui::Node>(kRowTemplate);
    row->anchorMin = {0, 1};
    row->anchorMax = {1, 1};
    row->size = {0, kCellWidth + 130};
    ThemeItem item;
    // Four cells are made even for a three-column grid; InitRow hides the spare one.
    for (int k = 0; k < kMaxInRow; ++k) {
        ThemeShopController& cell = item.themeControllers[static_cast<std::size_t>(k)];
        // The cell gets no handler yet, because its record is still in a local variable that dies
        // with this call.
        engine::ui::Node* node =
            &meta::Press(*row, "cell" + std::to_string(k), "ui/theme_cell", {0, 0}, {300, 420}, {});
        cell.root = node;
        cell.imageIconSkin = &meta::Picture(*node, "imageIconSkin", "", {0, 0}, {280, 400});
        cell.goLock = &meta::Picture(*node, "goLock", "icons/lock", {0, 0}, {110, 110});
        cell.goSelected = &meta::Picture(*node, "goSelected", "icons/tick", {100, -160}, {80, 80});
        cell.goSelectingUnlocked =
            &meta::Picture(*node, "goSelectingUnlocked", "ui/frame_owned", {0, 0}, {310, 430});
        cell.goSelectingLocked =
            &meta::Picture(*node, "goSelectingLocked", "ui/frame_locked", {0, 0}, {310, 430});
        cell.imgTag = &meta::Picture(*node, "imgTag", "", {-95, 170}, {110, 60});
        meta::Text(*cell.imgTag, "txtTag", "", {6, 0}, {100, 50}, 28);
    }
    // The cells' handlers point into the row's record, which stays put in the map.
    auto [at, fresh] = rows_.emplace(row.get(), ThemeItem{});
    (void)fresh;
    for (int k = 0; k < kMaxInRow; ++k) {
        ThemeShopController& kept = at->second.themeControllers[static_cast<std::size_t>(k)];
        kept = item.themeControllers[static_cast<std::size_t>(k)];
        // The handler reads skinID at the moment of the tap, so a recycled row answers for the
        // theme it shows now and not for the one it showed first.
        kept.root->GetButton()->onClick = [this, &kept] { OnClickThemeCell(kept.skinID); };
    }
    return row;
}

// Binds a row node to a row number. The node may have shown other themes before, so each cell is
// set again in full, hidden ones included.
void PopupShop::InitRow(int row, engine::ui::Node& node) {
    node.SetActive(true);
    const auto found = rows_.find(&node);
    if (found == rows_.end()) {
        return;
    }
    // The cells share the list's width; on a narrow screen they close up and shrink together.
    const float width = m_LoopListView->LocalRect().width;
    // With three columns, a list 900 wide gives a spacing of 300 and a scale of about 0.91, with
    // cell centres at -300, 0 and 300. A list 1080 wide would allow 360, but the spacing is capped
    // at 330.
    const float spacing = std::min(kCellWidth, width / static_cast<float>(countItemInRow));
    const float scale = spacing / kCellWidth;
    const float first = -spacing * static_cast<float>(countItemInRow - 1) / 2;
    for (int k = 0; k < kMaxInRow; ++k) {
        ThemeShopController& cell = found->second.themeControllers[static_cast<std::size_t>(k)];
        // This is a position in the theme table, not a theme id; SetThemeStatus turns it into the
        // id. Row 2, cell 1 of a three-column grid is position 7.
        const int index = row * countItemInRow + k;
        // Without the column test, the spare fourth cell of row 0 would get position 3, which is
        // already the first cell of row 1.
        if (k >= countItemInRow || index > DataAssets::kThemeCount - 1) {
            cell.root->SetActive(false);
            cell.skinID = -1;
        } else {
            cell.root->SetActive(true);
            cell.root->localPosition = {first + spacing * static_cast<float>(k), 0, 0};
            cell.root->localScale = {scale, scale, 1};
            // This can still hide the cell and reset skinID to -1 when the table is shorter than
            // kThemeCount, so the naming below tests skinID and not the position.
            SetThemeStatus(cell, index);
        }
        // Named by the theme it shows, as a script taps it; a cell that shows none has no name.
        if (cell.skinID >= 0) {
            ui.services.directory.Rebind(kOwner, "themeCell" + std::to_string(cell.skinID),
                                         *cell.root);
        } else {
            ui.services.directory.Forget(*cell.root);
        }
    }
}

// Draws one theme into a cell from the table, the player record and currentThemeID. Each marker is
// set on or off explicitly, since the cell may carry those of an earlier theme.
void PopupShop::SetThemeStatus(ThemeShopController& cell, int index) {
    const auto& themes = ui.database.themeDatas;
    if (index < 0 || index >= static_cast<int>(themes.size())) {
        cell.root->SetActive(false);
        cell.skinID = -1;
        return;
    }
    const ThemeData& theme = themes[static_cast<std::size_t>(index)];
    const GameData& record = ui.database.database;
    cell.skinID = theme.id;
    // An id beyond the end of the unlock flags counts as locked: with 10 flags, theme 12 is shown
    // with its lock.
    const bool owned = theme.id >= 0 && theme.id < static_cast<int>(record.themeUnlocked.size()) &&
                       record.themeUnlocked[static_cast<std::size_t>(theme.id)];
    cell.goLock->SetActive(!owned);
    cell.goSelected->SetActive(theme.id == record.curTheme);
    cell.imageIconSkin->GetImage()->sprite = theme.sprite;
    const bool tagged = theme.typeTheme == ThemeData::TypeTheme::New ||
                        theme.typeTheme == ThemeData::TypeTheme::Best;
    cell.imgTag->SetActive(tagged);
    if (tagged) {
        const bool isNew = theme.typeTheme == ThemeData::TypeTheme::New;
        cell.imgTag->GetImage()->sprite = isNew ? spriteTagNew : spriteTagBest;
        cell.imgTag->Find("txtTag")->GetLabel()->text = isNew ? "NEW" : "BEST";
    }
    // The frame marks the theme being looked at, in its owned or locked form; the tick marks the
    // one in use. One cell can wear both.
    const bool viewed = theme.id == currentThemeID;
    cell.goSelectingUnlocked->SetActive(viewed && owned);
    cell.goSelectingLocked->SetActive(viewed && !owned);
}

// Rows out of sight keep the skinID of their last binding, so inactive rows are passed over before
// ids are compared. The result points into rows_, and the same cell may stand for another theme
// after a scroll.
const PopupShop::ThemeShopController* PopupShop::CellFor(int id) const {
    for (const auto& [node, item] : rows_) {
        if (!node->ActiveInHierarchy()) {
            continue;
        }
        for (const ThemeShopController& cell : item.themeControllers) {
            if (cell.skinID == id && cell.root->IsActiveSelf()) {
                return &cell;
            }
        }
    }
    return nullptr;
}

// Views a theme without applying it, and matches the bottom bar to it: select or in use when
// owned, the advertisement button when locked. The id comes by value, so the refresh at the end
// may rebind the tapped cell without changing it.
void PopupShop::OnClickThemeCell(int skinID) {
    if (skinID < 0) {
        return;
    }
    const GameData& record = ui.database.database;
    const bool owned = skinID < static_cast<int>(record.themeUnlocked.size()) &&
                       record.themeUnlocked[static_cast<std::size_t>(skinID)];
    if (owned) {
        buttonSelect->SetActive(skinID != record.curTheme);
        goSelected->SetActive(skinID == record.curTheme);
        buttonAds->SetActive(false);
    } else {
        // Adventure themes are won on the adventure map, never unlocked here.
        const auto type = ui.database.GetTypeTheme(skinID);
        // If the type lookup fails, the advertisement button stays hidden too.
        buttonAds->SetActive(type.ok() && type.value() != ThemeData::TypeTheme::Adventure);
        buttonSelect->SetActive(false);
        goSelected->SetActive(false);
    }
    RefreshListView(skinID);
}

// Does nothing until the list exists. Position 7 in a three-column grid lies in row 7 / 3 = 2, and
// a negative position is held to the top row.
void PopupShop::MoveScroll(int id) {
    if (!initListView || countItemInRow <= 0) {
        return;
    }
    const int row = std::max(0, ui.database.GetIndexTheme(id) / countItemInRow);
    m_LoopListView->GetScrollList()->JumpToItem(row);
}

// Changes the viewed theme and has the list redraw. Before BuildList has run it only remembers the
// id.
void PopupShop::RefreshListView(int id) {
    currentThemeID = id;
    if (initListView) {
        m_LoopListView->GetScrollList()->Refresh();
    }
}

void PopupShop::ShowInUse() {
    goSelected->SetActive(true);
    buttonSelect->SetActive(false);
    buttonAds->SetActive(false);
}

// The manager can be null, in which case there is no board to change and the choice stays in the
// record alone.
void PopupShop::ApplyTheme() {
    if (ui.manager) {
        ui.manager->ChangeTheme();
    }
}

// Applies the viewed item according to typeItem. The skin branch returns early, so it leaves
// curTheme untouched and reports no theme event.
void PopupShop::OnClickSelect() {
    if (typeItem == TypeItem::Skin) {
        ui.database.database.curHop = currentSkinID;
        buttonSelect->SetActive(false);
        goSelected->SetActive(true);
        if (ui.manager) {
            ui.manager->DeInitHops();
        }
        return;
    }
    // Written before the board and the grid are updated, because the tick on a cell is drawn by
    // comparing with curTheme.
    ui.database.database.curTheme = currentThemeID;
    ShowInUse();
    ApplyTheme();
    RefreshListView(currentThemeID);
    GameEvents::ThemeUsed(ui.services.tracker, currentThemeID);
}

// Offers a rewarded advertisement and does the unlocking in its callback. The callback holds a
// plain pointer to this popup, which must outlive the advertisement.
void PopupShop::OnClickAds() {
    ui.services.ads.ShowRewarded(
        {},
        [this] {
            // The reward may arrive after the shop was closed, so nothing is unlocked unless it is
            // still open in theme mode.
            if (!IsOpen() || typeItem != TypeItem::Theme) {
                return;
            }
            const engine::Status unlocked = ui.database.UnlockTheme(currentThemeID);
            // On failure the error is logged, and the bottom bar, the board and the grid are left
            // as they were.
            if (!unlocked.ok()) {
                engine::Log::Error("PopupShop: " + unlocked.error());
                return;
            }
            ShowInUse();
            ApplyTheme();
            ui.SetTextDiamond();
            RefreshListView(currentThemeID);
            MoveScroll(currentThemeID);
            GameEvents::ThemePurchased(ui.services.tracker, currentThemeID);
        },
        "ra_unlock_theme");
}

// Buys a random theme for kPrice gems. Having exactly 150 is enough; with 149 the player gets a
// message and, where that popup exists, the free gem offer.
void PopupShop::OnClickUnlock() {
    if (ui.database.database.diamond < kPrice) {
        ui.ShowText("Not enough gems", 0.8);
        if (ui.popupFreeGem) {
            ui.popupFreeGem->ShowPopup();
        }
        return;
    }
    if (ui.database.idsLockTheme.empty()) {
        return;
    }
    // The theme is drawn before the gems are taken, so a negative id, like an empty list of locked
    // themes above, ends the purchase at no cost.
    idUnlockNew = ui.database.GetRandomTheme();
    if (idUnlockNew < 0) {
        return;
    }
    ui.database.SetDiamond(-kPrice, "unlock_theme");
    ui.database.Commit();
    buttonAds->SetActive(false);
    goSelected->SetActive(false);
    buttonSelect->SetActive(true);
    popupRewardTheme->SetActive(true);
    animatorState = "PopupRewardTheme";
    // If the picture lookup fails, the panel still opens and keeps whatever sprite it had.
    if (auto sprite = ui.database.GetSpriteTheme(idUnlockNew)) {
        imgNewTheme->GetImage()->sprite = sprite.value();
    }
    ui.SetTextDiamond();
    // The product is the theme being viewed, not the one just bought.
    GameEvents::ThemePurchased(ui.services.tracker, currentThemeID);
}

// Closes the reward panel and leaves the theme in use unchanged.
void PopupShop::OnClickLater() {
    popupRewardTheme->SetActive(false);
    animatorState.clear();
}

// Puts the newly bought theme to use. idUnlockNew was set by the OnClickUnlock call that opened
// the panel; it becomes both the theme in use and the viewed one, and the grid scrolls to it.
void PopupShop::OnClickClaim() {
    popupRewardTheme->SetActive(false);
    animatorState.clear();
    ShowInUse();
    ui.database.database.curTheme = idUnlockNew;
    ApplyTheme();
    RefreshListView(idUnlockNew);
    MoveScroll(idUnlockNew);
}

// ShowPopup calls this too, so the shop opens on the themes even if it was left on the skins.
void PopupShop::OnClickTheme() {
    objTheme->SetActive(true);
    objBottom->SetActive(true);
    objSkin->SetActive(false);
    uiSkinManager->SetShown(false);
    imgBtnTheme->GetImage()->sprite = sprBtnUnlock;
    imgBtnSkin->GetImage()->sprite = sprBtnLock;
}

void PopupShop::OnClickSkin() {
    objTheme->SetActive(false);
    // The bottom bar acts on themes, so it is hidden while the skins are shown.
    objBottom->SetActive(false);
    objSkin->SetActive(true);
    uiSkinManager->SetShown(true);
    if (uiSkinManager->canAction) {
        // Not over a pick still walking the cells.
        uiSkinManager->ResetUISkin();
    }
    imgBtnTheme->GetImage()->sprite = sprBtnLock;
    imgBtnSkin->GetImage()->sprite = sprBtnUnlock;
}

// Chooses the screen to return to, then closes the shop. A level that is already won, or not in
// progress, leads home.
void PopupShop::OnClickBack() {
    // Back to the level it was opened over, whether the level was started, resumed or
    // retried; its board and counter are as the player left them.
    const bool inLevel = ui.isPlaying && ui.manager != nullptr &&
                         ui.manager->Session().InProgress() && !ui.manager->Session().Won();
    if (inLevel) {
        ui.ShowUIPlay();
    } else {
        ui.ShowUIHome();
    }
    GameEvents::ShopClosed(ui.services.tracker);
    // Tells the skin panel it is out of sight even when the shop is left from the skin tab, where
    // OnClickTheme has not done so.
    uiSkinManager->SetShown(false);
    ApplyTheme();
    ui.HidePoup(*this);
}

}  // namespace boltwise
