// The script runner behind `boltwise-tools play`: the real splash and main scene on a manual
// clock at the game's frame rate, the desktop SDK stand-ins, and one JSON answer per script
// line. The desktop game's headless mode runs the same runner with hooks of its own: it draws
// every frame and adds commands that need pixels.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "tools/DevCommand.h"

namespace boltwise {
class Launch;
}

namespace platform {
class Audio;
}

namespace tools {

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

/// A UTC time written as yyyyMMddHHmmss, as scripts and command lines give it; nothing for
/// any other text or a date that does not exist.
std::optional<engine::UtcSeconds> ParsePlayTime(const std::string& text);

// The options every program running the scenes shares, read from their text; each error says
// what the option needs.
/// --ad-latency: seconds, 0 or more.
engine::Expected<double> ParseAdLatency(const std::string& text);
/// --utc-offset: minutes east of UTC, within the 14 hours the zones in use lie in.
engine::Expected<std::chrono::seconds> ParseUtcOffset(const std::string& text);
/// --size: WxH in pixels, each from 64 to 8192.
engine::Expected<engine::Vec2> ParseScreenSize(const std::string& text);
/// --remote: a file holding a JSON object of remote values.
engine::Expected<engine::Json> ReadRemoteValues(const std::string& file);

/// A launch as `setup` describes it: the world on its data folder with the desktop stand-ins,
/// then the splash. `elapsed` is the time earlier launches ran, which the clock starts after,
/// and `launchIndex` (from 0) moves the seed on so each launch draws differently.
engine::Expected<std::unique_ptr<boltwise::Launch>> BuildLaunch(const PlaySetup& setup,
                                                                double elapsed,
                                                                std::uint64_t launchIndex);

/// What a host program adds to the runner.
struct PlayHooks {
    using Command = std::function<bool(const std::vector<std::string>& words, int lineNumber)>;
    /// Called after every frame the runner runs, with the frame's length in seconds.
    std::function<void(boltwise::Launch& launch, double dt)> afterFrame;
    /// Commands of the host's own, by name. A handler answers through Answer or Fail and
    /// returns what Line returns.
    std::map<std::string, Command, std::less<>> commands;
    /// Adds the host's own facts to the answer of `state` or `buttons` before it is printed.
    std::function<void(std::string_view command, engine::Json& answer)> amend;
    /// Offered what `type` types before the game's text fields: true when the host's own
    /// field (a developer panel's) took it.
    std::function<bool(const std::string& text)> typing;
};

class PlayRunner {
public:
    PlayRunner(PlaySetup setup, std::ostream& out, PlayHooks hooks = {});
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    /// Starts the first launch; an error when the data folder or the resources are unusable.
    engine::Status Start();
    /// One script line; false (with the error printed) when the script must stop.
    bool Line(const std::string& text, int lineNumber);

    /// Seconds since the first launch started.
    double Now() const;

    /// The launch running now; null after a quit.
    boltwise::Launch* CurrentLaunch() { return launch_.get(); }
    /// The developer panels of the launch's main scene.
    DevCommand& Dev() { return dev_; }
    /// Prints one answer line.
    void Answer(const engine::Json& answer);
    /// Prints the error answer of line `lineNumber`; returns false, so a handler can return it.
    bool Fail(const std::string& problem, int lineNumber);
    /// Runs what the dispatcher holds that is due now, as after every command.
    void Settle();

private:
    engine::Status NewLaunch();

    bool Wait(double seconds, std::string& problem);
    engine::Json State();
    /// What the launch's stand-ins were asked to open, kept until the next state.
    void CollectOpened();
    bool Scroll(const std::vector<std::string>& words, int lineNumber);
    engine::Json AdOnScreen() const;

    PlaySetup setup_;
    std::ostream& out_;
    PlayHooks hooks_;
    std::unique_ptr<boltwise::Launch> launch_;
    // The developer panels of the launch's main scene; they go before the launch does.
    DevCommand dev_;
    int launches_ = 0;
    /// Time spent in launches that have ended.
    double endedTime_ = 0;
    bool quit_ = false;
    engine::Json opened_ = engine::Json::array();
};

}  // namespace tools
