// Vibration without a motor: the presets asked for, in order, for tests and the script runner.
#pragma once

#include <vector>

#include "platform/haptics/Haptics.h"

namespace platform {

class HeadlessHaptics final : public Haptics {
public:
    void Play(HapticPreset preset) override { played_.push_back(preset); }
    const std::vector<HapticPreset>& Played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

private:
    std::vector<HapticPreset> played_;
};

}  // namespace platform
