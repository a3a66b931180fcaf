/*
 * Exercises the play screen: move and time counters, booster buttons, the level kind banner, the
 * in-game offer and the way home. A test calls Build, starts either a tiny board with PlayBoard or
 * a catalogue level with PlayLevel, advances the manual clock with Run or Frame, and reads labels
 * and nodes. Stock and level set in the record before Build survive it. Tests that watch an ad
 * also need ConnectAds, and then LoadRewarded before the tap.
 */
#include <gtest/gtest.h>

#include "Popup/ButtonAdsInGame.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupMoreItem.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupStartLevel.h"
#include "tests/Popup/PlayFixture.h"

namespace boltwise::popup_play_test {
namespace {

using PlayScreen = PlayFixture;

// Level 1's answer, columns from 0.
constexpr int kWinningMoves[][2] = {{0, 2}, {1, 0}, {1, 2}, {0, 1}, {0, 2}};

// One move budget, the number of winning moves played against it, and whether the out-of-moves
// popup should follow. movesPlayed may not exceed five, the length of the answer.
struct MoveCase {
    int valueMode;
    int movesPlayed;
    bool popupOpens;
};

class MoveLevel : public PlayFixture, public ::testing::WithParamInterface<MoveCase> {
protected:
    // A move is two taps, the column to take from and then the column to put on. The waits let the
    // lift and then the whole move finish before the next tap.
    void PlayMoves(int count) {
        for (int i = 0; i < count; ++i) {
            game->TapStick(kWinningMoves[i][0]);
            Run(0.2);
            game->TapStick(kWinningMoves[i][1]);
            Run(2);
        }
    }
};

TEST_P(MoveLevel, OutOfMovesOpensUnlessTheLastMoveWins) {
    const MoveCase c = GetParam();
    // PlayBoard copies the record's level into the board it builds, so the level is set
    // beforehand.
    Record().level = 20;
    Build();
    PlayBoard(TypeLevel::Move, c.valueMode);
    Run(3);
    ASSERT_EQ(Text(ui->uiPlaying->txtMode), "MOVES : " + std::to_string(c.valueMode));
    PlayMoves(c.movesPlayed);
    EXPECT_EQ(ui->popupEndGame->IsOpen(), c.popupOpens);
    // Each move costs one, whether or not it wins: a budget of 6 with 5 moves played leaves 1.
    EXPECT_FLOAT_EQ(ui->uiPlaying->valueLevel, static_cast<float>(c.valueMode - c.movesPlayed));
    if (c.popupOpens) {
        EXPECT_EQ(Text(ui->popupEndGame->txtTitle), "out of move");
        // Move and time levels share this popup, so the button of the other kind must be hidden as
        // well as the right one shown.
        EXPECT_TRUE(Shown(ui->popupEndGame->btnAddMove));
        EXPECT_FALSE(Shown(ui->popupEndGame->btnAddTime));
    }
}

// With 5 and 5 the counter reaches 0 on the move that wins, so the popup must stay shut. With 4
// and 4 it reaches 0 one move short of the win and must open. The last two end with 1 left, once
// won and once still in play.
INSTANTIATE_TEST_SUITE_P(Counters, MoveLevel,
                         ::testing::Values(MoveCase{5, 5, false},  // the winning move ends it
                                           MoveCase{4, 4, true}, MoveCase{6, 5, false},
                                           MoveCase{5, 4, false}));

TEST_F(PlayScreen, TimeLevelShowsItsValueUntilTheFirstFrameThenCountsWholeSeconds) {
    Build();
    PlayBoard(TypeLevel::Time, 90);
    EXPECT_EQ(Text(ui->uiPlaying->txtMode), "TIME : 90");
    // One frame takes a sixtieth of a second, leaving about 89.98, which is shown as 89. The label
    // also changes from "TIME" to "TIMES" here, so the two texts are not interchangeable.
    Frame();
    EXPECT_EQ(Text(ui->uiPlaying->txtMode), "TIMES : 89");
    Run(10);
    EXPECT_EQ(Text(ui->uiPlaying->txtMode), "TIMES : 79");
}

TEST_F(PlayScreen, TimeRunningOutOpensTheOutOfTimePopupAndExtraTimeRunsTheClockAgain) {
    Build();
    ConnectAds();
    PlayBoard(TypeLevel::Time, 3);
    Run(3.1);
    ASSERT_TRUE(ui->popupEndGame->IsOpen());
    EXPECT_EQ(Text(ui->popupEndGame->txtTitle), "out of time");
    EXPECT_EQ(Text(ui->popupEndGame->txtDest), "add more time to continue!");
    // The clock stops slightly past zero, and this remainder is the base for the checks that
    // follow.
    const float left = ui->uiPlaying->valueLevel;
    EXPECT_LE(left, 0);
    Run(1);
    EXPECT_FLOAT_EQ(ui->uiPlaying->valueLevel, left) << "below 0 the clock stops by itself";
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupEndGame/btnAddTime"));
    FinishRewarded(true);
    EXPECT_FALSE(ui->popupEndGame->IsOpen());
    EXPECT_TRUE(ui->uiPlaying->canRunTime);
    // The range fits thirty seconds added to the remainder, less the fraction of a second
    // FinishRewarded lets pass. Being below left + 30 also shows that the clock is running again.
    EXPECT_GT(ui->uiPlaying->valueLevel, left + 29);
    EXPECT_LT(ui->uiPlaying->valueLevel, left + 30);
}

TEST_F(PlayScreen, ClosingSettingsResumesATimeLevelsClock) {
    Build();
    PlayBoard(TypeLevel::Time, 60);
    Run(1);
    ASSERT_TRUE(Tap("UIManager/ButtonSetting"));
    EXPECT_TRUE(ui->popupSetting->IsOpen());
    // Taken while the settings are open. Five seconds of game time must not change it.
    const float paused = ui->uiPlaying->valueLevel;
    Run(5);
    EXPECT_FLOAT_EQ(ui->uiPlaying->valueLevel, paused);
    // Raises a no-moves notice while the settings are open, because closing them has to take it
    // down as well as restart the clock.
    ui->ShowNoMove(1);
    ASSERT_TRUE(Tap("PopupSetting/ClosePopup"));
    EXPECT_FALSE(ui->popupSetting->IsOpen());
    EXPECT_FALSE(Shown(ui->uiPlaying->objNoMoves[1]));
    Run(2);
    // The tolerance absorbs the rounding of many small frame steps.
    EXPECT_NEAR(ui->uiPlaying->valueLevel, paused - 2, 1e-3);
}

TEST_F(PlayScreen, ResumedCounterSurvivesEveryShowingUntilTheLevelIsSetUpAgain) {
    Build();
    PlayBoard(TypeLevel::Move, 9);
    // The resumed 4 replaces the level's own 9. Showing the screen twice proves that the first
    // showing does not use the value up; only ShowPlayContents goes back to the level's budget.
    ui->ResumeCounter(4);
    ui->ShowUIPlay();
    ui->ShowUIPlay();
    EXPECT_EQ(Text(ui->uiPlaying->txtMode), "MOVES : 4");
    ui->ShowPlayContents();
    EXPECT_EQ(Text(ui->uiPlaying->txtMode), "MOVES : 9");
}

// A player level and which of the three boosters should be open at it. A closed booster shows its
// lock in place of its button.
struct BoosterCase {
    int level;
    bool rollBack;
    bool addStick;
    bool shuffle;
};

class BoosterLocks : public PlayFixture, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterLocks, EachBoosterShowsFromItsLevel) {
    const BoosterCase c = GetParam();
    // Every booster is in stock, so an empty supply cannot be the reason a button is missing.
    Record().itemRollBack = Record().itemAddStick = Record().itemShufferColor = 2;
    Build();
    // No level is started: the record's level is changed and UpdateUI is called directly, which is
    // enough to choose between button and lock.
    Record().level = c.level;
    ui->uiPlaying->UpdateUI();
    const PlayUI& play = *ui->uiPlaying;
    EXPECT_EQ(play.btnRollBack->IsActiveSelf(), c.rollBack);
    EXPECT_EQ(play.btnRollBackLock->IsActiveSelf(), !c.rollBack);
    EXPECT_EQ(play.btnAddStick->IsActiveSelf(), c.addStick);
    EXPECT_EQ(play.btnAddStickLock->IsActiveSelf(), !c.addStick);
    EXPECT_EQ(play.btnShufferColor->IsActiveSelf(), c.shuffle);
    EXPECT_EQ(play.btnShufferColorLock->IsActiveSelf(), !c.shuffle);
}

// Levels 3 and 4 enclose the opening of the undo, 11 and 12 that of the shuffle. The extra stick
// is closed at 4 and open at 7.
INSTANTIATE_TEST_SUITE_P(Levels, BoosterLocks,
                         ::testing::Values(BoosterCase{3, false, false, false},
                                           BoosterCase{4, true, false, false},
                                           BoosterCase{7, true, true, false},
                                           BoosterCase{11, true, true, false},
                                           BoosterCase{12, true, true, true}));

TEST_F(PlayScreen, NoRollBacksShowsTheBadgeAndOpensTheBoosterShopInsteadOfUndoing) {
    Record().itemRollBack = 0;
    Build();
    PlayLevel(20);
    const PlayUI& play = *ui->uiPlaying;
    EXPECT_TRUE(Shown(play.objAddUndo));
    EXPECT_FALSE(Shown(play.txtCountUndo));
    game->TapStick(0);
    Run(0.2);
    game->TapStick(1);
    Run(2);
    // Taken after the two taps on the board, so an undo that slipped through would shorten the
    // list.
    const auto undos = game->listHopUndo.size();
    ASSERT_TRUE(Tap("PlayUI/btnRollBack"));
    EXPECT_TRUE(ui->popupMoreItem->IsOpen());
    EXPECT_EQ(game->listHopUndo.size(), undos);
}

TEST_F(PlayScreen, BoosterCountShowsInsteadOfTheBadge) {
    Record().itemRollBack = 3;
    Build();
    PlayLevel(20);
    EXPECT_EQ(Text(ui->uiPlaying->txtCountUndo), "3");
    EXPECT_TRUE(Shown(ui->uiPlaying->txtCountUndo));
    EXPECT_FALSE(Shown(ui->uiPlaying->objAddUndo));
}

TEST_F(PlayScreen, LevelLabelAndKindBanner) {
    Build();
    PlayLevel(1008);
    EXPECT_EQ(Text(ui->uiPlaying->textLevel), "Level 1008");
    // This level is one of the catalogue's move levels, so the banner's text, animation and third
    // icon all have to belong to that kind.
    EXPECT_EQ(Text(ui->popupStartLevel->txtLevel), "steps challenge");
    EXPECT_EQ(ui->popupStartLevel->animatorState, "Icon_Step");
    EXPECT_EQ(ui->popupStartLevel->imgIcon->GetImage()->sprite,
              ui->popupStartLevel->spritesIcon[2]);
}

TEST_F(PlayScreen, KindBannerHidesAtTheEndOfItsAnimation) {
    Build();
    struct Banner {
        TypeLevel kind;
        const char* title;
    };
    const Banner banners[] = {{TypeLevel::Hiden, "Hidden Crew"},
                              {TypeLevel::SpecialLevel, "special level"},
                              {TypeLevel::Time, "Time Rush"},
                              {TypeLevel::Hard, "hard level"}};
    for (const Banner& banner : banners) {
        ui->ShowBar(banner.kind);
        EXPECT_EQ(Text(ui->popupStartLevel->txtLevel), banner.title);
        // Looks 0.1 seconds before the end of the animation, then 0.1 seconds after it. Each
        // banner is thus gone before the next one starts.
        Run(PopupStartLevel::kBannerSeconds - 0.1);
        EXPECT_TRUE(Shown(ui->popupStartLevel->objStart));
        Run(0.2);
        EXPECT_FALSE(Shown(ui->popupStartLevel->objStart));
    }
}

TEST_F(PlayScreen, InGameOfferSlidesInTwentySecondsAfterTheScreenOpensFromLevelFive) {
    Build();
    PlayLevel(5);
    const ButtonAdsInGame& offer = *ui->uiPlaying->buttonAds;
    // The offer's node is active even while it waits at its hidden place, so the checks below go
    // by its x position.
    ASSERT_TRUE(Shown(offer.m_RectTransform));
    // PlayLevel has let the board's intro play for 3 seconds.
    Run(16.9);
    // 3 + 16.9 = 19.9 seconds after the start the offer has not moved. At 21.1 it has finished
    // sliding in, and at 32.1 it is back at its hidden place.
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, ButtonAdsInGame::kHiddenPosition.x);
    Run(1.2);
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, ButtonAdsInGame::kShownPosition.x);
    Run(11);
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, ButtonAdsInGame::kHiddenPosition.x);
}

TEST_F(PlayScreen, NoInGameOfferOnLevelFour) {
    Build();
    PlayLevel(4);
    EXPECT_FALSE(Shown(ui->uiPlaying->buttonAds->m_RectTransform));
}

TEST_F(PlayScreen, HomeButtonSavesTheLevelAndTearsTheBoardDown) {
    Build();
    PlayLevel(20);
    // Without sticks here, the empty board after going home would prove nothing.
    ASSERT_FALSE(game->Sticks().empty());
    ASSERT_TRUE(Tap("PlayUI/ClickHome"));
    EXPECT_FALSE(ui->uiPlaying->IsShown());
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_TRUE(world->Store().HasKey("level_save"));
}

}  // namespace
}  // namespace boltwise::popup_play_test
