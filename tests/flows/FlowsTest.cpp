// The game as a player meets it: launches on one data folder, the splash's hand-over, level 1
// played by taps to the home screen after a win, and a level left and resumed after a quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "Cheat/GameSolver.h"
#include "Popup/HomeUI.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "game/Launch.h"
#include "game/World.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;

// Time in these tests is simulated. RunUntil hands this step of a sixtieth of a second to
// Launch::Tick, Now reads the world's clock, and a tolerance of 2 * kFrame is about 0.033 s.
// Limits in seconds therefore count frames, not waiting: a limit of 3 is about 180 ticks, however
// fast the machine runs them.
constexpr double kFrame = 1.0 / 60;

// Holds one game at a time on a folder that lives as long as the test. Calling NewLaunch again
// replaces the game but keeps the folder, which is how a test sees what an earlier launch stored.
class Flows : public testing::Test {
protected:
    Flows() {
        dir_ = fs::temp_directory_path() /
               ("boltwise-flows-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder under the same name would hold a save, and the first launch would no
        // longer be a first one.
        fs::remove_all(dir_);
        // The name of a parameterized test contains a slash, as in ".../Plain", so the path can be
        // two folders deep and needs create_directories.
        fs::create_directories(dir_);
    }
    ~Flows() override {
        // Members are destroyed only after this body, so without the reset the game would outlive
        // the folder it was given.
        launch_.reset();
        fs::remove_all(dir_);
    }

    /// A launch as a new process would make it: only the data folder carries over.
    Launch& NewLaunch(std::optional<engine::Json> remote = std::nullopt,
                      std::string version = "0.1.0") {
        // The old game goes before a new world opens the same folder. This is no quit: a test that
        // wants one calls OnApplicationQuit first.
        launch_.reset();
        const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
        WorldOptions options;
        // The same start second and seed for each launch keep runs repeatable. A second launch
        // starts at the same moment as the first, however long the first was played.
        options.startUtc = engine::UtcSeconds{std::chrono::seconds{1767268800}};
        options.seed = 7;
        options.dataFolder = PlayerDataFolder(dir_);
        options.assets = DataAssets::Load(resources).value();
        options.adsDocument = resources.LoadText(kAdsDocumentPath).value();
        DesktopSdkOptions sdk;
        sdk.remoteValues = std::move(remote);
        auto world = World::Create(std::move(options), [&](const engine::Clock& clock) {
            return std::unique_ptr<Sdks>(Sdks::Desktop(clock, dir_, BOLTWISE_RESOURCES_DIR, sdk));
        });
        EXPECT_TRUE(world.ok()) << world.error();
        // Set before the Launch is made, so that the splash has the version by its first frame.
        world.value()->Device().SetAppVersion(version);
        launch_ = std::make_unique<Launch>(std::move(world).value(), resources);
        return *launch_;
    }

    // Counts from the start of the current launch, so it begins again with each NewLaunch.
    double Now() { return launch_->GetWorld().Clock().RealtimeSinceStartup(); }

    /// Frames until `done` holds; false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, double limit) {
        // The condition is tested before each frame, so one that already holds runs no frame at
        // all.
        for (double waited = 0; waited < limit; waited += kFrame) {
            if (done()) {
                return true;
            }
            EXPECT_TRUE(launch_->Tick(kFrame)) << launch_->Problem();
        }
        // The loop ends after a tick, so this last test catches a condition that the final frame
        // made true.
        return done();
    }

    // Usable only once the splash has handed over; wait for launch_->Main() or BoardReady before
    // calling it.
    MainScene& Main() {
        EXPECT_NE(launch_->Main(), nullptr);
        return *launch_->Main();
    }

    // Checks for the main scene first, so it can be polled from the first splash frame. A tap
    // counts only when both the interface and the game accept a hop, the intro is over and there
    // are sticks.
    bool BoardReady() {
        MainScene* main = launch_->Main();
        return main != nullptr && main->UI().CanClickHop() && !main->Game().isIntro &&
               main->Game().canClickHop && !main->Game().sticks.empty();
    }

    /// Plays the solver's answer for the board on show, one move at a time.
    void PlaySolverAnswer() {
        // The level is solved once and its moves are then played blindly, so this must start on a
        // board without moves. A tap that failed to land would put the rest of the answer out of
        // step.
        GameSolver solver(1);
        auto answer = solver.Solve(Main().Game().currentLevel);
        ASSERT_TRUE(answer.ok()) << answer.error();
        ASSERT_EQ(answer.value().outcome, SolveOutcome::Solved);
        const auto& moves = answer.value().moves;
        for (std::size_t i = 0; i < moves.size(); ++i) {
            // The hop before must have finished, or the next tap would not be taken.
            ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5)) << "move " << i;
            // A move is two taps: the column to take from, then the column to put on.
            ASSERT_TRUE(Main().TapColumn(moves[i].from)) << "move " << i;
            ASSERT_TRUE(Main().TapColumn(moves[i].to)) << "move " << i;
            // Read straight after the second tap, with no frame in between: the state changes with
            // the tap, not at the end of the animation. PLAYING on the earlier moves shows that
            // the answer has no move to spare.
            if (i + 1 == moves.size()) {
                EXPECT_EQ(Main().Game().gameState, GameState::WIN) << "at the winning move";
            } else {
                EXPECT_EQ(Main().Game().gameState, GameState::PLAYING) << "move " << i;
            }
        }
    }

    std::string ScreenShown() {
        UIManager& ui = Main().UI();
        // Play is asked first, so it is the answer even if both roots are active.
        if (ui.uiPlaying->root->ActiveInHierarchy()) {
            return "play";
        }
        return ui.uiHome->root->ActiveInHierarchy() ? "home" : "none";
    }

    fs::path dir_;
    std::unique_ptr<Launch> launch_;
};

TEST_F(Flows, FirstLaunchGoesFromTheSplashStraightIntoLevelOneWithTheHandHint) {
    Launch& launch = NewLaunch();
    ASSERT_TRUE(RunUntil([&] { return Now() >= 1.95; }, 3));
    EXPECT_NE(launch.Splash(), nullptr) << "the splash shows for 2 s";
    float fillAtHandOver = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Overwritten at each check while the splash exists, so after the hand-over it keeps
            // the last fill shown. The check above that the splash is there ensures that -1 gets
            // replaced.
            if (launch.Splash() != nullptr) {
                fillAtHandOver = launch.Splash()->View().FillAmount();
            }
            return launch.Main() != nullptr;
        },
        1));
    EXPECT_NEAR(Now(), 2.0, 2 * kFrame);
    EXPECT_LT(fillAtHandOver, 0.1f) << "the bar has only begun to fill";
    EXPECT_EQ(launch.GetWorld().Store().GetInt("FIRSTOPEN", 0), 1);
    EXPECT_EQ(ScreenShown(), "play");
    // ScreenShown would say "play" even with home active behind it, so home is checked by itself.
    EXPECT_FALSE(Main().UI().uiHome->root->ActiveInHierarchy());
    EXPECT_EQ(Main().Game().currentLevel.no, 1);
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    EXPECT_TRUE(Main().UI().guideHand1->ActiveInHierarchy());
}

TEST_F(Flows, LevelOneWonByTapsEndsHomeAfterAWinWithTheGemsLandedAndNextStartsLevelTwo) {
    NewLaunch();
    // The 8 s cover the 2 s splash and the level's intro.
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 8));
    PlaySolverAnswer();
    // A failed ASSERT inside PlaySolverAnswer leaves only that helper, so the win is asserted
    // again before the test goes on.
    ASSERT_EQ(Main().Game().gameState, GameState::WIN);
    // The stored level rises with the win itself, before the victory panel or the home screen.
    EXPECT_EQ(Main().GetWorld().Database().database.level, 2);

    UIManager& ui = Main().UI();
    ASSERT_TRUE(RunUntil([&] { return ui.objNextStep->objPopup->ActiveInHierarchy(); }, 4))
        << "the victory panel";
    ASSERT_TRUE(RunUntil([&] { return ScreenShown() == "home"; }, 6));
    EXPECT_TRUE(ui.uiHome->isWin) << "home in its after-a-win mode";

    // The ten win gems are credited as each icon lands, not at once.
    const int before = Main().GetWorld().Database().database.diamond;
    // Each new amount is added once. A credit in one go would give {0, 10}, size 2, and fail the
    // check below; 0, 1, 2 and so on passes it.
    std::vector<int> seen{before};
    ASSERT_TRUE(RunUntil(
        [&] {
            const int now = Main().GetWorld().Database().database.diamond;
            if (now != seen.back()) {
                seen.push_back(now);
            }
            return now >= 10;
        },
        8));
    // The wait stops at 10 or more, so the exact comparison is what catches too many gems.
    EXPECT_EQ(Main().GetWorld().Database().database.diamond, 10);
    EXPECT_GT(seen.size(), 2u) << "gems landed one by one";

    // The probe tells whether a tap would reach the button, so the real tap waits until nothing
    // else takes it.
    ASSERT_TRUE(RunUntil([&] { return Main().Canvas().Probe(*ui.uiHome->objBtnNext).taken; }, 6));
    EXPECT_TRUE(Main().TapNode("HomeUI/objBtnNext").taken);
    ASSERT_TRUE(RunUntil([&] { return ScreenShown() == "play" && BoardReady(); }, 8));
    EXPECT_EQ(Main().Game().currentLevel.no, 2);
}

TEST_F(Flows, WithAdsFromLevelOneHomeWaitsForTheNextLevelInterstitial) {
    NewLaunch(engine::Json{{"level_start_ads", 1}});
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 8));
    PlaySolverAnswer();
    // The cast is to a reference, so a world with other SDKs throws std::bad_cast here instead of
    // giving a null.
    platform::HouseAds& house = dynamic_cast<DesktopSdks&>(launch_->GetWorld().AllSdks()).houseAds;
    ASSERT_TRUE(RunUntil([&] { return house.OnScreen().has_value(); }, 6));
    EXPECT_EQ(house.OnScreen()->placement, "full_next_level");
    EXPECT_EQ(ScreenShown(), "play") << "home comes with the interstitial's completion";
    // An ad on screen cannot be closed at once; canClose has to turn true before Close is called.
    ASSERT_TRUE(RunUntil([&] { return house.OnScreen()->canClose; }, 10));
    ASSERT_TRUE(house.Close());
    ASSERT_TRUE(RunUntil([&] { return ScreenShown() == "home"; }, 2));
    EXPECT_TRUE(Main().UI().uiHome->isWin);
}

struct ResumeCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    int level;
    /// Seconds played before the move, so a clock has counted down.
    double played;
};

// Flows is already a testing::Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class Resume : public Flows, public testing::WithParamInterface<ResumeCase> {
protected:
    /// A later launch without the app-open ad, on `level` when given, with nothing in progress.
    void LaunchHome(std::optional<int> level = std::nullopt) {
        NewLaunch(engine::Json{{"startapp_enable", 0}});
        engine::KeyValueStore& store = launch_->GetWorld().Store();
        if (level) {
            // Needs a record written by an earlier launch. It is edited before the first frame, so
            // the main scene comes up with the new level.
            auto record = engine::ParseJson(store.GetString(Database::kRecordKey));
            ASSERT_TRUE(record.ok());
            record.value()["level"] = *level;
            store.SetString(Database::kRecordKey, record.value().dump());
            // The first launch went straight into level 1; without this its saved board could be
            // resumed in place of the wanted level.
            store.DeleteKey("level_save");
        }
        ASSERT_TRUE(RunUntil([&] { return launch_->Main() != nullptr; }, 3));
        ASSERT_EQ(ScreenShown(), "home") << "a later launch lands on the home screen";
    }
    /// The Play button; `counter` is the play screen's counter as the level comes up, before
    /// any frame has run.
    void Play(double* counter = nullptr) {
        ASSERT_TRUE(RunUntil(
            [&] { return Main().Canvas().Probe(*Main().UI().uiHome->objBtnPlay).taken; }, 5));
        EXPECT_TRUE(Main().TapNode("HomeUI/objBtnPlay").taken);
        if (counter != nullptr) {
            *counter = Main().UI().CounterValue();
        }
        ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 8));
    }
};

// Takes three launches: one to use up the first-open route and leave a record, one to play a move
// on the case's level and go home, and one to resume it.
TEST_P(Resume, ALevelLeftWithTheHomeButtonComesBackAfterAQuitWithItsBoardUndoListAndCounter) {
    const ResumeCase& c = GetParam();
    NewLaunch();
    ASSERT_TRUE(RunUntil([&] { return launch_->Main() != nullptr; }, 3));
    launch_->OnApplicationQuit();
    LaunchHome(c.level);
    Play();
    ASSERT_EQ(Main().Game().currentLevel.no, c.level);
    ASSERT_TRUE(launch_->RunFor(c.played));
    GameSolver solver(1);
    auto answer = solver.Solve(Main().Game().currentLevel);
    ASSERT_TRUE(answer.ok());
    const SolverMove first = answer.value().moves.front();
    ASSERT_TRUE(Main().TapColumn(first.from));
    ASSERT_TRUE(Main().TapColumn(first.to));
    // The hop must settle before the board is copied and the home button is tapped.
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    const auto board = Main().Game().Board().ToSavedSticks();
    const std::size_t undo = Main().Game().listHopUndo.size();
    ASSERT_EQ(undo, 1u);

    // The counter as the home button saves it, in the same frame.
    const double counter = Main().UI().CounterValue();
    EXPECT_TRUE(Main().TapNode("PlayUI/ClickHome").taken);
    ASSERT_TRUE(RunUntil([&] { return ScreenShown() == "home"; }, 3));
    launch_->OnApplicationQuit();

    // No level is passed, so the record and the saved board stay as the quit left them.
    LaunchHome();
    double resumedCounter = -1;
    Play(&resumedCounter);
    EXPECT_EQ(Main().Game().currentLevel.no, c.level);
    EXPECT_EQ(Main().Game().Board().ToSavedSticks(), board);
    EXPECT_EQ(Main().Game().listHopUndo.size(), undo);
    // A single frame moves a running clock by about 0.017 s, far beyond this tolerance, which is
    // why both values are read without a frame in between.
    EXPECT_NEAR(resumedCounter, counter, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Flows, Resume,
                         testing::Values(ResumeCase{"Plain", 1, 0}, ResumeCase{"MoveLimit", 8, 0},
                                         ResumeCase{"TimeLimit", 23, 3.5}),
                         [](const testing::TestParamInfo<ResumeCase>& info) {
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

class SecondLaunch : public Flows, public testing::WithParamInterface<StartAppCase> {};

TEST_P(SecondLaunch, TheAppOpenAdWaitsAsTheRemoteValuesSay) {
    const StartAppCase& c = GetParam();
    NewLaunch();
    ASSERT_TRUE(RunUntil([&] { return launch_->Main() != nullptr; }, 3));
    launch_->OnApplicationQuit();

    Launch& launch = NewLaunch(engine::Json{{"startapp_enable", c.startappEnable},
                                            {"time_load_startapp", c.timeLoadStartapp}});
    // Stops at whichever comes first, the main scene or the ad request; 10 s leaves room for the
    // latest case, 7 s.
    ASSERT_TRUE(
        RunUntil([&] { return launch.Main() != nullptr || launch.AppOpenRequestedAt() >= 0; }, 10));
    const double requestedAt = launch.AppOpenRequestedAt();
    // Negative means "never" in the case and in AppOpenRequestedAt alike.
    if (c.requestedAt < 0) {
        EXPECT_LT(requestedAt, 0);
        EXPECT_NEAR(Now(), 2.0, 2 * kFrame) << "the main scene loads at once";
        EXPECT_EQ(ScreenShown(), "home");
    } else {
        EXPECT_NEAR(requestedAt, c.requestedAt, 2 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Flows, SecondLaunch,
                         testing::Values(StartAppCase{"Disabled", 0, 5, -1},
                                         StartAppCase{"NegativeWaitIsFive", 1, -1, 7},
                                         StartAppCase{"NoWait", 1, 0, 2}),
                         [](const testing::TestParamInfo<StartAppCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Flows, TheSplashShowsTheApplicationVersion) {
    Launch& launch = NewLaunch(std::nullopt, "1.2.3");
    ASSERT_TRUE(launch.Tick(kFrame));
    EXPECT_EQ(launch.Splash()->View().textVersion->GetLabel()->text, "VERSION - 1.2.3");
}

}  // namespace
}  // namespace boltwise
