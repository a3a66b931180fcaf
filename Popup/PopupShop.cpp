#include "Popup/PopupShop.h"

#include <string>

#include "InAppAdvertising/IAAController.h"
#include "PerformanceTracker/GameEvents.h"
#include "Popup/MetaLayout.h"
#include "Popup/PopupFreeGem.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Expected.h"
#include "engine/Log.h"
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
    buttonUnlock = &meta::Press(*objBottom, "buttonUnlock", "ui/btn_yellow", {-250, 0}, {420, 150},
                                [this] { OnClickUnlock(); });
    meta::Text(*buttonUnlock, "txtCaption", "RANDOM", {40, 25}, {300, 70}, 44);
    meta::Text(*buttonUnlock, "txtPrice", std::to_string(kPrice), {40, -35}, {300, 60}, 40);
    meta::Picture(*buttonUnlock, "iconGem", "icons/gem", {-150, 0}, {80, 80});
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
    dim.raycastTarget = true;
    meta::Text(*popupRewardTheme, "txtTitle", "NEW THEME", {0, 620}, {700, 120}, 72);
    imgNewTheme = &meta::Picture(*popupRewardTheme, "imgNewTheme", "", {0, 100}, {520, 720});
    btnClaim = &meta::Press(*popupRewardTheme, "btnClaim", "ui/btn_green", {0, -400}, {440, 150},
                            "USE IT", 56, [this] { OnClickClaim(); });
    btnLater = &meta::Press(*popupRewardTheme, "btnLater", "ui/btn_text", {0, -550}, {360, 90},
                            "Later", 40, [this] { OnClickLater(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "objTheme", *objTheme);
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

PopupShop::~PopupShop() = default;

void PopupShop::ShowPopup() {
    ui.ShowPopup(*this);
    ShowInUse();
    popupRewardTheme->SetActive(false);
    OnClickTheme();
    currentThemeID = ui.database.database.curTheme;
    if (!initListView) {
        const float width = ui.services.canvas.Size().x;
        countItemInRow = width / kCellWidth >= 4 ? 4 : 3;
        m_Count = DataAssets::kThemeCount / countItemInRow + 1;
        initListView = true;
    }
    GameEvents::ShopOpened();
}

void PopupShop::ShowInUse() {
    goSelected->SetActive(true);
    buttonSelect->SetActive(false);
    buttonAds->SetActive(false);
}

void PopupShop::ApplyTheme() {
    if (ui.manager) {
        ui.manager->ChangeTheme();
    }
}

void PopupShop::OnClickSelect() {
    if (typeItem != TypeItem::Theme) {
        // The skin tab's panel is not in the shop yet, so there is no skin to apply.
        return;
    }
    ui.database.database.curTheme = currentThemeID;
    ShowInUse();
    ApplyTheme();
    GameEvents::ThemeUsed(currentThemeID);
}

void PopupShop::OnClickAds() {
    IAAController::ShowRewardAds(
        {},
        [this] {
            if (!IsOpen() || typeItem != TypeItem::Theme) {
                return;
            }
            const engine::Status unlocked = ui.database.UnlockTheme(currentThemeID);
            if (!unlocked.ok()) {
                engine::Log::Error("PopupShop: " + unlocked.error());
                return;
            }
            ShowInUse();
            ApplyTheme();
            ui.SetTextDiamond();
            GameEvents::ThemePurchased(currentThemeID);
        },
        "ra_unlock_theme");
}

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
    idUnlockNew = ui.database.GetRandomTheme();
    if (idUnlockNew < 0) {
        return;
    }
    ui.database.SetDiamond(-kPrice, "unlock_theme");
    buttonAds->SetActive(false);
    goSelected->SetActive(false);
    buttonSelect->SetActive(true);
    popupRewardTheme->SetActive(true);
    animatorState = "PopupRewardTheme";
    if (auto sprite = ui.database.GetSpriteTheme(idUnlockNew)) {
        imgNewTheme->GetImage()->sprite = sprite.value();
    }
    ui.SetTextDiamond();
    // The product is the theme being viewed, not the one just bought.
    GameEvents::ThemePurchased(currentThemeID);
}

void PopupShop::OnClickLater() {
    popupRewardTheme->SetActive(false);
    animatorState.clear();
}

void PopupShop::OnClickClaim() {
    popupRewardTheme->SetActive(false);
    animatorState.clear();
    ShowInUse();
    ui.database.database.curTheme = idUnlockNew;
    currentThemeID = idUnlockNew;
    ApplyTheme();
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
    GameEvents::ShopClosed();
    ApplyTheme();
    ui.HidePoup(*this);
}

}  // namespace boltwise
