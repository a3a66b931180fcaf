// The play session on boards written inline: a move counts, wins or runs the moves out the
// moment it is made; the clock stops at 0; a saved counter comes back as it was left.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/PlaySession.h"
#include "puzzle/StructManager.h"

namespace boltwise::testing {
namespace {

// The columns come in by value so that each can be moved into its Data. Zeros stand for free slots
// above the nuts, so {1, 2, 0, 0} has 2 on top.
Level LevelOf(std::vector<std::vector<int>> columns, TypeLevel kind, int valueMode) {
    Level level;
    level.no = 20;
    level.typeLevel = kind;
    level.valueMode = valueMode;
    for (auto& column : columns) {
        level.data.push_back(Data{std::move(column)});
    }
    return level;
}

/// A session begun on `columns` laid out as the game lays a level file out.
PlaySession Begun(std::vector<std::vector<int>> columns, TypeLevel kind = TypeLevel::Move,
                  int valueMode = 10) {
    const Level level = LevelOf(std::move(columns), kind, valueMode);
    PlaySession session;
    session.Begin(level);
    session.LayoutBoard() = BoardState::FromLevel(level);
    // The board was written from outside through LayoutBoard(), so the session is told of it here,
    // before a test makes its first move.
    session.BoardChanged();
    return session;
}

TEST(PlaySession, EveryMoveCountsAtTheTapAndEachUndoGivesBackWhatItCounted) {
    PlaySession session = Begun({{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // The same nut goes from column 0 to 1 and on to 2. Both steps count, so 10 becomes 8, and two
    // undos bring it back to 10. The third undo returns nothing and must not raise the counter
    // further.
    session.Move(0, 1);
    session.Move(1, 2);
    EXPECT_EQ(session.Counter(), 8);
    ASSERT_TRUE(session.Undo().has_value());
    ASSERT_TRUE(session.Undo().has_value());
    EXPECT_EQ(session.Counter(), 10);
    EXPECT_FALSE(session.Undo().has_value()) << "nothing more to take back";
    EXPECT_EQ(session.Counter(), 10);
}

TEST(PlaySession, AWonLevelKeepsItsWin) {
    // Each column has two slots and one nut of colour 3, so a single move fills one column and
    // empties the other, which finishes the board. The winning move is counted too: 10 - 1 = 9.
    PlaySession session = Begun({{3, 0}, {3, 0}});
    session.Move(0, 1);
    ASSERT_TRUE(session.Won());
    EXPECT_FALSE(session.CanUndo());
    EXPECT_FALSE(session.Undo().has_value()) << "a win is not taken back";
    EXPECT_TRUE(session.Won());
    EXPECT_FALSE(session.NoMovesLeft()) << "a finished board is a win, not a dead end";
    EXPECT_EQ(session.Counter(), 9);
}

TEST(PlaySession, ExtraMovesLiftAnOutOfMovesVerdict) {
    // With a budget of 1 the first move takes the counter to 0 without sorting the board.
    // AddMoves(3) then counts up from 0, so exactly 3 are left and the session takes moves again.
    PlaySession session = Begun({{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, TypeLevel::Move, 1);
    session.Move(0, 1);
    ASSERT_EQ(session.GetVerdict(), PlaySession::Verdict::OutOfMoves);
    session.AddMoves(3);
    EXPECT_TRUE(session.TakesMoves());
    EXPECT_EQ(session.Counter(), 3);
}

// One board, the move to make on it with a budget of 1, and the verdict expected once that move
// has spent the budget.
struct LastMoveCase {
    const char* name;
    std::vector<std::vector<int>> columns;
    int from;
    int to;
    PlaySession::Verdict verdict;
};

class LastMove : public ::testing::TestWithParam<LastMoveCase> {};

TEST_P(LastMove, TheVerdictOfTheMoveThatSpendsTheLastMove) {
    const LastMoveCase& c = GetParam();
    PlaySession session = Begun(c.columns, TypeLevel::Move, 1);
    session.Move(c.from, c.to);
    // The counter reaches 0 in the winning cases as well, so the verdict can't be read from the
    // counter alone: a finished board has to come before running out of moves.
    EXPECT_EQ(session.Counter(), 0);
    EXPECT_EQ(session.GetVerdict(), c.verdict);
    EXPECT_FALSE(session.TakesMoves());
}

// The winning cases carry one, two and three nuts in a single move. Each still costs one move, and
// the win has to be seen with the whole run moved over, not after its first nut.
INSTANTIATE_TEST_SUITE_P(
    Cases, LastMove,
    ::testing::Values(LastMoveCase{"OneNutWins", {{3, 0}, {3, 0}}, 0, 1, PlaySession::Verdict::Won},
                      LastMoveCase{"TwoNutsWin",
                                   {{2, 2, 0, 0}, {2, 2, 0, 0}, {0, 0, 0, 0}},
                                   0,
                                   1,
                                   PlaySession::Verdict::Won},
                      LastMoveCase{"ThreeNutsWin",
                                   {{2, 2, 2, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}},
                                   0,
                                   1,
                                   PlaySession::Verdict::Won},
                      LastMoveCase{"AnyOtherMoveRunsOut",
                                   {{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
                                   0,
                                   1,
                                   PlaySession::Verdict::OutOfMoves}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlaySession, TheClockStopsAtZeroAndMoreTimeStartsItAgain) {
    PlaySession session = Begun({{1, 2, 0, 0}, {0, 0, 0, 0}}, TypeLevel::Time, 2);
    // 1.5 s of the 2 s leave 0.5, so the next tick of 1 s overshoots by half a second and is held
    // at 0. Only the tick that reaches 0 returns true; a later one returns false, so running out
    // is reported once.
    EXPECT_FALSE(session.TickClock(1.5));
    EXPECT_TRUE(session.TickClock(1)) << "this tick ran it out";
    EXPECT_EQ(session.Counter(), 0) << "never below 0";
    EXPECT_EQ(session.GetVerdict(), PlaySession::Verdict::OutOfTime);
    EXPECT_FALSE(session.TickClock(1));
    EXPECT_EQ(session.Counter(), 0);
    // The time is added to a counter held at exactly 0, which is why 30 comes out and not 29.5.
    session.AddTime(30);
    EXPECT_TRUE(session.ClockRunning());
    EXPECT_EQ(session.Counter(), 30);
}

struct SavedCounterCase {
    const char* name;
    TypeLevel kind;
    // The saved counter is a double because time left can be a fraction, such as 41.5; moves use
    // the same field with whole numbers.
    double saved;
    double counter;
    PlaySession::Verdict verdict;
};

class SavedCounter : public ::testing::TestWithParam<SavedCounterCase> {};

TEST_P(SavedCounter, ComesBackAsItWasLeft) {
    const SavedCounterCase& c = GetParam();
    LevelSave save;
    // The level's own budget is 90, a value no case expects, so a session that started from the
    // level instead of the save would fail.
    save.levelbase = LevelOf({{1, 2, 0, 0}, {0, 0, 0, 0}}, c.kind, 90);
    // The save lists only the nuts present, with no zeros for free slots, and its numbers are one
    // lower than the level's: {1, 2, 0, 0} becomes {0, 1}.
    save.sticks = {{0, 1}, {}};
    save.valueMode = c.saved;
    PlaySession session;
    session.Resume(save);
    // The comparison is exact, so a value slightly below 0 must come back as 0 itself.
    // Not-a-number needs its own case because every ordering comparison with it is false, and a
    // plain "less than 0" test would let it through.
    EXPECT_EQ(session.Counter(), c.counter);
    EXPECT_EQ(session.GetVerdict(), c.verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedCounter,
    ::testing::Values(
        SavedCounterCase{"TimeLeft", TypeLevel::Time, 41.5, 41.5, PlaySession::Verdict::Playing},
        // What the clock's last frame used to leave in a save.
        SavedCounterCase{"TimeAHairBelowZero", TypeLevel::Time, -9.98e-06, 0,
                         PlaySession::Verdict::OutOfTime},
        SavedCounterCase{"TimeAtZero", TypeLevel::Time, 0, 0, PlaySession::Verdict::OutOfTime},
        SavedCounterCase{"TimeNotANumber", TypeLevel::Time, std::nan(""), 0,
                         PlaySession::Verdict::OutOfTime},
        SavedCounterCase{"MovesLeft", TypeLevel::Move, 3, 3, PlaySession::Verdict::Playing},
        SavedCounterCase{"NoMovesLeft", TypeLevel::Move, 0, 0, PlaySession::Verdict::OutOfMoves},
        SavedCounterCase{"NoCounter", TypeLevel::None, 0, 0, PlaySession::Verdict::Playing}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boltwise::testing
