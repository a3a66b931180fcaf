// Tweens of a node's fields, each tagged with the node, so that Kill(&node) stops whatever
// animates the node, its picture or its text.
#pragma once

#include <cassert>

#include "engine/Tween.h"
#include "engine/ui/Node.h"

namespace engine::ui {

inline TweenHandle MoveLocal(TweenManager& tweens, Node& node, Vec3 end, double duration) {
    return tweens.Move(&node, &node.localPosition, end, duration);
}

inline TweenHandle ScaleTo(TweenManager& tweens, Node& node, Vec3 end, double duration) {
    return tweens.Scale(&node, &node.localScale, end, duration);
}

inline TweenHandle ScaleTo(TweenManager& tweens, Node& node, float end, double duration) {
    return tweens.Scale(&node, &node.localScale, end, duration);
}

inline TweenHandle RotateTo(TweenManager& tweens, Node& node, Vec3 end, double duration) {
    return tweens.Rotate(&node, &node.localEuler, end, duration);
}

/// The node's group colour: the whole subtree fades with it.
inline TweenHandle FadeNode(TweenManager& tweens, Node& node, float endAlpha, double duration) {
    return tweens.Fade(&node, &node.color, endAlpha, duration);
}

inline TweenHandle FadeImage(TweenManager& tweens, Node& node, Color end, double duration) {
    assert(node.GetImage() != nullptr);
    return tweens.Fade(&node, &node.GetImage()->color, end, duration);
}

inline TweenHandle FadeImage(TweenManager& tweens, Node& node, float endAlpha, double duration) {
    assert(node.GetImage() != nullptr);
    return tweens.Fade(&node, &node.GetImage()->color, endAlpha, duration);
}

inline TweenHandle FadeLabel(TweenManager& tweens, Node& node, Color end, double duration) {
    assert(node.GetLabel() != nullptr);
    return tweens.Fade(&node, &node.GetLabel()->color, end, duration);
}

inline TweenHandle FillImage(TweenManager& tweens, Node& node, float end, double duration) {
    assert(node.GetImage() != nullptr);
    return tweens.Fill(&node, &node.GetImage()->fillAmount, end, duration);
}

}  // namespace engine::ui
