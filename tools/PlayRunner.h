// The script runner behind `boltwise-tools play`: the real splash and main scene on a manual
// clock at the game's frame rate, the desktop SDK stand-ins, and one JSON answer per script
// line.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/Json.h"

namespace boltwise {
class Launch;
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
};

class PlayRunner {
public:
    PlayRunner(PlaySetup setup, std::ostream& out);
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    /// Starts the first launch; an error when the data folder or the resources are unusable.
    engine::Status Start();
    /// One script line; false (with the error printed) when the script must stop.
    bool Line(const std::string& text, int lineNumber);

    /// Seconds since the first launch started.
    double Now() const;

private:
    engine::Status NewLaunch();
    void Settle();
    bool Fail(const std::string& problem, int lineNumber);
    void Answer(const engine::Json& answer);

    bool Wait(double seconds, std::string& problem);
    engine::Json State();
    /// What the launch's stand-ins were asked to open, kept until the next state.
    void CollectOpened();
    bool Scroll(const std::vector<std::string>& words, int lineNumber);
    engine::Json AdOnScreen() const;

    PlaySetup setup_;
    std::ostream& out_;
    std::unique_ptr<boltwise::Launch> launch_;
    int launches_ = 0;
    /// Time spent in launches that have ended.
    double endedTime_ = 0;
    bool quit_ = false;
    engine::Json opened_ = engine::Json::array();
};

}  // namespace tools
