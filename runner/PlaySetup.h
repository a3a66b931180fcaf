// What a run of the scenes starts from (data folder, resources, clock, seed, stand-ins' set-up),
// the flags that set it on a command line, and the launch it builds.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "runner/Options.h"

namespace boltwise {
class Launch;
}

namespace platform {
class Audio;
}

namespace runner {

struct PlaySetup {
    std::filesystem::path dataDir;
    std::filesystem::path resources;
    engine::UtcSeconds now{};
    std::uint64_t seed = 1;
    /// Served by the Remote Config stand-in as the fetched values.
    std::optional<engine::Json> remoteValues;
    double adLatency = 1;
    /// The device's time zone, east of UTC; unset, the machine's.
    std::optional<std::chrono::seconds> utcOffset;
    /// The screen the scenes are laid out for, in pixels; unset, a phone's portrait screen.
    std::optional<engine::Vec2> screenSize;
    /// The real clock instead of the manual one (`now` is then ignored): the desktop window.
    bool systemClock = false;
    /// A real sound device for the stand-ins; unset, the headless one, silent.
    platform::Audio* audio = nullptr;
};

/// Which of the scene-running flags a program takes.
struct PlayFlags {
    /// --now yyyyMMddHHmmss, the UTC time at launch; `setup.now` keeps its value without it.
    bool now = false;
    /// --seed N, the random source; without it, the start time's seconds since 1970.
    bool seed = false;
    /// --remote FILE, a JSON object served as the fetched remote values.
    bool remote = false;
    /// --ad-latency S, the seconds a house ad takes to load.
    bool adLatency = false;
    /// --utc-offset MINUTES, the device's zone east of UTC.
    bool utcOffset = false;
    /// --size WxH, the screen in pixels.
    bool size = false;
};

/// Declares the flags `flags` names on `reader`, each read into its field of `setup`.
void DeclarePlayFlags(OptionReader& reader, PlaySetup& setup, PlayFlags flags);

/// A launch as `setup` describes it: the world on its data folder with the desktop stand-ins,
/// then the splash. `elapsed` is the time earlier launches ran, which the clock starts after,
/// and `launchIndex` (from 0) moves the seed on so each launch draws differently.
engine::Expected<std::unique_ptr<boltwise::Launch>> BuildLaunch(const PlaySetup& setup,
                                                                double elapsed,
                                                                std::uint64_t launchIndex);

}  // namespace runner
