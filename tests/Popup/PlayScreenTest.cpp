// The play screen in the game's own scene: move and time counters, the booster buttons and
// their locks, the level's label and kind banner, the in-game offer and the home button.
#include <gtest/gtest.h>

#include <string>

#include "Popup/ButtonAdsInGame.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupMoreItem.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupStartLevel.h"
#include "Popup/UIManager.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

/// A rig whose level 20 is the small board of `kind` with `valueMode`.
RigOptions SmallLevel20(TypeLevel kind, int valueMode) {
    RigOptions options;
    // The text is keyed by its resource path. A test still has to put level 20 in the record or
    // start it by number for this board to be played.
    options.files = {{"Level/Lv_20.txt", SmallBoard(20, kind, valueMode)}};
    return options;
}

// valueMode is the number of moves allowed and movesPlayed how many of the answer's moves are
// made, so movesPlayed may not exceed the length of kSmallBoardAnswer.
struct MoveCase {
    int valueMode;
    int movesPlayed;
    bool popupOpens;
};

class MoveLevel : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveLevel, OutOfMovesOpensUnlessTheLastMoveWins) {
    const MoveCase c = GetParam();
    SceneRig rig(SmallLevel20(TypeLevel::Move, c.valueMode));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    UIManager& ui = rig.UI();
    ASSERT_EQ(rig.Text("PlayUI/txtMode"), "MOVES : " + std::to_string(c.valueMode));
    // Each move lands before the next is tapped.
    for (int i = 0; i < c.movesPlayed; ++i) {
        // Moves are taken from the answer in order, one per call, so stopping early leaves a board
        // that is still unsolved.
        rig.PlayMoves({kSmallBoardAnswer[static_cast<std::size_t>(i)]});
        rig.Run(2);
    }
    EXPECT_EQ(ui.popupEndGame->IsOpen(), c.popupOpens);
    // Holds after a win too: with 5 allowed and 5 played the counter reads 0 although no popup
    // opened.
    EXPECT_FLOAT_EQ(ui.uiPlaying->ValueLevel(), static_cast<float>(c.valueMode - c.movesPlayed));
    if (c.popupOpens) {
        // The same popup serves moves and time, so its title and the one visible add button must
        // fit the kind of level.
        EXPECT_EQ(LabelText(ui.popupEndGame->txtTitle), "out of move");
        EXPECT_TRUE(Shown(ui.popupEndGame->btnAddMove));
        EXPECT_FALSE(Shown(ui.popupEndGame->btnAddTime));
    }
}

// The small board takes five moves. With 5 allowed, the fifth brings the counter to 0 and wins, so
// the popup stays shut. With 4 allowed, 0 is reached one move short of the win and it opens. The
// last two cases leave one move over, once with the board won and once with it unfinished.
INSTANTIATE_TEST_SUITE_P(Counters, MoveLevel,
                         ::testing::Values(MoveCase{5, 5, false},  // the winning move ends it
                                           MoveCase{4, 4, true}, MoveCase{6, 5, false},
                                           MoveCase{5, 4, false}));

TEST(PlayScreen, TimeLevelShowsItsValueUntilTheFirstFrameThenCountsWholeSeconds) {
    SceneRig rig(SmallLevel20(TypeLevel::Time, 90));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    TapPlay(rig, 20);
    // Before any frame the label is the level's raw value, with the prefix "TIME".
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "TIME : 90");
    rig.Frame();
    // From the first frame the prefix is "TIMES" and the rest is cut to whole seconds: a little
    // under 90 reads 89, and ten seconds later a little under 80 reads 79.
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "TIMES : 89");
    rig.Run(10);
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "TIMES : 79");
}

TEST(PlayScreen, TimeRunningOutOpensTheOutOfTimePopupAndExtraTimeRunsTheClockAgain) {
    SceneRig rig(SmallLevel20(TypeLevel::Time, 3));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    UIManager& ui = rig.UI();
    TapPlay(rig, 20);
    rig.Run(3.1);
    ASSERT_TRUE(ui.popupEndGame->IsOpen());
    EXPECT_EQ(LabelText(ui.popupEndGame->txtTitle), "out of time");
    EXPECT_EQ(LabelText(ui.popupEndGame->txtDest), "add more time to continue!");
    // The last frame can carry the clock slightly below 0, so the exact value is kept for the
    // comparisons that follow.
    const float left = ui.uiPlaying->ValueLevel();
    EXPECT_LE(left, 0);
    rig.Run(1);
    EXPECT_FLOAT_EQ(ui.uiPlaying->ValueLevel(), left) << "below 0 the clock stops by itself";
    // The ad has to be ready before the button asks for one.
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PopupEndGame/btnAddTime").taken);
    FinishRewarded(rig, true);
    EXPECT_FALSE(ui.popupEndGame->IsOpen());
    EXPECT_TRUE(ui.uiPlaying->ClockRunning());
    // The extra time is added to what was left, not to 0. The clock already runs while the ad is
    // being finished, so a little less than 30 seconds of gain remains.
    EXPECT_GT(ui.uiPlaying->ValueLevel(), left + 29);
    EXPECT_LT(ui.uiPlaying->ValueLevel(), left + 30);
}

TEST(PlayScreen, ClosingSettingsResumesATimeLevelsClock) {
    SceneRig rig(SmallLevel20(TypeLevel::Time, 60));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    UIManager& ui = rig.UI();
    TapPlay(rig, 20);
    rig.Run(1);
    ASSERT_TRUE(rig.Tap("UIManager/ButtonSetting").taken);
    EXPECT_TRUE(ui.popupSetting->IsOpen());
    const float paused = ui.uiPlaying->ValueLevel();
    // Five seconds behind the open settings must cost the player nothing.
    rig.Run(5);
    EXPECT_FLOAT_EQ(ui.uiPlaying->ValueLevel(), paused);
    // Puts up a no-moves notice while the settings are open, so the check after closing shows that
    // closing also takes it down.
    ui.ShowNoMove(1);
    ASSERT_TRUE(rig.Tap("PopupSetting/ClosePopup").taken);
    EXPECT_FALSE(ui.popupSetting->IsOpen());
    EXPECT_FALSE(Shown(ui.uiPlaying->objNoMoves[1]));
    rig.Run(2);
    // The clock is lowered frame by frame in floating point, so the two seconds are compared with
    // a tolerance.
    EXPECT_NEAR(ui.uiPlaying->ValueLevel(), paused - 2, 1e-3);
}

TEST(PlayScreen, CounterSurvivesEveryShowingUntilTheLevelIsSetUpAgain) {
    SceneRig rig(SmallLevel20(TypeLevel::Move, 9));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    UIManager& ui = rig.UI();
    rig.PlayMoves({kSmallBoardAnswer[0]});
    rig.Run(2);
    // Showing the screen again, by either call, must not reload the counter: 9 allowed less 1
    // played stays 8. Only setting the level up again, here with Restart, brings back 9.
    ui.ShowUIPlay();
    ui.ShowUIPlay();
    ui.ShowPlayContents();
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "MOVES : 8");
    rig.Game().Restart();
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "MOVES : 9");
}

// Each flag tells whether the booster's button is open at that level; when false, its lock is
// expected in its place.
struct BoosterCase {
    int level;
    bool rollBack;
    bool addStick;
    bool shuffle;
};

class BoosterLocks : public ::testing::TestWithParam<BoosterCase> {};

TEST_P(BoosterLocks, EachBoosterShowsFromItsLevel) {
    const BoosterCase c = GetParam();
    SceneRig rig;
    // Two of each booster are in stock, so an empty count can't be the cause of what is shown and
    // the level alone decides.
    rig.LaunchHome([](GameData& record) {
        record.itemRollBack = record.itemAddStick = record.itemShufferColor = 2;
    });
    // The level is written straight into the record and UpdateUI redraws from it, so no board
    // needs to be started.
    rig.Record().level = c.level;
    rig.UI().uiPlaying->UpdateUI();
    const PlayUI& play = *rig.UI().uiPlaying;
    EXPECT_EQ(play.btnRollBack->IsActiveSelf(), c.rollBack);
    EXPECT_EQ(play.btnRollBackLock->IsActiveSelf(), !c.rollBack);
    EXPECT_EQ(play.btnAddStick->IsActiveSelf(), c.addStick);
    EXPECT_EQ(play.btnAddStickLock->IsActiveSelf(), !c.addStick);
    EXPECT_EQ(play.btnShufferColor->IsActiveSelf(), c.shuffle);
    EXPECT_EQ(play.btnShufferColorLock->IsActiveSelf(), !c.shuffle);
}

// Roll back opens exactly at level 4 and shuffle exactly at 12, each checked one level before as
// well. Add stick is still locked at 4 and open at 7.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterLocks,
                         ::testing::Values(BoosterCase{3, false, false, false},
                                           BoosterCase{4, true, false, false},
                                           BoosterCase{7, true, true, false},
                                           BoosterCase{11, true, true, false},
                                           BoosterCase{12, true, true, true}));

TEST(PlayScreen, NoRollBacksShowsTheBadgeAndOpensTheBoosterShopInsteadOfUndoing) {
    SceneRig rig(SmallLevel20(TypeLevel::None, 0));
    rig.LaunchHome([](GameData& record) {
        record.level = 20;
        record.itemRollBack = 0;
    });
    rig.StartLevel(20);
    UIManager& ui = rig.UI();
    const PlayUI& play = *ui.uiPlaying;
    EXPECT_TRUE(Shown(play.objAddUndo));
    EXPECT_FALSE(Shown(play.txtCountUndo));
    // A real move is made first, so that the undo is held back by the empty stock and not by an
    // empty undo list.
    rig.PlayMoves({kSmallBoardAnswer[0]});
    rig.Run(2);
    const auto undos = rig.Game().Session().UndoList().size();
    ASSERT_EQ(undos, 1u) << "a move to undo";
    ASSERT_TRUE(rig.Tap("PlayUI/btnRollBack").taken);
    EXPECT_TRUE(ui.popupMoreItem->IsOpen());
    // The list keeps its one entry: the tap led to the shop and took nothing back on the board.
    EXPECT_EQ(rig.Game().Session().UndoList().size(), undos);
}

TEST(PlayScreen, BoosterCountShowsInsteadOfTheBadge) {
    SceneRig rig;
    // Level 20 lies past the level that opens roll back, so the stock alone chooses between count
    // and badge.
    rig.LaunchHome([](GameData& record) { record.itemRollBack = 3; });
    rig.StartLevel(20);
    EXPECT_EQ(rig.Text("PlayUI/txtCountUndo"), "3");
    EXPECT_TRUE(Shown(rig.UI().uiPlaying->txtCountUndo));
    EXPECT_FALSE(Shown(rig.UI().uiPlaying->objAddUndo));
}

TEST(PlayScreen, LevelLabelAndKindBanner) {
    SceneRig rig;
    rig.LaunchHome();
    // The kind of level 1008 comes from the shipped catalogue, so the banner checks below depend
    // on that data.
    TapPlay(rig, 1008);
    rig.Frame();
    const PopupStartLevel& banner = *rig.UI().popupStartLevel;
    EXPECT_EQ(LabelText(rig.UI().uiPlaying->textLevel), "Level 1008");
    EXPECT_EQ(LabelText(banner.txtLevel), "steps challenge");
    EXPECT_EQ(banner.animatorState, "Icon_Step");
    EXPECT_EQ(banner.imgIcon->GetImage()->sprite, banner.spritesIcon[2]);
}

TEST(PlayScreen, KindBannerHidesAtTheEndOfItsAnimation) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    struct Banner {
        TypeLevel kind;
        const char* title;
    };
    const Banner banners[] = {{TypeLevel::Hiden, "Hidden Crew"},
                              {TypeLevel::SpecialLevel, "special level"},
                              {TypeLevel::Time, "Time Rush"},
                              {TypeLevel::Hard, "hard level"}};
    // One popup serves all the banners, so each pass after the first also checks that it can start
    // again after hiding.
    for (const Banner& banner : banners) {
        SCOPED_TRACE(banner.title);
        ui.ShowBar(banner.kind);
        EXPECT_EQ(LabelText(ui.popupStartLevel->txtLevel), banner.title);
        // Two seconds on screen.
        rig.Run(1.9);
        // At 1.9 seconds the banner is still up; another 0.2 takes it to 2.1, past its two
        // seconds.
        EXPECT_TRUE(Shown(ui.popupStartLevel->objStart));
        rig.Run(0.2);
        EXPECT_FALSE(Shown(ui.popupStartLevel->objStart));
    }
}

TEST(PlayScreen, KindsWithoutABannerShowNoneAndEndOneStillShowing) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    // Each kind is tried twice, first with nothing on screen and then over a hard level's banner,
    // which it must take down.
    for (const TypeLevel kind : {TypeLevel::None, TypeLevel::CreativeLevel}) {
        SCOPED_TRACE(static_cast<int>(kind));
        ui.ShowBar(kind);
        EXPECT_FALSE(Shown(ui.popupStartLevel->objStart)) << "nothing to announce";
        // The next level's banner replaces the last level's one that is still up.
        ui.ShowBar(TypeLevel::Hard);
        ASSERT_TRUE(Shown(ui.popupStartLevel->objStart));
        ui.ShowBar(kind);
        EXPECT_FALSE(Shown(ui.popupStartLevel->objStart));
        // The time of the hard level's banner runs out in this stretch, and that must not bring
        // anything back.
        rig.Run(PopupStartLevel::kBannerSeconds + 0.5);
        EXPECT_FALSE(Shown(ui.popupStartLevel->objStart));
    }
}

// Level 20 is a creative layout of two rows; its second row lies where a kind's banner shows.
TEST(PlayScreen, CreativeLevelIsWonByTapsThatReachEveryColumn) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    // The layout comes from the shipped catalogue; if level 20 were of another kind, the taps
    // below would no longer test what they are for.
    ASSERT_EQ(rig.Game().currentLevel.typeLevel, TypeLevel::CreativeLevel);
    // Waits as long as a banner would last, so none can be over the second row when the columns
    // are tried.
    rig.Run(PopupStartLevel::kBannerSeconds);
    for (int column = 0; column < static_cast<int>(rig.Game().sticks.size()); ++column) {
        const engine::ui::TapResult reach = rig.Scene().ProbeColumn(column);
        EXPECT_TRUE(reach.taken) << "column " << column << ": " << reach.why;
    }
    rig.WinBySolver();
    // The win moves the record on from 20 to 21.
    EXPECT_EQ(rig.Record().level, 21);
}

TEST(PlayScreen, InGameOfferSlidesInTwentySecondsAfterTheScreenOpensFromLevelFive) {
    SceneRig rig;
    rig.LaunchHome();
    TapPlay(rig, 5);
    const double opened = rig.Now();
    const ButtonAdsInGame& offer = *rig.UI().uiPlaying->buttonAds;
    ASSERT_TRUE(Shown(offer.m_RectTransform));
    // Off screen to the right, then in under the settings button.
    constexpr float kHiddenX = 120;
    constexpr float kShownX = -112;
    // Aims at 19.9 seconds after opening whatever time has already gone by, which is just before
    // the offer starts to move.
    rig.Run(19.9 - (rig.Now() - opened));
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, kHiddenX);
    // Now 21.1 seconds after opening: the wait of twenty is over and the slide has come to rest.
    rig.Run(1.2);
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, kShownX);
    // At rest it covers no other control and no column.
    const engine::ui::Rect at = offer.m_RectTransform->CanvasRect();
    for (engine::ui::Node* button : rig.Scene().Canvas().ReachableButtons()) {
        // The offer is a reachable button itself and would overlap its own rectangle.
        if (button == offer.m_RectTransform) {
            continue;
        }
        EXPECT_FALSE(at.Overlaps(button->CanvasRect())) << "over " << button->Path();
    }
    for (int column = 0; column < static_cast<int>(rig.Game().sticks.size()); ++column) {
        EXPECT_TRUE(rig.Scene().ProbeColumn(column).taken) << "column " << column;
    }
    // About 32 seconds after opening, the offer has gone back to its hidden place.
    rig.Run(11);
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, kHiddenX);
}

TEST(PlayScreen, NoInGameOfferOnLevelFour) {
    SceneRig rig;
    rig.LaunchHome();
    // Level 4 opens with the undo booster's unlock popup over the board.
    TapPlay(rig, 4);
    rig.Run(3);
    // Shown also looks at the node's parents, so without the play screen up the next check would
    // pass for the wrong reason.
    ASSERT_EQ(rig.ScreenShown(), "play");
    // No twenty seconds are needed: on level 5 the node is active as soon as the screen opens,
    // waiting off screen, while here it must not be active at all.
    EXPECT_FALSE(Shown(rig.UI().uiPlaying->buttonAds->m_RectTransform));
}

TEST(PlayScreen, HomeButtonSavesTheLevelAndTearsTheBoardDown) {
    SceneRig rig;
    rig.LaunchHome();
    rig.StartLevel(20);
    // Makes sure there was a board, so that finding it empty later means it was torn down.
    ASSERT_FALSE(rig.Game().Sticks().empty());
    ASSERT_TRUE(rig.Tap("PlayUI/ClickHome").taken);
    EXPECT_FALSE(rig.UI().uiPlaying->IsShown());
    EXPECT_TRUE(rig.Game().Sticks().empty());
    EXPECT_TRUE(rig.GetWorld().Store().HasKey("level_save"));
}

}  // namespace
}  // namespace boltwise::testing
