// Vibration through the platform's preset patterns, when the player has it switched on.
#pragma once

#include "platform/haptics/Haptics.h"

namespace boltwise {

class Database;

class Vibration {
public:
    Vibration(platform::Haptics& haptics, const Database& database)
        : haptics_(haptics), database_(database) {}

    void Vibrate(platform::HapticPreset preset);

private:
    platform::Haptics& haptics_;
    const Database& database_;
};

}  // namespace boltwise
