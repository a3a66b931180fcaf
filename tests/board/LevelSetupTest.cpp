// Level set-up: the start, loading by number, the intro, saving and resuming the level in
// progress, restarts, skins, and what happens to unreadable saves and level files.
#include "BoardFixture.h"
#include "data/Database.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace boltwise::testing {
namespace {

struct StartCase {
    const char* name;
    int countSession;
    int plays;
    int homes;
};

class StartWork : public BoardTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartWork, FirstLaunchGoesStraightIntoLevelOne) {
    WriteLevel(1, LevelText(1, {{1, 1, 0}, {1, 0, 0}}));
    world->Database().database.countSession = GetParam().countSession;
    world->Database().database.level = 1;
    game->Start();
    EXPECT_EQ(screens.plays, GetParam().plays);
    EXPECT_EQ(screens.homes, GetParam().homes);
    EXPECT_EQ(game->Sticks().empty(), GetParam().plays == 0);
    EXPECT_GE(game->HopPool().CountAll(), 32u);
    EXPECT_GE(game->StickPool().CountAll(), 6u);
    EXPECT_EQ(game->curHopPrefab, "hops/1");
    EXPECT_FALSE(screens.background.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, StartWork,
                         ::testing::Values(StartCase{"FirstLaunch", 1, 1, 0},
                                           StartCase{"LaterLaunch", 4, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, LevelLoadedByNumberIsPlayedAfterTheIntro) {
    WriteLevel(20, LevelText(20, {{1, 2, 0}, {3, 0, 0}}, TypeLevel::Move, 12));
    world->Database().database.countReplayLevel = 0;
    world->Fakes().analytics.Clear();
    ASSERT_TRUE(game->LoadLevelFromFolder(20));
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(screens.bars, (std::vector<TypeLevel>{TypeLevel::Move}));
    EXPECT_EQ(screens.plays, 1);
    EXPECT_TRUE(game->isIntro);
    EXPECT_FALSE(screens.initDone);
    EXPECT_EQ(world->Database().database.countReplayLevel, 1);
    const auto events = world->Fakes().analytics.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[0], "level"), "20");
    for (const StickManager* stick : game->Sticks()) {
        for (const HopManager* hop : stick->hops) {
            EXPECT_EQ(hop->scale, (engine::Vec3{0, 0, 0}));
        }
    }
    SettleIntro();
    EXPECT_FALSE(game->isIntro);
    EXPECT_EQ(screens.tutorials, 1);
    Settle();
    for (int i = 0; i < 2; ++i) {
        const auto& hops = game->Sticks()[i]->hops;
        for (int j = 0; j < static_cast<int>(hops.size()); ++j) {
            EXPECT_EQ(hops[j]->position, game->SlotPosition(i, j));
            EXPECT_EQ(hops[j]->scale, (engine::Vec3{1, 1, 1}));
        }
    }
}

TEST_F(BoardTest, ResumedLevelKeepsItsBoardUndoListAndCounter) {
    Play(20, {{1, 2, 2, 0}, {0, 0, 0, 0}, {3, 0, 0, 0}}, TypeLevel::Move, 10);
    screens.counter = 7;
    Move(0, 1);
    Settle();
    game->isUseHelp = true;
    const Board board = BoardTypes();
    game->SaveDataLevel();
    ASSERT_NE(world->Store().GetString("level_save", ""), "");
    game->ResetLevel();
    screens = RecordingPlayScreens{};
    screens.manager = game.get();
    game->Startlevel();
    EXPECT_EQ(screens.resumedCounters, (std::vector<double>{6}));
    EXPECT_EQ(screens.bars, (std::vector<TypeLevel>{TypeLevel::Move}));
    EXPECT_EQ(screens.plays, 1);
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
    EXPECT_EQ(BoardTypes(), board);
    EXPECT_EQ(NutTypes(), board);
    ASSERT_EQ(game->listHopUndo.size(), 1u);
    EXPECT_EQ(game->listHopUndo[0].count, 2);
    EXPECT_TRUE(game->isUseHelp);
    SettleIntro();
    game->UndoHop();
    EXPECT_EQ(BoardTypes(), (Board{{B, R, R}, {}, {G}}));
}

TEST_F(BoardTest, ResumedHiddenLevelKeepsItsConcealedNutsConcealed) {
    Play(20, {{1, 2, 3, 0}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    game->SaveDataLevel();
    game->ResetLevel();
    game->Startlevel();
    EXPECT_EQ(BoardTypes(), (Board{{H, H, G}, {}}));
    EXPECT_EQ(game->Sticks()[0]->hops[0]->material, static_cast<int>(TypeHop::HIDDEN));
    SettleIntro();
    Move(0, 1);
    EXPECT_EQ(BoardTypes(), (Board{{H, R}, {G}}));
}

TEST_F(BoardTest, ResumedBoardWhoseLastColumnIsCompleteIsWonAfterTheIntro) {
    LevelSave save;
    save.levelbase.no = 20;
    save.levelbase.data = {Data{{1, 1}}, Data{{0, 0}}};
    save.sticks = {{}, {B, B}};
    world->Store().SetString("level_save", LevelSaveToJson(save));
    world->Database().database.level = 20;
    game->Startlevel();
    SettleIntro();
    EXPECT_TRUE(game->Sticks()[1]->isShowFinish);
    EXPECT_EQ(game->gameState, GameState::WIN);
    EXPECT_EQ(world->Database().database.level, 21);
    Step(1.6);
    EXPECT_EQ(screens.nextSteps, 1);
}

TEST_F(BoardTest, NothingIsSavedDuringTheIntroOrAfterAWin) {
    WriteLevel(20, LevelText(20, {{2, 0}, {2, 0}}));
    ASSERT_TRUE(game->LoadLevelFromFolder(20));
    world->Store().SetString("level_save", "old");
    game->SaveDataLevel();
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
    SettleIntro();
    Move(0, 1);
    ASSERT_EQ(game->gameState, GameState::WIN);
    world->Store().SetString("level_save", "old");
    game->SaveDataLevel();
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
}

struct BadSaveCase {
    const char* name;
    std::string text;
};

class UnreadableLevelSave : public BoardTest, public ::testing::WithParamInterface<BadSaveCase> {};

TEST_P(UnreadableLevelSave, IsKeptAsideAndTheLevelLoadsByNumber) {
    WriteLevel(20, LevelText(20, {{1, 2, 0}, {0, 0, 0}}));
    world->Database().database.level = 20;
    world->Store().SetString("level_save", GetParam().text);
    engine::LogCapture log;
    game->Startlevel();
    EXPECT_EQ(world->Store().GetString("level_save_unreadable", ""), GetParam().text);
    EXPECT_EQ(world->Store().GetString("level_save", "x"), "");
    EXPECT_TRUE(log.Contains("level_save is unreadable"));
    EXPECT_EQ(game->currentLevel.no, 20);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {}}));
    EXPECT_TRUE(screens.resumedCounters.empty());
}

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

struct BadLevelCase {
    const char* name;
    std::optional<std::string> file;  // none: the file is missing
};

class UnplayableLevelFile : public BoardTest, public ::testing::WithParamInterface<BadLevelCase> {};

TEST_P(UnplayableLevelFile, LogsItShowsAToastAndGoesHome) {
    if (GetParam().file) {
        WriteLevel(33, *GetParam().file);
    }
    world->Database().database.level = 33;
    world->Store().SetString("level_save", "");
    const std::string recordBefore = engine::ToJsonText(world->Database().database);
    engine::LogCapture log;
    game->Startlevel();
    EXPECT_TRUE(log.Contains("Level/Lv_33"));
    EXPECT_EQ(ToastHistory(), (std::vector<std::string>{"Level 33 could not be loaded"}));
    EXPECT_EQ(screens.homes, 1);
    EXPECT_EQ(screens.plays, 0);
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_EQ(engine::ToJsonText(world->Database().database), recordBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnplayableLevelFile,
    ::testing::Values(BadLevelCase{"Missing", std::nullopt},
                      BadLevelCase{"CutShort", std::string("{\"no\":33,\"data\":[{\"stick\":[1,")},
                      BadLevelCase{"BadColour", std::string("{\"no\":33,\"data\":[{\"stick\":[1,"
                                                            "77]}]}")},
                      BadLevelCase{"NoColumns", std::string("{\"no\":33,\"data\":[]}")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, FailedLevelLoadTearsDownTheBoardOnShow) {
    Play(20, {{1, 2, 0}, {0, 0, 0}});
    EXPECT_FALSE(game->LoadLevelFromFolder(21));
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_EQ(game->HopPool().CountActive(), 0u);
    EXPECT_EQ(screens.homes, 1);
}

TEST_F(BoardTest, RestartReplaysTheFileAndReportsTheReplay) {
    Play(20, {{1, 2, 0}, {0, 0, 0}});
    Move(0, 1);
    Settle();
    world->Fakes().analytics.Clear();
    game->Restart();
    EXPECT_EQ(game->countRetryLevel, 1);
    EXPECT_EQ(screens.playContents, 1);
    EXPECT_TRUE(game->listHopUndo.empty());
    EXPECT_EQ(BoardTypes(), (Board{{B, R}, {}}));
    const auto events = world->Fakes().analytics.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[0], "result"), "_lose");
    EXPECT_EQ(platform::FakeFirebaseAnalytics::Text(events[0], "lose_reason"), "replay");
    EXPECT_EQ(game->HopPool().CountActive(), 2u);
}

TEST_F(BoardTest, LevelRecordFromTheToolsStaysIdleButPlays) {
    Level level;
    level.no = 9;
    level.data = {Data{{2, 0}}, Data{{0, 0}}};
    game->LoadLevelFromFolder(level);
    EXPECT_EQ(game->gameState, GameState::IDLE);
    EXPECT_EQ(screens.playContents, 1);
    SettleIntro();
    Move(0, 1);
    EXPECT_EQ(BoardTypes(), (Board{{}, {R}}));
}

TEST_F(BoardTest, NewSkinRebuildsEveryNutKeepingItsColour) {
    Play(20, {{1, 2, 3, 0}, {0, 0, 0, 0}}, TypeLevel::Hiden);
    const Board before = NutTypes();
    world->Database().database.curHop = 2;
    game->DeInitHops();
    EXPECT_EQ(NutTypes(), before);
    for (int j = 0; j < 3; ++j) {
        const HopManager* hop = game->Sticks()[0]->hops[j];
        EXPECT_EQ(hop->prefab, "hops/3");
        EXPECT_EQ(hop->position, game->SlotPosition(0, j));
    }
    EXPECT_EQ(game->Sticks()[0]->hops[0]->material, static_cast<int>(TypeHop::HIDDEN));
    EXPECT_EQ(game->HopPool().CountActive(), 3u);
}

TEST_F(BoardTest, ResetLevelReturnsEverythingToThePools) {
    Play(20, {{1, 2, 0}, {3, 0, 0}});
    Tap(0);
    game->ResetLevel();
    EXPECT_EQ(game->HopPool().CountActive(), 0u);
    EXPECT_EQ(game->StickPool().CountActive(), 0u);
    EXPECT_EQ(game->cacheIndexTap1, -1);
    EXPECT_EQ(game->gameState, GameState::IDLE);
    Step(1);
}

}  // namespace
}  // namespace boltwise::testing
