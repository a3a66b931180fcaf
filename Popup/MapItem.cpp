/*
 * Draws one node of the road in a row that serves many levels over time. The constructor builds
 * every part once, and LoadLevel resets them and turns on what the level's state calls for,
 * through ShowMode for states with an icon. The two Swapto methods only adjust the look on top of
 * that, and the next LoadLevel undoes them. The animations loop without end, so StopAnimations has
 * to run before a row takes on another level.
 */
#include "Popup/MapItem.h"

#include <string>

#include "Popup/MapControl.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {

// Slots of spLevelMode and colorGlow.
constexpr int kModeTime = 0;
constexpr int kModeHidden = 1;
constexpr int kModeSpecial = 2;
constexpr int kModeStep = 3;
constexpr int kModeTheme = 4;
constexpr int kModeChest = 5;
constexpr int kModeHard = 6;

}  // namespace

MapItem::MapItem(UIManager& uiManager, engine::ui::Node& rowNode) : ui(uiManager), row(&rowNode) {
    // ShowMode indexes both tables with the kMode constants and no range check, so the two tables
    // and the constants must keep the same order and length.
    colorGlow = {
        {0.35f, 0.75f, 1.00f, 1},  // time
        {0.70f, 0.45f, 1.00f, 1},  // hidden
        {1.00f, 0.60f, 0.20f, 1},  // special
        {0.40f, 0.95f, 0.50f, 1},  // step
        {1.00f, 0.90f, 0.35f, 1},  // theme
        {1.00f, 0.80f, 0.20f, 1},  // chest
        {1.00f, 0.30f, 0.30f, 1},  // hard
    };
    spLevelMode = {"map/mode_time",  "map/mode_hidden", "map/mode_special", "map/mode_step",
                   "map/mode_theme", "map/mode_chest",  "map/mode_hard"};

    objBase = &row->AddChild("objBase");
    objBase->size = {220, 120};
    objBase->AddImage("map/node_base");

    glowLVmode = &objBase->AddChild("glowLVmode");
    glowLVmode->localPosition = {0, 110, 0};
    glowLVmode->size = {240, 240};
    glowLVmode->AddImage("map/glow");
    glowLVmode->SetActive(false);

    iconLVmode = &objBase->AddChild("iconLVmode");
    iconLVmode->localPosition = {0, 110, 0};
    iconLVmode->size = {120, 120};
    iconLVmode->AddImage().nativeSize = {120, 120};
    iconLVmode->SetActive(false);

    txtLV = &objBase->AddChild("txtLV");
    txtLV->size = {200, 80};
    engine::ui::Label& label = txtLV->AddLabel();
    label.fontSize = 44;
    label.bold = true;

    doneLV = &objBase->AddChild("doneLV");
    doneLV->size = {100, 100};
    doneLV->AddImage("map/done");
    doneLV->SetActive(false);
}

MapItem::~MapItem() = default;

void MapItem::LoadLevel(int itemIndex) {
    index = itemIndex;
    // With the player at level 10 the offset is 7, so node 5 shows level 12.
    level = itemIndex + MapControl::FirstLevelOffset(ui.database.database.level);
    // The side depends on the node, not the level, so the zigzag stays put as levels advance: node
    // 3 stands at 150 and node 4 at -150. The other parts are children of the base and move with
    // it.
    objBase->localPosition.x = itemIndex % 2 == 1 ? kBaseX : -kBaseX;
    lvState = ui.database.GetLvStats(level);
    txtLV->GetLabel()->text = "Lv." + std::to_string(level);
    // Without this, an icon left breathing by a chest level would go on doing so when the row
    // shows another kind.
    StopAnimations();
    doneLV->SetActive(false);
    txtLV->SetActive(true);
    glowLVmode->SetActive(false);
    iconLVmode->SetActive(false);

    switch (lvState) {
        case LvState::normal:
            break;
        case LvState::time:
            ShowMode(kModeTime, false);
            break;
        case LvState::hidden:
            ShowMode(kModeHidden, false);
            break;
        case LvState::special:
            ShowMode(kModeSpecial, false);
            break;
        case LvState::step:
            ShowMode(kModeStep, false);
            break;
        case LvState::backgroud: {
            ShowMode(kModeTheme, true);
            auto sprite = ui.database.GetSpriteNextTheme();
            // If there is no next theme, the general theme picture set by ShowMode stays.
            if (sprite) {
                iconLVmode->GetImage()->sprite = sprite.value();
            }
            // The size comes after ShowMode, because its SetNativeSize call would otherwise have
            // the last word.
            iconLVmode->size = {kThemeIconSize, kThemeIconSize};
            break;
        }
        case LvState::chest:
            ShowMode(kModeChest, true);
            break;
        case LvState::hard:
            ShowMode(kModeHard, true);
            break;
        case LvState::win:
            doneLV->SetActive(true);
            txtLV->SetActive(false);
            break;
    }
}

// The icon and lvState are left alone, so a chest node keeps its chest picture under the avatar
// and MapControl can still read its kind on landing.
void MapItem::SwaptoNormal() {
    glowLVmode->SetActive(false);
    doneLV->SetActive(false);
    txtLV->SetActive(true);
}

// The tick takes the label's place; a mode icon that was showing remains.
void MapItem::SwaptoLevelWin() {
    glowLVmode->SetActive(false);
    txtLV->SetActive(false);
    doneLV->SetActive(true);
}

void MapItem::ShowMode(int mode, bool nodeAnimation) {
    engine::ui::Image& icon = *iconLVmode->GetImage();
    icon.sprite = spLevelMode[mode];
    iconLVmode->SetNativeSize();
    iconLVmode->SetActive(true);
    glowLVmode->GetImage()->color = colorGlow[mode];
    glowLVmode->SetActive(true);
    // Only one part moves: either the icon breathes over a steady glow, or the glow pulses behind
    // a still icon.
    if (nodeAnimation) {
        PlayNodeAnimation();
    } else {
        PlayGlowAnimation();
    }
}

void MapItem::StopAnimations() {
    auto& tweens = ui.services.tweens;
    tweens.Kill(iconLVmode);
    tweens.Kill(glowLVmode);
    // A tween killed halfway can leave the icon enlarged or the glow faded, so both go back to
    // their resting values. The glow's node colour is separate from the image colour that ShowMode
    // sets for the mode.
    iconLVmode->localScale = {1, 1, 1};
    glowLVmode->localScale = {1, 1, 1};
    glowLVmode->color = engine::Color::White();
    anim = false;
    animglow = false;
}

void MapItem::PlayNodeAnimation() {
    // Hard, chest and theme nodes breathe so the player sees what is coming.
    anim = true;
    // The icon grows to 1.12 in 0.6 seconds and shrinks back in the same time, so one breath takes
    // 1.2 seconds.
    engine::ui::ScaleTo(ui.services.tweens, *iconLVmode, 1.12f, 0.6)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void MapItem::PlayGlowAnimation() {
    animglow = true;
    // The glow fades to 0.4 and returns, 0.8 seconds each way, until StopAnimations kills it.
    engine::ui::FadeNode(ui.services.tweens, *glowLVmode, 0.4f, 0.8)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace boltwise
