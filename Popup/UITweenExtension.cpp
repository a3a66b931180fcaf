/*
 * Starts the slide that the `uis` table holds for a kind, moving the entry's node between its two
 * positions through the tween manager, and tells the caller whether a slide was started.
 */
#include "Popup/UITweenExtension.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/ui/Node.h"

namespace boltwise {

UITweenExtension::UITweenExtension(engine::TweenManager& tweens) : tweens_(tweens) {}

bool UITweenExtension::DoAnchorPos(TypeUIMoveTween type, std::function<void()> action) {
    const auto entry = std::find_if(uis.begin(), uis.end(),
                                    [type](const UIMoveTween& each) { return each.type == type; });
    if (entry == uis.end() || entry->targetUI == nullptr) {
        engine::Log::Warning("UITweenExtension: no slide of kind " +
                             std::to_string(static_cast<int>(type)));
        // `action` is dropped here without being called.
        return false;
    }
    engine::ui::Node& target = *entry->targetUI;
    // Jumping to `from` first makes a repeated slide start from the same place; z is kept, since
    // the table holds only x and y.
    target.localPosition = {entry->from.x, entry->from.y, target.localPosition.z};
    const engine::Vec3 end{entry->end.x, entry->end.y, target.localPosition.z};
    auto tween =
        tweens_.Move(&target, &target.localPosition, end, entry->time).SetEase(entry->ease);
    if (action) {
        tween.OnComplete(std::move(action));
    }
    return true;
}

}  // namespace boltwise
