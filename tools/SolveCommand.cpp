// boltwise-tools solve: the fewest moves for level files, one JSON line per level, all in one
// process so the solver's seen-set is mapped once for the whole batch.
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Cheat/GameSolver.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "puzzle/StructManager.h"
#include "runner/Options.h"
#include "tools/Command.h"

namespace tools {
namespace {

// SolveOne's statuses are combined with std::max, so the numeric order matters: a stopped search
// (4) outranks a level without solution (3), which outranks success (0).
constexpr int kExitNoSolution = 3;
constexpr int kExitAborted = 4;

constexpr const char* kUsage =
    "usage: boltwise-tools solve [--seed N] [--node-limit N] [--resources DIR] "
    "(FILE... | --level N...)\n"
    "One JSON line per level. Exit status: 0 all solved, 3 a level has no solution, 4 the node\n"
    "limit stopped the search, 2 a file could not be read or holds no level (whatever the\n"
    "others gave).\n";

// One level to solve, queued by RunSolve and consumed by SolveOne.
struct Source {
    std::string name;  // as printed: the file path or the resource path
    // True sends the name through Resources::LoadText; false opens it as a path.
    bool isResource = false;
};

// Hitting the depth limit shares status 4 with the node limit, since neither shows that the level
// has no solution.
int StatusFor(boltwise::SolveOutcome outcome) {
    switch (outcome) {
        case boltwise::SolveOutcome::Solved:
        case boltwise::SolveOutcome::AlreadySolved:
            return kExitOk;
        case boltwise::SolveOutcome::NoSolution:
            return kExitNoSolution;
        case boltwise::SolveOutcome::NodeLimit:
        case boltwise::SolveOutcome::DepthLimit:
            return kExitAborted;
    }
    // Reached only when outcome holds a value that none of the cases names.
    return kExitFailure;
}

// The outcome itself is not a field here; it reaches the caller only through the exit status.
engine::Json ResultLine(const std::string& name, const boltwise::SolveResult& result,
                        double seconds) {
    engine::Json line;
    line["file"] = name;
    line["optimalMoves"] = result.optimalMoves;
    line["nodesGenerated"] = result.nodesGenerated;
    line["step"] = result.step;
    line["answer"] = result.answer;
    line["column"] = result.column;
    line["seconds"] = seconds;
    return line;
}

// Handles one source from reading to printing and returns its exit status. `resources` may be null
// for a plain file, but must be set when source.isResource is true, because it is then
// dereferenced unchecked.
int SolveOne(const Source& source, const engine::Resources* resources, boltwise::GameSolver& solver,
             Invocation& invocation) {
    // Writes the error to both streams, so a failed source still gets its JSON line in the output,
    // and returns the status so that callers can leave with `return fail(...)`.
    auto fail = [&](const std::string& message) {
        engine::Json line;
        line["file"] = source.name;
        line["error"] = message;
        invocation.out << engine::DumpJson(line) << '\n';
        invocation.err << "boltwise-tools solve: " << message << '\n';
        return kExitUsage;
    };
    // Reading a directory as a file fails with a confusing parse error on some systems.
    std::error_code ec;
    // With the error_code overload a path that can't be examined yields false instead of throwing,
    // so a missing file goes on to ReadTextFile and is reported there.
    if (!source.isResource && std::filesystem::is_directory(source.name, ec)) {
        return fail(source.name + ": is a directory, not a level file");
    }
    auto text =
        source.isResource ? resources->LoadText(source.name) : engine::ReadTextFile(source.name);
    if (!text) {
        return fail(text.error());
    }
    auto level = boltwise::ParseLevel(text.value(), source.name);
    if (!level) {
        return fail(level.error());
    }
    // Only the search is timed; reading and parsing are already done.
    const auto started = std::chrono::steady_clock::now();
    auto result = solver.Solve(level.value());
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (!result) {
        return fail(source.name + ": " + result.error());
    }
    // Must come before ResultLine, which prints the result as this call leaves it.
    boltwise::WithholdHintOfHiddenLevel(level.value(), result.value());
    invocation.out << engine::DumpJson(ResultLine(source.name, result.value(), elapsed.count()))
                   << '\n';
    return StatusFor(result->outcome);
}

int RunSolve(Invocation& invocation) {
    auto& args = invocation.args;
    runner::CommandLine line("solve", kUsage, kExitUsage);
    // Without --seed the clock supplies the seed, so it differs between runs; pass --seed to fix
    // it.
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    int nodeLimit = boltwise::GameSolver::N_MAXNODES;
    std::vector<Source> sources;
    // Files are read as given; --resources only matters for --level, but is accepted anyway.
    std::optional<std::string> resourcesText;
    line.Options()
        .Number("--seed", seed, {.min = 0, .problem = "--seed needs a whole number"})
        .Number("--node-limit", nodeLimit,
                {.min = 1, .problem = "--node-limit needs a whole number from 1"})
        .EachNumber<int>("--level",
                         [&sources](int number) {
                             // `--level 12` becomes the resource name "Level/Lv_12".
                             sources.push_back(Source{"Level/Lv_" + std::to_string(number), true});
                         },
                         {.min = 1, .problem = "--level needs a level number from 1"})
        .Text("--resources", resourcesText);
    if (const auto stop = line.Read(args, invocation.out, invocation.err)) {
        return *stop;
    }
    std::optional<engine::Resources> resources;
    // So far sources holds only --level entries, so a run on plain files never looks for the
    // resource folder. Keep this ahead of the loop below, which adds the files; it also means that
    // levels are solved before files, whatever their order on the command line.
    if (!sources.empty()) {
        auto root = runner::FindResources(resourcesText, invocation.programPath);
        if (!root) {
            return line.Refuse(invocation.err, root.error());
        }
        resources.emplace(root.value());
    }
    for (const auto& arg : args) {
        // rfind with position 0 tests only the start of the argument. A file whose name begins
        // with two dashes has to be given as `./--name`.
        if (arg.rfind("--", 0) == 0) {
            return line.Refuse(invocation.err, "unknown option " + arg);
        }
        sources.push_back(Source{arg, false});
    }
    if (sources.empty()) {
        return line.Refuse(invocation.err, "no level to solve: name level files or --level N");
    }

    boltwise::GameSolver solver(seed);
    solver.SetNodeLimit(nodeLimit);
    // A file that cannot be read or is no level decides the status whatever the others gave:
    // an unsolvable level among them must not hide it.
    bool badFile = false;
    int worst = kExitOk;
    for (const auto& source : sources) {
        // The pointer refers into the local optional, which outlives the loop.
        const int status = SolveOne(source, resources ? &*resources : nullptr, solver, invocation);
        badFile = badFile || status == kExitUsage;
        worst = std::max(worst, status);
    }
    // Statuses 0, 3 and 4 give 4; with 0, 2 and 3 the maximum would be 3, but badFile turns it
    // into 2.
    return badFile ? kExitUsage : worst;
}

// Initialising this constant puts the command in the table that main searches. Nothing outside can
// name it, so if this code were moved into a static library, the linker could drop it and the
// command would vanish.
const bool kRegistered = RegisterCommand(
    {"solve", "fewest moves for level files (FILE... or --level N), one JSON line each", RunSolve});

}  // namespace
}  // namespace tools
