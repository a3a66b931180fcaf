// The script runner behind `boltwise-tools play`: the real splash and main scene on a manual
// clock at the game's frame rate, the desktop SDK stand-ins, and one JSON answer per script
// line. The desktop game's headless mode runs the same runner with hooks of its own: it draws
// every frame and adds commands that need pixels.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "engine/Json.h"
#include "runner/DevCommand.h"
#include "runner/PlaySetup.h"
#include "runner/ScriptCommand.h"

namespace boltwise {
class Launch;
}

namespace runner {

/// What a host program adds to the runner.
struct PlayHooks {
    /// Called after every frame the runner runs, with the frame's length in seconds.
    std::function<void(boltwise::Launch& launch, double dt)> afterFrame;
    /// Commands of the host's own, after the runner's; they run only while a launch runs.
    std::vector<ScriptCommand> commands;
    /// Adds the host's own facts to the answer of `state` or `buttons` before it is printed.
    std::function<void(std::string_view command, engine::Json& answer)> amend;
    /// Offered what `type` types before the game's text fields: true when the host's own
    /// field (a developer panel's) took it.
    std::function<bool(const std::string& text)> typing;
    /// Takes `key` lines instead of the runner, answering them itself (a window's keyboard
    /// knows more keys); returns what Line returns.
    std::function<bool(const std::string& name, int lineNumber)> key;
};

class PlayRunner {
public:
    PlayRunner(PlaySetup setup, std::ostream& out, PlayHooks hooks = {});
    ~PlayRunner();
    PlayRunner(const PlayRunner&) = delete;
    PlayRunner& operator=(const PlayRunner&) = delete;

    /// The script language's own commands, in the order the usage lists them.
    static const std::vector<ScriptCommand>& ScriptCommands();
    /// The commands this runner takes: its own, then the host's.
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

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
    /// Why the game's last save failed, when the last save of the run did: the progress made
    /// since the last good save is not kept. Empty when it was saved.
    std::string UnsavedProgress() const;

private:
    engine::Status NewLaunch();
    void EndLaunch();
    const ScriptCommand* Find(const std::string& name) const;

    bool Wait(double seconds, std::string& problem);
    engine::Json State();
    /// What the launch's stand-ins were asked to open, kept until the next state.
    void CollectOpened();
    engine::Json AdOnScreen() const;
    /// Whether a full-screen house ad is up, over every control and the board.
    bool FullScreenAdUp() const;
    static constexpr const char* kUnderTheAd = "under the full-screen ad";

    // The script commands, one handler each.
    bool LaunchCommand(const ScriptLine& line);
    bool TypeCommand(const ScriptLine& line);
    bool DevLine(const ScriptLine& line);
    bool WaitCommand(const ScriptLine& line);
    bool TapCommand(const ScriptLine& line);
    bool NodeCommand(const ScriptLine& line);
    bool TapStickCommand(const ScriptLine& line);
    bool KeyCommand(const ScriptLine& line);
    bool AdCommand(const ScriptLine& line);
    bool AppEventCommand(const ScriptLine& line);
    bool ScrollCommand(const ScriptLine& line);
    bool StateCommand(const ScriptLine& line);
    bool ButtonsCommand(const ScriptLine& line);

    PlaySetup setup_;
    std::ostream& out_;
    PlayHooks hooks_;
    std::vector<ScriptCommand> commands_;
    std::unique_ptr<boltwise::Launch> launch_;
    // The developer panels of the launch's main scene; they go before the launch does.
    DevCommand dev_;
    int launches_ = 0;
    /// Time spent in launches that have ended.
    double endedTime_ = 0;
    bool quit_ = false;
    /// UnsavedProgress of the launches that have ended.
    std::string unsavedProgress_;
    engine::Json opened_ = engine::Json::array();
};

}  // namespace runner
