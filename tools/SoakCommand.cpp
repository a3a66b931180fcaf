// `soak`: the impatient-player soak, seeded sessions of the real game with the invariants of
// what the player keeps checked after every step; a failure prints its seed, step, invariant
// and a play script that replays it.
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string>

#include "engine/Json.h"
#include "engine/Log.h"
#include "runner/Options.h"
#include "tools/Command.h"
#include "tools/Soak.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// The text is built on the first call and kept for the life of the program, so the returned
// reference stays valid. The invariant list at its end comes from InvariantNames(), so a new
// invariant appears in the help without an edit here, while the option lines above it are typed by
// hand and must follow the parser in Run.
const std::string& Usage() {
    static const std::string usage = [] {
        std::string names;
        for (const std::string& name : soak::InvariantNames()) {
            names += "  " + name + "\n";
        }
        return "usage: boltwise-tools soak [--seed N] [--sessions N] [--seconds S] [--steps N]\n"
               "                           [--data-dir DIR] [--resources DIR]\n"
               "                           [--expect-faults FILE] [--keep-going]\n"
               "                           [--replay-dir DIR]\n"
               "\n"
               "Plays seeded sessions of the game as an impatient player: taps on columns and on\n"
               "every button on screen at random moments (during animations too, several in one\n"
               "frame at times), full-screen ads finished, closed or failed, background and\n"
               "foreground, quit and relaunch, and kills (a relaunch without the quit's save).\n"
               "After every step it checks the invariants below; a failure prints the seed, the\n"
               "step, the invariant and a play script that replays the session so far, and the\n"
               "soak exits 1.\n"
               "\n"
               "--seed N        the first session's seed (1); session K plays seed N + K\n"
               "--sessions N    sessions to play (4 without --seconds; no limit with it)\n"
               "--seconds S     start no session after S seconds of real time\n"
               "--steps N       steps per session (300)\n"
               "--data-dir DIR  each session plays on a fresh folder DIR/session-K (kept);\n"
               "                without it, in a scratch folder removed at the end\n"
               "--expect-faults FILE  invariant names, one a line (# comments), whose failures\n"
               "                are reported as known faults: they do not end a session or\n"
               "                fail the soak\n"
               "--keep-going    an unexpected failure does not end its session either\n"
               "--replay-dir DIR  where the replay scripts are written (the scratch or data\n"
               "                folder's replays/ otherwise)\n"
               "\n"
               "Invariants:\n" +
               names;
    }();
    return usage;
}

// Defaults here must agree with the ones the usage text quotes. `sessions` and `seconds` are
// optional because the default session count depends on whether a time limit was given, and an
// empty `dataDir` selects the scratch folder.
struct SoakArgs {
    std::uint64_t seed = 1;
    std::optional<int> sessions;
    std::optional<int> seconds;
    int steps = 300;
    std::optional<fs::path> dataDir;
    fs::path resources;
    std::optional<std::string> expectFile;
    bool keepGoing = false;
    std::optional<std::string> replayDir;
};

// The process id keeps two soaks started at once with the same seed out of each other's folder.
fs::path ScratchFolder(std::uint64_t seed) {
    return fs::temp_directory_path() /
           ("boltwise-soak-" + std::to_string(seed) + "-" + std::to_string(getpid()));
}

// Parses the options, plays the sessions one after another and reports each failure as its session
// ends, then prints one summary. The exit code depends on unexpected failures only: three failures
// whose invariants are all in the expected set still give "passed" and kExitOk.
int Run(Invocation& call) {
    auto& args = call.args;
    SoakArgs soakArgs;
    runner::CommandLine line("soak", Usage(), kExitUsage);
    line.Options()
        .Number<std::uint64_t>("--seed", soakArgs.seed)
        .Value<std::optional<int>>(
            "--sessions", soakArgs.sessions,
            [](const std::string& text) -> engine::Expected<std::optional<int>> {
                // Parsed by hand into an optional, so that an absent flag stays distinguishable
                // from a given number when the session count is chosen below.
                auto n = runner::ParseFlagNumber<int>(text, "--sessions", {1, 1000000, {}});
                if (!n) {
                    return engine::Error{n.error()};
                }
                return std::optional<int>(n.value());
            })
        .Value<std::optional<int>>(
            "--seconds", soakArgs.seconds,
            [](const std::string& text) -> engine::Expected<std::optional<int>> {
                // The upper bound is 604800 seconds, one week.
                auto n = runner::ParseFlagNumber<int>(text, "--seconds", {1, 7 * 24 * 3600, {}});
                if (!n) {
                    return engine::Error{n.error()};
                }
                return std::optional<int>(n.value());
            })
        .Number<int>("--steps", soakArgs.steps, {1, 1000000, {}})
        .Resources(soakArgs.resources, call.programPath)
        .DataFolder(soakArgs.dataDir)
        .Text("--expect-faults", soakArgs.expectFile)
        .Flag("--keep-going", soakArgs.keepGoing)
        .Text("--replay-dir", soakArgs.replayDir);
    // A value from Read is the exit code to leave with at once. Otherwise the options have been
    // taken out of `args`, and whatever remains is refused as a stray argument.
    if (const auto stop = line.Read(args, call.out, call.err)) {
        return *stop;
    }
    if (!args.empty()) {
        return line.Refuse(call.err, "unexpected argument " + args.front());
    }
    // Read before any folder is made or session played, so a misspelt invariant name ends the
    // command as a usage error instead of quietly excusing nothing.
    std::set<std::string> expected;
    if (soakArgs.expectFile) {
        auto names = soak::ReadExpectedFaults(*soakArgs.expectFile);
        if (!names) {
            return line.Refuse(call.err, names.error());
        }
        expected = std::move(names).value();
    }

    // The game's info and warning lines would bury the soak's reports; its errors stay.
    const engine::LogSink previousSink =
        engine::Log::SetSink([](engine::LogLevel level, std::string_view text) {
            if (level == engine::LogLevel::Error) {
                std::cerr << "[error] " << text << "\n";
            }
        });
    // The sink is global to the process, so this guard puts the earlier one back on every way out
    // of Run, the early returns included.
    struct RestoreSink {
        engine::LogSink sink;
        ~RestoreSink() { engine::Log::SetSink(std::move(sink)); }
    } restore{previousSink};

    // Decides what may be deleted later: a scratch root can go entirely, while in a folder the
    // user named only the session-K subfolders are cleared.
    const bool scratch = !soakArgs.dataDir;
    const fs::path root = scratch ? ScratchFolder(soakArgs.seed) : *soakArgs.dataDir;
    const fs::path replays = soakArgs.replayDir ? fs::path(*soakArgs.replayDir) : root / "replays";
    std::error_code error;
    fs::create_directories(root, error);
    fs::create_directories(replays, error);
    if (error) {
        call.err << "soak: cannot make " << replays.string() << ": " << error.message() << "\n";
        return kExitFailure;
    }

    // With --seconds alone the count is set so high that the clock is expected to end the loop;
    // with both flags, whichever limit is reached first does.
    const int sessions = soakArgs.sessions.value_or(soakArgs.seconds ? 1000000 : 4);
    const auto began = std::chrono::steady_clock::now();
    soak::Figures total;
    int unexpected = 0;
    for (int k = 0; k < sessions; ++k) {
        // Looked at only between sessions, so one already running plays to its end and the soak
        // can outlast the limit.
        if (soakArgs.seconds &&
            std::chrono::steady_clock::now() - began >= std::chrono::seconds(*soakArgs.seconds)) {
            break;
        }
        soak::SessionPlan plan;
        // Each session can be repeated alone from its own seed: with --seed 7 the third session
        // has k = 2 and plays seed 9, which --seed 9 --sessions 1 plays as its first.
        plan.seed = soakArgs.seed + static_cast<std::uint64_t>(k);
        plan.index = k;
        plan.steps = soakArgs.steps;
        plan.dataDir = root / ("session-" + std::to_string(k));
        plan.resources = soakArgs.resources;
        // A named data folder may still hold session-K from an earlier soak; a leftover record
        // there would keep the session from starting as a fresh player.
        fs::remove_all(plan.dataDir, error);
        fs::create_directories(plan.dataDir, error);
        const soak::SessionResult result = soak::RunSession(plan, expected, soakArgs.keepGoing);
        total.Add(result.figures);
        // A refused line says nothing about the game, so it ends the whole soak with its own exit
        // code, before any failures of this session are reported and without a summary.
        if (result.runnerError) {
            call.err << "soak: session " << k << " (seed " << plan.seed
                     << "): the runner refused a line: " << *result.runnerError << "\n";
            return 3;
        }
        for (const soak::SessionFailure& failed : result.failures) {
            // With expected faults or --keep-going a session can return several failures, so each
            // is sorted separately; only the unknown ones count towards the exit code.
            const bool known = expected.contains(failed.failure.invariant);
            unexpected += known ? 0 : 1;
            // Seed, step and invariant together keep the files apart, even when two invariants
            // fail at one step. Seed 9 failing at step 41 gives seed-9-step-41-, then the
            // invariant's name and .play. Repeating the soak with the same replay folder
            // overwrites the file.
            const fs::path file =
                replays / ("seed-" + std::to_string(plan.seed) + "-step-" +
                           std::to_string(failed.step) + "-" + failed.failure.invariant + ".play");
            // The script stops at the failing step, so a later failure in the same session gets a
            // longer script of its own.
            const std::string script =
                soak::ReplayScript(result, failed.step, failed.failure.invariant);
            std::ofstream(file) << script;
            // The time is rounded to milliseconds, so 12.34567 is reported as 12.346.
            Json report{{"failure", failed.failure.invariant},
                        {"known", known},
                        {"seed", plan.seed},
                        {"session", k},
                        {"step", failed.step},
                        {"t", std::round(failed.t * 1000) / 1000},
                        {"detail", failed.failure.detail},
                        {"replay", file.string()}};
            call.out << engine::DumpJson(report) << "\n";
            // A known fault gets its report and its replay file, but its script is not printed,
            // which keeps the output short when it recurs in many sessions.
            if (!known) {
                call.out << script;
            }
        }
        // Removed after each session so that a long soak does not fill the disk. The default
        // replays folder lies beside the session folders, not inside them, and survives this.
        if (scratch) {
            fs::remove_all(plan.dataDir, error);
        }
        // Comes after the reporting loop, so all failures of the last session are printed before
        // the soak stops.
        if (unexpected > 0 && !soakArgs.keepGoing) {
            break;
        }
    }
    Json summary{{"soak", unexpected == 0 ? "passed" : "failed"}, {"seed", soakArgs.seed}};
    summary.update(total.ToJson());
    summary["unexpected"] = unexpected;
    // Every expected name is listed, also with a count of 0, which shows the entries of the faults
    // file that did not occur in this soak.
    Json known = Json::array();
    for (const std::string& name : expected) {
        known.push_back({{"invariant", name},
                         {"seen", total.failures.contains(name) ? total.failures.at(name) : 0}});
    }
    summary["expected"] = known;
    call.out << engine::DumpJson(summary) << "\n";
    // Known failures keep the scratch root too, because the reports already printed may name
    // replay files inside it.
    if (scratch && total.failures.empty()) {
        fs::remove_all(root, error);
    }
    return unexpected == 0 ? kExitOk : kExitFailure;
}

// The initializer registers the command during static initialization, so `soak` is found by name
// without anything else calling Run; the variable exists only to make that happen.
const bool registered = RegisterCommand(
    {"soak", "play seeded impatient-player sessions and check that what is earned is kept", Run});

}  // namespace
}  // namespace tools
