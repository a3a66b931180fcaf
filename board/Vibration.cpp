/*
 * Plays a haptic preset only while the record's haptic setting is on.
 */
#include "board/Vibration.h"

#include "data/Database.h"

namespace boltwise {

void Vibration::Vibrate(platform::HapticPreset preset) {
    if (database_.database.haptic) {
        haptics_.Play(preset);
    }
}

}  // namespace boltwise
