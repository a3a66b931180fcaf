// The game as a player meets it: launches on one data folder, the splash's hand-over, level 1
// played by taps to the home screen after a win, and a level left and resumed after a quit.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Cheat/GameSolver.h"
#include "Popup/HomeUI.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "engine/Json.h"
#include "engine/ui/Node.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {
namespace {

constexpr double kFrame = SceneRig::kFrame;

/// The desktop stand-ins, as `play` and the window run the game, with `remote` as the remote
/// values of every launch.
RigOptions DesktopWith(std::optional<engine::Json> remote = std::nullopt) {
    RigOptions options = RigOptions::Desktop();
    options.remoteValues = std::move(remote);
    return options;
}

/// The solver's answer for the board on show, tapped one move at a time: every move but the
/// last leaves the level in play, the last one wins it.
void PlaySolverAnswer(SceneRig& rig) {
    GameSolver solver(1);
    auto answer = solver.Solve(rig.Game().currentLevel);
    ASSERT_TRUE(answer.ok()) << answer.error();
    ASSERT_EQ(answer.value().outcome, SolveOutcome::Solved);
    const auto& moves = answer.value().moves;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        rig.PlayMoves({{moves[i].from, moves[i].to}});
        if (i + 1 == moves.size()) {
            EXPECT_EQ(rig.Game().gameState, GameState::WIN) << "at the winning move";
        } else {
            EXPECT_EQ(rig.Game().gameState, GameState::PLAYING) << "move " << i;
        }
    }
}

TEST(Flows, FirstLaunchGoesFromTheSplashStraightIntoLevelOneWithTheHandHint) {
    SceneRig rig(DesktopWith());
    Launch& launch = rig.BeginLaunch();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.Now() >= 1.95; }, 3));
    EXPECT_NE(launch.Splash(), nullptr) << "the splash shows for 2 s";
    float fillAtHandOver = -1;
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            if (launch.Splash() != nullptr) {
                fillAtHandOver = launch.Splash()->View().FillAmount();
            }
            return launch.Main() != nullptr;
        },
        1));
    EXPECT_NEAR(rig.Now(), 2.0, 2 * kFrame);
    EXPECT_LT(fillAtHandOver, 0.1f) << "the bar has only begun to fill";
    EXPECT_EQ(rig.GetWorld().Store().GetInt("FIRSTOPEN", 0), 1);
    EXPECT_EQ(rig.ScreenShown(), "play");
    EXPECT_FALSE(rig.UI().uiHome->root->ActiveInHierarchy());
    EXPECT_EQ(rig.Game().currentLevel.no, 1);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 5));
    EXPECT_TRUE(rig.UI().guideHand1->ActiveInHierarchy());
}

TEST(Flows, LevelOneWonByTapsEndsHomeAfterAWinWithTheGemsLandedAndNextStartsLevelTwo) {
    SceneRig rig(DesktopWith());
    rig.NewLaunch();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 8));
    PlaySolverAnswer(rig);
    ASSERT_EQ(rig.Game().gameState, GameState::WIN);
    EXPECT_EQ(rig.Record().level, 2);
    // The ten win gems are the player's at the win; the home screen only shows them.
    EXPECT_EQ(rig.Record().diamond, 10);

    UIManager& ui = rig.UI();
    ASSERT_TRUE(rig.RunUntil([&] { return ui.objNextStep->objPopup->ActiveInHierarchy(); }, 4))
        << "the victory panel";
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 6));
    EXPECT_TRUE(ui.uiHome->isWin) << "home in its after-a-win mode";

    // The counter climbs as each icon lands, not at once.
    std::vector<std::string> seen{ui.textDiamond->GetLabel()->text};
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            const std::string now = ui.textDiamond->GetLabel()->text;
            if (now != seen.back()) {
                seen.push_back(now);
            }
            return now == "10";
        },
        8));
    EXPECT_EQ(seen.front(), "0");
    EXPECT_GT(seen.size(), 2u) << "gems landed one by one";

    ASSERT_TRUE(
        rig.RunUntil([&] { return rig.Scene().Canvas().Probe(*ui.uiHome->objBtnNext).taken; }, 6));
    EXPECT_TRUE(rig.Tap("HomeUI/objBtnNext").taken);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "play" && rig.BoardReady(); }, 8));
    EXPECT_EQ(rig.Game().currentLevel.no, 2);
}

TEST(Flows, WithAdsFromLevelOneHomeWaitsForTheNextLevelInterstitial) {
    SceneRig rig(DesktopWith(engine::Json{{"level_start_ads", 1}}));
    rig.NewLaunch();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 8));
    PlaySolverAnswer(rig);
    platform::HouseAds& house = rig.HouseAds();
    ASSERT_TRUE(rig.RunUntil([&] { return house.OnScreen().has_value(); }, 6));
    EXPECT_EQ(house.OnScreen()->placement, "full_next_level");
    EXPECT_EQ(rig.ScreenShown(), "play") << "home comes with the interstitial's completion";
    ASSERT_TRUE(rig.RunUntil([&] { return house.OnScreen()->canClose; }, 10));
    ASSERT_TRUE(house.Close());
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 2));
    EXPECT_TRUE(rig.UI().uiHome->isWin);
}

struct ResumeCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    int level;
    /// Seconds played before the move, so a clock has counted down.
    double played;
};

class Resume : public ::testing::TestWithParam<ResumeCase> {
protected:
    /// The Play button; `counter` is the play screen's counter as the level comes up, before
    /// any frame has run.
    void Play(double* counter = nullptr) {
        ASSERT_TRUE(rig.RunUntil(
            [&] { return rig.Scene().Canvas().Probe(*rig.UI().uiHome->objBtnPlay).taken; }, 5));
        EXPECT_TRUE(rig.Tap("HomeUI/objBtnPlay").taken);
        if (counter != nullptr) {
            *counter = rig.UI().CounterValue();
        }
        ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 8));
    }

    SceneRig rig{DesktopWith()};
};

TEST_P(Resume, ALevelLeftWithTheHomeButtonComesBackAfterAQuitWithItsBoardUndoListAndCounter) {
    const ResumeCase& c = GetParam();
    // A player who has launched before, on the level, with nothing in progress.
    rig.LaunchHome([&](GameData& record) { record.level = c.level; });
    Play();
    ASSERT_EQ(rig.Game().currentLevel.no, c.level);
    rig.Run(c.played);
    GameSolver solver(1);
    auto answer = solver.Solve(rig.Game().currentLevel);
    ASSERT_TRUE(answer.ok());
    const SolverMove first = answer.value().moves.front();
    ASSERT_TRUE(rig.TapColumn(first.from));
    ASSERT_TRUE(rig.TapColumn(first.to));
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 5));
    const auto board = rig.Game().Board().ToSavedSticks();
    const std::size_t undo = rig.Game().Session().UndoList().size();
    ASSERT_EQ(undo, 1u);

    // The counter as the home button saves it, in the same frame.
    const double counter = rig.UI().CounterValue();
    EXPECT_TRUE(rig.Tap("PlayUI/ClickHome").taken);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 3));
    rig.GetLaunch().OnApplicationQuit();

    rig.LaunchHome();
    double resumedCounter = -1;
    Play(&resumedCounter);
    EXPECT_EQ(rig.Game().currentLevel.no, c.level);
    EXPECT_EQ(rig.Game().Board().ToSavedSticks(), board);
    EXPECT_EQ(rig.Game().Session().UndoList().size(), undo);
    EXPECT_NEAR(resumedCounter, counter, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Flows, Resume,
                         ::testing::Values(ResumeCase{"Plain", 1, 0}, ResumeCase{"MoveLimit", 8, 0},
                                           ResumeCase{"TimeLimit", 23, 3.5}),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) {
                             return std::string(info.param.name);
                         });

struct StartAppCase {
    const char* name;
    // Sent as startapp_enable; with 0 the ad is never asked for and the wait has no effect.
    int startappEnable;
    // Seconds added to the splash's 2 s. A negative value counts as 5, so -1 gives a request at 2
    // + 5 = 7 s, while 0 gives one at 2 s.
    int timeLoadStartapp;
    /// When the app-open ad is asked for, or negative for never.
    double requestedAt;
};

class SecondLaunch : public ::testing::TestWithParam<StartAppCase> {};

TEST_P(SecondLaunch, TheAppOpenAdWaitsAsTheRemoteValuesSay) {
    const StartAppCase& c = GetParam();
    SceneRig rig(DesktopWith(engine::Json{{"startapp_enable", c.startappEnable},
                                          {"time_load_startapp", c.timeLoadStartapp}}));
    // The first launch went straight into level 1 and was quit.
    rig.NewLaunch();
    rig.GetLaunch().OnApplicationQuit();

    Launch& launch = rig.BeginLaunch();
    ASSERT_TRUE(rig.RunUntil(
        [&] { return launch.Main() != nullptr || launch.AppOpenRequestedAt() >= 0; }, 10));
    const double requestedAt = launch.AppOpenRequestedAt();
    if (c.requestedAt < 0) {
        EXPECT_LT(requestedAt, 0);
        EXPECT_NEAR(rig.Now(), 2.0, 2 * kFrame) << "the main scene loads at once";
        EXPECT_EQ(rig.ScreenShown(), "home");
    } else {
        EXPECT_NEAR(requestedAt, c.requestedAt, 2 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, SecondLaunch,
                         ::testing::Values(StartAppCase{"Disabled", 0, 5, -1},
                                           StartAppCase{"NegativeWaitIsFive", 1, -1, 7},
                                           StartAppCase{"NoWait", 1, 0, 2}),
                         [](const ::testing::TestParamInfo<StartAppCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Flows, TheSplashShowsTheApplicationVersion) {
    RigOptions options = DesktopWith();
    options.appVersion = "1.2.3";
    SceneRig rig(options);
    Launch& launch = rig.BeginLaunch();
    ASSERT_TRUE(launch.Tick(kFrame));
    EXPECT_EQ(launch.Splash()->View().textVersion->GetLabel()->text, "VERSION - 1.2.3");
}

}  // namespace
}  // namespace boltwise::testing
