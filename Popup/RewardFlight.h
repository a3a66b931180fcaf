// Where a booster won on the home screen flies: to the Next button after a win, else to Play.
#pragma once

#include "data/RewardData.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

/// Flies `reward` from `from` (in the flying icons' space, centred on the screen) to the home
/// screen's Next button if it is showing, else to its Play button. Nothing flies while the
/// scene has no flying icons.
void FlyToHomeButton(UIManager& ui, const RewardData& reward, engine::Vec3 from);

}  // namespace boltwise
