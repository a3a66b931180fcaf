// `play`: runs the game itself, splash then main scene, from a script of taps, waits, ad
// answers and app events, printing one JSON line per command, so that a designer can replay
// a player's session and a test or another program can drive the game.
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Number.h"
#include "engine/Resources.h"
#include "tools/Command.h"
#include "tools/Options.h"
#include "tools/PlayRunner.h"

namespace tools {
namespace {

// One text serves both exits: --help prints it to the output with kExitOk, and Usage prints it to
// the error stream after the problem. Its command list has to be kept in step with
// PlayRunner::Line, which does the parsing.
constexpr const char* kUsage =
    "usage: boltwise-tools play [--data-dir DIR] [--resources DIR] [--now yyyyMMddHHmmss]\n"
    "                           [--seed N] [--remote FILE] [--ad-latency S]\n"
    "                           [--utc-offset MINUTES] [SCRIPT | -]\n"
    "\n"
    "Runs the splash and the main scene on a manual clock at 60 frames a second with the\n"
    "desktop SDK stand-ins (house ads that load --ad-latency seconds after a request, 1 by\n"
    "default). --remote FILE is a JSON object of remote values served as fetched; --seed seeds\n"
    "the game's random source (the clock's seconds otherwise); --utc-offset is the device's\n"
    "time zone in minutes east of UTC (the machine's otherwise), which the reminders are\n"
    "scheduled in. SCRIPT - reads standard input\n"
    "line by line and answers each line before reading the next.\n"
    "\n"
    "Commands, one a line (# starts a comment), each answered by one JSON line:\n"
    "  wait S            run frames for S seconds\n"
    "  tap OWNER/NAME    tap a button, e.g. HomeUI/objBtnPlay, PlayUI/btnRollBack\n"
    "  tap-stick I       a pointer-down on column I (board order from 0)\n"
    "  ad finish|close|fail\n"
    "                    the full-screen ad on screen runs out and closes (a rewarded one\n"
    "                    rewards) / is closed now / fails to show\n"
    "  background, foreground, quit\n"
    "                    the app events; after quit only launch is accepted\n"
    "  launch            a new launch on the same data folder; nothing in memory survives\n"
    "  state             screen, popups, board, counters, ad, banner, toast, the record,\n"
    "                    the pending reminders in fire order ({title, text, time} in the\n"
    "                    device's local yyyyMMddHHmmss) and what was opened since the last\n"
    "                    state ({\"web\": address} or {\"review\": request|launch})\n"
    "  node OWNER/NAME   whether the node shows, and a label's text\n"
    "  buttons           the buttons a tap would reach now\n"
    "  scroll OWNER/NAME N\n"
    "                    scroll a list to item N (from 0), e.g. MapControl/m_LoopListView;\n"
    "                    answers the items in sight\n"
    "  type TEXT         type TEXT into the text field that has the keyboard (tap the field\n"
    "                    first, e.g. tap PopupProfile/inputField)\n"
    "  dev FIELD VALUE   set an input of the developer panels, e.g. dev inputFieldLevel 12\n"
    "  dev OPERATION     run one of their operations, e.g. dev GotoLevel, dev WinLevel,\n"
    "                    dev InitGameSolver, dev StepSolution; answers {\"dev\",\"done\"} and\n"
    "                    \"why\" when the operation fails\n"
    "\n"
    "An error prints {\"error\":...,\"line\":N} and exits with status 2. The record is saved\n"
    "only as the game saves it (its own saves, background and quit); the end of the script,\n"
    "like an error, ends the process without a quit.\n";

int Usage(Invocation& call, const std::string& problem) {
    call.err << "play: " << problem << "\n" << kUsage;
    return kExitUsage;
}

// Works in three stages: take the flags from `args` until at most a script name is left, turn
// their texts into a PlaySetup, then feed the script to a PlayRunner. Bad flags, an unreadable
// script and failing script lines give kExitUsage; a game that cannot start gives kExitFailure.
int Run(Invocation& call) {
    auto& args = call.args;
    // Comes first so that the help prints even where no resources folder can be found.
    if (TakeFlag(args, "--help") || TakeFlag(args, "-h")) {
        call.out << kUsage;
        return kExitOk;
    }
    auto resources = ResourceRoot(args, call.programPath);
    if (!resources) {
        return Usage(call, resources.error());
    }
    // The four texts taken here and below are checked further down, once the arguments are known
    // to hold nothing unexpected.
    auto nowText = TakeSingleOption(args, "--now");
    if (!nowText) {
        return Usage(call, nowText.error());
    }
    auto remoteFile = TakeSingleOption(args, "--remote");
    if (!remoteFile) {
        return Usage(call, remoteFile.error());
    }
    auto latencyText = TakeSingleOption(args, "--ad-latency");
    if (!latencyText) {
        return Usage(call, latencyText.error());
    }
    auto offsetText = TakeSingleOption(args, "--utc-offset");
    if (!offsetText) {
        return Usage(call, offsetText.error());
    }
    // An optional keeps --seed 0 apart from no --seed, which falls back to the clock.
    std::optional<std::uint64_t> seed;
    OptionReader reader;
    // With `repeated` false the reader takes one --seed; a second copy stays in `args` and is
    // refused by the checks below.
    reader.EachNumber<std::uint64_t>(
        "--seed", [&seed](std::uint64_t value) { seed = value; }, {}, false);
    if (const auto read = reader.Read(args); !read) {
        return Usage(call, read.error());
    }
    // This has an effect on disk: a missing data folder is created here, before the remaining
    // checks.
    auto dir = DataDir(args);
    if (!dir) {
        return Usage(call, dir.error());
    }
    if (args.size() > 1) {
        return Usage(call, "one script at most, got " + std::to_string(args.size()));
    }
    // A lone "-" means standard input and passes; "-x" is taken for an unknown option, so a script
    // with such a name has to be given as "./-x".
    if (!args.empty() && args.front() != "-" && args.front().rfind("-", 0) == 0) {
        return Usage(call, "unknown option " + args.front());
    }

    PlaySetup setup;
    setup.dataDir = dir.value();
    setup.resources = resources.value();
    setup.now = engine::SystemClock().UtcNow();
    if (nowText.value()) {
        const auto parsed = ParsePlayTime(*nowText.value());
        if (!parsed) {
            return Usage(
                call, "--now needs a UTC time as yyyyMMddHHmmss, not '" + *nowText.value() + "'");
        }
        setup.now = *parsed;
    }
    // With --now and no --seed the seed comes from the given time, so runs with the same --now
    // start from the same seed. This line has to follow the --now step for that.
    setup.seed = seed ? *seed : static_cast<std::uint64_t>(setup.now.time_since_epoch().count());
    if (latencyText.value()) {
        const auto latency = tools::ParseAdLatency(*latencyText.value());
        if (!latency) {
            return Usage(call, latency.error());
        }
        setup.adLatency = latency.value();
    }
    if (offsetText.value()) {
        const auto offset = tools::ParseUtcOffset(*offsetText.value());
        if (!offset) {
            return Usage(call, offset.error());
        }
        setup.utcOffset = offset.value();
    }
    if (remoteFile.value()) {
        auto remote = tools::ReadRemoteValues(*remoteFile.value());
        if (!remote) {
            return Usage(call, remote.error());
        }
        setup.remoteValues = std::move(remote).value();
    }

    // `file` is declared outside the branch because `in` may point to it for the rest of the run.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (!args.empty() && args.front() != "-") {
        file.open(args.front());
        if (!file) {
            return Usage(call, "cannot read the script " + args.front());
        }
        in = &file;
    }

    PlayRunner runner(setup, call.out);
    if (const auto started = runner.Start(); !started) {
        call.err << "play: " << started.error() << "\n";
        return kExitFailure;
    }
    int number = 0;
    // Lines are counted from 1, and blank or comment lines count too, so the number in an error
    // matches the script. Reading one line per turn lets a driving program see an answer before it
    // sends the next command.
    for (std::string line; std::getline(*in, line);) {
        ++number;
        // Line has already printed the error as JSON, so nothing goes to the error stream here.
        if (!runner.Line(line, number)) {
            return kExitUsage;
        }
    }
    // An empty script ends here as well, after a successful start.
    return kExitOk;
}

// The registration runs as part of static initialisation; the constant exists for that side
// effect.
const bool registered =
    RegisterCommand({"play", "run the game from a script of taps, waits and app events", Run});

}  // namespace
}  // namespace tools
