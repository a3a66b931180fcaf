#include "Popup/ButtonAnimation.h"

#include "engine/ui/Node.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

ButtonAnimation::ButtonAnimation(engine::ui::Node& node, engine::TweenManager& tweens,
                                 engine::Scheduler& scheduler)
    : node_(node), tweens_(tweens), scheduler_(scheduler) {
    Follow();
    scheduler_.AddUpdate([this](double) { Follow(); }, this);
}

ButtonAnimation::~ButtonAnimation() {
    scheduler_.StopAll(this);
    pulse_.Kill();
}

void ButtonAnimation::Follow() {
    const bool shown = node_.ActiveInHierarchy();
    if (!shown) {
        pulse_.Kill();
        return;
    }
    // Something else may have ended every tween of the scene (a retry does); a shown button
    // pulses again from where it stands.
    if (!pulse_.IsActive()) {
        StartPulse();
    }
}

void ButtonAnimation::StartPulse() {
    // The start value is read when the tween starts, so a pulse cut short and begun again
    // swings from the size it was left at, and back to it.
    const engine::Vec3 small{kPulseScale, kPulseScale, node_.localScale.z};
    pulse_ =
        engine::ui::ScaleTo(tweens_, node_, small, kHalfPulse).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace boltwise
