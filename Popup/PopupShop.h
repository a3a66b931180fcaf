// The theme shop: every theme in a scrolling grid, buying a random one for gems, unlocking a
// chosen one for an advertisement, applying an owned one; a second tab holds the nut skins.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;
class UISkinManager;

class PopupShop final : public PopupView {
public:
    enum class TypeItem { Skin = 0, Theme = 1 };

    static constexpr int kPrice = 150;
    /// A grid cell's width: the canvas fits four of them in a row, or three.
    static constexpr float kCellWidth = 330;
    static constexpr int kMaxInRow = 4;

    /// One cell of the grid (a theme).
    struct ThemeShopController {
        engine::ui::Node* root = nullptr;
        engine::ui::Node* imageIconSkin = nullptr;
        engine::ui::Node* goLock = nullptr;
        engine::ui::Node* goSelected = nullptr;
        engine::ui::Node* goSelectingUnlocked = nullptr;
        engine::ui::Node* goSelectingLocked = nullptr;
        engine::ui::Node* imgTag = nullptr;
        /// The theme id shown.
        int skinID = -1;
    };
    /// One row of the grid, template "Page Skin".
    struct ThemeItem {
        std::array<ThemeShopController, kMaxInRow> themeControllers;
    };

    PopupShop(UIManager& ui, engine::ui::Node& parent);
    ~PopupShop() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* buttonUnlock = nullptr;
    engine::ui::Node* buttonSelect = nullptr;
    engine::ui::Node* goSelected = nullptr;
    engine::ui::Node* buttonAds = nullptr;
    engine::ui::Node* popupRewardTheme = nullptr;
    engine::ui::Node* imgNewTheme = nullptr;
    engine::ui::Node* btnLater = nullptr;
    engine::ui::Node* btnClaim = nullptr;
    engine::ui::Node* objTheme = nullptr;
    engine::ui::Node* objSkin = nullptr;
    engine::ui::Node* objBottom = nullptr;
    engine::ui::Node* imgBtnTheme = nullptr;
    engine::ui::Node* imgBtnSkin = nullptr;
    /// The recycling list of grid rows.
    engine::ui::Node* m_LoopListView = nullptr;
    engine::ui::Node* btnBack = nullptr;
    /// The skin tab's panel, under objSkin.
    std::unique_ptr<UISkinManager> uiSkinManager;

    std::string spriteTagNew = "ui/tag_new";
    std::string spriteTagBest = "ui/tag_best";
    std::string sprBtnLock = "ui/tab_off";
    std::string sprBtnUnlock = "ui/tab_on";

    int currentThemeID = 0;
    int currentSkinID = 0;
    TypeItem typeItem = TypeItem::Theme;
    int countItemInRow = 4;
    int m_Count = 0;
    bool initListView = false;
    int idUnlockNew = -1;
    /// The in-shop new-theme panel's animation state.
    std::string animatorState;

    void ShowPopup();
    void OnClickTheme();
    void OnClickSkin();
    void OnClickSelect();
    void OnClickAds();
    void OnClickUnlock();
    void OnClickLater();
    void OnClickClaim();
    void OnClickBack();
    /// A tap on the grid cell showing `skinID`.
    void OnClickThemeCell(int skinID);
    void MoveScroll(int id);
    void RefreshListView(int id);

    /// The cell showing theme `id`, when its row is in sight.
    const ThemeShopController* CellFor(int id) const;

private:
    void ShowInUse();
    void ApplyTheme();
    void BuildList();
    void InitRow(int row, engine::ui::Node& node);
    void SetThemeStatus(ThemeShopController& cell, int index);
    std::unique_ptr<engine::ui::Node> MakeRow();

    std::map<const engine::ui::Node*, ThemeItem> rows_;
};

}  // namespace boltwise
