/*
 * Runs one nut's spins, look changes and landing puffs on the scene's shared tween manager and
 * scheduler. Motion tweens carry the nut itself as their tag and reveal tweens carry `revealTag_`,
 * so either kind can be stopped without the other. A reveal fades two material copies and hands
 * the final look to `ChangeColor` when the last one ends. Puffs live in a list of their own and
 * are removed by a timer.
 */
#include "board/HopManager.h"

#include <algorithm>

#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/Vibration.h"
#include "engine/Clock.h"
#include "engine/Scheduler.h"
#include "platform/haptics/Haptics.h"

namespace boltwise {

HopManager::HopManager(SceneServices& services, SoundManager& soundManager, Vibration& vibration)
    : services_(services), soundManager_(soundManager), vibration_(vibration) {}

HopManager::~HopManager() {
    // The tween and timer callbacks capture `this`, so all three groups must be gone before the
    // nut's memory is.
    services_.tweens.Kill(this);
    services_.tweens.Kill(&revealTag_);
    services_.scheduler.StopAll(this);
}

void HopManager::Activate(engine::Vec3 at, float startScale, const std::string& prefabName) {
    active = true;
    position = at;
    euler = {};
    scale = {startScale, startScale, startScale};
    prefab = prefabName;
}

void HopManager::Deactivate() {
    // The puff timers are not stopped here, so puffs already shown still run out their time while
    // the nut is in the pool.
    services_.tweens.Kill(this);
    services_.tweens.Kill(&revealTag_);
    revealMaterials.clear();
    active = false;
}

engine::TweenHandle HopManager::RotateHop(bool isRotetaUp, double timeMove, double timeDelay,
                                          bool sparkle) {
    const auto direction = isRotetaUp ? engine::SpinDirection::Up : engine::SpinDirection::Down;
    auto spin = services_.tweens.Spin(this, &euler, countAround, direction, timeMove);
    spin.SetEase(engine::Ease::Linear).OnStart([this] { soundManager_.PlayNutAround(); });
    if (isRotetaUp) {
        // Only the spin up uses `timeDelay`; a spin down ignores it.
        spin.SetDelay(timeDelay).OnKill([this] { soundManager_.StopNutAround(); });
    } else {
        spin.OnComplete([this, sparkle] {
                soundManager_.StopNutAround();
                if (sparkle) {
                    ShowEffectEnd();
                }
                vibration_.Vibrate(platform::HapticPreset::SoftImpact);
                // The landing's puff, vibration and drop sound hang on completion alone. A spin
                // that is killed midway only silences the turning sound.
                soundManager_.PlayHopDrop();
            })
            .OnKill([this] { soundManager_.StopNutAround(); });
    }
    return spin;
}

void HopManager::ChangeColor(const Hop& look) {
    material = look.colorHop;
    hop = look;
    typeHop = look.typeHop;
}

void HopManager::ChangeColorHidden(const Hop& look) {
    // An earlier reveal has to stop first: its tweens write by index and would fill the new copies
    // too.
    services_.tweens.Kill(&revealTag_);
    typeHop = look.typeHop;
    // `material` and `hop` keep the old look until the fade ends; only `typeHop` changes now. Both
    // copies rise from 0 to 0.5 in one second.
    revealMaterials = {FillMaterial{material, 0}, FillMaterial{look.colorHop, 0}};
    for (std::size_t i = 0; i < revealMaterials.size(); ++i) {
        // Through the index, not a pointer: the copies go as soon as the last one is done.
        auto fill = services_.tweens.Float(
            &revealTag_,
            [this, i] {
                return i < revealMaterials.size() ? revealMaterials[i].fill : kRevealFill;
            },
            [this, i](float value) {
                if (i < revealMaterials.size()) {
                    revealMaterials[i].fill = value;
                }
            },
            kRevealFill, kRevealSeconds);
        fill.SetEase(engine::Ease::Linear);
        // With two copies only index 1 gets the completion, so the list is cleared once, after
        // both fills were set up.
        if (i + 1 == revealMaterials.size()) {
            fill.OnComplete([this, look] {
                revealMaterials.clear();
                ChangeColor(look);
            });
        }
    }
}

void HopManager::ShowEffectEnd() {
    const double now = services_.clock.Time();
    landingEffects.push_back({position, now});
    services_.scheduler.RunAfter(
        kLandingEffectSeconds, [this, now] { RemoveLandingEffects(now); }, this);
}

void HopManager::RemoveLandingEffects(double olderThan) {
    // A puff started at 10.0 is removed at 12.0 together with any older one, while one started at
    // 11.0 stays until 13.0.
    std::erase_if(landingEffects,
                  [olderThan](const LandingEffect& e) { return e.startedAt <= olderThan; });
}

void HopManager::StopMotion() {
    services_.tweens.Kill(this);
}

bool HopManager::IsAnimating() const {
    return services_.tweens.IsTweening(this) || services_.tweens.IsTweening(&revealTag_);
}

}  // namespace boltwise
