// The level solver: the fewest moves that sort a level, by a breadth-first search layered
// on the number of moves that do not merge two runs of a colour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Cheat/SolverVial.h"
#include "engine/Expected.h"
#include "engine/Random.h"
#include "puzzle/StructManager.h"

namespace boltwise {

enum class SolveOutcome {
    Solved,         // a solution of at least one move
    AlreadySolved,  // every colour already forms one run
    NoSolution,     // every reachable state seen, none sorted
    NodeLimit,      // aborted: more states than the node limit
    DepthLimit,     // aborted: more than N_NOTDECREASE non-merging moves would be needed
};

/// One move of a solution, as 0-based column indices of the level.
struct SolverMove {
    int from = 0;
    int to = 0;
};

/// What one search found, independent of what earlier searches left in the solver.
struct SolveResult {
    SolveOutcome outcome = SolveOutcome::NoSolution;
    /// The text the search returns: the solution, or the reason there is none.
    std::string answer;
    /// Distinct states kept, the start included; absent when the search was aborted.
    std::optional<int> nodesGenerated;
    /// Present when solved (0 for a level already sorted).
    std::optional<int> optimalMoves;
    /// The solution text; present only for a solution of at least one move.
    std::optional<std::string> step;
    int column = 0;
    /// The solution in playing order.
    std::vector<SolverMove> moves;
};

/// The answer given instead of a solution for a level with concealed nuts.
inline constexpr const char* kNoHintForHiddenLevel =
    "No hint for a level with concealed nuts: the solution sees their colours and moves whole "
    "runs the game only reveals nut by nut, so it cannot be played as written.";

/// For a level with concealed nuts, drops the step and moves of a solution (the figures
/// stay) and answers kNoHintForHiddenLevel; any other result is left as it is.
void WithholdHintOfHiddenLevel(const Level& level, SolveResult& result);

class GameSolver {
public:
    static constexpr int N_NOTDECREASE = 100;
    static constexpr int N_MAXNODES = 2000000;
    /// Most columns a solver level may have.
    static constexpr int kMaxVials = 32;

    /// `seed` drives the Zobrist values; callers that want run-to-run variety pass a clock
    /// reading, tools that want repeatable output pass a fixed number.
    explicit GameSolver(std::uint64_t seed);
    ~GameSolver();
    GameSolver(const GameSolver&) = delete;
    GameSolver& operator=(const GameSolver&) = delete;

    /// Prepares the tables from `level` and runs the whole search. The level's colours are
    /// renumbered 1..NCOLORS in place (order of first appearance). With `changeGlobal`
    /// false the previous starting layout is searched again. A level the solver cannot
    /// read (see CheckLevel) is refused, logged and left unchanged, as are the results.
    engine::Status Init(Level& level, bool changeGlobal);
    /// Solves a copy of `level` and reports this search alone.
    engine::Expected<SolveResult> Solve(const Level& level);

    /// Why `level` breaks the solver's assumptions, if it does: one column per colour filled
    /// to the top and listed first, the empty columns after them, all columns of one length.
    static engine::Status CheckLevel(const Level& level);

    /// The search from a layout of NVIALS vials (slot 0 = top) of the current Init's size;
    /// a layout of another size is refused with an error in the log.
    void SolveMulti(const std::vector<std::vector<int>>& def);
    /// The answer text for the search that just ended (y0 = the column it ended in).
    std::string OptimalSolutionMulti(int nblock, int y0);

    /// A limit below N_MAXNODES for tests and tools; N_MAXNODES is the default.
    void SetNodeLimit(int limit) { nodeLimit_ = limit; }
    int NodeLimit() const { return nodeLimit_; }
    /// Non-merging moves a search may hold, 1 .. N_NOTDECREASE (the default).
    void SetNonMergingLimit(int limit) { depthLimit_ = std::clamp(limit, 1, N_NOTDECREASE); }

    // Results of the searches, as the developer panel reads them.
    int nodesGenerated = 0;
    int optimalMoves = 0;
    std::string step;
    int column = 0;
    bool stop = false;

    // The last Init's level dimensions.
    int NCOLORS = 0;
    int NEMPTYVIALS = 0;
    int NVIALS = 0;
    int NVOLUME = 0;
    std::vector<std::vector<int>> globVialdef;

    /// The last Init's outcome, returned text and moves.
    SolveOutcome Outcome() const { return outcome_; }
    const std::string& Answer() const { return answer_; }
    const std::vector<SolverMove>& Moves() const { return moves_; }

    // The search's storage and end state, defined beside the search.
    struct Search;
    struct Ended;

private:
    engine::Status RunSearch(const std::vector<std::vector<int>>& def);
    /// The next Zobrist value from the seed: 30 random bits shifted left by two, OR 2 more.
    std::uint32_t rnd32();

    engine::Random random_;
    int nodeLimit_ = N_MAXNODES;
    int depthLimit_ = N_NOTDECREASE;
    SolveOutcome outcome_ = SolveOutcome::NoSolution;
    std::string answer_;
    std::vector<SolverMove> moves_;
    std::unique_ptr<Search> search_;
    std::unique_ptr<Ended> ended_;
};

}  // namespace boltwise
