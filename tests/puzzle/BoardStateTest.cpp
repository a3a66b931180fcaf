// Column and board queries, board set-up from records and the move rule.
#include <gtest/gtest.h>

#include "puzzle/BoardState.h"

namespace boltwise {
namespace {

using T = TypeHop;

// Builds small columns and levels in memory and checks what BoardState and its columns answer
// about them, before and after moves. Column sets the nuts directly, while LevelOf holds level
// file codes that FromLevel turns into nuts, so the two helpers use different numbers for one
// colour. Nuts are listed from the bottom up, and the last one is the top that a move lifts. Tests
// that move nuts keep the Level beside the board, because a concealed nut gets its colour back
// from there.
StickState Column(std::vector<TypeHop> hops, int capacity) {
    StickState column;
    column.hops = std::move(hops);
    column.countHop = capacity;
    return column;
}

// Each inner list is one column of file codes from the bottom up: 0 is an empty slot and a colour
// is its TypeHop number plus one. The lists come in by value so that each can be moved into its
// Data.
Level LevelOf(std::vector<std::vector<int>> columns, TypeLevel kind = TypeLevel::None) {
    Level level;
    level.typeLevel = kind;
    for (auto& stick : columns) {
        level.data.push_back(Data{std::move(stick)});
    }
    return level;
}

TEST(StickState, Queries) {
    auto column = Column({T::HIDDEN, T::RED, T::HIDDEN, T::BLUE1}, 5);
    // Slots 0 and 2 are both concealed and the answer is 2, the upper one. Four nuts in a column
    // of five leave one free slot, and the top run is 1 because BLUE1 lies on a concealed nut.
    EXPECT_EQ(column.GetIndexHidden(), 2);
    EXPECT_EQ(column.GetCountEmptyHop(), 1);
    EXPECT_EQ(column.GetCountSameColor(), 1);
    EXPECT_FALSE(column.CheckSameColor());

    auto run = Column({T::RED, T::GREEN1, T::GREEN1, T::GREEN1}, 4);
    EXPECT_EQ(run.GetIndexHidden(), -1);
    // The run is counted down from the top and ends at RED, giving 3, while CheckSameColor looks
    // at the whole column and so fails on that same RED.
    EXPECT_EQ(run.GetCountSameColor(), 3);
    EXPECT_FALSE(run.CheckSameColor());
    // Two nuts in four slots pass, so CheckSameColor does not ask for a full column.
    EXPECT_TRUE(Column({T::PINK, T::PINK}, 4).CheckSameColor());
}

TEST(StickState, CheckEndStickNeedsTheBoardsCapacity) {
    // This column is full by its own capacity of 3, but the board's 4 is what CheckEndStick
    // measures against.
    auto shortColumn = Column({T::RED, T::RED, T::RED}, 3);
    EXPECT_FALSE(shortColumn.CheckEndStick(4));
    EXPECT_FALSE(shortColumn.isDone);

    auto mixed = Column({T::RED, T::RED, T::BLUE2, T::RED}, 4);
    EXPECT_FALSE(mixed.CheckEndStick(4));
    auto notFull = Column({T::RED, T::RED, T::RED}, 4);
    EXPECT_FALSE(notFull.CheckEndStick(4));

    auto full = Column({T::RED, T::RED, T::RED, T::RED}, 4);
    // Success also sets isDone on the column, so the call is more than a query.
    EXPECT_TRUE(full.CheckEndStick(4));
    EXPECT_TRUE(full.isDone);
}

TEST(BoardState, FromLevelReadsCodesUpToTheFirstEmptySlot) {
    // Reading the first column stops at the 0, so the 5 above it is dropped and two GREEN1 remain.
    // Capacity still counts all four slots, not the nuts.
    const auto board = BoardState::FromLevel(LevelOf({{3, 3, 0, 5}, {1, 2, 3}}));
    ASSERT_EQ(board.countStick(), 2);
    EXPECT_EQ(board.sticks[0].hops, (std::vector<TypeHop>{T::GREEN1, T::GREEN1}));
    EXPECT_EQ(board.sticks[0].countHop, 4);
    EXPECT_EQ(board.sticks[1].hops, (std::vector<TypeHop>{T::BLUE2, T::RED, T::GREEN1}));
    EXPECT_EQ(board.sticks[1].indexStick, 1);
    EXPECT_EQ(board.countMaxHop, 4);
}

TEST(BoardState, ConcealedLevelHidesAllButTheTopAndRevealsFromTheLevelFile) {
    const Level level = LevelOf({{1, 2, 3}, {0, 0, 0}}, TypeLevel::Hiden);
    auto board = BoardState::FromLevel(level);
    EXPECT_EQ(board.sticks[0].hops, (std::vector<TypeHop>{T::HIDDEN, T::HIDDEN, T::GREEN1}));
    // The slot comes before the column in this call. Slot 1 of column 0 has file code 2 in the
    // level, which is RED.
    board.ChangeColorHiddenHop(1, 0, level);
    EXPECT_EQ(board.sticks[0].hops[1], T::RED);

    // Moving the only visible nut reveals the one below at once.
    board = BoardState::FromLevel(level);
    ASSERT_TRUE(board.CanMove(0, 1));
    const HopUndo undo = board.MoveStickAToStickB(0, 1, level);
    // Only GREEN1 is visible, so the run is one nut. After it leaves, slot 1 becomes the top and
    // is revealed as RED, while slot 0 stays concealed.
    EXPECT_EQ(undo.count, 1);
    EXPECT_EQ(board.sticks[0].hops, (std::vector<TypeHop>{T::HIDDEN, T::RED}));
    EXPECT_EQ(board.sticks[1].hops, (std::vector<TypeHop>{T::GREEN1}));
}

TEST(BoardState, SavedBoardStoresTypeHopNotFileCodes) {
    Level level = LevelOf({{1, 1, 2, 0}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    const auto board = BoardState::FromLevel(level);
    LevelSave save;
    save.levelbase = level;
    save.sticks = board.ToSavedSticks();
    // HIDDEN is saved as 12 and RED as 1. The empty column is saved as an empty list, so its
    // capacity has to come from the level.
    EXPECT_EQ(save.sticks, (std::vector<std::vector<int>>{{12, 12, 1}, {}}));

    const auto plain = BoardState::FromLevel(LevelOf({{1, 12}}));
    // File codes 1 and 12 become 0 and 11. A 12 is therefore a colour in a level file but a
    // concealed nut in a save.
    EXPECT_EQ(plain.ToSavedSticks(), (std::vector<std::vector<int>>{{0, 11}}));

    // An added column comes back with the first column's capacity; 12 comes back concealed.
    save.sticks.push_back({3});
    auto restored = BoardState::FromLevelSave(save);
    ASSERT_EQ(restored.countStick(), 3);
    EXPECT_EQ(restored.sticks[2].countHop, 4);
    EXPECT_EQ(restored.sticks[0].hops[0], T::HIDDEN);
    // A saved 3 is YELLOW itself; as a file code it would have been GREEN1.
    EXPECT_EQ(restored.sticks[2].hops[0], T::YELLOW);
}

TEST(BoardState, MoveCarriesOnlyWhatFitsAndRecordsIt) {
    const Level level = LevelOf({{2, 2, 2, 2}, {2, 3, 0, 0}, {3, 3, 0, 0}, {0, 0, 0, 0}});
    auto board = BoardState::FromLevel(level);
    // The nuts are replaced by hand, so they no longer match the level. That does no harm here
    // because none is concealed and nothing is looked up in it.
    board.sticks[0].hops = {T::BLUE2, T::RED, T::RED, T::RED};
    board.sticks[1].hops = {T::YELLOW, T::RED};
    board.sticks[1].countHop = 4;
    board.sticks[1].hops.insert(board.sticks[1].hops.begin(), T::YELLOW);  // Y Y R: 1 free

    ASSERT_TRUE(board.CanMove(0, 1));
    const HopUndo undo = board.MoveStickAToStickB(0, 1, level);
    EXPECT_EQ(undo.start, 0);
    EXPECT_EQ(undo.end, 1);
    // Three RED could go but one slot is free, so one moves and two stay behind.
    EXPECT_EQ(undo.count, 1);
    EXPECT_EQ(board.sticks[0].hops, (std::vector<TypeHop>{T::BLUE2, T::RED, T::RED}));
    EXPECT_EQ(board.sticks[1].GetCountEmptyHop(), 0);

    // These checks read the board as the move left it: column 0 has RED on top, column 1 is full,
    // column 2 shows GREEN1 and column 3 is empty.
    EXPECT_FALSE(board.CanMove(0, 0));  // the source itself
    EXPECT_FALSE(board.CanMove(0, 1));  // full
    EXPECT_FALSE(board.CanMove(0, 2));  // different top colour
    EXPECT_FALSE(board.CanMove(3, 0));  // nothing to lift
    EXPECT_TRUE(board.CanMove(0, 3));   // empty column takes the run
    board.sticks[2].hops = {T::RED, T::RED, T::RED, T::RED};
    board.sticks[2].isDone = true;
    EXPECT_FALSE(board.CanMove(2, 3));  // a done column is never lifted
}

TEST(BoardState, CompletedAndNoMove) {
    BoardState board;
    // With no columns at all the board counts both as completed and as having no move.
    EXPECT_TRUE(board.CheckCompleted());
    EXPECT_TRUE(board.CheckNoMove());

    board.sticks = {Column({}, 4), Column({}, 4)};
    EXPECT_TRUE(board.CheckCompleted());
    // An empty column counts as room, so two of them still leave a move.
    EXPECT_FALSE(board.CheckNoMove());

    board.sticks = {Column({T::RED, T::RED, T::RED, T::RED}, 4), Column({}, 4)};
    // Four equal nuts are not enough: completion reads the isDone flag, which has to be set first.
    EXPECT_FALSE(board.CheckCompleted());
    board.sticks[0].isDone = true;
    EXPECT_TRUE(board.CheckCompleted());

    // Same tops everywhere but never room for a whole run: reported as no move, although
    // one red could still move onto the other column.
    board.sticks = {Column({T::BLUE2, T::RED, T::RED}, 4), Column({T::GREEN1, T::RED, T::RED}, 4),
                    Column({T::BLUE2, T::BLUE2, T::BLUE2, T::BLUE2}, 4)};
    EXPECT_TRUE(board.CheckNoMove());
    board.sticks[1].hops = {T::GREEN1, T::RED};  // two free slots now fit the other run
    EXPECT_FALSE(board.CheckNoMove());
}

TEST(BoardState, CheckSameColorComparesTheTopsOfTheTwoColumns) {
    BoardState board;
    board.sticks = {Column({T::RED}, 2), Column({T::BLUE2, T::RED}, 2), Column({}, 2),
                    Column({T::RED, T::BLUE2}, 2)};
    EXPECT_TRUE(board.CheckSameColor(0, 1));
    EXPECT_TRUE(board.CheckSameColor(1, 0));
    // Column 3 does hold RED, but beneath its BLUE2 top.
    EXPECT_FALSE(board.CheckSameColor(0, 3));
    // An empty column has no top and matches nothing, whichever side it is on.
    EXPECT_FALSE(board.CheckSameColor(0, 2));
    EXPECT_FALSE(board.CheckSameColor(2, 0));
}

}  // namespace
}  // namespace boltwise
