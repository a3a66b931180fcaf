/*
 * Plays reward flights with one reusable icon per kind, built hidden in the constructor and shown
 * only while in the air. Boosters and hearts go through FlyAll, the cup and screw straight to Fly,
 * which shakes the icon, moves it and then runs the caller's landing callback. Landing plays the
 * coin sound and hides the icon; after that an item refreshes the screen that shows its count,
 * while a cup or screw bumps the node it reached. Start and end points are in root's space, so
 * PositionOf converts target nodes first.
 */
#include "Popup/ItemEffect.h"

#include <set>

#include "Popup/PlayLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "ItemEffect";
constexpr int kVibrato = 10;
constexpr float kRandomness = 90;
constexpr double kBumpTime = 0.2;
constexpr float kBumpScale = 1.1f;
constexpr double kParticleSeconds = 0.6;

// `labelOut` is written only when `label` is given, so icons without a count pass null for both.
engine::ui::Node& AddIcon(engine::ui::Node& root, const char* name, const char* sprite,
                          const char* label, engine::ui::Node** labelOut) {
    engine::ui::Node& icon = layout::Picture(root, name, sprite, {0.5f, 0.5f}, {0, 0}, {150, 150});
    if (label != nullptr) {
        *labelOut = &layout::Text(icon, label, "", {0.5f, 0}, {0, -20}, {150, 60}, 44);
    }
    icon.SetActive(false);
    return icon;
}

}  // namespace

ItemEffect::ItemEffect(UIManager& ui_, engine::ui::Node& parent) : ui(ui_) {
    root = &layout::Stretch(parent, "ItemEffect");
    itemRollBack = &AddIcon(*root, "itemRollBack", "icons/undo", "txtRollBack", &txtRollBack);
    itemAddStick = &AddIcon(*root, "itemAddStick", "icons/add_stick", "txtAddStick", &txtAddStick);
    itemShuffer = &AddIcon(*root, "itemShuffer", "icons/shuffle", "txtShuffer", &txtShuffer);
    itemHeart = &AddIcon(*root, "itemHeart", "icons/heart", "txtHeart", &txtHeart);
    // Member initialisers run before this body, so spriteCups is already filled here.
    iconCup = &AddIcon(*root, "iconCup", spriteCups[0].c_str(), nullptr, nullptr);
    objScrew = &AddIcon(*root, "objScrew", "icons/screw", nullptr, nullptr);
    particleEnd =
        &layout::Picture(*root, "particleEnd", "fx/sparkle", {0.5f, 0.5f}, {0, 0}, {260, 260});
    particleEnd->SetActive(false);
    auto& directory = ui.services.directory;
    directory.Add(kOwner, "itemRollBack", *itemRollBack);
    directory.Add(kOwner, "itemAddStick", *itemAddStick);
    directory.Add(kOwner, "itemShuffer", *itemShuffer);
    directory.Add(kOwner, "itemHeart", *itemHeart);
    directory.Add(kOwner, "iconCup", *iconCup);
    directory.Add(kOwner, "objScrew", *objScrew);
}

// Pending tweens and the particle timer hold callbacks that capture `this`, so both are stopped
// before the object goes.
ItemEffect::~ItemEffect() {
    ui.services.scheduler.StopAll(this);
    for (engine::ui::Node* icon :
         {itemRollBack, itemAddStick, itemShuffer, itemHeart, iconCup, objScrew}) {
        ui.services.tweens.Kill(icon);
    }
}

// Subtracts root's canvas position: with root at (540, 960), a node at (900, 1800) gives (360,
// 840, 0).
engine::Vec3 ItemEffect::PositionOf(const engine::ui::Node& node) const {
    const engine::Vec2 at = node.CanvasPosition();
    const engine::Vec2 origin = root->CanvasPosition();
    return {at.x - origin.x, at.y - origin.y, 0};
}

engine::ui::Node* ItemEffect::IconFor(RewardType type, engine::ui::Node** label) const {
    switch (type) {
        case RewardType::RollBack:
            *label = txtRollBack;
            return itemRollBack;
        case RewardType::AddStick:
            *label = txtAddStick;
            return itemAddStick;
        case RewardType::ShufferColor:
            *label = txtShuffer;
            return itemShuffer;
        case RewardType::Heart:
            *label = txtHeart;
            return itemHeart;
        // Kinds without an icon here leave `label` untouched; FlyAll checks for null before using
        // it.
        default:
            return nullptr;
    }
}

void ItemEffect::StartFlyItem(const std::vector<RewardData>& rewardDatas, engine::Vec3 startPos,
                              engine::Vec3 endPos) {
    rewards = rewardDatas;
    FlyAll(startPos, endPos);
}

void ItemEffect::StartFlyItem(const RewardData& rewardData, engine::Vec3 startPos,
                              engine::Vec3 endPos) {
    rewards = {rewardData};
    FlyAll(startPos, endPos);
}

// Starts every flight at once from the same point. As each kind has one icon and label, RollBack
// x2 followed by RollBack x3 in one list shows a single icon reading x3.
void ItemEffect::FlyAll(engine::Vec3 startPos, engine::Vec3 endPos) {
    for (const RewardData& reward : rewards) {
        engine::ui::Node* label = nullptr;
        engine::ui::Node* icon = IconFor(reward.rewardType, &label);
        if (icon == nullptr) {
            continue;
        }
        label->GetLabel()->text = layout::Fill("x{0}", std::to_string(reward.count));
        const RewardType type = reward.rewardType;
        Fly(*icon, startPos, endPos, [this, type, icon, endPos] { LandItem(type, *icon, endPos); });
    }
}

void ItemEffect::Fly(engine::ui::Node& icon, engine::Vec3 startPos, engine::Vec3 endPos,
                     std::function<void()> onArrive) {
    auto& tweens = ui.services.tweens;
    // A second reward of a kind already in the air takes over its icon from the start.
    tweens.Kill(&icon);
    // A flight cut off in mid-shake can leave the scale distorted, so it is reset before the new
    // shake starts from it.
    icon.localScale = {1, 1, 1};
    icon.localPosition = startPos;
    icon.SetActive(true);
    auto shake =
        tweens.ShakeScale(&icon, &icon.localScale, timeScale, strength, kVibrato, kRandomness, true)
            .SetEase(easeScale);
    auto move = engine::ui::MoveLocal(tweens, icon, endPos, timeMove).SetEase(easeMove);
    // The steps run one after the other: with the default times, 0.4 s of shaking and 0.6 s of
    // moving, `onArrive` comes after 1 s.
    tweens.Sequence(&icon).Append(shake).Append(move).OnComplete(std::move(onArrive));
}

void ItemEffect::LandItem(RewardType type, engine::ui::Node& icon, engine::Vec3 endPos) {
    ui.soundManager.PlayCoin();
    icon.SetActive(false);
    // Hearts refresh the top bar and skip both the sparkle and the play screen's buttons.
    if (type == RewardType::Heart) {
        ui.uiTop->ShowHeart();
        return;
    }
    particleEnd->localPosition = endPos;
    particleEnd->SetActive(true);
    ++particleEndPlays;
    // Restarts the sparkle's countdown: landings at 1.0 s and 1.3 s hide it at 1.9 s, not 1.6 s.
    ui.services.scheduler.StopAll(this);
    ui.services.scheduler.RunAfter(
        kParticleSeconds, [this] { particleEnd->SetActive(false); }, this);
    if (!ui.uiPlaying->IsShown()) {
        return;
    }
    if (type == RewardType::RollBack) {
        ui.uiPlaying->UpdateUIBtnRollback();
    } else if (type == RewardType::AddStick) {
        ui.uiPlaying->UpdateUIBtnAddStick();
    } else {
        // Only ShufferColor is left here, since IconFor lets just four kinds fly and the other
        // three are handled above.
        ui.uiPlaying->UpdateUIBtnShufferColor();
    }
}

void ItemEffect::StartFlyCup(engine::Vec3 startPos, engine::ui::Node& endObj) {
    const auto rank = static_cast<std::size_t>(ui.database.database.idRank);
    // A negative idRank turns into a huge unsigned value and fails this test too; the cup then
    // keeps its current sprite.
    if (rank < spriteCups.size()) {
        iconCup->GetImage()->sprite = spriteCups[rank];
    }
    iconCup->SetNativeSize();
    engine::ui::Node* end = &endObj;
    // `end` is a plain pointer used on landing, so the target node must outlive the flight.
    Fly(*iconCup, startPos, PositionOf(endObj), [this, end] {
        ui.soundManager.PlayCoin();
        iconCup->SetActive(false);
        Bump(*end, {});
    });
}

void ItemEffect::FlyScrew(engine::Vec3 startPos, engine::ui::Node& endObj,
                          std::function<void()> action) {
    engine::ui::Node* end = &endObj;
    // `action` waits for the bump as well as the flight: about 1.4 s after the start with the
    // default times.
    Fly(*objScrew, startPos, PositionOf(endObj), [this, end, action = std::move(action)] {
        ui.soundManager.PlayCoin();
        objScrew->SetActive(false);
        Bump(*end, action);
    });
}

// Grows the node to 1.1 and brings it back in 0.4 s. The end scale is a fixed 1.0, whatever the
// node had before.
void ItemEffect::Bump(engine::ui::Node& endObj, std::function<void()> then) {
    auto& tweens = ui.services.tweens;
    auto up = engine::ui::ScaleTo(tweens, endObj, kBumpScale, kBumpTime);
    auto down = engine::ui::ScaleTo(tweens, endObj, 1.0f, kBumpTime);
    auto bump = tweens.Sequence(&endObj).Append(up).Append(down);
    if (then) {
        bump.OnComplete(std::move(then));
    }
}

}  // namespace boltwise
