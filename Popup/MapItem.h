// One node of the level road: the level label, the kind icon with its glow, the finished
// mark and the base the avatar stands on.
#pragma once

#include <string>
#include <vector>

#include "data/LvState.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class MapItem {
public:
    /// Bases zigzag this far left and right of the road's middle.
    static constexpr float kBaseX = 150;
    static constexpr float kThemeIconSize = 150;

    /// Builds the node's parts inside `row`, a row of the road's list.
    MapItem(UIManager& ui, engine::ui::Node& row);
    ~MapItem();
    MapItem(const MapItem&) = delete;
    MapItem& operator=(const MapItem&) = delete;

    UIManager& ui;
    engine::ui::Node* row = nullptr;
    engine::ui::Node* txtLV = nullptr;
    engine::ui::Node* objBase = nullptr;
    engine::ui::Node* doneLV = nullptr;
    engine::ui::Node* iconLVmode = nullptr;
    engine::ui::Node* glowLVmode = nullptr;
    /// Indexed like spLevelMode: time, hidden, special, step, theme, chest, hard.
    std::vector<engine::Color> colorGlow;
    std::vector<std::string> spLevelMode;
    /// Whether the node animation (hard, chest, theme) or the glow animation (time, special,
    /// hidden, step) runs.
    bool anim = false;
    bool animglow = false;
    LvState lvState = LvState::normal;
    /// The road index the row shows now.
    int index = -1;
    int level = 0;

    void LoadLevel(int index);
    void SwaptoNormal();
    void SwaptoLevelWin();

private:
    void StopAnimations();
    void ShowMode(int mode, bool nodeAnimation);
    void PlayNodeAnimation();
    void PlayGlowAnimation();
};

}  // namespace boltwise
