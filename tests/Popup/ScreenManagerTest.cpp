// The interface's screen manager in the game's own scene: retries and their interstitial, the
// win's panel and the interstitial before home, landing gems, the canvas's adaptation, the
// floating messages, level 1's hint, when the board takes taps, and the level list's ad.
#include <gtest/gtest.h>

#include "Popup/HomeUI.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupGetMoreHeart.h"
#include "Popup/PopupListLevel.h"
#include "Popup/UIManager.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/ui/ScrollList.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

// Interstitials fall on the second and fourth of four retries made on one level. Each round raises
// the no-move notice, presses retry and looks at the screen before and after the ad is closed,
// because the restart has to wait behind an ad but goes ahead at once without one.
TEST(ScreenManager, EverySecondRetryWaitsForTheRestartInterstitial) {
    SceneRig rig(AdsAtEveryChance());
    rig.LaunchHome();
    rig.StartLevel(3);
    UIManager& ui = rig.UI();
    struct Retry {
        bool interstitial;
        // Hearts left once the retry is charged. The row values imply a start of five: 5 to 4, 3,
        // 2 and 1, with the ad on the rows that leave 3 and 1.
        int heartsAfter;
    };
    // Retries count across levels until one triggers the ad; each costs a heart.
    const Retry retries[] = {{false, 4}, {true, 3}, {false, 2}, {true, 1}};
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Interstitial));
    for (const Retry& retry : retries) {
        SCOPED_TRACE(retry.heartsAfter);
        // Serving an ad in the rounds that expect none as well means a missing ad there comes from
        // the retry count, not from an empty slot.
        ServeInterstitial(rig);
        ui.ShowNoMove(0);
        ui.ButtonRetry();
        // A short run, so that what is checked next is the state right after the press. The heart
        // is already spent here, even in a round whose restart is still held back by the ad.
        rig.Run(0.05);
        EXPECT_EQ(rig.Record().countHeart, retry.heartsAfter);
        EXPECT_EQ(AdOnScreen(), retry.interstitial);
        // The restart hides the no-move notice: not before the ad has closed.
        EXPECT_EQ(Shown(ui.uiPlaying->objNoMoves[0]), retry.interstitial);
        if (retry.interstitial) {
            CloseInterstitial(rig);
            EXPECT_EQ(LastShownPlacement(rig, "Interstitial"), "full_restart");
            EXPECT_FALSE(Shown(ui.uiPlaying->objNoMoves[0]));
        }
        EXPECT_TRUE(ui.uiPlaying->IsShown());
        EXPECT_TRUE(ui.canClickHop);
        // Gives the restarted level time to settle before the next round raises the notice again.
        rig.Run(3);
    }
}

// A refused retry must leave no trace in the count that paces the restart interstitial. With one
// retry already counted, a second counted one would change countRetry, so an unchanged 1 shows
// that the heart check comes before the counting.
TEST(ScreenManager, RetryWithoutHeartsOnlyOpensTheHeartPopup) {
    SceneRig rig;
    rig.LaunchHome();
    rig.StartLevel(3);
    UIManager& ui = rig.UI();
    // One retry made, then the hearts run out.
    ui.popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(rig.Tap("PopupEndGame/ClickRetry").taken);
    ASSERT_EQ(ui.countRetry, 1);
    rig.Run(3);
    // Emptied straight in the record, after the first restart has run out, so that nothing but the
    // missing heart separates the second press from the first.
    rig.Record().countHeart = 0;
    ui.popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(rig.Tap("PopupEndGame/ClickRetry").taken);
    EXPECT_EQ(ui.countRetry, 1);
    EXPECT_EQ(rig.Record().countHeart, 0);
    EXPECT_TRUE(ui.popupGetMoreHeart->IsOpen());
    // The end popup gives way to the heart popup although no restart follows.
    EXPECT_FALSE(ui.popupEndGame->IsOpen());
}

// The checks stand at 1.95, 2.05, 2.90 and 3.00 seconds after ShowNextStep. They bracket two
// moments: the panel turning from its entry to its exit animation at about 2 seconds, and the
// panel going away as the ad comes up at about 3.
TEST(ScreenManager, WinShowsThePanelForTwoSecondsThenTheInterstitialThenHomeAfterAWin) {
    SceneRig rig(AdsAtEveryChance());
    rig.LaunchHome();
    rig.StartLevel(3);
    UIManager& ui = rig.UI();
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Interstitial));
    ui.ShowNextStep();
    rig.Run(1.95);
    EXPECT_TRUE(Shown(ui.objNextStep->objPopup));
    EXPECT_EQ(ui.objNextStep->animatorState, "VictoryStep");
    rig.Run(0.1);
    EXPECT_EQ(ui.objNextStep->animatorState, "VictoryStepback");
    EXPECT_TRUE(Shown(ui.objNextStep->objPopup)) << "it plays back out for a second";
    rig.Run(0.85);
    // At 2.90 seconds the exit animation is still running; an ad now would cover it.
    EXPECT_FALSE(AdOnScreen());
    rig.Run(0.1);
    EXPECT_FALSE(Shown(ui.objNextStep->objPopup));
    ASSERT_TRUE(AdOnScreen());
    EXPECT_TRUE(ui.uiPlaying->IsShown()) << "home waits for the ad";
    // Closing the ad is what releases the change to home, so the checks on the screen, the win
    // flag, the retry count and the board belong after it.
    CloseInterstitial(rig);
    EXPECT_EQ(LastShownPlacement(rig, "Interstitial"), "full_next_level");
    EXPECT_FALSE(ui.uiPlaying->IsShown());
    EXPECT_TRUE(ui.uiHome->IsShown());
    EXPECT_TRUE(ui.uiHome->isWin);
    EXPECT_EQ(rig.Game().countRetryLevel, 0);
    EXPECT_TRUE(rig.Game().Sticks().empty()) << "the board is torn down";
}

// The catalogue here holds level 3 alone: Next after its win asks for a level that cannot be
// read.
TEST(ScreenManager, NextToALevelThatCannotBeReadStaysHomeWithAMessage) {
    RigOptions options;
    // A one-entry catalogue makes level 4 unreadable while level 3 can still be won by
    // kSmallBoardAnswer.
    options.files = {{"Level/Lv_3.txt", SmallBoard(3)}};
    SceneRig rig(options);
    rig.LaunchHome([](GameData& record) { record.level = 3; });
    rig.StartLevel(3);
    rig.PlayMoves(kSmallBoardAnswer);
    // The win itself moves the record on to level 4, before Next is pressed. The failed load must
    // then leave that number alone, which the last line checks.
    ASSERT_EQ(rig.Record().level, 4);
    UIManager& ui = rig.UI();
    // Waits up to 15 seconds for the Next button to be able to take a tap, which covers the win's
    // panel and the change of screen without fixing their exact length.
    ASSERT_TRUE(
        rig.RunUntil([&] { return rig.Scene().Canvas().Probe(*ui.uiHome->objBtnNext).taken; }, 15))
        << "home after the win";
    ASSERT_TRUE(rig.Tap("HomeUI/objBtnNext").taken);
    rig.Run(1);
    EXPECT_EQ(rig.ScreenShown(), "home") << "no play screen over an empty board";
    EXPECT_TRUE(rig.Game().Sticks().empty());
    // A mask left up after the failed load would cover the home screen and keep the player from
    // trying again.
    EXPECT_FALSE(Shown(ui.goMask));
    const auto toasts = rig.GetWorld().Toast().History();
    EXPECT_EQ(toasts, (std::vector<std::string>{"Level 4 could not be loaded"}));
    const engine::ui::TapResult play = rig.Scene().Canvas().Probe(*ui.uiHome->objBtnPlay);
    EXPECT_TRUE(play.taken) << "the player can try again: " << play.why;
    EXPECT_EQ(rig.Record().level, 4);
}

TEST(ScreenManager, AGemGrantIsStoredWholeBeforeItsIconsLand) {
    SceneRig rig;
    // The grant has two speeds: the record and the store change within the call, while the counter
    // on screen keeps the old number until the icons have landed. Closing the game in between
    // therefore costs no gems.
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    engine::KeyValueStore& store = rig.GetWorld().Store();
    // Grants below, at and beside a multiple of the ten icons: none loses a gem.
    for (const int gem : {1, 5, 10, 25, 37}) {
        SCOPED_TRACE(gem);
        rig.Record().diamond = 30;
        // With the stored entry removed first, whatever is read back below must have been written
        // by this grant and not by an earlier round.
        store.DeleteKey("dqw49");
        ui.GetGem("test_grant", gem);
        EXPECT_EQ(rig.Record().diamond, 30 + gem);
        auto stored = engine::ParseJson(store.GetString("dqw49"));
        ASSERT_TRUE(stored) << "the grant is stored at once";
        // The default of -1 turns a missing field into a failed comparison. For the grant of 37
        // the stored total must be 67, although 37 does not divide evenly among ten icons and
        // leaves 7 over.
        EXPECT_EQ(stored.value().value("diamond", -1), 30 + gem);
        EXPECT_EQ(LabelText(ui.textDiamond), "30") << "the counter waits for the icons";
        // Five seconds is enough for the icons of the largest grant to land, after which the
        // counter has to show the full sum and not a rounded one.
        rig.Run(5);
        EXPECT_EQ(LabelText(ui.textDiamond), std::to_string(30 + gem));
    }
}

// One screen size in pixels with the canvas match it must produce: 0 follows the width, 1 follows
// the height.
struct ScreenCase {
    engine::Vec2 screen;
    float match;
};

class CanvasAdaptation : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(CanvasAdaptation, MatchesWidthFromRatioPointSixElseHeight) {
    RigOptions options;
    // The screen size has to be in the options before the rig is built, since the test reads the
    // match that results from launching on that screen.
    options.screen = GetParam().screen;
    SceneRig rig(options);
    rig.LaunchHome();
    EXPECT_EQ(rig.Scene().Canvas().MatchWidthOrHeight(), GetParam().match);
}

// Width over height gives 0.6, 0.45, 0.5625 and 0.75. The first sits exactly on the limit and
// still matches the width, while 0.5625, just under it, matches the height.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasAdaptation,
                         ::testing::Values(ScreenCase{{1080, 1800}, 0}, ScreenCase{{1080, 2400}, 1},
                                           ScreenCase{{1080, 1920}, 1},
                                           ScreenCase{{1536, 2048}, 0}));

// Follows one label through its whole life: taken from the pool, raised by 200 units, faded, put
// back, then handed out again. The node found for the first message is kept and read again after
// the second, which is how reuse is told from a fresh label.
TEST(ScreenManager, FloatingMessageRisesFadesAndGoesBackToItsPool) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ui.ShowText("Undo is over", 0.8);
    ASSERT_EQ(ui.FloatingTextsShown(), 1);
    engine::ui::Node* message = nullptr;
    // The label is looked up by its text because the test has no other handle on the node the pool
    // picked.
    ui.tfText->Walk([&](engine::ui::Node& node) {
        if (node.GetLabel() != nullptr && node.GetLabel()->text == "Undo is over") {
            message = &node;
        }
    });
    ASSERT_NE(message, nullptr);
    // Read before any time passes, so it serves both as the base of the rise and as the place the
    // reused label must return to.
    const float startY = message->localPosition.y;
    rig.Run(1.0);
    EXPECT_FLOAT_EQ(message->localPosition.y, startY + 200);
    EXPECT_FLOAT_EQ(message->localScale.x, 1);
    // After one second the fade is under way but not over; the label leaves the count during the
    // next 0.4 seconds.
    EXPECT_LT(message->GetLabel()->color.a, 1);
    rig.Run(0.4);
    EXPECT_EQ(ui.FloatingTextsShown(), 0);
    EXPECT_FALSE(message->IsActiveSelf());
    // The next message reuses it, opaque and back in place.
    ui.ShowText("Container Limited", 0.8);
    EXPECT_EQ(LabelText(message), "Container Limited");
    EXPECT_EQ(message->GetLabel()->color, engine::Color::White());
    EXPECT_FLOAT_EQ(message->localPosition.y, startY);
}

// A label still on show is not taken over by the next message; the pool has to supply another one.
TEST(ScreenManager, TwoMessagesAtOnceTakeTwoLabels) {
    SceneRig rig;
    rig.LaunchHome();
    rig.UI().ShowText("Undo is over", 0.8);
    rig.UI().ShowText("NO MORE POSSIBLE MOVES.", 0.8);
    EXPECT_EQ(rig.UI().FloatingTextsShown(), 2);
}

TEST(ScreenManager, LevelOneHintPointsAtTheColumnToLiftThenWhereItGoes) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.level = 1; });
    rig.StartLevel(1);
    UIManager& ui = rig.UI();
    ui.CheckTutorial();
    ASSERT_TRUE(Shown(ui.guideHand1));
    // Both hands already have their positions while the second is still hidden, so the two can be
    // compared before the hint moves on.
    EXPECT_FALSE(Shown(ui.guideHand2));
    // Level 1 opens with its first column onto the empty third.
    EXPECT_LT(ui.guideHand1->localPosition.x, ui.guideHand2->localPosition.x);
    // The first press swaps one hand for the other and the second press ends the hint, so at no
    // step are both on show.
    ui.ButtonGuide();
    EXPECT_FALSE(Shown(ui.guideHand1));
    EXPECT_TRUE(Shown(ui.guideHand2));
    ui.ButtonGuide();
    EXPECT_FALSE(Shown(ui.guideHand1));
    EXPECT_FALSE(Shown(ui.guideHand2));
}

TEST(ScreenManager, NoHintPastLevelOne) {
    SceneRig rig;
    rig.LaunchHome();
    rig.StartLevel(2);
    rig.UI().CheckTutorial();
    EXPECT_FALSE(Shown(rig.UI().guideHand1));
}

// Goes through the conditions that close the board one at a time: an open popup, a running undo
// and an unfinished setup. Each is tried from a state where taps were accepted, so a refusal can
// be put down to that condition alone.
TEST(ScreenManager, BoardTapsWaitForTheBoardAndAnyPopup) {
    RigOptions options;
    options.files = {{"Level/Lv_20.txt", SmallBoard(20)}};
    SceneRig rig(options);
    rig.LaunchHome([](GameData& record) {
        record.level = 20;
        // Stocks undo items so that the undo button has something to spend further down.
        record.itemRollBack = 2;
    });
    rig.StartLevel(20);
    UIManager& ui = rig.UI();
    ASSERT_TRUE(ui.CanClickHop());
    ui.popupEndGame->ShowPopup(TypeLevel::Move);
    EXPECT_FALSE(ui.CanClickHop());
    ui.popupEndGame->HidePopup();
    EXPECT_TRUE(ui.CanClickHop());
    // A move, then its undo: the board waits while the nuts go back.
    rig.PlayMoves({kSmallBoardAnswer[0]});
    rig.Run(2);
    // One move must be on record, or pressing undo would have nothing to take back and the board
    // would have no reason to wait.
    ASSERT_EQ(rig.Game().Session().UndoList().size(), 1u);
    ASSERT_TRUE(ui.CanClickHop());
    ASSERT_TRUE(rig.Tap("PlayUI/btnRollBack").taken);
    EXPECT_FALSE(ui.CanClickHop());
    ASSERT_TRUE(rig.RunUntil([&] { return ui.CanClickHop(); }, 3)) << "the undo ends";
    // Setup not being done is enough to refuse taps, even with no popup open and no undo running.
    ui.SetInitDone(false);
    EXPECT_FALSE(ui.CanClickHop());
}

// The mask is raised by hand before each change, so that finding it down shows the change itself
// lowered it. The two calls cover both directions, to home and into play.
TEST(ScreenManager, ScreenChangesLowerTheMask) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ui.SetMaskShown(true);
    ui.ShowUIHome();
    EXPECT_FALSE(Shown(ui.goMask));
    EXPECT_FALSE(ui.isPlaying);
    ui.SetMaskShown(true);
    ui.ActionNextLevel(false);
    EXPECT_FALSE(Shown(ui.goMask));
    EXPECT_TRUE(ui.isPlaying);
}

// The two popups are opened without closing the first, and the list must keep opening order: the
// oldest at the front, the latest at the back.
TEST(ScreenManager, OpenPopupsAreListedInTheOrderTheyOpened) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ui.popupGetMoreHeart->ShowPopup();
    ui.popupEndGame->ShowPopup(TypeLevel::Time);
    const auto open = ui.OpenPopups();
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0]->ClassName(), "PopupGetMoreHeart");
    EXPECT_EQ(open[1]->ClassName(), "PopupEndGame");
}

// Every press of the home screen's level-list button asks for the list's interstitial; the
// list opens at once and its content rests where the ad leaves it once the ad is done.
TEST(ScreenManager, TheLevelListButtonShowsItsInterstitialAndRestsTheListAfterIt) {
    // Ads are allowed at every chance, so no pacing rule can be the reason if the interstitial
    // fails to appear.
    SceneRig rig(AdsAtEveryChance());
    rig.LaunchHome([](GameData& record) { record.level = 30; });
    UIManager& ui = rig.UI();
    rig.Run(1);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Interstitial));
    ASSERT_TRUE(rig.Tap("HomeUI/btnListLevel").taken);
    rig.Run(0.05);
    EXPECT_TRUE(ui.popupListLevel->IsOpen());
    ASSERT_TRUE(AdOnScreen());
    // Scrolls the list far away while the ad covers it. The 300 read at the end must then come
    // from what runs when the ad closes, not from how the popup opened.
    ui.popupListLevel->List().SetScrollPosition(4000);
    CloseInterstitial(rig);
    EXPECT_EQ(LastShownPlacement(rig, "Interstitial"), "list_level");
    EXPECT_FLOAT_EQ(ui.popupListLevel->contentRt->localPosition.y, 300);
}

}  // namespace
}  // namespace boltwise::testing
