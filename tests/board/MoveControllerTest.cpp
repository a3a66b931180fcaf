// Taps turned into moves: lifting, putting back, partial runs, reveals, done columns, the win
// and the no-move message, with the motion landing where the rules put the nuts.
#include <algorithm>

#include "board/SoundManager.h"
#include "data/Database.h"
#include "engine/KeyValueStore.h"
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

TEST_F(BoardScene, PartialRunStaysOnSource) {
    // Three reds lie on top of column 0 but column 1 has room for two, so one red stays behind.
    // The undo entry must say 2, the number moved, and not 3, the length of the run.
    Play(20, {{1, 2, 2, 2}, {4, 2, 0, 0}, {0, 0, 0, 0}});
    // Taken before the move, because afterwards the nut belongs to the other column's list.
    HopManager* inHand = game->Sticks()[0]->hops.back();
    Move(0, 1);
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {Y, R, R, R}, {}}));
    ASSERT_EQ(game->Session().UndoList().size(), 1u);
    EXPECT_EQ(game->Session().UndoList()[0].count, 2);
    EXPECT_EQ(game->Session().UndoList()[0].start, 0);
    EXPECT_EQ(game->Session().UndoList()[0].end, 1);
    EXPECT_EQ(NutTypes(), BoardTypes());
    // The nut in hand lands lowest.
    EXPECT_EQ(game->Sticks()[1]->hops[2], inHand);
    // The lists change at the tap while the nuts are still flying, so positions can be compared
    // only after the motion ends.
    Settle();
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(game->Sticks()[1]->hops[j]->position, game->SlotPosition(1, j)) << "slot " << j;
    }
    // The red left on column 0 must not count as lifted; the next tap starts afresh.
    EXPECT_EQ(game->cacheIndexTap1, -1);
}

TEST_F(BoardScene, LiftRaisesTheTopNutAboveItsColumnWithThreeTurns) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}});
    HopManager* top = game->Sticks()[0]->hops.back();
    // Turns are measured from here, since the nut need not start at an angle of zero.
    const float turnedBefore = top->euler.y;
    Tap(0);
    EXPECT_EQ(game->cacheIndexTap1, 0);
    EXPECT_EQ(game->CurrentFirstHop(), top);
    Settle();
    // The height goes by the four slots of the column, not by the two nuts in it.
    EXPECT_FLOAT_EQ(top->position.y, game->LiftHeight(4));
    EXPECT_FLOAT_EQ(top->euler.y - turnedBefore, 3 * 360);
}

// Column 0 is always tapped first to lift its red; the case says what the second tap hits and
// whether that counts as a mistake.
struct PutBackCase {
    const char* name;
    int tapped;
    /// A move the rules refuse, rather than the nut put back on its own column.
    bool refused;
};

class PutBack : public BoardScene, public ::testing::WithParamInterface<PutBackCase> {};

TEST_P(PutBack, ReturnsTheNutToItsSlot) {
    // Column 0 holds a red; 1 is full of red; 2 shows blue; 3 is empty (so a move remains).
    Play(20, {{2, 0, 0, 0}, {2, 2, 2, 2}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    const Board before = BoardTypes();
    HopManager* nut = game->Sticks()[0]->hops[0];
    Tap(0);
    Settle();
    // Clears effects and sounds from before the second tap, so that what is found later belongs to
    // the put-back alone.
    nut->landingEffects.clear();
    world->Fakes().audio.ClearPlayed();
    const float hangsAtX = nut->position.x;
    Tap(GetParam().tapped);
    EXPECT_EQ(game->cacheIndexTap1, -1);
    EXPECT_EQ(BoardTypes(), before);
    EXPECT_TRUE(game->Session().UndoList().empty());
    // A short step: long enough for the sound to start and for a refused nut to be off its line,
    // but before the shake has died away.
    Step(0.05);
    const auto& played = world->Fakes().audio.Played();
    const bool refusalHeard = std::any_of(played.begin(), played.end(), [](const auto& clip) {
        return clip.clip == SoundManager::hopRefuse;
    });
    EXPECT_EQ(refusalHeard, GetParam().refused);
    // A nut put back on its own column moves straight down, so a changed x marks the refusal and
    // nothing else.
    EXPECT_EQ(nut->position.x != hangsAtX, GetParam().refused) << "the refused nut shakes";
    Settle();
    // Refused or not, the nut ends exactly in its slot; the shake must leave no offset behind.
    EXPECT_EQ(nut->position, game->SlotPosition(0, 0));
    // Only a nut put back of the player's own accord lands with the landing's sparkle.
    EXPECT_EQ(nut->landingEffects.empty(), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, PutBack,
                         ::testing::Values(PutBackCase{"SourceItself", 0, false},
                                           PutBackCase{"FullColumn", 1, true},
                                           PutBackCase{"OtherTopColour", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// There is no nut to lift, so the tap must leave no trace: no column remembered, no motion and no
// vibration.
TEST_F(BoardScene, TapOnEmptyColumnWithNothingInHandDoesNothing) {
    Play(20, {{2, 0}, {0, 0}});
    world->Fakes().haptics.ClearPlayed();
    Tap(1);
    EXPECT_EQ(game->cacheIndexTap1, -1);
    EXPECT_FALSE(AnyNutMoving());
    EXPECT_TRUE(world->Fakes().haptics.Played().empty());
}

TEST_F(BoardScene, TapOnDoneColumnKeepsTheNutInHand) {
    Play(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    // The fourth red completes column 1, which is marked done at the tap.
    Move(0, 1);
    ASSERT_TRUE(game->Board().sticks[1].isDone);
    Settle();
    Tap(2);
    Settle();
    HopManager* lifted = game->CurrentFirstHop();
    // A done column ignores the tap, so the blue stays lifted and column 2 stays remembered. That
    // differs from the column loaded full in PutBack, which refuses the nut and sends it back.
    Tap(1);
    EXPECT_EQ(game->cacheIndexTap1, 2);
    EXPECT_EQ(game->CurrentFirstHop(), lifted);
    Settle();
    EXPECT_FLOAT_EQ(lifted->position.y, game->LiftHeight(4));
}

TEST_F(BoardScene, TapsWaitForTheIntro) {
    Launch({{20, LevelText(20, {{2, 0}, {0, 0}})}});
    TapPlay(20);
    // Tap tells whether the board took it. The same tap succeeds once the intro is over, so only
    // the waiting was in the way.
    EXPECT_FALSE(Tap(0));
    EXPECT_EQ(game->cacheIndexTap1, -1);
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    EXPECT_TRUE(Tap(0));
    EXPECT_EQ(game->cacheIndexTap1, 0);
}

TEST_F(BoardScene, MovingTheOnlyVisibleNutRevealsTheOneBelowAtOnce) {
    Play(20, {{1, 2, 3, 0}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    ASSERT_EQ(BoardTypes(), (Board{{H, H, G}, {}}));
    Move(0, 1);
    // The rules show the red at the tap itself, while the green is still on its way and the look
    // of the nut has yet to change.
    EXPECT_EQ(BoardTypes(), (Board{{H, R}, {G}}));
    HopManager* revealed = game->Sticks()[0]->hops[1];
    EXPECT_EQ(revealed->typeHop, TypeHop::RED);
    ASSERT_TRUE(revealed->IsRevealing());
    // During the reveal the nut wears two materials: the hidden one first, and the true colour
    // second, filling up over it.
    EXPECT_EQ(revealed->revealMaterials[0].colorHop, static_cast<int>(TypeHop::HIDDEN));
    EXPECT_EQ(revealed->revealMaterials[1].colorHop, static_cast<int>(TypeHop::RED));
    Step(0.5);
    // The fill starts slowly: after 0.5 it has reached 0.25, the square of the time, and not half.
    // The next step brings the total to 1.05, by when the reveal is over.
    EXPECT_NEAR(revealed->revealMaterials[1].fill, 0.25f, 0.02f);
    Step(0.55);
    EXPECT_FALSE(revealed->IsRevealing());
    EXPECT_EQ(revealed->material, static_cast<int>(TypeHop::RED));
    EXPECT_EQ(revealed->hop.typeHop, TypeHop::RED);
    EXPECT_EQ(game->Sticks()[0]->hops[0]->typeHop, TypeHop::HIDDEN);
}

TEST_F(BoardScene, SingleNutWinIsDecidedBeforeItLands) {
    Play(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {0, 0, 0, 0}});
    // Going to the background keeps the level in progress.
    rig->GetLaunch().OnApplicationPause(true);
    ASSERT_NE(world->Store().GetString("level_save", ""), "");
    rig->GetLaunch().OnApplicationPause(false);
    const int gems = rig->Record().diamond;
    Move(0, 1);
    EXPECT_EQ(game->gameState, GameState::WIN);
    EXPECT_EQ(world->Database().database.level, 21);
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
    HopManager* nut = game->Sticks()[1]->hops.back();
    // Everything checked above already held while the nut was in motion; the finish on the column
    // is looked for only after the landing.
    ASSERT_TRUE(rig->Scene().Tweens().IsTweening(nut));
    ASSERT_TRUE(rig->RunUntil([&] { return !rig->Scene().Tweens().IsTweening(nut); }, 10));
    ASSERT_TRUE(game->Sticks()[1]->isShowFinish);
    // Times count from the landing: nothing at 1.4, the victory effect by 1.6 and the panel by
    // 2.6.
    Step(1.4);
    EXPECT_FALSE(game->leftVictory.shown);
    Step(0.2);
    EXPECT_TRUE(game->leftVictory.playing);
    EXPECT_FALSE(VictoryPanelShown());
    Step(1.0);
    EXPECT_TRUE(VictoryPanelShown());
    // The win is decided once: one victory panel, one way home, one win's gems.
    int showings = 1;
    bool shown = true;
    const auto watch = [&] {
        showings += !shown && VictoryPanelShown() ? 1 : 0;
        shown = VictoryPanelShown();
    };
    ASSERT_TRUE(rig->RunUntil(
        [&] {
            watch();
            return rig->ScreenShown() == "home" && rig->Record().diamond >= gems + 10;
        },
        15));
    // The condition never holds, so this runs its full time and its result is ignored. It leaves
    // room for a late second panel or a second payment to turn up.
    rig->RunUntil(
        [&] {
            watch();
            return false;
        },
        3);
    EXPECT_EQ(showings, 1);
    EXPECT_FALSE(VictoryPanelShown());
    // Exactly ten more: the wait above accepts ten or more, so only this line would notice a win
    // paid twice.
    EXPECT_EQ(rig->Record().diamond, gems + 10);
}

TEST_F(BoardScene, MultiNutWinIsDecidedAtTheTapAndShownAfterTheLastNutLands) {
    Play(20, {{2, 2, 0, 0}, {2, 2, 0, 0}, {0, 0, 0, 0}});
    Move(0, 1);
    EXPECT_TRUE(game->Board().sticks[1].isDone);
    // Both reds are in flight, yet record and state have moved on: the win follows from the rules'
    // board, not from the landing.
    EXPECT_EQ(game->gameState, GameState::WIN) << "won with both nuts still flying";
    EXPECT_TRUE(game->Session().Won());
    EXPECT_EQ(world->Database().database.level, 21);
    Settle();
    EXPECT_FALSE(VictoryPanelShown());
    // The same 2.6 after the landing as for a single nut, so the size of the run doesn't shift the
    // panel.
    Step(2.6);
    EXPECT_TRUE(VictoryPanelShown());
}

TEST_F(BoardScene, WinReportsTheLevelStatus) {
    Play(20, {{2, 0}, {2, 0}});
    world->Fakes().analytics.Clear();
    Move(0, 1);
    // The win's level status goes out once; the rewards earned with it are reported after it.
    const auto events = world->Fakes().analytics.Events();
    int statuses = 0;
    for (const auto& event : events) {
        // Rewards are reported without a result, so the presence of that field picks out the level
        // status.
        if (!platform::FakeFirebaseAnalytics::Text(event, "result")) {
            continue;
        }
        ++statuses;
        EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(event, "result"), "_win");
        EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(event, "level"), "20");
        EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(event, "is_use_booster"), "_0");
    }
    EXPECT_EQ(statuses, 1);
}

TEST_F(BoardScene, MoveLevelCountsOneMovePerMove) {
    Play(20, {{1, 2, 2, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, TypeLevel::Move, 10);
    EXPECT_EQ(Counter(), 10);
    // Two reds travel, but the counter drops by one: it counts moves, not nuts.
    Move(0, 1);
    Settle();
    EXPECT_EQ(Counter(), 9);
    EXPECT_EQ(rig->Text("PlayUI/txtMode"), "MOVES : 9");
}

TEST_F(BoardScene, LevelOneTapsAdvanceTheHandHint) {
    Play(1, {{2, 0}, {0, 0}});
    UIManager& ui = rig->UI();
    EXPECT_TRUE(ui.guideHand1->ActiveInHierarchy());
    EXPECT_FALSE(ui.guideHand2->ActiveInHierarchy());
    // The first hand points out the lift and the second the target: lifting swaps them, and the
    // move puts both away.
    Tap(0);
    EXPECT_FALSE(ui.guideHand1->ActiveInHierarchy());
    EXPECT_TRUE(ui.guideHand2->ActiveInHierarchy());
    Tap(1);
    EXPECT_FALSE(ui.guideHand1->ActiveInHierarchy());
    EXPECT_FALSE(ui.guideHand2->ActiveInHierarchy());
}

TEST_F(BoardScene, ShuffleSelectionShufflesTheTappedColumnInstead) {
    Play(20, {{1, 2, 0, 0}, {0, 0, 0, 0}});
    // The screen manager's own operation; no button of the play screen is wired to it yet.
    rig->UI().ButtonItemShuffleOne();
    Tap(0);
    EXPECT_EQ(game->cacheIndexTap1, -1);
    EXPECT_TRUE(game->Sticks()[0]->shuffleEffect.playing);
}

struct MarkerCase {
    const char* name;
    int level;
    bool shown;
};

class HintMarkers : public BoardScene, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(HintMarkers, ShowWhileANutIsLiftedOnEarlyLevelsOnly) {
    // Red lifted from 0: 1 is full, 2 shows blue, 3 shows red, 4 is empty.
    Play(GetParam().level, {{2, 0, 0, 0}, {1, 1, 1, 1}, {1, 0, 0, 0}, {2, 0, 0, 0}, {0, 0, 0, 0}});
    Tap(0);
    // Reads the three markers of a column in the order full, refused, allowed, so at most one of
    // them is set in each expectation below.
    auto markers = [this](int i) {
        const StickManager* s = game->Sticks()[i];
        return std::vector<bool>{s->objFull, s->objX, s->objV};
    };
    const bool on = GetParam().shown;
    // The column the nut came from gets no marker, even though putting it back there is allowed.
    EXPECT_EQ(markers(0), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(markers(1), (std::vector<bool>{on, false, false}));
    EXPECT_EQ(markers(2), (std::vector<bool>{false, on, false}));
    EXPECT_EQ(markers(3), (std::vector<bool>{false, false, on}));
    EXPECT_EQ(markers(4), (std::vector<bool>{false, false, on}));
    // Red onto red is a legal move, and it has to clear the markers of all columns, not just the
    // two involved.
    Tap(3);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(markers(i), (std::vector<bool>{false, false, false})) << "column " << i;
    }
}

// The two sides of the limit: level 4 still shows the markers, level 5 no longer does.
INSTANTIATE_TEST_SUITE_P(Cases, HintMarkers,
                         ::testing::Values(MarkerCase{"LevelFour", 4, true},
                                           MarkerCase{"LevelFive", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, PutBackHidesTheMarkers) {
    Play(2, {{2, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    Tap(0);
    ASSERT_TRUE(game->Sticks()[1]->objX);
    // Blue refuses the red, so no move takes place; the markers must go all the same, because
    // nothing is in hand any more.
    Tap(1);
    EXPECT_FALSE(game->Sticks()[1]->objX);
    EXPECT_FALSE(game->Sticks()[2]->objV);
}

struct NoMoveCase {
    const char* name;
    int level;
    TypeLevel type;
    // The last column is shorter than the board's capacity, as an added one still growing.
    bool growing;
    // Panels are numbered from 0.
    int panel;  // -1: no panel
};

class NoMovePanel : public BoardScene, public ::testing::WithParamInterface<NoMoveCase> {};

TEST_P(NoMovePanel, PutBackOnADeadBoardShowsTheMessageAndThePanel) {
    const NoMoveCase& c = GetParam();
    // Tops red, blue and green: nothing can go anywhere.
    std::vector<std::vector<int>> columns{{1, 2}, {2, 1}};
    // A growing column has one slot where the others have two. It is full with its single green,
    // so the board is just as dead in both variants.
    columns.push_back(c.growing ? std::vector<int>{3} : std::vector<int>{1, 3});
    Play(c.level, columns, c.type);
    // Lifting and putting back changes nothing on the board, but the put-back is what makes the
    // game look for remaining moves.
    Tap(0);
    Tap(0);
    EXPECT_EQ(TextsShown(), (std::vector<std::string>{"NO MORE POSSIBLE MOVES."}));
    EXPECT_TRUE(NoMovePanelsShown().empty());
    // The message comes at once and the panel a moment later, so both states are checked.
    Step(0.25);
    if (c.panel < 0) {
        EXPECT_TRUE(NoMovePanelsShown().empty());
    } else {
        EXPECT_EQ(NoMovePanelsShown(), (std::vector<int>{c.panel}));
    }
    EXPECT_FALSE(MaskShown());
}

// The cases sit on the limits: no panel at level 3, the first from 4, the second from 7. On a
// hidden level 12 the third comes up only while the last column is growing; with a full one it
// stays the second.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoMovePanel,
    ::testing::Values(NoMoveCase{"LevelThreeNoPanel", 3, TypeLevel::None, false, -1},
                      NoMoveCase{"LevelFourFirstPanel", 4, TypeLevel::None, false, 0},
                      NoMoveCase{"BelowSevenAlwaysFirst", 6, TypeLevel::None, true, 0},
                      NoMoveCase{"FromSevenSecond", 7, TypeLevel::None, false, 1},
                      NoMoveCase{"GrowingBelowTwelve", 11, TypeLevel::None, true, 1},
                      NoMoveCase{"GrowingHiddenFromTwelve", 12, TypeLevel::Hiden, true, 2},
                      NoMoveCase{"FullHiddenFromTwelve", 12, TypeLevel::Hiden, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, MoveIntoADeadEndShowsTheMessageAfterTheLanding) {
    // Red from 0 onto 1 fills it; then blue, red-done and yellow tops leave nothing to do.
    Play(20, {{1, 2}, {2, 0}, {3, 4}});
    Move(0, 1);
    // The mask goes up with the move and comes down with the message; the player must not be left
    // behind it.
    EXPECT_TRUE(MaskShown());
    EXPECT_TRUE(TextsShown().empty());
    // The message waits for the landing: not yet there at 1.0 after the move, there by 1.3, and
    // the panel follows within another 0.25.
    Step(1.0);
    EXPECT_TRUE(TextsShown().empty());
    Step(0.3);
    EXPECT_EQ(TextsShown(), (std::vector<std::string>{"NO MORE POSSIBLE MOVES."}));
    EXPECT_FALSE(MaskShown());
    Step(0.25);
    EXPECT_EQ(NoMovePanelsShown(), (std::vector<int>{1}));
}

TEST_F(BoardScene, DoneColumnCapFallsOntoItsNuts) {
    Play(20, {{2, 0, 0, 0}, {2, 2, 2, 0}, {1, 0, 0, 0}});
    Move(0, 1);
    Settle();
    const StickManager* done = game->Sticks()[1];
    EXPECT_TRUE(done->isShowFinish);
    EXPECT_TRUE(done->lid.shown);
    // Gives the cap time to drop; its resting height is checked closely and would not match in
    // mid-fall.
    Step(0.4);
    // For this column of four that is 1.6 less 0.23, so the cap rests at 1.37.
    EXPECT_NEAR(done->lid.localPosition.y, 0.4f * 4 - 0.23f, 1e-5);
    EXPECT_TRUE(done->doneEffect.shown);
    EXPECT_EQ(done->doneEffect.scale, (engine::Vec3{1, 1, 2}));
    EXPECT_EQ(done->doneEffect.localPosition, (engine::Vec3{0, 1, 0}));
}

}  // namespace
}  // namespace boltwise::testing
