// `play`: runs the game itself, splash then main scene, from a script of taps, waits, ad
// answers and app events, printing one JSON line per command, so that a designer can replay
// a player's session and a test or another program can drive the game.
#include <fstream>
#include <iostream>
#include <string>

#include "engine/Clock.h"
#include "runner/Options.h"
#include "runner/PlayRunner.h"
#include "tools/Command.h"

namespace tools {
namespace {

/// The usage, its list of script commands taken from the runner's table.
const std::string& Usage() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::string usage =
        "usage: boltwise-tools play [--data-dir DIR] [--resources DIR] [--now yyyyMMddHHmmss]\n"
        "                           [--seed N] [--remote FILE] [--ad-latency S]\n"
        "                           [--utc-offset MINUTES] [SCRIPT | -]\n"
        "\n"
        "Runs the splash and the main scene on a manual clock at 60 frames a second with the\n"
        "desktop SDK stand-ins (house ads that load --ad-latency seconds after a request, 1 by\n"
        "default). --remote FILE is a JSON object of remote values served as fetched; --seed "
        "seeds\n"
        "the game's random source (the clock's seconds otherwise); --utc-offset is the device's\n"
        "time zone in minutes east of UTC (the machine's otherwise), which the reminders are\n"
        "scheduled in. SCRIPT - reads standard input\n"
        "line by line and answers each line before reading the next.\n"
        "\n"
        "Commands, one a line (# starts a comment), each answered by one JSON line:\n" +
        runner::CommandUsage(runner::PlayRunner::ScriptCommands()) +
        "\n"
        "An error prints {\"error\":...,\"line\":N} and exits with status 2. The record is "
        "saved\n"
        "only as the game saves it (its own saves, background and quit); the end of the script,\n"
        "like an error, ends the process without a quit.\n";
    return usage;
}

int Run(Invocation& call) {
    auto& args = call.args;
    runner::PlaySetup setup;
    // Set before the flags are read, so the current time is the default that --now replaces.
    setup.now = engine::SystemClock().UtcNow();
    runner::CommandLine line("play", Usage(), kExitUsage);
    line.Options().Resources(setup.resources, call.programPath);
    runner::DeclarePlayFlags(
        line.Options(), setup,
        {.now = true, .seed = true, .remote = true, .adLatency = true, .utcOffset = true});
    line.Options().DataFolder(setup.dataDir);
    // A value means the command is over and carries its exit status; an empty result lets the run
    // go on.
    if (const auto stop = line.Read(args, call.out, call.err)) {
        return *stop;
    }
    // The declared flags are gone from `args` by now, so what remains can only be the script's
    // name or "-".
    if (args.size() > 1) {
        return line.Refuse(call.err, "one script at most, got " + std::to_string(args.size()));
    }
    // rfind with position 0 tests just the start of the text. A lone "-" passes as standard input,
    // "-x" is refused, and a script really named "-x" can be given as "./-x".
    if (!args.empty() && args.front() != "-" && args.front().rfind("-", 0) == 0) {
        return line.Refuse(call.err, "unknown option " + args.front());
    }

    // Declared outside the branch because `in` may point to it until the last line is read. With
    // no argument or "-", `in` stays on standard input.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (!args.empty() && args.front() != "-") {
        file.open(args.front());
        if (!file) {
            return line.Refuse(call.err, "cannot read the script " + args.front());
        }
        in = &file;
    }

    runner::PlayRunner runner(setup, call.out);
    // Failing to start is reported as kExitFailure, unlike a bad script line, which ends with
    // kExitUsage.
    if (const auto started = runner.Start(); !started) {
        call.err << "play: " << started.error() << "\n";
        return kExitFailure;
    }
    // Counts every line read, blank ones and comments included, so the first line is 1 and an
    // error's number matches the script as an editor shows it.
    int number = 0;
    for (std::string text; std::getline(*in, text);) {
        ++number;
        // Line has already printed the error when it returns false, so just the status is left to
        // give; the check for unsaved progress below is skipped.
        if (!runner.Line(text, number)) {
            return kExitUsage;
        }
    }
    // Reached when the whole script ran without an error: a failed last save still turns the
    // result into a failure, so a calling program doesn't take the progress as kept.
    if (const std::string unsaved = runner.UnsavedProgress(); !unsaved.empty()) {
        call.err << "play: the game's last save failed, so its progress is not kept: " << unsaved
                 << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

// The variable exists for its initialiser, which adds the command to the table during static
// initialisation.
const bool registered =
    RegisterCommand({"play", "run the game from a script of taps, waits and app events", Run});

}  // namespace
}  // namespace tools
