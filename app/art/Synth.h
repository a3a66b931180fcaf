// The game's sounds, synthesised: no recorded audio ships with the desktop game.
#pragma once

#include <string_view>
#include <vector>

namespace app {

struct Clip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 0;
    bool loops = false;
};

/// The clip `name` (a clip name of board/SoundManager.h) at `sampleRate`; an unknown name gives
/// an empty clip.
Clip SynthesiseClip(std::string_view name, int sampleRate);

}  // namespace app
