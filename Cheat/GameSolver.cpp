// The level solver's facade: checks a level, renumbers its colours, draws the Zobrist values
// from its seed and runs the packed search, then turns the search's end into the answer the
// tools and the developer panel read.
#include "Cheat/GameSolver.h"

#include <algorithm>
#include <string>

#include "Cheat/HashBits.h"
#include "Cheat/SolverSearch.h"
#include "engine/Log.h"

namespace boltwise {

// Turns a level into a search layout, runs the search under the process-wide seen-set and keeps
// the outcome in members. Solve copies the level and calls Init, which fills the dimensions,
// globVialdef and search_; RunSearch then fills ended_, and OptimalSolutionMulti traces that into
// moves_, step and the answer text. Init has to succeed before SolveMulti can run, because
// RunSearch checks its layout against Init's dimensions. Some members keep values from an earlier
// search when a run does not set them, so Solve picks what to report by outcome_.
GameSolver::GameSolver(std::uint64_t seed) : random_(seed), ended_(std::make_unique<Ended>()) {}

// Defaulted here because the header only declares Search and Ended, and unique_ptr needs the
// complete types to delete them.
GameSolver::~GameSolver() = default;

// Two draws are joined because a range of 2^32 does not fit an int: a = 5 and b = 3 give 5 * 4 + 3
// = 23. The named locals fix the order of the draws, so one seed gives one sequence.
std::uint32_t GameSolver::rnd32() {
    const auto a = static_cast<std::uint32_t>(random_.Range(0, 1 << 30));
    const auto b = static_cast<std::uint32_t>(random_.Range(0, 4));
    return (a << 2) | b;
}

engine::Status GameSolver::CheckLevel(const Level& level) {
    if (level.data.empty()) {
        return engine::Error{"the level has no columns"};
    }
    if (level.data.size() > static_cast<std::size_t>(kMaxVials)) {
        return engine::Error{"the level has " + std::to_string(level.data.size()) +
                             " columns; the solver takes at most " + std::to_string(kMaxVials)};
    }
    // Column 0 sets the length that the others are compared with; the check for an empty level
    // above makes this access valid.
    const std::size_t volume = level.data[0].stick.size();
    if (volume == 0 || volume > static_cast<std::size_t>(kMaxStickCapacity)) {
        return engine::Error{"columns of " + std::to_string(volume) +
                             " slots; the solver takes 1 to " + std::to_string(kMaxStickCapacity)};
    }
    bool emptySeen = false;
    int filled = 0;
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const auto& stick = level.data[i].stick;
        const std::string name = "column " + std::to_string(i);
        if (stick.size() != volume) {
            return engine::Error{name + " has " + std::to_string(stick.size()) +
                                 " slots and column 0 has " + std::to_string(volume) +
                                 "; the solver needs columns of one length"};
        }
        // With four slots, {0,0,0,0} counts as empty, {1,2,1,2} as filled, and {1,2,0,0} is
        // refused.
        const auto zeros = std::count(stick.begin(), stick.end(), 0);
        if (zeros == static_cast<long>(volume)) {
            emptySeen = true;
            continue;
        }
        if (zeros != 0) {
            return engine::Error{name + " is neither full nor empty"};
        }
        // Init copies the first NCOLORS columns by index and leaves the rest of the layout zero,
        // so a filled column behind an empty one would be lost.
        if (emptySeen) {
            return engine::Error{name +
                                 " holds nuts after an empty column; the solver needs "
                                 "the filled columns first"};
        }
        ++filled;
    }
    const std::vector<ColorCount> colors = CountColors(level);
    // A slot is packed into four bits and 0 means empty, which leaves the codes 1 to 15 for
    // colours.
    if (colors.size() > 15) {
        return engine::Error{"the level has " + std::to_string(colors.size()) +
                             " colours; the solver takes at most 15"};
    }
    // Exactly one column's worth is required: with four slots, a colour with eight nuts is refused
    // although it would fill two columns.
    for (const ColorCount& color : colors) {
        if (color.count != static_cast<int>(volume)) {
            return engine::Error{"colour " + std::to_string(color.code) + " occurs " +
                                 std::to_string(color.count) + " times; the solver needs " +
                                 std::to_string(volume) + ", one column's worth"};
        }
    }
    // Init computes the column count as colours plus empty columns, so this equality is what makes
    // NVIALS match the level.
    if (filled != static_cast<int>(colors.size())) {
        return engine::Error{std::to_string(filled) + " filled columns for " +
                             std::to_string(colors.size()) + " colours"};
    }
    return engine::Status::Ok();
}

// Both refusals come before the first write to the level or the members. A failure of RunSearch
// comes later, when the level is already renumbered and the dimensions are replaced.
engine::Status GameSolver::Init(Level& level, bool changeGlobal) {
    if (auto status = CheckLevel(level); !status) {
        engine::Log::Error("Level cannot be solved: " + status.error());
        return status;
    }
    const int volume = static_cast<int>(level.data[0].stick.size());
    std::vector<int> order;
    for (const ColorCount& color : CountColors(level)) {
        order.push_back(color.code);
    }
    // CheckLevel took only full and empty columns.
    const auto emptyVials = static_cast<int>(
        std::count_if(level.data.begin(), level.data.end(),
                      [](const Data& column) { return column.stick.front() == 0; }));
    const int vials = static_cast<int>(order.size()) + emptyVials;
    // A solver with no kept layout is refused by the size comparison, since vials is at least 1
    // here; that also keeps globVialdef[0] from being read when empty.
    if (!changeGlobal && (static_cast<int>(globVialdef.size()) != vials ||
                          static_cast<int>(globVialdef[0].size()) != volume)) {
        engine::Log::Error("Level cannot be solved: the kept starting layout has another size");
        return engine::Error{"the kept starting layout has another size than this level"};
    }

    NVOLUME = volume;
    NEMPTYVIALS = emptyVials;
    NCOLORS = static_cast<int>(order.size());
    NVIALS = vials;
    column = NVIALS;
    // A colour's new code is its position in order plus one: if the codes first appear as 7, 3, 9,
    // they become 1, 2, 3. Zero stays the mark of an empty slot.
    for (auto& col : level.data) {
        for (int& value : col.stick) {
            if (value != 0) {
                value =
                    static_cast<int>(std::find(order.begin(), order.end(), value) - order.begin()) +
                    1;
            }
        }
    }

    // One value for each combination of colour code, slot and column, code 0 included: 3 colours,
    // 4 slots and 5 columns take 4 * 4 * 5 = 80. The generator runs on between calls, so a later
    // Init draws other values.
    std::vector<std::uint32_t> hsh(static_cast<std::size_t>(NCOLORS + 1) * NVOLUME * NVIALS);
    for (auto& value : hsh) {
        value = rnd32();
    }

    // The layout has its top at slot 0 while a stick has its top last, so each column is reversed:
    // {1,2,3,4} becomes {4,3,2,1}. The empty columns keep the zeros from assign.
    if (changeGlobal) {
        globVialdef.assign(NVIALS, std::vector<int>(NVOLUME, 0));
        for (int v = 0; v < NCOLORS; ++v) {
            for (int k = 0; k < NVOLUME; ++k) {
                globVialdef[v][k] = level.data[v].stick[NVOLUME - 1 - k];
            }
        }
    }

    // Four bits per slot: the narrowest word that holds a whole vial.
    const int wordBits = NVOLUME <= 4 ? 16 : NVOLUME <= 8 ? 32 : 64;
    // Keep the node storage of the previous search when the vial width is the same, so a
    // batch of levels reuses its memory.
    if (!search_ || search_->wordBits != wordBits) {
        search_ = MakeSearch(wordBits);
    }
    search_->Prepare(NVIALS, NVOLUME, hsh);
    if (auto status = RunSearch(globVialdef); !status) {
        engine::Log::Error("Level cannot be solved: " + status.error());
        return status;
    }
    return engine::Status::Ok();
}

void GameSolver::SolveMulti(const std::vector<std::vector<int>>& def) {
    if (auto status = RunSearch(def); !status) {
        engine::Log::Error("Search not run: " + status.error());
    }
}

// Every refusal returns before stop, moves_ or ended_ is touched, so the previous search's results
// survive it.
engine::Status GameSolver::RunSearch(const std::vector<std::vector<int>>& def) {
    if (!search_ || static_cast<int>(def.size()) != NVIALS) {
        return engine::Error{"the layout does not match the prepared level"};
    }
    for (const auto& vial : def) {
        if (static_cast<int>(vial.size()) != NVOLUME) {
            return engine::Error{"the layout does not match the prepared level"};
        }
    }
    auto bits = HashBits::Process();
    if (!bits) {
        return engine::Error{bits.error()};
    }
    // Does not wait: while another solver in the process is searching, this one gets an error at
    // once.
    if (!bits.value()->TryAcquire()) {
        return engine::Error{"another search holds the seen-set"};
    }
    HashBits& table = *bits.value();
    // Clearing has to follow the acquire, since the table is shared. Bits left by the previous
    // search would make new states look already visited.
    table.Clear();
    stop = false;
    moves_.clear();
    *ended_ = search_->Run(def, table, nodeLimit_, depthLimit_);
    // Tracing the answer needs only search_ and ended_, so the table is given back before that
    // work.
    table.Release();

    // An aborted run leaves nodesGenerated at its earlier value.
    if (ended_->aborted) {
        if (ended_->depthLimit) {
            engine::Log::Error("Non-merging move limit " + std::to_string(depthLimit_) +
                               " exceeded!");
            outcome_ = SolveOutcome::DepthLimit;
        } else {
            engine::Log::Error("Node limit " + std::to_string(nodeLimit_) + " exceeded!");
            outcome_ = SolveOutcome::NodeLimit;
        }
        stop = true;
        engine::Log::Error("Computation aborted!");
    } else {
        nodesGenerated = ended_->counter;
        outcome_ = !ended_->found         ? SolveOutcome::NoSolution
                   : ended_->goalRow == 0 ? SolveOutcome::AlreadySolved
                                          : SolveOutcome::Solved;
    }
    // Comes last because it reads stop and ended_, and may still overwrite outcome_ when the trace
    // fails.
    answer_ = OptimalSolutionMulti(ended_->nblock, ended_->y0);
    return engine::Status::Ok();
}

std::string GameSolver::OptimalSolutionMulti(int nblock, int y0) {
    if (stop) {
        return "Computation aborted!";
    }
    // The arguments must agree with the search that ended: with 4 colours and goalRow 6, only
    // nblock 10 is accepted. Other figures get the no-solution text.
    if (!ended_->found || nblock - NCOLORS != ended_->goalRow || y0 != ended_->y0) {
        return "No solution. Undo moves or create a new puzzle.";
    }
    if (ended_->goalRow == 0) {
        return "Puzzle already solved!";
    }
    const std::vector<TMoveInfo> path = search_->Reconstruct(*ended_, globVialdef);
    if (path.empty()) {
        // Every kept state has its predecessor kept one cell back, so this means a fault in
        // the solver; say so rather than report an empty solution.
        engine::Log::Error("Solution could not be traced back to the start");
        stop = true;
        // Reusing an abort outcome makes Solve leave out the node count, the move count and the
        // moves.
        outcome_ = SolveOutcome::NodeLimit;
        return "Computation aborted!";
    }
    moves_.clear();
    std::string text = "  \n";
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Moves are stored 0-based and printed 1-based: source 0 and target 4 are kept as {0, 4}
        // and written "1->5".
        moves_.push_back(SolverMove{path[i].srcvial, path[i].dstvial});
        text +=
            std::to_string(path[i].srcvial + 1) + "->" + std::to_string(path[i].dstvial + 1) + "  ";
        if ((i + 1) % 10 == 0) {
            text += "\n";
        }
    }
    engine::Log::Info("Optimal solution in " + std::to_string(path.size()) + " moves");
    // optimalMoves and step are written only on this path, so after an unsolved search they still
    // describe an earlier solution.
    optimalMoves = static_cast<int>(path.size());
    step = text;
    return text;
}

// Solve does not apply this itself; a caller that shows the moves has to pass the result through
// it.
void WithholdHintOfHiddenLevel(const Level& level, SolveResult& result) {
    if (level.typeLevel != TypeLevel::Hiden || result.outcome != SolveOutcome::Solved) {
        return;
    }
    result.step.reset();
    result.moves.clear();
    result.answer = kNoHintForHiddenLevel;
}

engine::Expected<SolveResult> GameSolver::Solve(const Level& level) {
    // Init renumbers colours in place, hence the copy. Column order is unchanged, so the returned
    // moves fit the caller's level.
    Level copy = level;
    if (auto status = Init(copy, true); !status) {
        return engine::Error{status.error()};
    }
    SolveResult result;
    result.outcome = outcome_;
    result.answer = answer_;
    result.column = column;
    if (outcome_ != SolveOutcome::NodeLimit && outcome_ != SolveOutcome::DepthLimit) {
        result.nodesGenerated = nodesGenerated;
    }
    // The optimalMoves member is not set for a sorted level, so the zero is given directly.
    if (outcome_ == SolveOutcome::AlreadySolved) {
        result.optimalMoves = 0;
    }
    if (outcome_ == SolveOutcome::Solved) {
        result.optimalMoves = optimalMoves;
        result.step = step;
        result.moves = moves_;
    }
    return result;
}

}  // namespace boltwise
