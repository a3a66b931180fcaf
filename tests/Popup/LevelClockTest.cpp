// The counter of a timed or move-limited level as a player who leaves, switches away or
// wanders through the menus meets it: the clock runs only while the board can be played, a
// counter that ran out stays run out, and no way back to the board refills it or loses it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Popup/PopupEndGame.h"
#include "Popup/PopupUnlockItem.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

// Puts a small board in place of a level's file, with the given kind and its starting counter:
// seconds for Time, moves for Move. The number goes into both the file name and the board, so the
// two cannot disagree. It is 20 unless a test needs another level.
RigOptions Level20(TypeLevel kind, int valueMode, int no = 20) {
    RigOptions options;
    options.files = {{"Level/Lv_" + std::to_string(no) + ".txt", SmallBoard(no, kind, valueMode)}};
    return options;
}

TEST(LevelClock, StandsStillInTheBackground) {
    SceneRig rig(Level20(TypeLevel::Time, 90));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    const double before = rig.UI().CounterValue();
    // The scene keeps running for 30 s while paused, so a clock that merely followed the frames
    // would show 60 instead of about 90.
    rig.GetLaunch().OnApplicationPause(true);
    rig.Run(30);
    EXPECT_NEAR(rig.UI().CounterValue(), before, 1e-3) << "30 s away cost nothing";
    rig.GetLaunch().OnApplicationPause(false);
    rig.Run(2);
    // The wider tolerance allows for the clock moving in frame-sized steps.
    EXPECT_NEAR(rig.UI().CounterValue(), before - 2, 0.05) << "and it runs again on return";
}

TEST(LevelClock, StandsStillUnderAPopupThatCoversTheBoard) {
    // Level 12 introduces the shuffle to a player who has none: its popup opens over a board
    // whose clock has started.
    SceneRig rig(Level20(TypeLevel::Time, 90, 12));
    rig.LaunchHome([](GameData& record) {
        record.level = 12;
        // Without this the introduction would not be due, and no popup would cover the board.
        record.itemShufferColor = 0;
    });
    // Goes in by the Play button, as a player does, so that the introduction opens on the way into
    // the level.
    TapPlay(rig, 12);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.UI().popupUnlockItem->IsOpen(); }, 5));
    const double covered = rig.UI().CounterValue();
    rig.Run(10);
    EXPECT_NEAR(rig.UI().CounterValue(), covered, 1e-3);
    ASSERT_TRUE(rig.Tap("PopupUnlockItem/GetIt").taken);
    rig.Run(2);
    // A loose bound: two seconds have to cost more than one, which proves the clock runs without
    // fixing the moment it started again.
    EXPECT_LT(rig.UI().CounterValue(), covered - 1);
}

TEST(LevelClock, StandsStillUnderAFullScreenAd) {
    SceneRig rig(Level20(TypeLevel::Time, 90));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    // The ad shown on a return to the game, loaded while the player was away.
    rig.GetLaunch().OnApplicationPause(true);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::AppOpen));
    rig.GetLaunch().OnApplicationPause(false);
    ASSERT_TRUE(rig.RunUntil([] { return AdOnScreen(); }, 2)) << "the return's ad";
    // Taken with the ad already on the screen, so the time between the return and the ad does not
    // count.
    const double underAd = rig.UI().CounterValue();
    rig.Run(8);
    EXPECT_NEAR(rig.UI().CounterValue(), underAd, 1e-3);
    ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::AppOpen));
    rig.Run(2);
    EXPECT_LT(rig.UI().CounterValue(), underAd - 1);
}

TEST(LevelClock, ARunOutLevelIsRunOutAgainAfterQuitAndRelaunch) {
    // Four seconds are enough to run out within the six that are waited for below.
    SceneRig rig(Level20(TypeLevel::Time, 4));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    UIManager* ui = &rig.UI();
    TapPlay(rig, 20);
    ASSERT_TRUE(rig.RunUntil([&] { return ui->popupEndGame->IsOpen(); }, 6));
    EXPECT_EQ(ui->CounterValue(), 0) << "the clock stops at 0";
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "TIMES : 0");
    rig.GetLaunch().OnApplicationQuit();

    rig.LaunchHome();
    // The relaunch builds the interface anew, so the pointer kept from before must be fetched
    // again.
    ui = &rig.UI();
    TapPlay(rig, 20);
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "TIME : 0");
    ASSERT_TRUE(rig.RunUntil([&] { return ui->popupEndGame->IsOpen(); }, 6))
        << "the out-of-time popup again";
    EXPECT_EQ(LabelText(ui->popupEndGame->txtTitle), "out of time");
    // With the clock at 0 and the popup open, further time must neither refill the counter nor
    // take it below 0.
    rig.Run(5);
    EXPECT_EQ(ui->CounterValue(), 0);
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "TIME : 0");
}

TEST(LevelClock, SettingsRetryThenCloseLeavesTheClockRunning) {
    SceneRig rig(Level20(TypeLevel::Time, 60));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    ASSERT_TRUE(rig.Tap("UIManager/ButtonSetting").taken);
    ASSERT_TRUE(rig.Tap("PopupSetting/Retry").taken);
    ASSERT_TRUE(rig.Tap("PopupReplay/ClosePopup").taken);
    // Read after both popups are closed, so it shows that backing out of a retry gives the clock
    // back and not only stops it.
    const double closed = rig.UI().CounterValue();
    rig.Run(3);
    EXPECT_NEAR(rig.UI().CounterValue(), closed - 3, 0.05);
}

/// How the level on the board came to be there.
enum class Begun { Fresh, Resumed, Retried };

// Runs the same trip to the shop for each way a level can begin, because a return that reloads the
// level could bring back the full counter or an earlier board.
class ShopAndBack : public ::testing::TestWithParam<Begun> {};

TEST_P(ShopAndBack, ReturnsToTheLevelAsItWasLeft) {
    SceneRig rig(Level20(TypeLevel::Move, 9));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    if (GetParam() == Begun::Retried) {
        ASSERT_TRUE(rig.Tap("UIManager/ButtonSetting").taken);
        ASSERT_TRUE(rig.Tap("PopupSetting/Retry").taken);
        ASSERT_TRUE(rig.Tap("PopupReplay/ClickReplay").taken);
        ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10));
    }
    // One move of the nine is used, so a counter of 8 tells a kept level from a refilled one. The
    // board is recorded afterwards as the state to come back to.
    rig.PlayMoves({kSmallBoardAnswer[0]});
    rig.Run(2);
    const std::vector<std::vector<int>> board = rig.Game().Board().ToSavedSticks();
    // Leaving for home and playing again puts the saved level on the board, so the shop trip then
    // starts from a resumed one.
    if (GetParam() == Begun::Resumed) {
        ASSERT_TRUE(rig.Tap("PlayUI/ClickHome").taken);
        rig.Run(1);
        TapPlay(rig, 20);
        ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10));
    }
    ASSERT_EQ(rig.Text("PlayUI/txtMode"), "MOVES : 8");

    ASSERT_TRUE(rig.Tap("UIManager/ButtonSetting").taken);
    ASSERT_TRUE(rig.Tap("PopupSetting/ClickShop").taken);
    rig.Run(0.5);
    ASSERT_TRUE(rig.Tap("PopupShop/OnClickBack").taken);
    rig.Run(0.5);
    EXPECT_EQ(rig.ScreenShown(), "play");
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "MOVES : 8") << "not refilled";
    EXPECT_EQ(rig.UI().CounterValue(), 8);
    EXPECT_EQ(rig.Game().Board().ToSavedSticks(), board);
}

// The last argument names each case in the test output. GoogleTest wants such names unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, ShopAndBack,
                         ::testing::Values(Begun::Fresh, Begun::Resumed, Begun::Retried),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Begun::Fresh:
                                     return std::string("Fresh");
                                 case Begun::Resumed:
                                     return std::string("Resumed");
                                 default:
                                     return std::string("Retried");
                             }
                         });

struct LeaveCase {
    const char* name;
    /// Leaves the resumed level while it drops in, and brings the game back to the home
    /// screen, relaunched where the way of leaving ends the process.
    std::function<void(SceneRig&)> leave;
};

// A resumed level is on its way in but not yet playable, so leaving at that moment must not save a
// half-built board over the progress.
class LeaveDuringTheDropIn : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveDuringTheDropIn, KeepsTheResumedLevelsProgress) {
    SceneRig rig(Level20(TypeLevel::Move, 9));
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    rig.StartLevel(20);
    rig.PlayMoves({kSmallBoardAnswer[0]});
    rig.Run(2);
    const std::vector<std::vector<int>> board = rig.Game().Board().ToSavedSticks();
    ASSERT_TRUE(rig.Tap("PlayUI/ClickHome").taken);
    rig.Run(1);
    TapPlay(rig, 20);
    // Short enough that the sticks are still dropping; the check below confirms it, since a
    // finished board would make the test meaningless.
    rig.Run(0.3);
    ASSERT_FALSE(rig.BoardReady()) << "still dropping in";

    GetParam().leave(rig);
    TapPlay(rig, 20);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10));
    EXPECT_EQ(rig.Game().Board().ToSavedSticks(), board);
    EXPECT_EQ(rig.Text("PlayUI/txtMode"), "MOVES : 8");
}

// The ways differ in the warning the game gets. Home and Quit announce the leaving and
// BackgroundThenKilled brings just the pause, while Killed relaunches with no call at all, so
// there the progress must already be in the store.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveDuringTheDropIn,
    ::testing::Values(LeaveCase{"Home",
                                [](SceneRig& rig) {
                                    ASSERT_TRUE(rig.Tap("PlayUI/ClickHome").taken);
                                    rig.Run(1);
                                }},
                      LeaveCase{"Quit",
                                [](SceneRig& rig) {
                                    rig.GetLaunch().OnApplicationQuit();
                                    rig.LaunchHome();
                                }},
                      LeaveCase{"BackgroundThenKilled",
                                [](SceneRig& rig) {
                                    // No matching resume follows: the process ends while in the
                                    // background, so the pause is the last chance to save.
                                    rig.GetLaunch().OnApplicationPause(true);
                                    rig.LaunchHome();
                                }},
                      LeaveCase{"Killed", [](SceneRig& rig) { rig.LaunchHome(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boltwise::testing
