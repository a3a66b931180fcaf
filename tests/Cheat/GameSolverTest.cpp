// The solver against an independent breadth-first search over the game's own moves, and the
// solver's texts, logs, limits and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "engine/Random.h"

#include "Cheat/GameSolver.h"
#include "Cheat/HashBits.h"
#include "engine/Log.h"
#include "puzzle/BoardState.h"
#include "tests/Cheat/RandomLevels.h"

namespace boltwise {
namespace {

using testlevels::LevelOf;
using testlevels::RandomLevel;

using Columns = std::vector<std::vector<int>>;  // bottom to top, nuts only

// An empty column gives 0, since the search ends at once and the lambda that reads back() never
// runs. A column of one colour gives its whole size, and {1, 2, 2} gives 2.
int TopRun(const std::vector<int>& column) {
    const auto differs =
        std::find_if(column.rbegin(), column.rend(), [&](int v) { return v != column.back(); });
    return static_cast<int>(differs - column.rbegin());
}

// A colour that is sorted but split over two columns is no win: with capacity 3, {1, 1} beside {1}
// fails because neither column is full.
bool Won(const Columns& columns, int capacity) {
    return std::all_of(columns.begin(), columns.end(), [&](const std::vector<int>& c) {
        return c.empty() || (static_cast<int>(c.size()) == capacity &&
                             std::all_of(c.begin(), c.end(), [&](int v) { return v == c[0]; }));
    });
}

// Fewest taps-pairs that win, by plain breadth-first search over every column pair the
// player could tap (done columns cannot be tapped); -1 when the level cannot be won.
// Without `partialMoves`, a run is only moved where all of it fits.
int MinimumMoves(const Level& level, bool partialMoves = true) {
    // The first column's slot count stands for every column, so the level needs at least one
    // column and columns of equal height.
    const int capacity = static_cast<int>(level.data[0].stick.size());
    Columns start;
    for (const auto& column : level.data) {
        // Only the filled part at the bottom is copied, so a column's size is its fill and back()
        // is its top nut. The loops below rely on both.
        start.emplace_back(column.stick.begin(), column.stick.begin() + CountHopsInColumn(column));
    }
    // Which column holds what makes no difference to winning, so layouts that differ only in
    // column order count as one state. The parameter is a copy, which leaves the caller's columns
    // in place.
    auto key = [](Columns columns) {
        std::sort(columns.begin(), columns.end());
        return columns;
    };
    // States are marked when they are queued, not when they are taken out, so each layout enters
    // the queue at most once.
    std::set<Columns> seen{key(start)};
    std::deque<std::pair<Columns, int>> queue{{start, 0}};
    while (!queue.empty()) {
        // The front has to be copied, not referenced, because the next line destroys it.
        auto [columns, depth] = queue.front();
        queue.pop_front();
        // The queue yields states in order of depth, so the first win found is a shortest one. A
        // level that starts won returns 0.
        if (Won(columns, capacity)) {
            return depth;
        }
        auto done = [&](const std::vector<int>& c) {
            return static_cast<int>(c.size()) == capacity &&
                   std::all_of(c.begin(), c.end(), [&](int v) { return v == c[0]; });
        };
        for (std::size_t a = 0; a < columns.size(); ++a) {
            if (columns[a].empty() || done(columns[a])) {
                continue;
            }
            for (std::size_t b = 0; b < columns.size(); ++b) {
                // With capacity 4 and three nuts in b, room is 1: a run of two then loses one nut
                // to b and keeps the other.
                const int room = capacity - static_cast<int>(columns[b].size());
                if (a == b || room == 0 ||
                    (!columns[b].empty() && columns[b].back() != columns[a].back())) {
                    continue;
                }
                // An empty target needs no check, since a run is never longer than the capacity.
                if (!partialMoves && !columns[b].empty() && room < TopRun(columns[a])) {
                    continue;
                }
                Columns next = columns;
                int run = 0;
                // The colour is read from the untouched columns, not from next, whose top changes
                // as nuts leave. For a = {1, 2, 2} and b = {3, 2, 2} at capacity 4, one 2 moves
                // and the result is {1, 2} and {3, 2, 2, 2}.
                while (run < room && !next[a].empty() && next[a].back() == columns[a].back()) {
                    next[b].push_back(next[a].back());
                    next[a].pop_back();
                    ++run;
                }
                // The key is a sorted copy, so next keeps its own column order and can still be
                // moved into the queue afterwards.
                if (seen.insert(key(next)).second) {
                    queue.emplace_back(std::move(next), depth + 1);
                }
            }
        }
    }
    // The queue can run dry because the layouts are finite and none is queued twice. By then every
    // reachable one has been tried.
    return -1;
}

// Plays the solver's moves with the game's own rules; returns the number played, or -1 at
// the first move the game would refuse.
int PlayWithGameRules(const Level& level, const std::vector<SolverMove>& moves) {
    BoardState board = BoardState::FromLevel(level);
    // The solver counts a column that starts sorted as finished, so mark it done as a
    // resumed board does; a fresh board would need one more move to cap it.
    for (auto& column : board.sticks) {
        column.CheckEndStick(board.countMaxHop);
    }
    int played = 0;
    for (const auto& move : moves) {
        // Asking for completion before each move also rejects a list that goes on after the win.
        if (board.CheckCompleted() || !board.CanMove(move.from, move.to)) {
            return -1;
        }
        board.MoveStickAToStickB(move.from, move.to, level);
        // Only the receiving column can have become full through this move, so it is the only one
        // checked again.
        board.sticks[move.to].CheckEndStick(board.countMaxHop);
        ++played;
    }
    // A list of legal moves that stops short of the win also gives -1, so a result of 0 or more
    // means the level was really finished.
    return board.CheckCompleted() ? played : -1;
}

// Builds the text by hand so that it does not depend on the solver's own formatting. Columns count
// from 1 and two spaces follow each move: {0, 2} and {1, 0} become "  \n1->3  2->1  ".
std::string ExpectedStepText(const std::vector<SolverMove>& moves) {
    std::string text = "  \n";
    for (std::size_t i = 0; i < moves.size(); ++i) {
        text += std::to_string(moves[i].from + 1) + "->" + std::to_string(moves[i].to + 1) + "  ";
        if ((i + 1) % 10 == 0) {
            text += "\n";
        }
    }
    return text;
}

// Shape of a random level: colors filled columns of capacity slots, followed by empties empty
// ones.
struct CrossCheck {
    int colors;
    int capacity;
    int empties;
};

TEST(GameSolver, AgreesWithIndependentSearchOnRandomLevels) {
    // The shapes stay small because the plain search keeps every layout it meets in memory. Ten
    // shapes with six seeds each make 60 levels, all given to one solver, so results left over
    // from an earlier level would show up too.
    const CrossCheck shapes[] = {{2, 3, 1}, {3, 3, 1}, {3, 3, 2}, {3, 4, 1}, {4, 3, 2},
                                 {4, 4, 2}, {5, 3, 2}, {5, 4, 2}, {3, 5, 2}, {6, 2, 1}};
    GameSolver solver(1234);
    int solved = 0;
    int unsolvable = 0;
    for (const auto& shape : shapes) {
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            // The colour count is part of the seed: seed 1 with two colours gives 7921. Shapes
            // that differ only in empties, such as {3, 3, 1} and {3, 3, 2}, therefore get the same
            // shuffled nuts with more or less room.
            Level level = RandomLevel(shape.colors, seed * 7919 + shape.colors, shape.capacity,
                                      shape.empties);
            const int minimum = MinimumMoves(level);
            auto result = solver.Solve(level);
            ASSERT_TRUE(result) << result.error();
            const std::string what = LevelToJson(level);
            // An unsolvable level has no moves to compare, so it is counted and the remaining
            // checks are skipped.
            if (minimum < 0) {
                EXPECT_EQ(result->outcome, SolveOutcome::NoSolution) << what;
                EXPECT_EQ(result->answer, "No solution. Undo moves or create a new puzzle.");
                ++unsolvable;
                continue;
            }
            ASSERT_TRUE(result->optimalMoves.has_value()) << what << result->answer;
            EXPECT_EQ(*result->optimalMoves, minimum) << what;
            // A matching length alone would not prove the moves legal, so they are also played out
            // under the game's rules.
            EXPECT_EQ(PlayWithGameRules(level, result->moves), minimum) << what;
            // A level that starts sorted has no step text, so the text is compared only when at
            // least one move is needed.
            if (minimum > 0) {
                ++solved;
                EXPECT_EQ(result->step, ExpectedStepText(result->moves));
                EXPECT_EQ(result->answer, *result->step);
            }
            EXPECT_EQ(result->column, shape.colors + shape.empties);
        }
    }
    // Keeps the test from passing on one kind of level alone: more than half of the 60 must need
    // moves and be solved, and at least one must be unsolvable.
    EXPECT_GT(solved, 30);
    EXPECT_GT(unsolvable, 0);
}

// Levels that cannot be won unless part of a run is moved onto its colour: found by a
// breadth-first search over seeded random levels of three or four colours and one empty
// column, keeping those it could not win when every move had to carry a whole run (about
// one level in five hundred).
TEST(GameSolver, SolvesLevelsThatOnlyAPartialRunMoveCanWinInTheFewestMoves) {
    // Each text lists its columns bottom slot first, and fewestMoves is the length with partial
    // moves allowed.
    const struct {
        const char* text;
        int fewestMoves;
    } levels[] = {
        {R"({"data":[{"stick":[1,1,2,3]},{"stick":[1,1,2,3]},{"stick":[3,2,2,3]},)"
         R"({"stick":[0,0,0,0]}]})",
         9},
        {R"({"data":[{"stick":[2,2,1,3]},{"stick":[3,1,1,3]},{"stick":[2,2,1,3]},)"
         R"({"stick":[0,0,0,0]}]})",
         9},
        {R"({"data":[{"stick":[2,2,2,1,3]},{"stick":[2,1,2,1,3]},{"stick":[3,3,1,1,3]},)"
         R"({"stick":[0,0,0,0,0]}]})",
         11},
        {R"({"data":[{"stick":[1,1,4,2]},{"stick":[3,3,2,2]},{"stick":[1,1,4,2]},)"
         R"({"stick":[3,4,4,3]},{"stick":[0,0,0,0]}]})",
         10},
    };
    GameSolver solver(77);
    for (const auto& level : levels) {
        SCOPED_TRACE(level.text);
        auto text = ParseLevel(level.text, "inline");
        ASSERT_TRUE(text) << text.error();
        const Level& parsed = text.value();
        // The table is checked before the solver is asked, so a level that does not need a partial
        // move, or a wrong count, fails here and is not taken for a solver error.
        ASSERT_EQ(MinimumMoves(parsed, false), -1) << "the level is won without a partial move";
        ASSERT_EQ(MinimumMoves(parsed), level.fewestMoves);
        auto result = solver.Solve(parsed);
        ASSERT_TRUE(result) << result.error();
        ASSERT_EQ(result->outcome, SolveOutcome::Solved) << result->answer;
        // This compares an optional with a number, so a missing move count fails the check and is
        // never dereferenced.
        EXPECT_EQ(result->optimalMoves, level.fewestMoves);
        EXPECT_EQ(PlayWithGameRules(parsed, result->moves), level.fewestMoves);
    }
}

// Why the tools give no step for a level with concealed nuts: the solver moves the run of
// two 2s at once, the game only the one it shows, and the moves that follow no longer fit.
TEST(GameSolver, StepOfALevelWithConcealedNutsCannotBePlayedAsWritten) {
    // One shortest win takes three moves: the 2s of the first column go to the empty one, the 1s
    // of the second go onto the first, and the 2s that are left join the others. With concealed
    // nuts the first move leaves a 2 on the first column, so the 1s are refused there.
    Level level = LevelOf({{1, 1, 2, 2}, {2, 2, 1, 1}, {0, 0, 0, 0}});
    GameSolver solver(3);
    auto result = solver.Solve(level);
    ASSERT_TRUE(result) << result.error();
    ASSERT_EQ(result->outcome, SolveOutcome::Solved);
    EXPECT_EQ(PlayWithGameRules(level, result->moves), *result->optimalMoves);
    // The type changes only after the same moves have been played through in the open, so the
    // refusal below comes from the concealment and not from a bad solution.
    level.typeLevel = TypeLevel::Hiden;
    EXPECT_EQ(PlayWithGameRules(level, result->moves), -1);
}

TEST(SolverNode, TopRunsAndCanonicalOrder) {
    // A vial lists its slots from the top, the reverse of a level's stick, so its free slots are
    // the leading zeros. The last number is pos, which tells the vials apart after sorting.
    const TVial empty{{0, 0, 0, 0}, 3};
    const TVial mixed{{0, 0, 1, 2}, 0};
    const TVial run{{0, 3, 3, 3}, 1};
    const TVial full{{2, 1, 2, 1}, 2};
    struct Case {
        TVial vial;
        // In order: the free slots, the top colour, the length of its run, and the number of
        // single-coloured runs in the vial. {0, 0, 1, 2} has two free slots, a run of one 1 on top
        // and two runs in all.
        int empty, topcol, topvol, blocks;
    } cases[] = {{empty, 4, 0, 0, 0}, {mixed, 2, 1, 1, 2}, {run, 1, 3, 3, 1}, {full, 0, 2, 1, 4}};
    for (const auto& c : cases) {
        const auto top = GetTopInfo(c.vial);
        EXPECT_EQ(top.empty, c.empty);
        EXPECT_EQ(top.topcol, c.topcol);
        EXPECT_EQ(top.topvol, c.topvol);
        EXPECT_EQ(VialBlocks(c.vial), c.blocks);
    }
    std::vector<TVial> node = {full, run, empty, mixed};
    // The sum over the vials: 4 for full, 1 for run, 0 for empty and 2 for mixed.
    EXPECT_EQ(NodeBlocks(node), 7);
    SortNode(node);
    // Empty vials first, then by the colour of the first slot that differs, from the top.
    EXPECT_EQ(node[0].pos, 3);
    EXPECT_EQ(node[1].pos, 0);
    EXPECT_EQ(node[2].pos, 1);
    EXPECT_EQ(node[3].pos, 2);
    std::vector<TVial> relabelled = node;
    // pos plays no part in equality, so the same contents reached in other columns count as the
    // same node.
    relabelled[0].pos = 9;
    EXPECT_TRUE(EqualQ(node, relabelled));
    // A change in the bottom slot alone, here from 2 to 1, must already make the nodes differ.
    relabelled[1].colors[3] = 1;
    EXPECT_FALSE(EqualQ(node, relabelled));
}

TEST(GameSolver, SortedLevelIsAlreadySolvedAndKeepsEarlierResults) {
    GameSolver solver(7);
    Level first = LevelOf({{1, 2, 1}, {2, 1, 2}, {0, 0, 0}});
    // A real solve comes first, so that there are results which the sorted level could overwrite.
    ASSERT_TRUE(solver.Init(first, true));
    ASSERT_EQ(solver.Outcome(), SolveOutcome::Solved);
    const int moves = solver.optimalMoves;
    const std::string step = solver.step;

    engine::LogCapture log;
    Level sorted = LevelOf({{3, 3, 3}, {0, 0, 0}, {5, 5, 5}});
    // Swaps the last two columns so that the empty one stands at the end. The solver refuses a
    // filled column that follows an empty one.
    sorted.data[1].stick = {5, 5, 5};
    sorted.data[2].stick = {0, 0, 0};
    ASSERT_TRUE(solver.Init(sorted, true));
    EXPECT_EQ(solver.Answer(), "Puzzle already solved!");
    // Only the starting node is counted. The node count is replaced by this run, while the move
    // count and step below still belong to the first level.
    EXPECT_EQ(solver.nodesGenerated, 1);
    EXPECT_EQ(solver.optimalMoves, moves);
    EXPECT_EQ(solver.step, step);
    EXPECT_TRUE(log.Lines().empty());

    // A level with nothing but empty columns counts as solved. The returned result says 0 moves
    // and no step, although the solver's own fields still hold the first solution.
    auto result = solver.Solve(LevelOf({{0, 0}}));
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->outcome, SolveOutcome::AlreadySolved);
    EXPECT_EQ(result->optimalMoves, 0);
    EXPECT_FALSE(result->step.has_value());
}

TEST(GameSolver, RenumbersColoursInOrderOfFirstAppearance) {
    GameSolver solver(3);
    // Reading column by column from the bottom, 9 comes first and becomes 1, 4 becomes 2 and 12
    // becomes 3. Init writes the new numbers into the level it is given.
    Level level = LevelOf({{9, 4, 9, 4}, {4, 12, 12, 9}, {12, 4, 9, 12}, {0, 0, 0, 0}});
    ASSERT_TRUE(solver.Init(level, true));
    EXPECT_EQ(level.data[0].stick, (std::vector<int>{1, 2, 1, 2}));
    EXPECT_EQ(level.data[1].stick, (std::vector<int>{2, 3, 3, 1}));
    EXPECT_EQ(level.data[2].stick, (std::vector<int>{3, 2, 1, 3}));
    EXPECT_EQ(solver.NCOLORS, 3);
    EXPECT_EQ(solver.NEMPTYVIALS, 1);
    EXPECT_EQ(solver.column, 4);
    // Slot 0 of a starting vial is the column's top.
    EXPECT_EQ(solver.globVialdef[1], (std::vector<int>{1, 3, 3, 2}));
}

TEST(GameSolver, LongSolutionBreaksTheLineAfterEveryTenthMove) {
    GameSolver solver(99);
    std::optional<SolveResult> longOne;
    // Takes the first seeded level whose shortest solution has 11 to 20 moves, which is long
    // enough for a break after the tenth move and too short for one after a thirtieth.
    for (std::uint64_t seed = 1; seed < 200 && !longOne; ++seed) {
        auto result = solver.Solve(RandomLevel(5, seed));
        ASSERT_TRUE(result) << result.error();
        // value_or turns an unsolvable level into 0 and so rejects it. Without that test the
        // second comparison would accept it, because an empty optional is less than any number.
        if (result->optimalMoves.value_or(0) >= 11 && result->optimalMoves <= 20) {
            longOne = result.value();
        }
    }
    ASSERT_TRUE(longOne.has_value());
    const std::string& step = *longOne->step;
    EXPECT_EQ(step.substr(0, 3), "  \n");
    // One break follows the opening spaces and one the tenth move. A solution of exactly twenty
    // moves has a third at its end.
    EXPECT_EQ(std::count(step.begin(), step.end(), '\n'), longOne->optimalMoves == 20 ? 3 : 2);
    // The search starts behind the three opening characters, or it would find their line break
    // instead of the one after the tenth move.
    const auto tenth = step.find('\n', 3);
    const std::string firstLine = step.substr(3, tenth - 3);
    // Each move is written with a single '>', so counting them counts the moves.
    EXPECT_EQ(std::count(firstLine.begin(), firstLine.end(), '>'), 10);
    EXPECT_EQ(firstLine.substr(firstLine.size() - 2), "  ");
    EXPECT_EQ(step.substr(step.size() - 2), "  ");
}

TEST(GameSolver, LogsTheSolutionLength) {
    GameSolver solver(5);
    engine::LogCapture log;
    Level level = LevelOf({{1, 2, 1}, {2, 1, 2}, {0, 0, 0}});
    ASSERT_TRUE(solver.Init(level, true));
    // A result, not a fault: `solve` used to print it as "[error] Optimal solution...".
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    const auto infos = log.Texts(engine::LogLevel::Info);
    ASSERT_EQ(infos.size(), 1u);
    EXPECT_EQ(infos[0], "Optimal solution in " + std::to_string(solver.optimalMoves) + " moves");
}

TEST(GameSolver, NodeLimitAbortsWithoutTouchingResultsAndTheNextSolveWorks) {
    GameSolver solver(11);
    Level small = LevelOf({{1, 2, 1}, {2, 1, 2}, {0, 0, 0}});
    // Gives the solver a finished result, against which the aborted search is compared.
    ASSERT_TRUE(solver.Init(small, true));
    const int nodes = solver.nodesGenerated;
    const int moves = solver.optimalMoves;
    const std::string step = solver.step;

    solver.SetNodeLimit(20);
    engine::LogCapture log;
    Level big = RandomLevel(6, 42);
    // Init still succeeds when the limit is hit. The abort shows in stop, Outcome and Answer, so a
    // caller has to look at those as well as the status.
    ASSERT_TRUE(solver.Init(big, true));
    EXPECT_TRUE(solver.stop);
    EXPECT_EQ(solver.Outcome(), SolveOutcome::NodeLimit);
    EXPECT_EQ(solver.Answer(), "Computation aborted!");
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Node limit 20 exceeded!", "Computation aborted!"}));
    EXPECT_EQ(solver.nodesGenerated, nodes);
    EXPECT_EQ(solver.optimalMoves, moves);
    EXPECT_EQ(solver.step, step);
    // Solve leaves the counts empty after an abort, so the kept numbers of the small level cannot
    // be taken for those of the big one.
    auto aborted = solver.Solve(big);
    ASSERT_TRUE(aborted);
    EXPECT_FALSE(aborted->nodesGenerated.has_value());
    EXPECT_FALSE(aborted->optimalMoves.has_value());

    // The limit stays in force from one search to the next until it is set again.
    solver.SetNodeLimit(GameSolver::N_MAXNODES);
    Level again = RandomLevel(6, 42);
    ASSERT_TRUE(solver.Init(again, true));
    EXPECT_FALSE(solver.stop);
    EXPECT_EQ(solver.optimalMoves, MinimumMoves(RandomLevel(6, 42)));
}

TEST(GameSolver, NonMergingLimitAbortsLikeTheNodeLimit) {
    GameSolver solver(12);
    Level small = LevelOf({{1, 2, 1}, {2, 1, 2}, {0, 0, 0}});
    ASSERT_TRUE(solver.Init(small, true));
    const int moves = solver.optimalMoves;

    // Every random level of five colours needs more than one move into an empty vial.
    solver.SetNonMergingLimit(1);
    engine::LogCapture log;
    // As with the node limit, the call itself succeeds and the abort is told by the outcome.
    auto deep = solver.Solve(RandomLevel(5, 8));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->outcome, SolveOutcome::DepthLimit);
    EXPECT_EQ(deep->answer, "Computation aborted!");
    EXPECT_FALSE(deep->nodesGenerated.has_value());
    EXPECT_EQ(solver.optimalMoves, moves);
    EXPECT_EQ(
        log.Texts(engine::LogLevel::Error),
        (std::vector<std::string>{"Non-merging move limit 1 exceeded!", "Computation aborted!"}));
}

TEST(GameSolver, RefusesALayoutOfAnotherSizeAndASecondSearchAtOnce) {
    GameSolver solver(13);
    Level level = RandomLevel(3, 1);
    ASSERT_TRUE(solver.Init(level, true));
    const int nodes = solver.nodesGenerated;
    engine::LogCapture log;
    // The kept layout has five columns of four slots and this one has two of two. SolveMulti
    // reports the refusal only in the log and leaves the node count alone.
    solver.SolveMulti({{1, 2}, {0, 0}});
    EXPECT_TRUE(log.Contains("Search not run: "));
    EXPECT_EQ(solver.nodesGenerated, nodes);

    auto bits = HashBits::Process();
    // The seen-set is shared by the whole process. While the test holds it, a solver cannot get it
    // and Init has to fail.
    ASSERT_TRUE(bits && bits.value()->TryAcquire());
    Level other = RandomLevel(3, 2);
    EXPECT_FALSE(solver.Init(other, true));
    bits.value()->Release();
    // The same solver and level work once the set is released, so the refused attempt has left
    // nothing behind that blocks them.
    EXPECT_TRUE(solver.Init(other, true));
}

TEST(GameSolver, RepeatedSolvesSeeAFreshSeenSet) {
    GameSolver solver(21);
    // Hashes left over from the first search would make the second skip nodes as already seen,
    // which would change its node count.
    auto first = solver.Solve(RandomLevel(5, 77));
    auto second = solver.Solve(RandomLevel(5, 77));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->nodesGenerated, second->nodesGenerated);
    EXPECT_EQ(first->optimalMoves, second->optimalMoves);
    // A solver built with another number has to find the same length, but its node count is not
    // compared.
    GameSolver other(22);
    auto third = other.Solve(RandomLevel(5, 77));
    ASSERT_TRUE(third);
    EXPECT_EQ(third->optimalMoves, first->optimalMoves);
}

TEST(GameSolver, KeptLayoutIsSearchedWhenNotChangingTheGlobalOne) {
    GameSolver solver(8);
    Level a = RandomLevel(4, 5);
    ASSERT_TRUE(solver.Init(a, true));
    const int moves = solver.optimalMoves;
    Level b = RandomLevel(4, 6);
    // With false, the layout kept from a is searched again and b's own nuts are not, so the move
    // count must stay that of a.
    ASSERT_TRUE(solver.Init(b, false));
    EXPECT_EQ(solver.optimalMoves, moves);
    // Five colours make seven columns against the six that are kept, so this level does not fit
    // the layout.
    Level wider = RandomLevel(5, 6);
    EXPECT_FALSE(solver.Init(wider, false));
}

TEST(GameSolver, RefusesLevelsOutsideItsAssumptionsAndLeavesThemUnchanged) {
    // Columns are counted from 0 in the messages, so the short second column is "column 1". A
    // colour has to fill exactly one column: with three slots, both 2 and 6 occurrences are
    // refused.
    struct Case {
        Level level;
        std::string fragment;
    } cases[] = {
        {Level{}, "no columns"},
        {LevelOf({{1, 1, 1}, {0, 0}}), "column 1 has 2 slots"},
        {LevelOf({{1, 1, 0}, {0, 0, 0}}), "neither full nor empty"},
        {LevelOf({{0, 0, 0}, {1, 1, 1}}), "after an empty column"},
        {LevelOf({{1, 1, 2}, {2, 2, 2}, {0, 0, 0}}), "colour 1 occurs 2 times"},
        {LevelOf({{1, 1, 1}, {1, 1, 1}, {0, 0, 0}}), "colour 1 occurs 6 times"},
    };
    GameSolver solver(2);
    for (auto& c : cases) {
        engine::LogCapture log;
        // Taken before Init, which renumbers colours in place. The comparison below shows that a
        // refused level was not partly renumbered.
        const std::string before = LevelToJson(c.level);
        auto status = solver.Init(c.level, true);
        ASSERT_FALSE(status) << before;
        EXPECT_NE(status.error().find(c.fragment), std::string::npos) << status.error();
        EXPECT_EQ(LevelToJson(c.level), before);
        EXPECT_TRUE(log.Contains("Level cannot be solved: "));
    }
}

// Holds the process's seen-set for a test and leaves it cleared with its usual limit.
class SeenSet : public ::testing::Test {
protected:
    void SetUp() override {
        auto bits = HashBits::Process();
        ASSERT_TRUE(bits) << bits.error();
        table_ = bits.value();
        // Holding the set keeps any solver from using it during the test. TearDown has to give it
        // back or every later search in the process would be refused.
        ASSERT_TRUE(table_->TryAcquire());
        table_->Clear();
    }
    void TearDown() override {
        // The limit outlives the test because the set belongs to the process, so it is put back
        // before the set is released.
        table_->SetSmallLimit(HashBits::kSmallLimit);
        table_->Clear();
        table_->Release();
    }
    HashBits* table_ = nullptr;
};

TEST_F(SeenSet, OneSearchAtATime) {
    EXPECT_FALSE(table_->TryAcquire());
}

TEST_F(SeenSet, AnswersAlikeBeforeAndAfterOutgrowingTheSmallSet) {
    engine::Random random(17);
    // The edges of the range: the lowest and highest 32-bit values, and 63 and 64, which lie on
    // either side of a multiple of 64.
    std::vector<std::uint32_t> added = {0u, 63u, 64u, 0xFFFFFFFFu};
    for (int i = 0; i < 40000; ++i) {
        added.push_back(static_cast<std::uint32_t>(random.NextU64()));
    }
    // The limit is about half of the 40004 values to be added, so the switch to the large table
    // happens in the middle of the loop.
    table_->SetSmallLimit(20000);
    table_->Clear();
    for (std::size_t i = 0; i < added.size(); ++i) {
        table_->WriteHashbit(added[i]);
        // Only 101 values are in by now, far below the limit, so the large table must still be
        // untouched.
        if (i == 100) {
            EXPECT_TRUE(table_->InSmallSet());
            EXPECT_EQ(table_->TouchedWords(), 0u);
        }
    }
    EXPECT_FALSE(table_->InSmallSet());
    EXPECT_GT(table_->TouchedWords(), 20000u);
    std::set<std::uint32_t> present(added.begin(), added.end());
    for (auto hash : added) {
        EXPECT_TRUE(table_->IsHashedQ(hash)) << hash;
    }
    int absent = 0;
    for (int i = 0; i < 1000; ++i) {
        const auto probe = static_cast<std::uint32_t>(random.NextU64());
        // A probe counts only if it was never added and the table agrees. The total of 1000 thus
        // also needs every probe to be new, which the fixed seed makes repeatable.
        absent += present.count(probe) == 0 && !table_->IsHashedQ(probe) ? 1 : 0;
    }
    EXPECT_EQ(absent, 1000);

    // Clearing returns to the small set and also wipes the large table, so no hash from either
    // stage may still be found.
    table_->Clear();
    EXPECT_TRUE(table_->InSmallSet());
    EXPECT_EQ(table_->TouchedWords(), 0u);
    for (auto hash : added) {
        ASSERT_FALSE(table_->IsHashedQ(hash)) << hash;
    }
}

TEST(GameSolver, SameResultsWhetherTheSearchFitsTheSmallSetOrNot) {
    // The set is fetched but not acquired, because each Solve has to acquire it for itself.
    auto bits = HashBits::Process();
    ASSERT_TRUE(bits) << bits.error();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        const Level level = RandomLevel(6, seed * 31);
        GameSolver roomy(seed);
        auto usual = roomy.Solve(level);
        // A limit of 16 makes the search outgrow the small set early. Both solvers are built with
        // the same number, so the limit is the only difference between the runs.
        bits.value()->SetSmallLimit(16);
        GameSolver cramped(seed);
        auto spilled = cramped.Solve(level);
        // Restored before the assertions: a failing ASSERT leaves the test at once and would keep
        // the tiny limit for the rest of the process.
        bits.value()->SetSmallLimit(HashBits::kSmallLimit);
        ASSERT_TRUE(usual && spilled);
        EXPECT_EQ(usual->nodesGenerated, spilled->nodesGenerated);
        EXPECT_EQ(usual->step, spilled->step);
    }
}

}  // namespace
}  // namespace boltwise
