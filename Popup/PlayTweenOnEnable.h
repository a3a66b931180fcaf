// Replays a node's designed show animations each time the node comes into view: the entrance
// slide of a panel, the pop of a badge.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

/// A tween animation a screen designs for one of its nodes, found by its id.
struct TweenAnimation {
    std::string id;
    engine::ui::Node* target = nullptr;
    std::function<engine::TweenRef(engine::TweenManager&, engine::ui::Node&)> make;
};

/// The designed animations of a screen, looked up by the node they animate.
class TweenAnimationSet {
public:
    void Add(TweenAnimation animation) { animations_.push_back(std::move(animation)); }
    const std::vector<TweenAnimation>& All() const { return animations_; }

private:
    std::vector<TweenAnimation> animations_;
};

class PlayTweenOnEnable {
public:
    static constexpr const char* kDefaultTweenId = "showOnEnable";

    PlayTweenOnEnable(engine::ui::Node& node, const TweenAnimationSet& designs,
                      engine::TweenManager& tweens, engine::Scheduler& scheduler);
    ~PlayTweenOnEnable();
    PlayTweenOnEnable(const PlayTweenOnEnable&) = delete;
    PlayTweenOnEnable& operator=(const PlayTweenOnEnable&) = delete;

    std::string tweenId = kDefaultTweenId;

    /// Times the animations were played from the start.
    int Plays() const { return plays_; }

private:
    void Follow();
    void Collect();
    void PlayAll();

    engine::ui::Node& node_;
    const TweenAnimationSet& designs_;
    engine::TweenManager& tweens_;
    engine::Scheduler& scheduler_;
    bool collected_ = false;
    bool wasShown_ = false;
    int plays_ = 0;
    std::vector<const TweenAnimation*> animations_;
    std::vector<engine::TweenRef> playing_;
};

}  // namespace boltwise
