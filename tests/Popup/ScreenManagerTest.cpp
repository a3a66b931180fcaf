/*
 * Checks how the interface manager moves between the play screen, home and popups, and how it
 * holds a change back while an interstitial is up. Tests build the scene, start a level where one
 * is needed, call the manager or tap a button, and run the manual clock to the moment of interest.
 * The ad tests load an interstitial first and close it by hand, so the state before and after the
 * close can be told apart. Others cover saving, canvas scaling, floating messages, the first-level
 * hint, board input and the order of open popups.
 */
#include <gtest/gtest.h>

#include "Popup/HomeUI.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupListLevel.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/ScrollList.h"
#include "tests/Popup/PlayFixture.h"

namespace boltwise::popup_play_test {
namespace {

using ScreenManager = PlayFixture;

TEST_F(ScreenManager, EverySecondRetryWaitsForTheRestartInterstitial) {
    Build();
    ConnectAds();
    PlayLevel(3);
    struct Retry {
        bool interstitial;
        int heartsAfter;
    };
    // Retries count across levels until one triggers the ad; each costs a heart.
    const Retry retries[] = {{false, 4}, {true, 3}, {false, 2}, {true, 1}};
    // Hearts fall by one per retry, to 4, 3, 2 and 1, while the ad comes on the second and fourth.
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.heartsAfter);
        // An ad is made ready for all four retries, so a pass without one shows that it was held
        // back and not merely missing.
        LoadInterstitial();
        ui->ShowNoMove(0);
        ui->ButtonRetry();
        Run(0.05);
        EXPECT_EQ(Record().countHeart, retry.heartsAfter);
        EXPECT_EQ(InterstitialOnScreen(), retry.interstitial);
        // The restart hides the no-move notice: not before the ad has closed.
        EXPECT_EQ(Shown(ui->uiPlaying->objNoMoves[0]), retry.interstitial);
        if (retry.interstitial) {
            EXPECT_EQ(InterstitialPlacement(), "full_restart");
            CloseInterstitial();
            EXPECT_FALSE(Shown(ui->uiPlaying->objNoMoves[0]));
        }
        EXPECT_TRUE(ui->uiPlaying->IsShown());
        EXPECT_TRUE(ui->canClickHop);
        Run(3);
    }
}

TEST_F(ScreenManager, RetryWithoutHeartsOnlyOpensTheHeartPopup) {
    Build();
    PlayLevel(3);
    Record().countHeart = 0;
    // One more counted retry would be the second and would call for the ad. The value must still
    // be 1 afterwards, because a retry refused for lack of hearts is not counted.
    ui->countRetry = 1;
    ui->popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(Tap("PopupEndGame/ClickRetry"));
    EXPECT_EQ(ui->countRetry, 1);
    EXPECT_EQ(Record().countHeart, 0);
    EXPECT_TRUE(ui->popupGetMoreHeart->IsOpen());
    EXPECT_FALSE(ui->popupEndGame->IsOpen());
}

TEST_F(ScreenManager, WinShowsThePanelForTwoSecondsThenTheInterstitialThenHomeAfterAWin) {
    Build();
    ConnectAds();
    PlayLevel(3);
    LoadInterstitial();
    ui->ShowNextStep();
    // The checks fall at 1.95, 2.05, 2.90 and 3.00 seconds: the panel is in, then playing back
    // out, still without an ad, then hidden with the ad up. Changing one step shifts all the later
    // ones.
    Run(1.95);
    EXPECT_TRUE(Shown(ui->objNextStep->objPopup));
    EXPECT_EQ(ui->objNextStep->animatorState, "VictoryStep");
    Run(0.1);
    EXPECT_EQ(ui->objNextStep->animatorState, "VictoryStepback");
    EXPECT_TRUE(Shown(ui->objNextStep->objPopup)) << "it plays back out for a second";
    Run(0.85);
    EXPECT_FALSE(InterstitialOnScreen());
    Run(0.1);
    EXPECT_FALSE(Shown(ui->objNextStep->objPopup));
    ASSERT_TRUE(InterstitialOnScreen());
    EXPECT_EQ(InterstitialPlacement(), "full_next_level");
    EXPECT_TRUE(ui->uiPlaying->IsShown()) << "home waits for the ad";
    // Closing the ad is what lets the change to home go on; no further time is run before home is
    // checked.
    CloseInterstitial();
    EXPECT_FALSE(ui->uiPlaying->IsShown());
    EXPECT_TRUE(ui->uiHome->IsShown());
    EXPECT_TRUE(ui->uiHome->isWin);
    EXPECT_EQ(game->countRetryLevel, 0);
    EXPECT_TRUE(game->Sticks().empty()) << "the board is torn down";
}

TEST_F(ScreenManager, LandingGemsSaveTheRecordOnEveryTenth) {
    Build();
    struct Case {
        int before;
        int gem;
        bool saved;
    };
    // The new total decides the save, not the amount added: 29 + 1 = 30, 35 + 5 = 40 and 0 + 10 =
    // 10 are saved, while 30 + 5 = 35 is not.
    const Case cases[] = {{29, 1, true}, {30, 5, false}, {35, 5, true}, {0, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Record().diamond = c.before;
        // Removed before the call, so finding the key afterwards proves that this very call saved
        // the record.
        world->Store().DeleteKey("dqw49");
        ui->SetTextDiamondEffect(c.gem);
        EXPECT_EQ(Record().diamond, c.before + c.gem);
        EXPECT_EQ(Text(ui->textDiamond), std::to_string(c.before + c.gem));
        EXPECT_EQ(world->Store().HasKey("dqw49"), c.saved);
    }
}

struct ScreenCase {
    engine::Vec2 screen;
    float match;
};

// Runs one canvas check per screen size, with the size handed to Build because the match is
// settled from it.
class CanvasAdaptation : public PlayFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasAdaptation, MatchesWidthFromRatioPointSixElseHeight) {
    Build(GetParam().screen);
    EXPECT_EQ(canvas.MatchWidthOrHeight(), GetParam().match);
}

// Width over height decides, with 0 for matching width and 1 for height. 1080 / 1800 is exactly
// 0.6 and still matches width, as does 1536 / 2048 = 0.75; 1080 / 1920 = 0.5625 and 1080 / 2400 =
// 0.45 match height.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasAdaptation,
                         ::testing::Values(ScreenCase{{1080, 1800}, 0}, ScreenCase{{1080, 2400}, 1},
                                           ScreenCase{{1080, 1920}, 1},
                                           ScreenCase{{1536, 2048}, 0}));

TEST_F(ScreenManager, FloatingMessageRisesFadesAndGoesBackToItsPool) {
    Build();
    ui->ShowText("Undo is over", 0.8);
    ASSERT_EQ(ui->FloatingTextsShown(), 1);
    engine::ui::Node* message = nullptr;
    // The node is found by its text and kept, so that the later checks can tell whether the same
    // node is used again.
    ui->tfText->Walk([&](engine::ui::Node& node) {
        if (node.GetLabel() != nullptr && node.GetLabel()->text == "Undo is over") {
            message = &node;
        }
    });
    ASSERT_NE(message, nullptr);
    const float startY = message->localPosition.y;
    // At one second the message has finished its rise of 200 but is still fading. At 1.4 seconds
    // it is off and no longer counted as shown.
    Run(1.0);
    EXPECT_FLOAT_EQ(message->localPosition.y, startY + 200);
    EXPECT_FLOAT_EQ(message->localScale.x, 1);
    EXPECT_LT(message->GetLabel()->color.a, 1);
    Run(0.4);
    EXPECT_EQ(ui->FloatingTextsShown(), 0);
    EXPECT_FALSE(message->IsActiveSelf());
    // The next message reuses it, opaque and back in place.
    ui->ShowText("Container Limited", 0.8);
    // Reading the new text from the kept node proves the reuse. Colour and height must be reset as
    // well, or the message would start faded and 200 too high.
    EXPECT_EQ(Text(message), "Container Limited");
    EXPECT_EQ(message->GetLabel()->color, engine::Color::White());
    EXPECT_FLOAT_EQ(message->localPosition.y, startY);
}

TEST_F(ScreenManager, TwoMessagesAtOnceTakeTwoLabels) {
    Build();
    ui->ShowText("Undo is over", 0.8);
    ui->ShowText("NO MORE POSSIBLE MOVES.", 0.8);
    // The first message is still on screen, so the second must not take over its label.
    EXPECT_EQ(ui->FloatingTextsShown(), 2);
}

TEST_F(ScreenManager, LevelOneHintPointsAtTheColumnToLiftThenWhereItGoes) {
    Record().level = 1;
    Build();
    PlayLevel(1);
    ui->CheckTutorial();
    ASSERT_TRUE(Shown(ui->guideHand1));
    EXPECT_FALSE(Shown(ui->guideHand2));
    // Level 1 opens with its first column onto the empty third.
    EXPECT_LT(ui->guideHand1->localPosition.x, ui->guideHand2->localPosition.x);
    // The first press moves the hint from the column to lift to the place it goes, and the second
    // press ends it.
    ui->ButtonGuide();
    EXPECT_FALSE(Shown(ui->guideHand1));
    EXPECT_TRUE(Shown(ui->guideHand2));
    ui->ButtonGuide();
    EXPECT_FALSE(Shown(ui->guideHand1));
    EXPECT_FALSE(Shown(ui->guideHand2));
}

TEST_F(ScreenManager, NoHintPastLevelOne) {
    Build();
    PlayLevel(2);
    ui->CheckTutorial();
    EXPECT_FALSE(Shown(ui->guideHand1));
}

// The reasons for refusing a tap are tried one at a time. The popup and the undo flag are put back
// before the next check, so that a refusal can have just one cause.
TEST_F(ScreenManager, BoardTapsWaitForTheBoardAndAnyPopup) {
    Build();
    PlayLevel(3);
    ASSERT_TRUE(ui->CanClickHop());
    ui->popupEndGame->ShowPopup(TypeLevel::Move);
    EXPECT_FALSE(ui->CanClickHop());
    ui->popupEndGame->HidePopup();
    EXPECT_TRUE(ui->CanClickHop());
    game->isUndo = true;
    EXPECT_FALSE(ui->CanClickHop());
    game->isUndo = false;
    ui->SetInitDone(false);
    EXPECT_FALSE(ui->CanClickHop());
}

TEST_F(ScreenManager, ScreenChangesLowerTheMask) {
    Build();
    // Raised by hand before both screen changes, since a mask that was already down would prove
    // nothing.
    ui->SetMaskShown(true);
    ui->ShowUIHome();
    EXPECT_FALSE(Shown(ui->goMask));
    EXPECT_FALSE(ui->isPlaying);
    ui->SetMaskShown(true);
    PlayLevel(3);
    EXPECT_FALSE(Shown(ui->goMask));
    EXPECT_TRUE(ui->isPlaying);
}

TEST_F(ScreenManager, OpenPopupsAreListedInTheOrderTheyOpened) {
    Build();
    ui->popupGetMoreHeart->ShowPopup();
    // Opened second, so it must come second in the list.
    ui->popupEndGame->ShowPopup(TypeLevel::Time);
    const auto open = ui->OpenPopups();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->ClassName(), "PopupGetMoreHeart");
    EXPECT_EQ(open[1]->ClassName(), "PopupEndGame");
}

// Every press of the home screen's level-list button asks for the list's interstitial; the
// list opens at once and its content rests where the ad leaves it once the ad is done.
TEST_F(ScreenManager, TheLevelListButtonShowsItsInterstitialAndRestsTheListAfterIt) {
    Build();
    ConnectAds();
    Record().level = 30;
    ui->ShowUIHome();
    Run(1);
    LoadInterstitial();
    ASSERT_TRUE(Tap("HomeUI/btnListLevel"));
    Run(0.05);
    EXPECT_TRUE(ui->popupListLevel->IsOpen());
    ASSERT_TRUE(InterstitialOnScreen());
    EXPECT_EQ(InterstitialPlacement(), "list_level");
    // Moves the list while the ad covers it. The resting place checked after the close must then
    // come from the ad ending, not from the position the list opened at.
    ui->popupListLevel->List().SetScrollPosition(4000);
    CloseInterstitial();
    EXPECT_FLOAT_EQ(ui->popupListLevel->contentRt->localPosition.y,
                    PopupListLevel::kContentAfterAd);
}

}  // namespace
}  // namespace boltwise::popup_play_test
