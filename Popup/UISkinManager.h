// The shop's nut skin tab: three groups of nine skins, a random skin of the shown group for
// its price in gems (with a walk over the candidates before it lands), and free gems for an
// advertisement.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Popup/DataSkin.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class UISkinManager {
public:
    static constexpr int kCells = DataSkin::kSkinsInGroup;
    static constexpr int kGroups = DataSkin::kGroups;
    /// How long the landed skin stays lit before the panel comes back.
    static constexpr double kLandedSeconds = 1.0;

    /// Reads the groups from the resources; without them the panel shows nothing to buy.
    UISkinManager(UIManager& ui, engine::ui::Node& parent);
    ~UISkinManager();
    UISkinManager(const UISkinManager&) = delete;
    UISkinManager& operator=(const UISkinManager&) = delete;

    UIManager& ui;
    engine::ui::Node* textTypeHop = nullptr;
    engine::ui::Node* imgTypeHop = nullptr;
    engine::ui::Node* textDiamondUnlock = nullptr;
    engine::ui::Node* imgNextLeft = nullptr;
    engine::ui::Node* imgNextRight = nullptr;
    std::array<engine::ui::Node*, kGroups> imgDotPage{};
    /// The cells' own pictures are their backgrounds; each holds its nut under "imgHop".
    std::array<engine::ui::Node*, kCells> hopSkins{};
    engine::ui::Node* btnUnlockRandom = nullptr;
    engine::ui::Node* btnRewardDiamond = nullptr;

    std::vector<std::string> nameTypeHop;
    std::vector<std::string> spriteTypeHop;
    std::vector<int> priceTypeHop;
    std::string spriteLock = "ui/skin_cell";
    std::string spriteLockRandom = "ui/skin_cell_pick";
    std::string spriteSelected = "ui/skin_cell_selected";
    engine::Color colorPageUnSelect{1, 1, 1, 0.35f};
    int rewardDiamond = 0;
    double timeWait = 0;
    /// Whether the panel's buttons answer (off while a pick walks over the cells).
    bool canAction = false;
    int curType = 0;
    /// Skin numbers the next random pick chooses from.
    std::vector<int> listRandom;

    void ResetUISkin();
    void NextRight();
    void NextLeft();
    void ButtonRewardDiamond();
    void ButtonUnlockRandom();
    /// The walk over the candidates that ends on `result`.
    void SetImgRandom(int result);
    /// The shop's skin tab shown or left: board taps are refused meanwhile.
    void SetShown(bool shown);

private:
    void FillRandom();
    void SetCanAction(bool can);
    void Highlight(int skin);
    void PickStep();

    bool loaded_ = false;
    bool shown_ = false;
    int pickResult_ = -1;
    int pickPass_ = 0;
    std::size_t pickStep_ = 0;
    int lit_ = -1;
};

}  // namespace boltwise
