/*
 * Watches a node's visibility from a scheduler update and restarts the designed tweens of its
 * subtree at each change from hidden to shown. The first showing gathers the matching designs
 * once, and later showings reuse them. The gathered pointers lead into the design set's vector, so
 * that set must outlive this object and must not grow after the first showing.
 */
#include "Popup/PlayTweenOnEnable.h"

#include <set>

#include "engine/ui/Node.h"

namespace boltwise {

PlayTweenOnEnable::PlayTweenOnEnable(engine::ui::Node& node, const TweenAnimationSet& designs,
                                     engine::TweenManager& tweens, engine::Scheduler& scheduler)
    : node_(node), designs_(designs), tweens_(tweens), scheduler_(scheduler) {
    // A node that is already visible plays here, without waiting for the first update.
    Follow();
    scheduler_.AddUpdate([this](double) { Follow(); }, this);
}

PlayTweenOnEnable::~PlayTweenOnEnable() {
    scheduler_.StopAll(this);
    for (const engine::TweenRef& tween : playing_) {
        tween.Kill();
    }
}

void PlayTweenOnEnable::Follow() {
    const bool shown = node_.ActiveInHierarchy();
    if (shown && !wasShown_) {
        if (!collected_) {
            Collect();
        }
        PlayAll();
    }
    wasShown_ = shown;
}

void PlayTweenOnEnable::Collect() {
    // Hidden children count too: a panel often shows its parts only after it has slid in.
    std::set<const engine::ui::Node*> subtree;
    node_.Walk([&subtree](engine::ui::Node& each) { subtree.insert(&each); });
    for (const TweenAnimation& animation : designs_.All()) {
        if (animation.target != nullptr && subtree.contains(animation.target) && animation.make) {
            animations_.push_back(&animation);
        }
    }
    collected_ = true;
}

void PlayTweenOnEnable::PlayAll() {
    for (const engine::TweenRef& tween : playing_) {
        tween.Kill();
    }
    playing_.clear();
    for (const TweenAnimation* animation : animations_) {
        // Compared at play time, so a new tweenId takes effect at the next showing.
        if (animation->id == tweenId) {
            playing_.push_back(animation->make(tweens_, *animation->target));
        }
    }
    ++plays_;
}

}  // namespace boltwise
