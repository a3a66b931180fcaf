// Level set-up: the start, loading by number, the intro, saving and resuming the level in
// progress, restarts, skins, and what happens to unreadable saves and level files.
#include "Popup/PopupView.h"
#include "data/Database.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "game/DeveloperTools.h"
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

/// The level-status events sent so far, as the fake analytics keep them.
std::vector<platform::FakeFirebaseAnalytics::Event> LevelStatuses(World& world) {
    // Copied out in the order the fake keeps them, so a test can index them by time and the result
    // stays usable after a later Clear.
    std::vector<platform::FakeFirebaseAnalytics::Event> found;
    for (const auto& event : world.Fakes().analytics.Events()) {
        if (event.name == "level_status") {
            found.push_back(event);
        }
    }
    return found;
}

// One way of starting the app and the screen it must lead to. The screen also settles whether a
// board is expected: "home" means no columns at all.
struct StartCase {
    const char* name;
    /// A player who has launched before, with this many sessions; none, a first launch.
    std::optional<int> sessionsBefore;
    const char* screen;
};

class StartWork : public BoardScene, public ::testing::WithParamInterface<StartCase> {};

// Runs once for each case. The rig is built by hand here because a first launch and a later one
// call NewLaunch differently: only the later one edits the record beforehand.
TEST_P(StartWork, FirstLaunchGoesStraightIntoLevelOne) {
    rig = std::make_unique<SceneRig>(Options({{1, LevelText(1, {{1, 1, 0}, {1, 0, 0}})}}));
    if (const std::optional<int> sessions = GetParam().sessionsBefore) {
        rig->NewLaunch([&](GameData& record) { record.countSession = *sessions; });
    } else {
        rig->NewLaunch();
    }
    GameManager& game = rig->Game();
    EXPECT_EQ(rig->ScreenShown(), GetParam().screen);
    // One check for both cases: the board is empty exactly when the home screen is expected.
    EXPECT_EQ(game.Sticks().empty(), std::string(GetParam().screen) == "home");
    // Lower bounds on everything the pools have made, in use or not. The later launch shows no
    // columns, so there these objects must come from set-up rather than from a level.
    EXPECT_GE(game.HopPool().CountAll(), 32u);
    EXPECT_GE(game.StickPool().CountAll(), 6u);
    // Prefabs are numbered from 1 and the skin in the record from 0, so skin 0 gives "hops/1".
    EXPECT_EQ(game.curHopPrefab, "hops/1");
    // The record's theme, 39 for a new player, is the background.
    EXPECT_EQ(rig->UI().imgBG->GetImage()->sprite, "theme_39");
    EXPECT_EQ(rig->UI().imgBGPC->GetImage()->sprite, "theme_39");
}

INSTANTIATE_TEST_SUITE_P(Cases, StartWork,
                         ::testing::Values(StartCase{"FirstLaunch", std::nullopt, "play"},
                                           StartCase{"LaterLaunch", 3, "home"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, LevelLoadedByNumberIsPlayedAfterTheIntro) {
    Launch({{20, LevelText(20, {{1, 2, 0}, {3, 0, 0}}, TypeLevel::Move, 12)}},
           [](GameData& record) { record.countReplayLevel = 0; });
    // Drops what the launch itself reported, so that exactly one level status can be expected from
    // loading the level.
    world->Fakes().analytics.Clear();
    TapPlay(20);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(rig->ScreenShown(), "play");
    EXPECT_TRUE(rig->Shown("PopupStartLevel/objStart")) << "the move level's banner";
    EXPECT_EQ(rig->Text("PopupStartLevel/txtLevel"), "steps challenge");
    // Loading does its bookkeeping before the intro is over: the state is PLAYING, the replay
    // count has gone from the 0 set above to 1 and the level status is out, while the board still
    // refuses taps.
    EXPECT_TRUE(game->isIntro);
    EXPECT_FALSE(rig->UI().InitDone());
    EXPECT_EQ(world->Database().database.countReplayLevel, 1);
    const auto events = LevelStatuses(*world);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[0], "level"), "20");
    // Every nut starts the intro at scale zero; the end of the test finds the same nuts at full
    // scale in their slots.
    for (const StickManager* stick : game->Sticks()) {
        for (const HopManager* hop : stick->hops) {
            EXPECT_EQ(hop->scale, (engine::Vec3{0, 0, 0}));
        }
    }
    EXPECT_FALSE(Tap(0)) << "the board waits for the intro";
    // Runs until the board is ready instead of stepping a fixed time, so the length of the intro
    // isn't pinned; only reaching the limit of 10 fails the test.
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    EXPECT_FALSE(game->isIntro);
    Settle();
    // Column 0 holds two nuts and column 1 holds one, so three nuts are compared with their slots,
    // exactly and not within a tolerance. That is why the motion has to settle first.
    for (int i = 0; i < 2; ++i) {
        const auto& hops = game->Sticks()[i]->hops;
        for (int j = 0; j < static_cast<int>(hops.size()); ++j) {
            EXPECT_EQ(hops[j]->position, game->SlotPosition(i, j));
            EXPECT_EQ(hops[j]->scale, (engine::Vec3{1, 1, 1}));
        }
    }
}

// The hand points at a column to tap, and taps are refused during the intro, so it must stay
// hidden until the board is ready.
TEST_F(BoardScene, TheHandHintOfLevelOneComesWhenTheIntroEnds) {
    Launch({{1, LevelText(1, {{2, 0}, {0, 0}})}});
    TapPlay(1);
    ASSERT_TRUE(game->isIntro);
    EXPECT_FALSE(rig->UI().guideHand1->ActiveInHierarchy());
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    EXPECT_TRUE(rig->UI().guideHand1->ActiveInHierarchy());
    // A popup opened over the board hides the hand with it: the hand is drawn before it.
    rig->UI().ButtonSetting();
    const auto open = rig->UI().OpenPopups();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_LT(rig->UI().guideHand1->SiblingIndex(), open.front()->Root().SiblingIndex());
    // Sibling indices only tell the drawing order between children of one parent, so the
    // comparison above needs this check to mean anything.
    EXPECT_EQ(rig->UI().guideHand1->Parent(), open.front()->Root().Parent());
}

/// A level left with the home button and played again from the home screen.
class Resume : public BoardScene {
protected:
    // Waits for the home screen before tapping play. A failed ASSERT returns from this helper
    // only, so after a timeout the calling test goes on without the level being played again.
    void LeaveAndComeBack(int no) {
        Press("PlayUI/ClickHome");
        ASSERT_TRUE(rig->RunUntil([&] { return rig->ScreenShown() == "home"; }, 3));
        TapPlay(no);
    }
};

TEST_F(Resume, ResumedLevelKeepsItsBoardUndoListAndCounter) {
    Play(20, {{1, 2, 2, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}}, TypeLevel::Move, 10);
    // One of each booster in stock: the extra column is spent before leaving, the roll-back after
    // coming back.
    world->Database().database.itemAddStick = 1;
    world->Database().database.itemRollBack = 1;
    // A booster used: the saved level remembers it.
    Press("PlayUI/btnAddStick");
    Settle();
    // The two reds on top of column 0 travel as one run, so this is a single move: the counter
    // goes from 10 to 9 and the undo list gets one entry with a count of 2. The fourth, empty
    // column is the one just added.
    Move(0, 1);
    Settle();
    ASSERT_EQ(Counter(), 9);
    const Board board = BoardTypes();
    ASSERT_EQ(board, (Board{{B}, {R, R}, {G}, {}}));
    Press("PlayUI/ClickHome");
    ASSERT_TRUE(rig->RunUntil([&] { return rig->ScreenShown() == "home"; }, 3));
    const std::string saved = world->Store().GetString("level_save", "");
    ASSERT_NE(saved, "");
    TapPlay(20);
    // The level file says 10 moves, so a 9 here can only come from the save.
    EXPECT_EQ(Counter(), 9);
    EXPECT_EQ(rig->Text("PlayUI/txtMode"), "MOVES : 9");
    EXPECT_TRUE(rig->Shown("PopupStartLevel/objStart")) << "the move level's banner";
    EXPECT_EQ(rig->ScreenShown(), "play");
    EXPECT_EQ(world->Store().GetString("level_save", "x"), saved)
        << "kept until the level is saved again";
    // Both readings of the board, the rules' types and the nuts' own, must match the one taken
    // before leaving.
    EXPECT_EQ(BoardTypes(), board);
    EXPECT_EQ(NutTypes(), board);
    ASSERT_EQ(game->Session().UndoList().size(), 1u);
    EXPECT_EQ(game->Session().UndoList()[0].count, 2);
    EXPECT_TRUE(game->isUseHelp);
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    // Checked again after the intro, which must not set the counter back to the file's 10.
    EXPECT_EQ(Counter(), 9);
    // The resumed undo entry has to work and not merely be listed: both reds go back onto the blue
    // in one step. The added column stays, so there are still four.
    Press("PlayUI/btnRollBack");
    EXPECT_EQ(BoardTypes(), (Board{{B, R, R}, {}, {G}, {}}));
}

// Blue and red lie concealed under a green. Coming back must neither show them nor lose the
// colours they hide.
TEST_F(Resume, ResumedHiddenLevelKeepsItsConcealedNutsConcealed) {
    Play(20, {{1, 2, 3, 0}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    LeaveAndComeBack(20);
    EXPECT_EQ(BoardTypes(), (Board{{H, H, G}, {}}));
    EXPECT_EQ(game->Sticks()[0]->hops[0]->material, static_cast<int>(TypeHop::HIDDEN));
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    // Moving the green away uncovers the red that was below it, which shows that the true colour
    // came through the save. The blue at the bottom stays hidden.
    Move(0, 1);
    EXPECT_EQ(BoardTypes(), (Board{{H, R}, {G}}));
}

TEST_F(BoardScene, ResumedBoardWhoseLastColumnIsCompleteIsWonAfterTheIntro) {
    // No play leaves such a save behind; an edited save file does.
    LevelSave save;
    save.levelbase.no = 20;
    save.levelbase.data = {Data{{1, 1}}, Data{{0, 0}}};
    // With two slots to a column, the two blues fill the last one and the first is empty, so
    // nothing is left to move and no tap could ever trigger the win.
    save.sticks = {{}, {B, B}};
    Launch({{20, LevelText(20, {{1, 1}, {0, 0}})}});
    // Written after Launch, which sets up the store's world, and before TapPlay, which reads the
    // save.
    world->Store().SetString("level_save", LevelSaveToJson(save));
    TapPlay(20);
    // Waits for InitDone, not for BoardReady as the other tests do, because the level is already
    // won at this point and no tap is wanted.
    ASSERT_TRUE(rig->RunUntil([&] { return rig->UI().InitDone(); }, 10));
    EXPECT_TRUE(game->Sticks()[1]->isShowFinish);
    EXPECT_EQ(game->gameState, GameState::WIN);
    EXPECT_EQ(world->Database().database.level, 21);
    // The win counts at once, with the record moved on from 20 to 21, but the panel follows only
    // after a delay.
    EXPECT_FALSE(VictoryPanelShown());
    Step(1.6);
    EXPECT_TRUE(VictoryPanelShown());
}

TEST_F(BoardScene, NothingIsSavedDuringTheIntroOrAfterAWin) {
    // Two columns of two slots with one red each: a single move fills a column and wins, which
    // gives the second half of the test its finished level.
    Launch({{20, LevelText(20, {{2, 0}, {2, 0}})}});
    TapPlay(20);
    ASSERT_TRUE(game->isIntro);
    // Going to the background keeps a level in progress, but not one still coming in.
    rig->GetLaunch().OnApplicationPause(true);
    // The default "x" tells a missing key from an emptied one: only a stored empty string passes.
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
    rig->GetLaunch().OnApplicationPause(false);
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    Move(0, 1);
    ASSERT_EQ(game->gameState, GameState::WIN);
    // The same pause that saves a level in progress must write nothing once the state is WIN, or a
    // finished level would be offered for resuming.
    rig->GetLaunch().OnApplicationPause(true);
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
}

struct BadSaveCase {
    const char* name;
    // Put into the store exactly as it stands, so it need not be JSON at all.
    std::string text;
};

class UnreadableLevelSave : public BoardScene, public ::testing::WithParamInterface<BadSaveCase> {};

TEST_P(UnreadableLevelSave, IsKeptAsideAndTheLevelLoadsByNumber) {
    // Twelve moves, where a resumed save would bring its own counter.
    Launch({{20, LevelText(20, {{1, 2, 0}, {0, 0, 0}}, TypeLevel::Move, 12)}});
    world->Store().SetString("level_save", GetParam().text);
    // Has to exist before the tap, because the save is read, and the complaint logged, while the
    // level loads.
    engine::LogCapture log;
    TapPlay(20);
    // The text is moved, not dropped: the aside key holds it unchanged and level_save is emptied,
    // so the next load doesn't meet it again.
    EXPECT_EQ(world->Store().GetString("level_save_unreadable", ""), GetParam().text);
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
    EXPECT_TRUE(log.Contains("level_save is unreadable"));
    EXPECT_EQ(game->currentLevel.no, 20);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    // Board and counter both come from the level file, as on a fresh start.
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {}}));
    EXPECT_EQ(Counter(), 12);
}

// The first text is cut off and the second has a number where an object belongs. The others are
// well-formed JSON with impossible contents: colour 40, an undo ending in column 7 of a two-column
// board, and a board without columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableLevelSave,
    ::testing::Values(
        BadSaveCase{"NotJson", "{\"levelbase\":"}, BadSaveCase{"WrongType", "{\"levelbase\":5}"},
        BadSaveCase{"ColourOutOfRange",
                    "{\"levelbase\":{\"no\":20,\"data\":[{\"stick\":[1,2]}]},\"sticks\":[[40]]}"},
        BadSaveCase{"UndoOutsideTheBoard",
                    "{\"levelbase\":{\"no\":20,\"data\":[{\"stick\":[1,2]},{\"stick\":[0,0]}]},"
                    "\"sticks\":[[0],[1]],\"listHopUndo\":[{\"start\":0,\"end\":7,\"count\":1}]}"},
        BadSaveCase{"NoColumns", "{\"levelbase\":{\"no\":20,\"data\":[]},\"sticks\":[]}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file is given as raw text instead of being built by LevelText, so that it can be broken in
// ways a proper level can't.
struct BadLevelCase {
    const char* name;
    std::optional<std::string> file;  // none: the file is missing
};

class UnplayableLevelFile : public BoardScene,
                            public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(UnplayableLevelFile, LogsItShowsAToastAndGoesHome) {
    // Level 1 keeps the level folder the test's own when 33 is missing.
    std::map<int, std::string> levels{{1, LevelText(1, {{1, 0}, {0, 0}})}};
    // Without a text no entry is made for 33, so the folder simply lacks that level.
    if (GetParam().file) {
        levels[33] = *GetParam().file;
    }
    Launch(levels, [](GameData& record) { record.level = 33; });
    // The whole record as text, so that a change to any field it writes out shows up at the end: a
    // level that fails to load must cost the player nothing.
    const std::string recordBefore = engine::ToJsonText(world->Database().database);
    engine::LogCapture log;
    TapPlay(33);
    EXPECT_TRUE(log.Contains("Level/Lv_33"));
    EXPECT_EQ(ToastHistory(), (std::vector<std::string>{"Level 33 could not be loaded"}));
    EXPECT_EQ(rig->ScreenShown(), "home");
    // A second look later on catches a switch to the play screen that was only delayed.
    Step(1);
    EXPECT_EQ(rig->ScreenShown(), "home");
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_EQ(engine::ToJsonText(world->Database().database), recordBefore);
}

// Apart from the missing file, these cover text that stops inside an array, a colour of 77 and a
// level with no columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnplayableLevelFile,
    ::testing::Values(BadLevelCase{"Missing", std::nullopt},
                      BadLevelCase{"CutShort", std::string("{\"no\":33,\"data\":[{\"stick\":[1,")},
                      BadLevelCase{"BadColour", std::string("{\"no\":33,\"data\":[{\"stick\":[1,"
                                                            "77]}]}")},
                      BadLevelCase{"NoColumns", std::string("{\"no\":33,\"data\":[]}")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, FailedLevelLoadTearsDownTheBoardOnShow) {
    Play(20, {{1, 2, 0}, {0, 0, 0}});
    // Loading fails while level 20 is still on show. Its columns must not stay behind half alive:
    // the board is empty and neither of its two nuts is still active in the pool.
    EXPECT_FALSE(game->LoadLevelFromFolder(21));
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_EQ(game->HopPool().CountActive(), 0u);
    EXPECT_EQ(rig->ScreenShown(), "home");
}

TEST_F(BoardScene, RestartReplaysTheFileAndReportsTheReplay) {
    Play(20, {{1, 2, 0}, {0, 0, 0}});
    Move(0, 1);
    Settle();
    WaitForTheMask();
    // Drops the first start of level 20, so that the two events checked below both belong to the
    // restart.
    world->Fakes().analytics.Clear();
    const int hearts = world->Database().database.countHeart;
    // A restart is asked for in the settings and confirmed in a second popup. The steps between
    // the presses give each popup time to open.
    Press("UIManager/ButtonSetting");
    Step(0.5);
    Press("PopupSetting/Retry");
    Step(0.5);
    Press("PopupReplay/ClickReplay");
    Step(0.1);
    EXPECT_EQ(game->countRetryLevel, 1);
    EXPECT_EQ(world->Database().database.countHeart, hearts - 1);
    EXPECT_EQ(rig->ScreenShown(), "play");
    EXPECT_TRUE(game->Session().UndoList().empty());
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {}}));
    const auto events = LevelStatuses(*world);
    // Order matters: the abandoned run is reported first, as lost by "replay", and then the new
    // start of level 20.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[0], "result"), "_lose");
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[0], "lose_reason"), "replay");
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[1], "level"), "20");
    // Two and not four: the nuts of the abandoned run went back to the pool before the file's
    // board was laid out again.
    EXPECT_EQ(game->HopPool().CountActive(), 2u);
}

TEST_F(BoardScene, LevelRecordFromTheToolsStaysIdleButPlays) {
    Launch({{20, LevelText(20, {{1, 0}, {0, 0}})}});
    // The developer panels, as the desktop window makes them over the main scene.
    DeveloperToolsOptions options;
    // Keeps whatever the panels store inside this rig's own data directory.
    options.dataFolder = rig->DataDir() / "developer";
    DeveloperTools tools(rig->Scene(), options);
    Level level;
    // Level 9 isn't in the launched level folder; it exists only as this record, handed over in
    // memory.
    level.no = 9;
    level.data = {Data{{2, 0}}, Data{{0, 0}}};
    tools.PlayLevel(level);
    // Levels loaded by number are PLAYING at this stage. This one stays IDLE, and the move below
    // shows that taps don't depend on that state.
    EXPECT_EQ(game->gameState, GameState::IDLE);
    EXPECT_EQ(rig->ScreenShown(), "play");
    EXPECT_EQ(rig->Text("PlayUI/textLevel"), "Level 9");
    ASSERT_TRUE(rig->RunUntil([&] { return rig->BoardReady(); }, 10));
    Move(0, 1);
    EXPECT_EQ(BoardTypes(), (Board{{}, {R}}));
}

TEST_F(BoardScene, NewSkinRebuildsEveryNutKeepingItsColour) {
    Play(20, {{1, 2, 3, 0}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    const Board before = NutTypes();
    // Plenty of gems, so that the random unlock can't fail for want of them.
    world->Database().database.diamond = 100000;
    // A random skin unlocked from the shop the settings open during play.
    Press("UIManager/ButtonSetting");
    Step(0.5);
    Press("PopupSetting/ClickShop");
    Step(0.5);
    Press("PopupShop/imgBtnSkin");
    Step(0.5);
    Press("UISkinManager/ButtonUnlockRandom");
    const int skin = world->Database().database.curHop;
    ASSERT_NE(skin, 0) << "a new skin";
    EXPECT_EQ(NutTypes(), before);
    for (int j = 0; j < 3; ++j) {
        const HopManager* hop = game->Sticks()[0]->hops[j];
        // The nuts on the board are rebuilt from the new prefab, numbered one above the skin: skin
        // 3 would give "hops/4".
        EXPECT_EQ(hop->prefab, "hops/" + std::to_string(skin + 1));
        EXPECT_EQ(hop->position, game->SlotPosition(0, j));
    }
    // The new skin must not give a concealed nut away: it still wears the hidden material.
    EXPECT_EQ(game->Sticks()[0]->hops[0]->material, static_cast<int>(TypeHop::HIDDEN));
    // Three, not six: each replaced nut went back to the pool.
    EXPECT_EQ(game->HopPool().CountActive(), 3u);
}

TEST_F(BoardScene, LeavingALevelReturnsEverythingToThePools) {
    Play(20, {{1, 2, 0}, {3, 0, 0}});
    // Leaves with a nut in hand, so that the remembered column, 0 by now, has to be reset to -1 as
    // well.
    Tap(0);
    Press("PlayUI/ClickHome");
    // Checked straight after the press, without a step: the board is cleared at once and doesn't
    // wait for the home screen.
    EXPECT_EQ(game->HopPool().CountActive(), 0u);
    EXPECT_EQ(game->StickPool().CountActive(), 0u);
    EXPECT_EQ(game->cacheIndexTap1, -1);
    EXPECT_EQ(game->gameState, GameState::IDLE);
    Step(1);
    EXPECT_EQ(rig->ScreenShown(), "home");
}

}  // namespace
}  // namespace boltwise::testing
