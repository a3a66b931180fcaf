// A pulsing button: while its node is shown it breathes between full size and 0.9, and the
// pulse stops the moment the node is hidden.
#pragma once

#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class ButtonAnimation {
public:
    static constexpr float kPulseScale = 0.9f;
    /// Each way of the pulse.
    static constexpr double kHalfPulse = 0.3;

    ButtonAnimation(engine::ui::Node& node, engine::TweenManager& tweens,
                    engine::Scheduler& scheduler);
    ~ButtonAnimation();
    ButtonAnimation(const ButtonAnimation&) = delete;
    ButtonAnimation& operator=(const ButtonAnimation&) = delete;

    bool IsPulsing() const { return pulse_.IsActive(); }

private:
    // There is no show or hide notice on a node, so the pulse follows the node's visibility as
    // it stands at each frame.
    void Follow();
    void StartPulse();

    engine::ui::Node& node_;
    engine::TweenManager& tweens_;
    engine::Scheduler& scheduler_;
    engine::TweenHandle pulse_;
};

}  // namespace boltwise
