// The developer panel's level operations over the catalogue.
#include "Cheat/CheatManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <sstream>

#include "Cheat/LevelRecipe.h"
#include "Cheat/LevelText.h"
#include "engine/Log.h"

namespace boltwise {
namespace {

// Reads level texts and packs from the resources, solves or rewrites the levels in memory and
// writes the results under the data folder. Batch operations over level files run through two
// loops, one over the list of catalogue paths and one over a range of file numbers; each reads a
// level, hands it to a callback and stops at the first error. Pack imports have a loop of their
// own, fed by a pack checked beforehand. One solver object serves every search, so its results are
// copied out right after each one. PrintNewDesign fills the rows that WriteDesignReport stores, so
// it has to run first.
constexpr int kAddSolutionWritten = 480;  // the first four folders of 120 levels
constexpr int kAddSolutionFolderSize = 120;
constexpr int kRandomLevelsLast = 2500;
constexpr int kFixIndexFirst = 1001;
constexpr int kFixIndexLast = 6100;
constexpr int kFixIndexShift = 1000;
constexpr int kSttShift = 5;
constexpr const char* kSpecialPack = "lv_501_1000";
constexpr int kSpecialPackFirstNo = 501;
// Compared with a zero-based puzzle index, so the sixth puzzle of a pack is the first hidden one.
constexpr int kFirstImportedHidden = 5;
// One fixed seed for the solver's hashes, so that a batch run reports the same node counts
// every time it is repeated.
constexpr std::uint64_t kSolverSeed = 0x5EED5011u;

std::string Str(int value) {
    return std::to_string(value);
}

// Hitting a limit proves nothing about the level, so such a search must not supply figures.
bool Aborted(SolveOutcome outcome) {
    return outcome == SolveOutcome::NodeLimit || outcome == SolveOutcome::DepthLimit;
}

// Solves `level` in place, so it comes back with the solver's colour numbers, and reads back
// only what this search wrote: after a failed search the solver still holds the figures of
// the level before.
engine::Expected<SolveResult> SolveInPlace(GameSolver& solver, Level& level) {
    if (auto status = solver.Init(level, true); !status) {
        return engine::Error{"Level " + Str(level.no) + ": " + status.error()};
    }
    SolveResult result;
    result.outcome = solver.Outcome();
    result.answer = solver.Answer();
    result.column = solver.column;
    // Left unset after a search that hit a limit, which is how PrintNewDesign knows to show -1.
    if (!Aborted(result.outcome)) {
        result.nodesGenerated = solver.nodesGenerated;
    }
    // A level that starts out sorted needs zero moves, so the count is set here instead of being
    // read from the solver; step and moves keep their defaults.
    if (result.outcome == SolveOutcome::AlreadySolved) {
        result.optimalMoves = 0;
    } else if (result.outcome == SolveOutcome::Solved) {
        result.optimalMoves = solver.optimalMoves;
        result.step = solver.step;
        result.moves = solver.Moves();
    }
    return result;
}

// The figures of a search that finished; a level keeps its own when the search gave up.
void CopySolution(const SolveResult& result, Level& level) {
    if (result.outcome == SolveOutcome::Solved || result.outcome == SolveOutcome::AlreadySolved) {
        level.step = result.step;
        level.nodesGenerated = result.nodesGenerated.value_or(level.nodesGenerated);
        level.optimalMoves = result.optimalMoves.value_or(level.optimalMoves);
    }
}

// The header names and the streamed fields are two separate lists that must keep the same order.
std::string DesignCsv(const std::vector<LevelDesignNew>& rows) {
    std::ostringstream csv;
    csv << "level,column,typeLevel,nodesGenerated,optimalMoves\n";
    for (const auto& row : rows) {
        csv << row.level << ',' << row.column << ',' << row.typeLevel << ',' << row.nodesGenerated
            << ',' << row.optimalMoves << '\n';
    }
    return csv.str();
}

}  // namespace

// The resources, random source and clock are held by reference and must outlive the manager.
CheatManager::CheatManager(const engine::Resources& resources, std::filesystem::path dataFolder,
                           engine::Random& random, const engine::Clock& clock)
    : gameSolver(kSolverSeed),
      onProgress([](const std::string& line) { engine::Log::Info(line); }),
      resources_(resources),
      dataFolder_(std::move(dataFolder)),
      random_(random),
      clock_(clock) {
    textAssetsLevelNormal.reserve(kCatalogueLevels);
    // Element i holds the path of Lv_(i + 1), so a list index is one below the file number.
    for (int n = 1; n <= kCatalogueLevels; ++n) {
        textAssetsLevelNormal.push_back("Level/Lv_" + Str(n));
    }
}

engine::Expected<std::filesystem::path> CheatManager::DataPath(std::string_view relative) const {
    // Normalising first brings any climb out of the folder to the front: "New/../../a" becomes
    // "../a" and is refused, while "New/../a" becomes plain "a".
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    // The empty test has to come first, because an empty path has no first element to dereference.
    if (path.empty() || path.is_absolute() || *path.begin() == "..") {
        return engine::Error{"refusing to write outside the data folder: " + std::string(relative)};
    }
    return dataFolder_ / path;
}

engine::Expected<Level> CheatManager::ReadLevel(const std::string& assetPath) const {
    auto text = resources_.LoadText(assetPath);
    if (!text) {
        return engine::Error{"cannot read level text " + assetPath + ": " + text.error()};
    }
    auto level = ParseLevel(text.value(), assetPath);
    if (!level) {
        return engine::Error{"cannot read level text " + level.error()};
    }
    return level;
}

// Every level file of this class is written through here, so the DataPath check covers them all.
engine::Status CheatManager::WriteLevel(const std::string& relative, const Level& level) const {
    auto path = DataPath(relative);
    if (!path) {
        return engine::Error{path.error()};
    }
    return engine::WriteTextFile(path.value(), LevelToToolText(level));
}

// Checks every puzzle before returning, so one bad tube refuses the whole pack before ImportPack
// has written a file.
engine::Expected<Root> CheatManager::ReadPack(const std::string& assetPath) const {
    auto text = resources_.LoadText(assetPath);
    if (!text) {
        return engine::Error{"cannot read level pack " + assetPath + ": " + text.error()};
    }
    auto pack = engine::ParseRecord<Root>(text.value());
    if (!pack) {
        return engine::Error{"cannot read level pack " + assetPath + ": " + pack.error()};
    }
    // A colour outside the nut colours would index past the colour table in play.
    for (const auto& puzzle : pack->levels) {
        for (const auto& tube : puzzle.tubes) {
            // A taller column would make a level file that no board can read back.
            if (tube.size() > static_cast<std::size_t>(kMaxStickCapacity)) {
                return engine::Error{"level pack " + assetPath + ": puzzle \"" + puzzle.puzzle_id +
                                     "\" has a tube of " + Str(static_cast<int>(tube.size())) +
                                     " nuts; a column holds at most " + Str(kMaxStickCapacity)};
            }
            for (int code : tube) {
                if (code < 0 || code > kMaxColorCode) {
                    return engine::Error{"level pack " + assetPath + ": puzzle \"" +
                                         puzzle.puzzle_id + "\" has colour " + Str(code) +
                                         ", outside 0.." + Str(kMaxColorCode)};
                }
            }
        }
    }
    return pack;
}

// Built afresh for each operation, so a sink or interval set between two runs applies to the next
// one.
LevelProgress CheatManager::Progress(const char* task) const {
    return LevelProgress(task, clock_, onProgress, progressEvery);
}

// Hands `body` the zero-based list index and a freshly read level it may change. The first failed
// read or failed body is logged and ends the batch; levels handled before it keep their written
// files, and Finish is not reached. A body that wants the batch to go on past a bad level must log
// the problem itself and return Ok.
template <typename Body>
engine::Status CheatManager::ForEachNormalLevel(const char* task, Body body) {
    LevelProgress progress = Progress(task);
    // A negative limit is raised to 0 before the cast, since as an unsigned size it would turn
    // into a huge count.
    const std::size_t count =
        std::min(textAssetsLevelNormal.size(), static_cast<std::size_t>(std::max(maxLevels, 0)));
    for (std::size_t i = 0; i < count; ++i) {
        auto level = ReadLevel(textAssetsLevelNormal[i]);
        if (!level) {
            engine::Log::Error(level.error());
            return engine::Error{level.error()};
        }
        if (auto status = body(static_cast<int>(i), level.value()); !status) {
            engine::Log::Error(status.error());
            return status;
        }
        progress.Add();
    }
    progress.Finish();
    return engine::Status::Ok();
}

// Works like ForEachNormalLevel, but `body` gets the number from the file name instead of a list
// index.
template <typename Body>
engine::Status CheatManager::ForEachNumberedLevel(const char* task, const char* folder, int first,
                                                  int last, Body body) {
    LevelProgress progress = Progress(task);
    // The limit counts from `first`, not from 1: with first = 1001 and maxLevels = 3 it handles
    // 1001, 1002 and 1003. A limit of zero or less handles nothing.
    for (int n = first; n <= last && n - first < maxLevels; ++n) {
        auto level = ReadLevel(std::string(folder) + "/Lv_" + Str(n));
        if (!level) {
            engine::Log::Error(level.error());
            return engine::Error{level.error()};
        }
        if (auto status = body(n, level.value()); !status) {
            engine::Log::Error(status.error());
            return status;
        }
        progress.Add();
    }
    progress.Finish();
    return engine::Status::Ok();
}

engine::Expected<SolveResult> CheatManager::InitGameSolver(std::string_view inputFieldLevel) {
    int n = 0;
    const auto* end = inputFieldLevel.data() + inputFieldLevel.size();
    // from_chars stops at the first character that does not belong to the number, so comparing
    // `ptr` with `end` refuses input such as "12a". Leading spaces and values too large for an int
    // come back through `ec`.
    const auto [ptr, ec] = std::from_chars(inputFieldLevel.data(), end, n);
    if (inputFieldLevel.empty() || ec != std::errc() || ptr != end) {
        return engine::Error{"level input is not a number: \"" + std::string(inputFieldLevel) +
                             "\""};
    }
    auto level = ReadLevel(folderLevel + "/Lv_" + Str(n));
    if (!level) {
        return engine::Error{level.error()};
    }
    auto solved = SolveInPlace(gameSolver, level.value());
    // A value here means only that the solver accepted the level; the search may still have ended
    // without a solution, which `outcome` tells.
    if (solved) {
        WithholdHintOfHiddenLevel(level.value(), solved.value());
    }
    return solved;
}

// Only reports: a failing level is written to the log and the body still returns Ok, so one run
// covers the whole range. The returned status speaks of unreadable levels, not of failed checks.
engine::Status CheatManager::CheckLevel() {
    return ForEachNormalLevel("check-level", [](int, Level& level) {
        const auto counts = CountColors(level);
        // One column's worth of a colour is the most a level can sort.
        const int capacity = LevelCapacity(level);
        // With a capacity of 4, a colour counted 5 times fails the level, while 4 or fewer passes.
        const bool fails = std::any_of(counts.begin(), counts.end(), [&](const ColorCount& entry) {
            return entry.count > capacity;
        });
        if (fails) {
            engine::Log::Error("Level Fail : " + Str(level.no) + " - Color Fail: ");
            for (const auto& [color, count] : counts) {
                engine::Log::Error(Str(color) + " : " + Str(count));
            }
            engine::Log::Error("-----------------------");
        }
        return engine::Status::Ok();
    });
}

engine::Status CheatManager::AddSolution() {
    return ForEachNormalLevel("add-solution", [this](int i, Level& level) {
        // The level is solved in place, so the file written below carries the solver's colour
        // numbers. If the solver returns an error, it is logged and the level goes on with the
        // figures it was read with.
        auto solved = SolveInPlace(gameSolver, level);
        if (!solved) {
            engine::Log::Error(solved.error());
        } else {
            // An already sorted level is logged here too, yet CopySolution still gives it its
            // figures with zero moves.
            if (solved->outcome != SolveOutcome::Solved) {
                engine::Log::Error("Level " + Str(level.no) + ": " + solved->answer);
            }
            CopySolution(solved.value(), level);
        }
        // Levels from index 480 on are solved and logged but not written; returning Ok keeps the
        // batch running over them.
        if (i >= kAddSolutionWritten) {
            return engine::Status::Ok();
        }
        // The mode follows the list index in a cycle of four, replacing the mode read from the
        // file: index 0 is None, 1 is Time, 2 is Move, 3 is Hiden, and 4 starts again at None.
        switch (i % 4) {
            case 0:
                level.typeLevel = TypeLevel::None;
                break;
            case 1:
                level.typeLevel = TypeLevel::Time;
                level.valueMode = kTimeLevelSeconds;
                break;
            case 2:
                level.typeLevel = TypeLevel::Move;
                // Depends on CopySolution having run above. When the search gave up, the move
                // count read from the file is used instead.
                level.valueMode = level.optimalMoves + kMoveLevelSpare;
                break;
            default:
                level.typeLevel = TypeLevel::Hiden;
                break;
        }
        // Numbering restarts in each folder: index 130 gives number 130 % 120 + 1 = 11 in folder
        // 130 / 120 + 1 = 2, so it is written as "New/NewLevel/2/Lv_11.txt".
        level.no = i % kAddSolutionFolderSize + 1;
        return WriteLevel(
            "New/NewLevel/" + Str(i / kAddSolutionFolderSize + 1) + "/Lv_" + Str(level.no) + ".txt",
            level);
    });
}

engine::Status CheatManager::PrintNewDesign() {
    // Drops the rows of an earlier run. If the batch stops on an error, the rows gathered up to
    // that level stay.
    levelDesignNews.clear();
    return ForEachNormalLevel("print-new-design", [this](int, Level& level) {
        LevelDesignNew row;
        row.level = level.no;
        row.typeLevel = static_cast<int>(level.typeLevel);
        // A level the solver could not finish shows -1 rather than another level's figures.
        row.nodesGenerated = -1;
        row.optimalMoves = -1;
        auto solved = SolveInPlace(gameSolver, level);
        if (!solved) {
            engine::Log::Error(solved.error());
        } else {
            if (solved->outcome != SolveOutcome::Solved) {
                engine::Log::Error("Level " + Str(row.level) + ": " + solved->answer);
            }
            row.column = solved->column;
            // The two figures can differ in kind: a search that finished without a solution still
            // reports its node count beside -1 moves, while one that hit a limit shows -1 for
            // both.
            row.nodesGenerated = solved->nodesGenerated.value_or(-1);
            row.optimalMoves = solved->optimalMoves.value_or(-1);
        }
        levelDesignNews.push_back(row);
        return engine::Status::Ok();
    });
}

engine::Status CheatManager::WriteDesignReport() const {
    auto json = DataPath("New/LevelDesignNew.json");
    auto csv = DataPath("New/LevelDesignNew.csv");
    if (!json || !csv) {
        return engine::Error{"cannot place the design report under the data folder"};
    }
    // Starting from an explicit array keeps the report a list even when there are no rows.
    engine::Json rows = engine::Json::array();
    for (const auto& row : levelDesignNews) {
        engine::Json entry;
        to_json(entry, row);
        rows.push_back(std::move(entry));
    }
    // The table is written only after the JSON succeeded, so a failure here leaves the CSV
    // untouched.
    if (auto status = engine::WriteTextFile(json.value(), ToToolJsonText(rows)); !status) {
        return status;
    }
    return engine::WriteTextFile(csv.value(), DesignCsv(levelDesignNews));
}

engine::Status CheatManager::SwapToRandomLevel() {
    return ForEachNumberedLevel("swap-to-random-level", "LevelHard", 1, kRandomLevelsLast,
                                [this](int n, Level& level) {
                                    // Marks 10, 14, 18 and so on. The lower bound is needed
                                    // because a negative multiple of 4 also leaves remainder 0, so
                                    // 2 and 6 would otherwise count as hidden.
                                    const bool hidden = n >= 10 && (n - 10) % 4 == 0;
                                    level.typeLevel = hidden ? TypeLevel::Hiden : TypeLevel::None;
                                    return WriteLevel("New/NewLevel/Lv_" + Str(n) + ".txt", level);
                                });
}

// Writes puzzle `index` as level `index + firstNo`. `nextIsHidden` is called exactly once per
// puzzle, in pack order, so a callback may keep its own count, as the one in SwapNormalLevel does.
engine::Status CheatManager::ImportPack(const char* task, const Root& pack, int firstNo,
                                        const std::function<bool()>& nextIsHidden) {
    LevelProgress progress = Progress(task);
    const int count = std::min(static_cast<int>(pack.levels.size()), std::max(maxLevels, 0));
    for (int index = 0; index < count; ++index) {
        const auto& puzzle = pack.levels[static_cast<std::size_t>(index)];
        Level level;
        level.no = index + firstNo;
        level.typeLevel = nextIsHidden() ? TypeLevel::Hiden : TypeLevel::None;
        // Tubes list only their nuts; every column gets the board's full height of slots.
        std::size_t capacity = 0;
        for (const auto& tube : puzzle.tubes) {
            capacity = std::max(capacity, tube.size());
        }
        for (const auto& tube : puzzle.tubes) {
            Data column;
            column.stick = tube;
            // Zero fills the empty slots: with a tallest tube of 4, a tube of {3, 5} becomes {3,
            // 5, 0, 0} and an empty tube becomes four zeros. Nothing is cut off, as `capacity` is
            // the largest size.
            column.stick.resize(capacity, 0);
            level.data.push_back(std::move(column));
        }
        if (auto status = WriteLevel("New/NewLevel/Lv_" + Str(level.no) + ".txt", level); !status) {
            engine::Log::Error(status.error());
            return status;
        }
        progress.Add();
    }
    progress.Finish();
    return engine::Status::Ok();
}

engine::Status CheatManager::SwapSpecialLevel() {
    auto pack = ReadPack(kSpecialPack);
    if (!pack) {
        engine::Log::Error(pack.error());
        return engine::Error{pack.error()};
    }
    // The last digit of the draw must be 7, 8 or 9, so about three puzzles in ten become hidden.
    return ImportPack("swap-special-level", pack.value(), kSpecialPackFirstNo,
                      [this] { return random_.Range(0, 100) % 10 > 6; });
}

engine::Status CheatManager::SwapNormalLevel() {
    auto pack = ReadPack(PathLevelSwap);
    if (!pack) {
        engine::Log::Error(pack.error());
        return engine::Error{pack.error()};
    }
    int index = 0;
    // These two locals are captured by reference, which works because ImportPack has finished with
    // the callback before it returns.
    int nextHidden = kFirstImportedHidden;
    return ImportPack("swap-normal-level", pack.value(), levelStart, [&] {
        const bool hidden = index++ == nextHidden;
        if (hidden) {
            // The upper bound is exclusive, so hidden puzzles stand 5 to 9 apart: after index 5, a
            // draw of 7 makes index 12 the next one.
            nextHidden += random_.Range(5, 10);
        }
        return hidden;
    });
}

engine::Status CheatManager::LocLevel() {
    return ForEachNumberedLevel(
        "loc-level", "Level", 1, kCatalogueLevels, [this](int n, Level& level) {
            // Sorts the catalogue into folders by column count: a level 20 with 9 columns goes to
            // "New/Level/9/Lv_20.txt". The file name comes from the source number, and `level.no`
            // stays as read.
            return WriteLevel(
                "New/Level/" + Str(static_cast<int>(level.data.size())) + "/Lv_" + Str(n) + ".txt",
                level);
        });
}

engine::Status CheatManager::FixIndexLevel() {
    return ForEachNumberedLevel(
        "fix-index-level", "Level", kFixIndexFirst, kFixIndexLast, [this](int n, Level& level) {
            // Moves 1001..6100 down to 1..5100, in the level and in the file name alike.
            level.no = n - kFixIndexShift;
            return WriteLevel("New/NewLevel/Lv_" + Str(level.no) + ".txt", level);
        });
}

engine::Status CheatManager::SwapSTTLevel() {
    return ForEachNormalLevel("swap-stt-level", [this](int i, Level& level) {
        // Index 0, the text Lv_1, becomes level 5. The output shares "New/NewLevel" with the
        // imports and the other renumbering runs, so equal numbers mean the same file.
        level.no = i + kSttShift;
        level.typeLevel = TypeLevel::None;
        return WriteLevel("New/NewLevel/Lv_" + Str(level.no) + ".txt", level);
    });
}

engine::Status CheatManager::SwapLevel7Color() {
    return ForEachNormalLevel("swap-level7-color", [this](int, Level& level) {
        // Special levels keep their colours but are still written, so the output folder gets them
        // too.
        if (level.typeLevel != TypeLevel::SpecialLevel) {
            std::vector<int> colors;
            for (const ColorCount& entry : CountColors(level)) {
                colors.push_back(entry.code);
            }
            ShuffleList(colors, random_);
            std::map<int, int> recolor;
            for (std::size_t k = 0; k < colors.size(); ++k) {
                // Gives the shuffled colours the numbers 1, 2, 3 and up: if {3, 7, 9} is shuffled
                // to {7, 9, 3}, then 7 becomes 1, 9 becomes 2 and 3 stays 3. The result has no
                // gaps, whatever codes the level used.
                recolor[colors[k]] = static_cast<int>(k) + 1;
            }
            for (auto& column : level.data) {
                for (int& code : column.stick) {
                    // Zero is an empty slot and must stay zero. Every other code needs an entry in
                    // `recolor`, because looking up a missing one yields 0 and would empty the
                    // slot.
                    if (code != 0) {
                        code = recolor[code];
                    }
                }
            }
        }
        return WriteLevel("New/Adventure/Lv_" + Str(level.no) + ".txt", level);
    });
}

}  // namespace boltwise
