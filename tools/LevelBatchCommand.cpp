// boltwise-tools' batch level operations: the developer panel's buttons that read, rewrite
// or check the whole level catalogue, one row each. Every row takes --resources, --count and
// --seed, and --data-folder when it writes.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Cheat/CheatManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "runner/Options.h"
#include "tools/Command.h"

namespace tools {
namespace {

using boltwise::CheatManager;
using runner::OptionReader;

// Offers the level operations of CheatManager as commands driven by one table. At static
// initialisation every row is registered with a handler that calls RunLevelBatch on it. That
// function reads the common flags, builds a manager over the given folders, lets the row's
// optional hook bind flags of its own, refuses leftover arguments and only then runs the
// operation. Bad arguments thus end with kExitUsage before the operation starts, while a failed
// operation ends with kExitFailure.
struct LevelBatch {
    const char* name;
    const char* summary;
    /// The operation writes files, so --data-folder is required.
    bool writes;
    /// The operation's own flags, read once the common ones are.
    void (*options)(OptionReader& reader, CheatManager& manager);
    // A failing operation must log its own cause, because RunLevelBatch drops the returned error
    // and prints just a general "stopped" line.
    engine::Status (*run)(CheatManager& manager);
};

engine::Status PrintNewDesign(CheatManager& manager) {
    // A run stopped by a missing text still reports the levels it solved before it.
    const auto solved = manager.PrintNewDesign();
    // The report is written whatever `solved` holds, which is why the solving status is checked at
    // the end and not here.
    const auto written = manager.WriteDesignReport();
    if (!written) {
        // Logged here because the caller discards the error text, and because the return below
        // hides this failure when solving failed too.
        engine::Log::Error(written.error());
    }
    return !solved ? solved : written;
}

// Declares the flags without reading them: the reader keeps references to the manager's fields and
// fills them when RunLevelBatch calls Read, so the manager has to outlive the reader.
void SwapNormalLevelOptions(OptionReader& reader, CheatManager& manager) {
    reader.Text("--pack", manager.PathLevelSwap,
                "--pack NAME (a text asset under the resources) is required");
    reader.Number("--level-start", manager.levelStart);
}

// The handlers registered below keep references to these rows, so the table needs static storage.
// The lambdas capture nothing, which lets them convert to the plain function pointers of
// LevelBatch.
const LevelBatch kBatches[] = {
    {"add-solution", "solve the levels and write the first 480 with their solutions and kinds",
     true, nullptr, [](CheatManager& manager) { return manager.AddSolution(); }},
    {"check-level", "log every level in which a colour has more nuts than a column holds", false,
     nullptr, [](CheatManager& manager) { return manager.CheckLevel(); }},
    {"fix-index-level", "renumber levels 1001-6100 as 1-5100", true, nullptr,
     [](CheatManager& manager) { return manager.FixIndexLevel(); }},
    {"loc-level", "copy every level into a folder named by its column count", true, nullptr,
     [](CheatManager& manager) { return manager.LocLevel(); }},
    {"print-new-design",
     "solve the levels; write New/LevelDesignNew.json and .csv (level, columns, kind, nodes, "
     "moves)",
     true, nullptr, PrintNewDesign},
    {"swap-level7-color", "shuffle the colours of every level but the special ones", true, nullptr,
     [](CheatManager& manager) { return manager.SwapLevel7Color(); }},
    {"swap-normal-level",
     "import the pack --pack NAME as levels from --level-start N, hidden every 5 to 9", true,
     SwapNormalLevelOptions, [](CheatManager& manager) { return manager.SwapNormalLevel(); }},
    {"swap-special-level", "import the pack lv_501_1000 as levels 501 on, three in ten hidden",
     true, nullptr, [](CheatManager& manager) { return manager.SwapSpecialLevel(); }},
    {"swap-stt-level", "renumber the levels from 5 on as plain levels", true, nullptr,
     [](CheatManager& manager) { return manager.SwapSTTLevel(); }},
    {"swap-to-random-level",
     "rewrite LevelHard 1-2500 as plain levels, every fourth from 10 hidden", true, nullptr,
     [](CheatManager& manager) { return manager.SwapToRandomLevel(); }},
};

// Returns the exit status so that callers can print and leave in one statement. The usage line
// shows --data-folder just for rows that write.
int UsageError(Invocation& invocation, const LevelBatch& batch, const std::string& what) {
    invocation.err << batch.name << ": " << what << "\n"
                   << "usage: boltwise-tools " << batch.name << " [--resources DIR]"
                   << (batch.writes ? " --data-folder DIR" : "") << " [--count N] [--seed S]\n";
    return kExitUsage;
}

int RunLevelBatch(Invocation& invocation, const LevelBatch& batch) {
    auto& args = invocation.args;
    std::filesystem::path resources;
    std::string dataFolder;
    std::uint64_t seed = 1;
    // Without --count the operation runs over every level it has.
    constexpr int kEveryLevel = std::numeric_limits<int>::min();
    // The sentinel is negative, so it has to be told apart from a bad count: -1 is refused below,
    // 0 is accepted as a limit of no levels, and an untouched kEveryLevel leaves the manager's own
    // maxLevels in place.
    int count = kEveryLevel;
    OptionReader common;
    common.Resources(resources, invocation.programPath)
        .Text("--data-folder", dataFolder, batch.writes ? "--data-folder DIR is required" : "")
        .Number("--seed", seed)
        .Number("--count", count);
    if (auto status = common.Read(args); !status) {
        return UsageError(invocation, batch, status.error());
    }
    if (count != kEveryLevel && count < 0) {
        return UsageError(invocation, batch, "--count: needs 0 or more levels");
    }

    // Declared before the manager that is handed them, so they are destroyed after it.
    const engine::Resources assets(resources);
    engine::Random random(seed);
    engine::SystemClock clock;
    CheatManager manager(assets, dataFolder, random, clock);
    // std::endl flushes after each line, so progress shows while a long operation is still
    // running.
    manager.onProgress = [&invocation](const std::string& line) {
        invocation.out << line << std::endl;
    };
    if (count >= 0) {
        manager.maxLevels = count;
    }
    // This second reader has to come after the manager is built, since the flags land in its
    // fields, and before the leftover check, which would otherwise refuse them.
    if (batch.options) {
        OptionReader own;
        batch.options(own, manager);
        if (auto status = own.Read(args); !status) {
            return UsageError(invocation, batch, status.error());
        }
    }
    // Catches flags that belong to another row: check-level has no options hook, so a --pack given
    // to it is still here and is refused.
    if (!args.empty()) {
        return UsageError(invocation, batch, "unexpected argument '" + args.front() + "'");
    }
    // The operation has logged what stopped it; the files it wrote before that stay.
    if (auto status = batch.run(manager); !status) {
        invocation.err << batch.name << ": stopped; the files written so far stay\n";
        return kExitFailure;
    }
    return kExitOk;
}

const bool kRegistered = [] {
    for (const LevelBatch& batch : kBatches) {
        // Capturing `batch` by reference outlives the loop because it refers to the table element,
        // not to a copy made for one pass.
        RegisterCommand({batch.name, batch.summary, [&batch](Invocation& invocation) {
                             return RunLevelBatch(invocation, batch);
                         }});
    }
    return true;
}();

}  // namespace
}  // namespace tools
