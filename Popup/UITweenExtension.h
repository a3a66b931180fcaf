// Table-driven slides of interface elements: each entry moves one element between two anchored
// positions, and callers ask for a slide by its kind.
#pragma once

#include <functional>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Tween.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

enum class TypeUIMoveTween {
    SettingPopUp = 0,
    RemoveAds = 1,
    Customize = 2,
    SettingButton = 3,
};

struct UIMoveTween {
    TypeUIMoveTween type = TypeUIMoveTween::SettingPopUp;
    engine::ui::Node* targetUI = nullptr;
    engine::Vec2 from;
    engine::Vec2 end;
    engine::Ease ease = engine::Ease::OutQuad;
    double time = 0.3;
};

class UITweenExtension {
public:
    explicit UITweenExtension(engine::TweenManager& tweens);
    UITweenExtension(const UITweenExtension&) = delete;
    UITweenExtension& operator=(const UITweenExtension&) = delete;

    std::vector<UIMoveTween> uis;

    /// Slides the first entry of `type`; then `action`, if given. False when no entry has it.
    bool DoAnchorPos(TypeUIMoveTween type, std::function<void()> action = {});

private:
    engine::TweenManager& tweens_;
};

}  // namespace boltwise
