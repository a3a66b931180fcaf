/*
 * Flies a fixed set of gem icons onto the gem counter and holds back the part of a grant that has
 * not landed yet. StartFlyDiamond reserves the shares and starts the icons one after another; each
 * pops, flies and ends in Land, which releases its share to the label. The icons are reused, so a
 * new flight first lands an icon that is still under way. LandAll cuts the whole show short.
 */
#include "Popup/DiamondEffect.h"

#include <algorithm>
#include <string>

#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

DiamondEffect::DiamondEffect(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    root = &parent.AddChild("DiamondEffect");
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};
    for (int i = 0; i < kIcons; ++i) {
        engine::ui::Node& icon = root->AddChild("star" + std::to_string(i));
        icon.size = {90, 90};
        icon.AddImage("icons/gem").preserveAspect = true;
        icon.raycastTarget = false;
        icon.SetActive(false);
        star.push_back(&icon);
    }
    // Taken before any icon has moved; StartIcon scatters later starts around this point.
    cache = star.front()->localPosition;
    pendingShare_.assign(star.size(), 0);
}

// The delayed starts capture this object, so they must not outlive it.
DiamondEffect::~DiamondEffect() {
    ui.services.scheduler.StopAll(this);
}

int DiamondEffect::ShareOf(int gem, int i, int icons) {
    if (gem <= 0 || icons <= 0) {
        return 0;
    }
    // For 25 gems and 10 icons the first five carry 3 and the others 2, which makes 15 + 10 = 25.
    return gem / icons + (i < gem % icons ? 1 : 0);
}

void DiamondEffect::StartFlyDiamond(int gem) {
    countStart = 0;
    const int icons = static_cast<int>(star.size());
    for (int i = 0; i < icons; ++i) {
        const int share = ShareOf(gem, i, icons);
        // Counted as not shown from the start, so the label never runs ahead of the icons.
        notShown_ += share;
        if (i == 0) {
            StartIcon(i, share);
        } else {
            // With a delay of 0.08 the tenth icon starts 0.72 after the first.
            ui.services.scheduler.RunAfter(
                timeDelay * i, [this, i, share] { StartIcon(i, share); }, this);
        }
    }
    ui.SetTextDiamond();
}

void DiamondEffect::StartIcon(int i, int share) {
    engine::ui::Node& icon = *star[i];
    // An icon still flying from an earlier grant lands at once, so its share is not lost.
    if (pendingShare_[i] != 0 || icon.IsActiveSelf()) {
        ui.services.tweens.Kill(&icon);
        Land(i);
    }
    countStart = i + 1;
    auto& random = ui.services.random;
    icon.localPosition =
        cache + engine::Vec3{random.Range(xRan.x, xRan.y), random.Range(yRan.x, yRan.y), 0};
    icon.localScale = {1, 1, 1};
    icon.SetActive(true);
    // A share may be 0, as when 5 gems meet 10 icons, so the tests for a flying icon also ask
    // whether it is active.
    pendingShare_[i] = share;
    ++inFlight_;
    ui.services.tweens.ShakeScale(&icon, &icon.localScale, timeScale, strength, 10, 90, true)
        .SetEase(easeScale)
        .OnComplete([this, i] {
            engine::ui::Node& flying = *star[i];
            // The target is worked out only when the pop ends, so the icon heads for where the
            // counter is then.
            engine::ui::MoveLocal(ui.services.tweens, flying, TargetPosition(), timeMove)
                .SetEase(easeMove)
                .OnComplete([this, i] { Land(i); });
        });
}

void DiamondEffect::Land(int i) {
    const int share = pendingShare_[i];
    pendingShare_[i] = 0;
    --inFlight_;
    ++animDiamond;
    if (ui.uiTop && ui.uiTop->iconGem) {
        engine::ui::Node& target = *ui.uiTop->iconGem;
        // Landings can come 0.08 apart while this shake lasts 0.2. Without the kill and the reset,
        // a new shake would start from a scale left halfway.
        ui.services.tweens.Kill(&target);
        target.localScale = {1, 1, 1};
        ui.services.tweens.ShakeScale(&target, &target.localScale, 0.2, 0.2f);
    }
    notShown_ = std::max(0, notShown_ - share);
    ui.SetTextDiamond();
    ui.soundManager.PlayCoin();
    star[i]->SetActive(false);
}

void DiamondEffect::LandAll() {
    // Waiting starts are cancelled first, or they would take off after the label is already
    // complete.
    ui.services.scheduler.StopAll(this);
    for (int i = 0; i < static_cast<int>(star.size()); ++i) {
        if (pendingShare_[i] != 0 || star[i]->IsActiveSelf()) {
            ui.services.tweens.Kill(star[i]);
            Land(i);
        }
    }
    // Icons that had not taken off yet have nothing left to show either.
    notShown_ = 0;
    ui.SetTextDiamond();
}

engine::Vec3 DiamondEffect::TargetPosition() const {
    if (ui.uiTop == nullptr || ui.uiTop->iconGem == nullptr) {
        return end;
    }
    const engine::Vec2 delta = ui.uiTop->iconGem->CanvasPosition() - root->CanvasPosition();
    return {delta.x, delta.y, 0};
}

}  // namespace boltwise
