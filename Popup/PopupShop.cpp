#include "Popup/PopupShop.h"

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupShop";
/// A grid cell's width: the canvas fits four of them or three.
constexpr float kCellWidth = 330;
}  // namespace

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
    imgBtnTheme = &meta::Press(header, "imgBtnTheme", sprBtnUnlock, {-200, -90}, {380, 110},
                               "THEMES", 44, [this] { OnClickTheme(); });
    imgBtnSkin = &meta::Press(header, "imgBtnSkin", sprBtnLock, {200, -90}, {380, 110}, "SKINS", 44,
                              [this] { OnClickSkin(); });

    objTheme = &objPopup->AddChild("objTheme");
    objTheme->anchorMin = {0, 0};
    objTheme->anchorMax = {1, 1};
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

    objBottom = &objPopup->AddChild("objBottom");
    objBottom->anchorMin = objBottom->anchorMax = {0.5f, 0};
    objBottom->localPosition = {0, 150, 0};
    objBottom->size = {1080, 300};
    objBottom->AddImage("ui/shop_bottom");
    // The bottom bar's buttons are laid out but not pressable: buying, selecting and the
    // advertisement unlock come with the grid.
    buttonUnlock =
        &meta::Picture(*objBottom, "buttonUnlock", "ui/btn_yellow", {-250, 0}, {420, 150});
    meta::Text(*buttonUnlock, "txtCaption", "RANDOM 150", {0, 0}, {380, 120}, 44);
    buttonSelect = &meta::Picture(*objBottom, "buttonSelect", "ui/btn_green", {250, 0}, {420, 150});
    meta::Text(*buttonSelect, "txtCaption", "SELECT", {0, 0}, {380, 120}, 48);
    goSelected = &meta::Picture(*objBottom, "goSelected", "ui/btn_grey", {250, 0}, {420, 150});
    meta::Text(*goSelected, "txtCaption", "IN USE", {0, 0}, {380, 120}, 48);
    buttonAds = &meta::Picture(*objBottom, "buttonAds", "ui/btn_green", {250, 0}, {420, 150});
    meta::Text(*buttonAds, "txtCaption", "UNLOCK", {40, 0}, {300, 120}, 48);
    meta::Picture(*buttonAds, "iconAds", "icons/ads", {-150, 0}, {80, 80});

    popupRewardTheme = &objPopup->AddChild("popupRewardTheme");
    popupRewardTheme->anchorMin = {0, 0};
    popupRewardTheme->anchorMax = {1, 1};
    popupRewardTheme->SetActive(false);
    imgNewTheme = &meta::Picture(*popupRewardTheme, "imgNewTheme", "", {0, 100}, {520, 720});

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "objTheme", *objTheme);
    directory.Add(kOwner, "objSkin", *objSkin);
    directory.Add(kOwner, "objBottom", *objBottom);
    directory.Add(kOwner, "goSelected", *goSelected);
    directory.Add(kOwner, "OnClickBack", *btnBack);
    directory.Add(kOwner, "imgBtnTheme", *imgBtnTheme);
    directory.Add(kOwner, "imgBtnSkin", *imgBtnSkin);
}

PopupShop::~PopupShop() = default;

void PopupShop::ShowPopup() {
    ui.ShowPopup(*this);
    goSelected->SetActive(true);
    buttonSelect->SetActive(false);
    buttonAds->SetActive(false);
    OnClickTheme();
    currentThemeID = ui.database.database.curTheme;
    if (!initListView) {
        const float width = ui.services.canvas.Size().x;
        countItemInRow = width / kCellWidth >= 4 ? 4 : 3;
        m_Count = DataAssets::kThemeCount / countItemInRow + 1;
        initListView = true;
    }
}

void PopupShop::OnClickTheme() {
    objTheme->SetActive(true);
    objBottom->SetActive(true);
    objSkin->SetActive(false);
    imgBtnTheme->GetImage()->sprite = sprBtnUnlock;
    imgBtnSkin->GetImage()->sprite = sprBtnLock;
}

void PopupShop::OnClickSkin() {
    objTheme->SetActive(false);
    objBottom->SetActive(false);
    objSkin->SetActive(true);
    imgBtnTheme->GetImage()->sprite = sprBtnLock;
    imgBtnSkin->GetImage()->sprite = sprBtnUnlock;
}

void PopupShop::OnClickBack() {
    const bool inLevel =
        ui.isPlaying && ui.manager != nullptr && ui.manager->gameState == GameState::PLAYING;
    if (inLevel) {
        ui.ShowUIPlay();
    } else {
        ui.ShowUIHome();
    }
    if (ui.manager) {
        ui.manager->ChangeTheme();
    }
    ui.HidePoup(*this);
}

}  // namespace boltwise
