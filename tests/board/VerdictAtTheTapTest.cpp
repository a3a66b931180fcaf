// The verdicts of a move under the real interface: decided at the tap, however long the nuts
// take to land and whatever the player taps meanwhile; the nuts and popups only show them.
#include <gtest/gtest.h>

#include <string>

#include "Popup/PopupEndGame.h"
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

// Boards that a single move from column 0 to column 1 finishes, each played with exactly one move
// left.
struct WinningLastMove {
    const char* name;
    Board columns;
};

class WinningLastMoveScene : public BoardScene,
                             public ::testing::WithParamInterface<WinningLastMove> {};

TEST_P(WinningLastMoveScene, NeverOpensOutOfMoves) {
    Play(20, GetParam().columns, TypeLevel::Move, 1);
    Move(0, 1);
    // The counter and the record are read before Settle() lets the nuts come to rest, so neither
    // may depend on a landing. Level 20 is being played, so a record at 21 means the win is
    // already kept.
    EXPECT_EQ(rig->Text("PlayUI/txtMode"), "MOVES : 0") << "counted at the tap";
    EXPECT_EQ(world->Database().database.level, 21) << "won at the tap";
    Settle();
    // Half a second more after the nuts rest gives a wrongly queued popup time to open before it
    // is looked for, and it is looked for again once the victory panel is up.
    Step(0.5);
    EXPECT_FALSE(rig->UI().popupEndGame->IsOpen());
    ASSERT_TRUE(rig->RunUntil([&] { return VictoryPanelShown(); }, 5));
    EXPECT_FALSE(rig->UI().popupEndGame->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, WinningLastMoveScene,
                         ::testing::Values(WinningLastMove{"OneNut", {{3, 0}, {3, 0}}},
                                           WinningLastMove{"TwoNuts", {{2, 2, 0, 0}, {2, 2, 0, 0}}},
                                           WinningLastMove{"ThreeNuts",
                                                           {{2, 2, 2, 0}, {2, 0, 0, 0}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, TheLastMoveThatDoesNotWinOpensOutOfMovesAsItsNutLands) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, TypeLevel::Move, 1);
    Move(0, 1);
    EXPECT_EQ(Counter(), 0);
    EXPECT_FALSE(rig->UI().popupEndGame->IsOpen()) << "not before the nut lands";
    // This passes if the tap is refused or if it leaves no column selected; it fails only when a
    // tap is accepted and a column index is held.
    EXPECT_FALSE(Tap(1) && game->cacheIndexTap1 >= 0) << "nothing more is lifted";
    Settle();
    Step(0.1);
    EXPECT_TRUE(rig->UI().popupEndGame->IsOpen());
}

TEST_F(BoardScene, AnUndoBeforeTheLastMoveLandsTakesBackItsVerdict) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, TypeLevel::Move, 1);
    // The undo button spends a roll-back item, so the record needs one before the press.
    world->Database().database.itemRollBack = 1;
    Move(0, 1);
    ASSERT_EQ(Counter(), 0);
    Press("PlayUI/btnRollBack");
    EXPECT_EQ(Counter(), 1);
    // Time runs on well past the moment the nut would have landed, because that landing is what
    // would open the popup if the verdict had not been taken back.
    Settle();
    Step(1);
    EXPECT_FALSE(rig->UI().popupEndGame->IsOpen());
    EXPECT_TRUE(rig->BoardReady());
    Move(0, 2);
    EXPECT_EQ(Counter(), 0) << "the move given back can be played again";
}

TEST_F(BoardScene, ANutLiftedAgainWhileFlyingKeepsItsMoveCounted) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, TypeLevel::Move, 10);
    world->Database().database.itemRollBack = 2;
    Move(0, 1);
    // This makes sure the nut is still in flight; if it had landed, the next move would be an
    // ordinary one and the test would show nothing.
    ASSERT_TRUE(AnyNutMoving());
    // The nut on its way to column 1 is picked up again before it lands, and moved on.
    Move(1, 2);
    Settle();
    // Both moves count although the first never finished its flight: 10 - 2 = 8.
    EXPECT_EQ(Counter(), 8);
    EXPECT_EQ(rig->Text("PlayUI/txtMode"), "MOVES : 8");
    Press("PlayUI/btnRollBack");
    Settle();
    Press("PlayUI/btnRollBack");
    Settle();
    EXPECT_EQ(Counter(), 10) << "each undo gives back one counted move";
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {}, {}}));
}

}  // namespace
}  // namespace boltwise::testing
