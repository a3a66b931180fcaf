// The developer panels on a running game: switched on by the settings popup's fifth tap and
// kept over a restart, a jump to a level and its win, the solver's answer played on the board
// to the win, the level editor's creative level played and its file round trip, and the
// script runner's dev lines.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>

#include "InAppAdvertising/IAAController.h"
#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupView.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Node.h"
#include "game/DeveloperTools.h"
#include "game/Launch.h"
#include "game/World.h"
#include "runner/DevCommand.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Game time handed to each Tick. Waits add up these steps instead of reading the wall clock, so a
// limit of 5 means about 300 frames however long they take to run.
constexpr double kFrame = 1.0 / 60;

// Runs one game at a time on a temporary folder, with the player's data in "player" and what the
// tools write in "dev". The tools work on the main scene owned by `launch_`, so they must be
// dropped before it; the destructor and NewLaunch both keep that order.
class DeveloperToolsTest : public ::testing::Test {
protected:
    DeveloperToolsTest() {
        // The process id and the test name keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("boltwise-devtools-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, so each test starts
        // as a new player.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "player");
    }
    ~DeveloperToolsTest() override {
        // Tools first, as they refer to the launch's scene; the folder last, once nothing that
        // uses it is alive.
        tools_.reset();
        launch_.reset();
        fs::remove_all(dir_);
    }

    /// A launch as a new process makes it, on the same data folder, run to its main scene;
    /// with `ads`, the shipped network document builds the ad networks.
    MainScene& NewLaunch(bool ads = false) {
        // The old game is told to quit and then destroyed before the new one opens the same data
        // folder. Any reference to the former scene, world or controller dangles from here on, so
        // callers must take the returned one or use Main().
        tools_.reset();
        if (launch_) {
            launch_->OnApplicationQuit();
        }
        launch_.reset();
        const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
        WorldOptions options;
        // A fixed start time and seed give every launch the same clock and the same random
        // sequence.
        options.startUtc = engine::UtcSeconds{std::chrono::seconds{1767268800}};
        options.seed = 7;
        options.dataFolder = PlayerDataFolder(dir_ / "player");
        options.assets = DataAssets::Load(resources).value();
        if (ads) {
            options.adsDocument = resources.LoadText(kAdsDocumentPath).value();
        }
        // No app-open ad on a later launch, so every launch reaches its main scene in 2 s.
        DesktopSdkOptions sdk;
        sdk.remoteValues = engine::Json{{"startapp_enable", 0}};
        // The SDKs come from a factory because they need the clock that the world itself provides.
        auto world = World::Create(std::move(options), [&](const engine::Clock& clock) {
            return std::unique_ptr<Sdks>(
                Sdks::Desktop(clock, dir_ / "player", BOLTWISE_RESOURCES_DIR, sdk));
        });
        // Throws because the fatal gtest assertions work only in functions returning void; gtest
        // reports the exception as a failure of the test.
        if (!world.ok()) {
            throw std::runtime_error("no world: " + world.error());
        }
        launch_ = std::make_unique<Launch>(std::move(world).value(), resources);
        // The tools are built on the main scene, which does not exist until some frames have run.
        // During this wait `tools_` is still null, which is why RunUntil tests it.
        EXPECT_TRUE(RunUntil([&] { return launch_->Main() != nullptr; }, 5));
        DeveloperToolsOptions devOptions;
        devOptions.dataFolder = dir_ / "dev";
        tools_ = std::make_unique<DeveloperTools>(*launch_->Main(), devOptions);
        return *launch_->Main();
    }

    // Tests `done` before each frame and once more after the last, so a condition that already
    // holds costs no frame. The game ticks before the tools, which therefore see the state of the
    // same frame. A failed Tick is recorded but does not end the wait.
    bool RunUntil(const std::function<bool()>& done, double limit) {
        for (double waited = 0; waited < limit; waited += kFrame) {
            if (done()) {
                return true;
            }
            EXPECT_TRUE(launch_->Tick(kFrame)) << launch_->Problem();
            if (tools_) {
                tools_->Tick();
            }
        }
        return done();
    }

    // Looks the scene up afresh on each call, so it stays valid after a NewLaunch where an older
    // reference does not.
    MainScene& Main() { return *launch_->Main(); }
    bool BoardReady() { return tools_->BoardReady(); }

    // Adds the tool's own reason to the failure and lets the test go on.
    void Expect(const DevResult& result, const std::string& what) {
        EXPECT_TRUE(result.done) << what << ": " << result.why;
    }

    // Declared first, so it is built before the launch and the tools and destroyed after them.
    engine::LogCapture quiet_;
    fs::path dir_;
    std::unique_ptr<Launch> launch_;
    std::unique_ptr<DeveloperTools> tools_;
};

TEST_F(DeveloperToolsTest, TheFifthTapSwitchesThePanelOnAndItStaysAfterARestart) {
    MainScene& main = NewLaunch();
    EXPECT_FALSE(tools_->Panel().Enabled());
    EXPECT_FALSE(tools_->Panel().btnShowCheat) << "hidden from players";
    main.UI().ButtonSetting();
    for (int tap = 1; tap <= 4; ++tap) {
        // TapNode runs no frame, so the tools are ticked by hand after each tap to take it in.
        ASSERT_TRUE(main.TapNode("PopupSetting/ClickCheat").taken);
        tools_->Tick();
    }
    EXPECT_FALSE(tools_->Panel().objCheat) << "four taps do nothing";
    ASSERT_TRUE(main.TapNode("PopupSetting/ClickCheat").taken);
    tools_->Tick();
    EXPECT_TRUE(tools_->Panel().objCheat);
    // The open panel and its show button exclude each other: the fifth tap opens the panel without
    // the button, and the next launch shows the button without the panel.
    EXPECT_FALSE(tools_->Panel().btnShowCheat);

    // `main` is dead after this line; the checks below go through the new tools only.
    NewLaunch();
    const DeveloperPanel& panel = tools_->Panel();
    EXPECT_TRUE(panel.Enabled());
    EXPECT_FALSE(panel.objCheat) << "it starts closed to its show button";
    EXPECT_TRUE(panel.btnShowCheat);
    EXPECT_EQ(panel.txtShadow, "Shadow ON");
    EXPECT_EQ(panel.txtLight, "Light ON");
    EXPECT_EQ(panel.txtUI, "Hide UI");
    EXPECT_THAT(panel.tabs, ElementsAre(true, false, false));
    // KeyM is a toggle: after one press the click is ignored, after the second the same click
    // opens the panel.
    tools_->Panel().KeyM();
    tools_->Panel().ClickShowCheat();
    EXPECT_FALSE(panel.objCheat) << "the M key made the show button deaf";
    tools_->Panel().KeyM();
    tools_->Panel().ClickShowCheat();
    EXPECT_TRUE(panel.objCheat);
}

TEST_F(DeveloperToolsTest, ALevelInputThatIsNotANumberChangesNothing) {
    MainScene& main = NewLaunch();
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    const int level = main.GetWorld().Database().database.level;
    // A copy, so that a level change in the game could not alter what it is compared with.
    const Level shown = main.Game().currentLevel;
    // Letters, a number with a tail, a leading space, and digits beyond the int maximum of
    // 2147483647. A parser that stopped at the first bad character would read "3x" as 3 and jump
    // to level 3.
    for (const char* bad : {"abc", "3x", " 3", "9999999999"}) {
        SCOPED_TRACE(bad);
        // Typing always succeeds: the field keeps the text as it is, and the refusal comes from
        // the operation that reads it.
        Expect(tools_->Field("inputFieldLevel", bad), "the field");
        for (const char* operation : {"GotoLevel", "InitGameSolver"}) {
            const DevResult result = tools_->Run(operation);
            EXPECT_FALSE(result.done) << operation;
            EXPECT_THAT(result.why, HasSubstr("not a number")) << operation;
        }
    }
    EXPECT_EQ(main.GetWorld().Database().database.level, level);
    EXPECT_EQ(main.Game().currentLevel.no, shown.no);
    // InitGameSolver gives up before it stores an answer, so no solution is left for StepSolution
    // to play.
    EXPECT_FALSE(tools_->Panel().solution.has_value());
}

TEST_F(DeveloperToolsTest, JumpToALevelWinItThenSolveAnotherAndStepTheAnswerToTheWin) {
    MainScene& main = NewLaunch();
    Expect(tools_->Field("inputFieldLevel", "3"), "the field");
    // The jump moves the record as well as the board, which is why the win below raises the stored
    // level from 3 to 4.
    Expect(tools_->Run("GotoLevel"), "GotoLevel");
    EXPECT_EQ(main.Game().currentLevel.no, 3);
    EXPECT_EQ(main.GetWorld().Database().database.level, 3);
    // A newly set level takes some frames before it can be played, and WinLevel is run only once
    // the board is ready.
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    Expect(tools_->Run("WinLevel"), "WinLevel");
    EXPECT_EQ(main.Game().gameState, GameState::WIN);
    EXPECT_EQ(main.GetWorld().Database().database.level, 4) << "the win raised the level";
    EXPECT_FALSE(tools_->Run("WinLevel").done) << "won already";
    // The win sequence ends on the home screen.
    ASSERT_TRUE(RunUntil([&] { return main.UI().uiHome->root->ActiveInHierarchy(); }, 20));

    // Level 5: level 4 opens the undo booster's introduction over the board.
    Expect(tools_->Field("inputFieldLevel", "5"), "the field");
    Expect(tools_->Run("GotoLevel"), "GotoLevel");
    Expect(tools_->Run("InitGameSolver"), "InitGameSolver");
    const auto& solution = tools_->Panel().solution;
    ASSERT_TRUE(solution.has_value());
    ASSERT_FALSE(solution->moves.empty());
    const int moves = static_cast<int>(solution->moves.size());
    // A copy of the level before any move, to compare with after the step back.
    const Level start = main.Game().currentLevel;
    // Read before the first step, because StepBack uses the game's undo, which costs one of these.
    const int rollBacks = main.GetWorld().Database().database.itemRollBack;

    // One step and back: the board returns to where it started.
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    Expect(tools_->Run("StepSolution"), "the first step");
    // A move or an undo keeps the board busy for some frames; the next command waits until it is
    // ready again.
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    Expect(tools_->Run("StepBack"), "StepBack");
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    // The step counter goes back along with the board, so the loop below plays the answer from its
    // first move.
    EXPECT_EQ(tools_->Panel().solutionStep, 0);
    EXPECT_EQ(main.GetWorld().Database().database.itemRollBack, rollBacks)
        << "the step back gives back the roll-back the undo spends";
    // Compared as JSON, which covers all that a level file holds in one check.
    EXPECT_EQ(LevelToJson(main.Game().currentLevel), LevelToJson(start));
    for (int step = 0; step < moves; ++step) {
        // A win also ends the wait, so an answer that wins too early fails at the next assertion,
        // with its step number, rather than as a timeout.
        ASSERT_TRUE(RunUntil([&] { return BoardReady() || tools_->LevelWon(); }, 5))
            << "step " << step;
        ASSERT_FALSE(tools_->LevelWon()) << "won before the answer's end, at step " << step;
        Expect(tools_->Run("StepSolution"), "step " + std::to_string(step));
    }
    // No frame runs between the last step and this check: the win has to be known as soon as that
    // step is played.
    EXPECT_TRUE(tools_->LevelWon());
    EXPECT_EQ(tools_->Panel().solutionStep, moves);
    EXPECT_FALSE(tools_->Run("StepSolution").done) << "nothing left to play";
}

TEST_F(DeveloperToolsTest, TheEditorPlaysATwoRowCreativeLevelAndItsFileComesBackByteForByte) {
    MainScene& main = NewLaunch();
    Expect(tools_->Field("inputFieldRow", "2"), "rows");
    Expect(tools_->Field("inputFieldScrew", "3"), "slots");
    Expect(tools_->Run("GenRow"), "GenRow");
    // Only row 0 gets a second column; row 1 keeps its single one. That gives the row sizes 2 and
    // 1 and three sticks in all.
    Expect(tools_->Field("inputFieldRows[0]", "2"), "columns of row 0");
    // The panel's name is needed because UIColor has a ShowColor too, and a bare name shared by
    // two operations is refused. The argument is the row to edit.
    Expect(tools_->Run("UIGenMap/ShowColor", {"0"}), "ShowColor");
    // The second column of row 0: top slot removed, the one under it empty.
    Expect(tools_->Run("ChangeColor", {"3", "0"}), "remove");
    Expect(tools_->Run("ChangeColor", {"4", "1"}), "empty");
    Expect(tools_->Run("UIGenMap/ShowColor", {"1"}), "ShowColor");
    Expect(tools_->Run("ChangeColor", {"0", "1"}), "empty top of row 1");
    Expect(tools_->Run("GenMap"), "GenMap");

    const Level& playing = main.Game().currentLevel;
    EXPECT_EQ(playing.typeLevel, TypeLevel::CreativeLevel);
    EXPECT_THAT(playing.sortStick, ElementsAre(2, 1));
    ASSERT_EQ(playing.data.size(), 3u);
    EXPECT_THAT(playing.data[0].stick, ElementsAre(1, 1, 1));
    // A stick is listed from bottom to top. The second column began as 1, 1, 1; removing the top
    // leaves two slots, and emptying the upper of those gives 1, 0.
    EXPECT_THAT(playing.data[1].stick, ElementsAre(1, 0));
    // Row 1 has the next colour, 2, and its emptied top slot comes last as the 0.
    EXPECT_THAT(playing.data[2].stick, ElementsAre(2, 2, 0));
    EXPECT_EQ(main.Game().sticks.size(), 3u) << "the board shows it";

    const fs::path folder = dir_ / "dev" / "New" / "Creative";
    Expect(tools_->Field("inputFieldLevelIndex", "Lv_1.txt"), "the name");
    Expect(tools_->Run("SaveLevel"), "SaveLevel");
    // Binary mode, so no line ending is translated and the two files can be compared byte for
    // byte.
    std::ifstream first(folder / "Lv_1.txt", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(first), {}};
    // A file that could not be opened also reads as an empty string, so this is what proves that
    // the save wrote something.
    ASSERT_FALSE(bytes.empty());

    // Puts another level in play, so that the first one has to be brought back by the load.
    Expect(tools_->Run("RandomLevel"), "another level in between");
    // Lists the folder's files first; the choice and the load then work from that list.
    Expect(tools_->Run("GetFolderLevel"), "GetFolderLevel");
    Expect(tools_->Field("dropdownCreativeLevel", "Lv_1.txt"), "the choice");
    Expect(tools_->Run("LoadLevelFromFordel"), "LoadLevelFromFordel");
    EXPECT_EQ(LevelToJson(main.Game().currentLevel), LevelToJson(playing));
    // Loading also fills the editor's own fields, not just the board: two rows, the second with
    // one column.
    EXPECT_EQ(tools_->GenMap().inputFieldRow, "2");
    EXPECT_EQ(tools_->GenMap().inputFieldRows[1], "1");
    // A new name leaves the first file alone and gives the second save a file of its own to
    // compare.
    Expect(tools_->Field("inputFieldLevelIndex", "Lv_2.txt"), "a second name");
    Expect(tools_->Run("SaveLevel"), "SaveLevel again");
    std::ifstream second(folder / "Lv_2.txt", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(second), {}), bytes);
}

TEST_F(DeveloperToolsTest, PanelSwitchesReachTheInterfaceAndTheRecord) {
    MainScene& main = NewLaunch();
    ASSERT_TRUE(RunUntil([&] { return BoardReady(); }, 5));
    Expect(tools_->Run("OnOFFUI"), "OnOFFUI");
    // The whole interface hangs under the canvas root, so switching off that one node hides
    // everything; the second press turns it on again.
    EXPECT_FALSE(main.Canvas().Root().IsActiveSelf());
    EXPECT_EQ(tools_->Panel().txtUI, "Show UI");
    Expect(tools_->Run("OnOFFUI"), "OnOFFUI");
    EXPECT_TRUE(main.Canvas().Root().IsActiveSelf());
    Expect(tools_->Run("RotateScreen"), "RotateScreen");
    // The two backgrounds trade places: exactly one of them is active after the switch.
    EXPECT_TRUE(main.UI().imgBGPC->IsActiveSelf());
    EXPECT_FALSE(main.UI().imgBG->IsActiveSelf());
    const int gems = main.GetWorld().Database().database.diamond;
    Expect(tools_->Run("AddGem"), "AddGem");
    // The gems arrive over some frames. The wait accepts any count from gems + 10000 up, and the
    // exact check after it catches a gift that was added twice.
    ASSERT_TRUE(
        RunUntil([&] { return main.GetWorld().Database().database.diamond >= gems + 10000; }, 5));
    EXPECT_EQ(main.GetWorld().Database().database.diamond, gems + 10000);

    // A picture folder with a picture and a text file posing as one.
    fs::create_directories(dir_ / "bg");
    // These first eight bytes are the PNG signature, which "hello" lacks, so the second file is a
    // picture by its name alone.
    std::ofstream(dir_ / "bg" / "a.png", std::ios::binary) << "\x89PNG\r\n\x1a\n....";
    std::ofstream(dir_ / "bg" / "b.png", std::ios::binary) << "hello";
    Expect(tools_->Field("inputFieldBG", (dir_ / "bg").string()), "the folder");
    Expect(tools_->Run("GetFolderBG"), "GetFolderBG");
    // The list goes by file name, so both files appear; the false one is refused only when
    // SwapTexture reads it.
    EXPECT_THAT(tools_->Panel().dropdownBG, ElementsAre("a.png", "b.png"));
    Expect(tools_->Field("dropdownBG", "b.png"), "the choice");
    const std::string before = main.UI().imgBG->GetImage()->sprite;
    EXPECT_FALSE(tools_->Run("SwapTexture").done);
    EXPECT_EQ(main.UI().imgBG->GetImage()->sprite, before);
    // The dropdown takes an option's place in the list as well as its name: "0" is a.png, just as
    // "b.png" was chosen by name above.
    Expect(tools_->Field("dropdownBG", "0"), "the choice");
    Expect(tools_->Run("SwapTexture"), "SwapTexture");
    // Looked for on imgBGPC, the background that RotateScreen made active earlier in this test.
    EXPECT_EQ(main.UI().imgBGPC->GetImage()->sprite,
              DeveloperTools::PictureSprite((dir_ / "bg" / "a.png").string()));
}

TEST_F(DeveloperToolsTest, ThePanelSwitchesTheAdTableOnAndItComesBackWithTheNetworks) {
    MainScene& main = NewLaunch(true);
    IAAController& controller = main.GetWorld().Controller();
    // The networks come up some frames after the main scene, and the table has one row for each,
    // so they must be there first.
    ASSERT_TRUE(RunUntil([&] { return !controller.networks.empty(); }, 10));
    EXPECT_EQ(tools_->AdTable(), nullptr);
    // Operations of the table are refused as long as no table is attached.
    EXPECT_FALSE(tools_->Run("IAATableGUI/PressInterval").done);
    Expect(tools_->Run("OnOFFDebugAds"), "on");
    ASSERT_NE(tools_->AdTable(), nullptr);
    EXPECT_EQ(tools_->Panel().txtDebugAds, "Ad table ON");
    // The table's text is filled in during a tick, so one is needed before a cell is read.
    tools_->Tick();
    EXPECT_EQ(tools_->AdTable()->labelContent.Get(tools_->AdTable()->numRows - 1, 0), "Amazon");
    // One row more than there are networks: with three networks there are four rows, and the last
    // has index 3.
    EXPECT_EQ(tools_->AdTable()->numRows, static_cast<int>(controller.networks.size()) + 1);

    // Stored, so the next launch's controller attaches it once its networks are up.
    NewLaunch(true);
    // Still null right after the launch, although the switch is stored: the table waits for the
    // networks.
    EXPECT_EQ(tools_->AdTable(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return tools_->AdTable() != nullptr; }, 10));
    Expect(tools_->Run("OnOFFDebugAds"), "off");
    EXPECT_EQ(tools_->AdTable(), nullptr);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(Main().GetWorld().Store().GetInt("DrawDebugAds", -1), 0);
}

TEST_F(DeveloperToolsTest, BatchOperationsRunTheLevelToolsAndWriteUnderTheDataFolder) {
    NewLaunch();
    // Keeps the batch to a few levels; the file read below is the one for level 6.
    tools_->Cheat().maxLevels = 6;
    Expect(tools_->Run("AddSolution"), "AddSolution");
    std::ifstream written(dir_ / "dev" / "New" / "NewLevel" / "1" / "Lv_6.txt");
    const std::string text{std::istreambuf_iterator<char>(written), {}};
    // A missing file gives an empty text here, and the assertion after it then shows the parser's
    // error.
    auto level = ParseLevel(text, "Lv_6.txt");
    ASSERT_TRUE(level.ok()) << level.error();
    EXPECT_EQ(level.value().no, 6);
    EXPECT_EQ(level.value().typeLevel, TypeLevel::Time);
    EXPECT_EQ(level.value().valueMode, 90);
    // An unknown name is an ordinary refusal that repeats the name, so a misspelt script line can
    // be found.
    const DevResult unknown = tools_->Run("SwapEverything");
    EXPECT_FALSE(unknown.done);
    EXPECT_EQ(unknown.why, "no operation SwapEverything");
}

TEST_F(DeveloperToolsTest, ScriptDevLinesAnswerWithTheGamesReason) {
    NewLaunch();
    // DevCommand builds tools of its own, so the fixture's set is dropped first and one set works
    // on the scene.
    tools_.reset();
    DeveloperToolsOptions options;
    options.dataFolder = dir_ / "dev";
    runner::DevCommand dev(options);
    // Attaches the tools to the launch's main scene; Tools() is checked before any command is run
    // on them.
    dev.AfterFrame(*launch_);
    ASSERT_NE(dev.Tools(), nullptr);
    struct Case {
        std::vector<std::string> words;
        std::string answer;
    };
    // The cases run in order on the same tools: the second is refused because of the "x" typed by
    // the first. In the last case the line was split at its space, and the words are joined again
    // before parsing, so "RGBA(1," and "2)" become one value with 2 components.
    for (
        const Case& c : std::vector<Case>{
            {{"dev", "inputFieldLevel", "x"}, R"j({"dev":"inputFieldLevel","done":true})j"},
            {{"dev", "GotoLevel"},
             R"j({"dev":"GotoLevel","done":false,"why":"level input is not a number: \"x\""})j"},
            {{"dev", "ShowColor", "0"},
             R"j({"dev":"ShowColor","done":false,"why":"ShowColor is more than one operation: say which (UIColor/ShowColor, UIGenMap/ShowColor)"})j"},
            {{"dev", "noSuchField", "1"},
             R"j({"dev":"noSuchField","done":false,"why":"no field noSuchField"})j"},
            {{"dev", "UIColor/ChangeColorFlex", "RGBA(1,", "2)"},
             R"j({"dev":"UIColor/ChangeColorFlex","done":false,"why":"\"RGBA(1, 2)\" has 2 components, not four"})j"},
        }) {
        auto answer = dev.Run(*launch_, c.words);
        // A refused operation is still a good answer, with `done` false and a reason. Only a line
        // that names no operation or field is an error, as checked after the loop.
        ASSERT_TRUE(answer.ok()) << answer.error();
        EXPECT_EQ(answer.value().dump(), c.answer);
    }
    EXPECT_FALSE(dev.Run(*launch_, {"dev"}).ok()) << "a line that names nothing";

    // A script's next launch replaces the game under the tools; they go after it, safely,
    // and the next launch gets tools of its own.
    NewLaunch();
    tools_.reset();
    // Drops the tools bound to the destroyed game; the AfterFrame that follows then builds a set
    // on the new scene.
    dev.Forget();
    dev.AfterFrame(*launch_);
    auto answer = dev.Run(*launch_, {"dev", "inputFieldLevel", "2"});
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(dev.Tools()->Panel().inputFieldLevel, "2");
}

TEST_F(DeveloperToolsTest, EveryFieldIsReachedByItsNameAlone) {
    NewLaunch();
    // The developer panel and the mask editor both had an "inputFieldLevel": the bare name
    // reached the panel's, and the mask's Save found its own level empty.
    std::map<std::string, std::vector<std::string>> owners;
    for (const std::string& full : tools_->FieldNames()) {
        const auto slash = full.find('/');
        ASSERT_NE(slash, std::string::npos) << full;
        // Groups the full names by what follows the slash, so two panels with a field of the same
        // name end up under one key and fail the size check below.
        owners[full.substr(slash + 1)].push_back(full);
    }
    for (const auto& [name, fulls] : owners) {
        EXPECT_EQ(fulls.size(), 1u) << name << " names " << testing::PrintToString(fulls);
    }

    // The two levels differ on purpose: the mask file must take its number from 7, while the
    // panel's field still reads 12.
    Expect(tools_->Field("inputFieldLevel", "12"), "the panel's level");
    Expect(tools_->Run("ShowAdventureCheat"), "the mask editor");
    tools_->Adventure().SwapCell(4);
    Expect(tools_->Field("inputFieldMaskLevel", "7"), "the mask's level");
    Expect(tools_->Run("UIAdventure/Save"), "the mask");
    EXPECT_TRUE(fs::exists(dir_ / "dev" / "New" / "Adventure" / "Matrix_7.txt"));
    EXPECT_EQ(tools_->Panel().inputFieldLevel, "12") << "the mask's level is not the panel's";
    // The colour editor's list and the mask editor's were both "dropdown".
    Expect(tools_->Field("dropdown", "3"), "the colour editor's list");
    // The typed text "3" is kept as the number 3, the index of the option.
    EXPECT_EQ(tools_->Colors().dropdown, 3);
}

TEST_F(DeveloperToolsTest, LoadDataBotGivesTheTemplatesTheFlagsOfTheTypedFolderUnderTheDataFolder) {
    MainScene& main = NewLaunch();
    const fs::path shippedFile = fs::path(BOLTWISE_RESOURCES_DIR) / LeagueAssets::kBotFile;
    // Kept to compare at the end: the tool takes its templates from the shipped data but must
    // write only under the tools' own folder.
    const std::string shipped = engine::ReadTextFile(shippedFile).value();
    const fs::path written = dir_ / "dev" / DeveloperTools::kBotDataFile;
    const fs::path flags = dir_ / "flags";
    fs::create_directories(flags);
    // Contains ".png" but does not end in it. With the text file it makes a folder that has files
    // and yet no flag.
    ASSERT_TRUE(engine::WriteTextFile(flags / "de.png.meta", "").ok());
    ASSERT_TRUE(engine::WriteTextFile(flags / "notes.txt", "").ok());

    struct Refusal {
        std::string folder;
        std::string why;
    };
    // One case for each way to have no flags: nothing typed, a folder that does not exist, and a
    // folder without pictures. Each refusal must come before the output is written, so no partial
    // file is left. The last case leaves the flags folder in the field, and the successful run
    // below uses it without typing it again.
    for (const Refusal& c : {Refusal{"", "type the folder of flag pictures (inputFieldFlags)"},
                             Refusal{(dir_ / "missing").string(), "cannot read the flag folder"},
                             Refusal{flags.string(), "no flag picture"}}) {
        Expect(tools_->Field("inputFieldFlags", c.folder), "the folder");
        const DevResult refused = tools_->Run("LoadDataBot");
        EXPECT_FALSE(refused.done) << c.folder;
        EXPECT_THAT(refused.why, HasSubstr(c.why)) << c.folder;
        EXPECT_FALSE(fs::exists(written)) << c.folder;
    }

    // Empty files are enough here: a flag is taken from the file's name, and its content is not
    // checked.
    ASSERT_TRUE(engine::WriteTextFile(flags / "de.png", "").ok());
    ASSERT_TRUE(engine::WriteTextFile(flags / "fr.png", "").ok());
    Expect(tools_->Run("LoadDataBot"), "LoadDataBot");
    // Read back with the game's minimum number of bots, so a file that is too short fails; the
    // shipped one is parsed with 0, as it only supplies the templates to compare with.
    auto bots = LeaderBoardConfigDataSO::ParseBots(engine::ReadTextFile(written).value(),
                                                   written.string(), LeagueAssets::kMinimumBots);
    ASSERT_TRUE(bots.ok()) << bots.error();
    const auto templates = LeaderBoardConfigDataSO::ParseBots(shipped, "shipped", 0).value();
    ASSERT_EQ(bots->size(), templates.size());
    std::set<std::string> used;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        used.insert(bots.value()[i].flag);
        // Names and their order stay those of the templates; only the flags are replaced.
        EXPECT_EQ(bots.value()[i].user_name, templates[i].user_name);
    }
    // As a set, this shows that both flags are used and that no template keeps a flag from outside
    // the folder. The name loses its extension: de.png becomes "de".
    EXPECT_EQ(used, (std::set<std::string>{"de", "fr"}));
    // The running game's tournament takes the new countries at once, without another launch.
    EXPECT_THAT(main.UI().leaderBoardData->m_TournamentConfig.countries, ElementsAre("de", "fr"));
    EXPECT_EQ(engine::ReadTextFile(shippedFile).value(), shipped) << "the shipped file changed";
}

}  // namespace
}  // namespace boltwise
