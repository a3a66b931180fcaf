// What a player finds when the data under the game is wrong: a record whose counters lie
// outside what the rules make still plays, a level file that cannot be read is passed on to the
// next one, and a win raises the level by one whatever board it was won on.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Cheat/GameSolver.h"
#include "Popup/HomeUI.h"
#include "Popup/UIManager.h"
#include "board/GameManagerRules.h"
#include "data/Database.h"
#include "game/DeveloperTools.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {
namespace {

std::string ShippedLevel(int level) {
    std::ifstream file(std::string(BOLTWISE_RESOURCES_DIR) + "/Level/Lv_" + std::to_string(level) +
                       ".txt");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Toasts(SceneRig& rig) {
    return rig.GetWorld().Toast().History();
}

GameData StoredRecord(SceneRig& rig) {
    auto stored = Database::ParseRecord(
        rig.GetWorld().Store().GetString(std::string(Database::kRecordKey)), {});
    EXPECT_TRUE(stored.ok()) << stored.error();
    return stored.ok() ? stored.value() : GameData{};
}

void TapPlay(SceneRig& rig) {
    ASSERT_TRUE(rig.RunUntil(
        [&] { return rig.Scene().Canvas().Probe(*rig.UI().uiHome->objBtnPlay).taken; }, 10))
        << "Play cannot be tapped";
    ASSERT_TRUE(rig.Tap("HomeUI/objBtnPlay").taken);
}

// ---- A record out of range ----

TEST(RecordRanges, ALevelPastTheCatalogueStartsTheLastLevel) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.level = 6000; });
    EXPECT_EQ(rig.Record().level, Database::levelMax);
    TapPlay(rig);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10)) << "no level began";
    EXPECT_EQ(rig.Game().currentLevel.no, Database::levelMax);
    EXPECT_TRUE(Toasts(rig).empty());
}

TEST(RecordRanges, HeartsBelowNothingWithNoClockRefillWhileThePlayerIsAway) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) {
        record.countHeart = -7;
        record.timeNextHeart = 0;
    });
    EXPECT_EQ(rig.Record().countHeart, 0);
    rig.GetLaunch().OnApplicationQuit();

    rig.GetWorld().ManualClock().SetUtcNow(rig.GetWorld().Clock().UtcNow() +
                                           std::chrono::hours{48});
    rig.LaunchHome();
    EXPECT_EQ(rig.Record().countHeart, Database::kMaxHeart);
    TapPlay(rig);
    EXPECT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10)) << "the level never began";
}

// ---- A level file that cannot be read ----

struct BrokenLevelCase {
    const char* name;
    const char* text;
};

const BrokenLevelCase kBrokenLevels[] = {
    {"empty", ""},
    {"junk", "#!level one, probably"},
    {"not an object", "[1, 2, 3]"},
    {"cut short", R"({"no":1,"typeLevel":0,"data":[{"stick":[9,8)"},
    {"no columns", R"({"no":1,"typeLevel":0,"sortStick":[],"data":[]})"},
    {"no data at all", R"({"no":1,"typeLevel":0})"},
    {"colour 99", R"({"no":1,"typeLevel":0,"data":[{"stick":[99,9,9,9]},{"stick":[0,0,0,0]}]})"},
    {"bad typeLevel",
     R"({"no":1,"typeLevel":42,"data":[{"stick":[9,9,9,9]},{"stick":[0,0,0,0]}]})"},
    {"negative row",
     R"({"no":1,"typeLevel":6,"sortStick":[-1],"data":[{"stick":[9,9,9,9]},{"stick":[0,0,0,0]}]})"},
};

// Level 1's file is broken and level 2's is the shipped one: Play passes level 1 by, says so,
// and the road goes on from level 2 with nothing else in the record changed.
TEST(BrokenLevelFile, PlayGoesOnToTheNextReadableLevelAndKeepsTheRecord) {
    for (const BrokenLevelCase& c : kBrokenLevels) {
        SCOPED_TRACE(c.name);
        RigOptions options;
        options.files = {{"Level/Lv_1.txt", c.text}, {"Level/Lv_2.txt", ShippedLevel(2)}};
        SceneRig rig(options);
        rig.LaunchHome([](GameData& record) {
            record.level = 1;
            record.diamond = 120;
            record.itemRollBack = 2;
        });
        const GameData before = rig.Record();
        TapPlay(rig);
        ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10)) << "no level began";
        EXPECT_EQ(rig.ScreenShown(), "play");
        EXPECT_EQ(rig.Game().currentLevel.no, 2);
        EXPECT_EQ(Toasts(rig),
                  (std::vector<std::string>{"Level 1 could not be loaded: on to level 2"}));

        GameData expected = before;
        expected.level = 2;
        expected.countReplayLevel = rig.Record().countReplayLevel;
        EXPECT_EQ(rig.Record(), expected) << "the level moved on and nothing else changed";
        EXPECT_EQ(StoredRecord(rig).level, 2) << "the skip is stored at once";
        EXPECT_EQ(StoredRecord(rig).diamond, 120);

        rig.WinBySolver();
        EXPECT_EQ(rig.Record().level, 3) << "level 2's win counts as any win";
    }
}

TEST(BrokenLevelFile, TheFirstLaunchGoesStraightIntoTheNextReadableLevel) {
    RigOptions options;
    options.files = {{"Level/Lv_1.txt", "{"}, {"Level/Lv_2.txt", ShippedLevel(2)}};
    SceneRig rig(options);
    rig.NewLaunch();
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10)) << "no level began";
    EXPECT_EQ(rig.Game().currentLevel.no, 2);
    EXPECT_EQ(rig.Record().level, 2);
    EXPECT_EQ(rig.Record().diamond, 0);
}

// ---- The level rises by one per win ----

TEST(LevelOneStep, AFileNamingAnotherLevelIsPlayedAsTheLevelItIsFiledAs) {
    std::string text = ShippedLevel(2);
    const auto at = text.find("\"no\": 2");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, 7, "\"no\": 3");
    RigOptions options;
    options.files = {{"Level/Lv_2.txt", text}, {"Level/Lv_3.txt", ShippedLevel(3)}};
    SceneRig rig(options);
    rig.LaunchHome([](GameData& record) { record.level = 2; });
    rig.StartLevel(2);
    rig.WinBySolver();
    EXPECT_EQ(rig.Record().level, 3);
}

// The level in progress reached the store and the record of the level it belongs to did not
// (a store that could not hold the two in one write): the record is on 2 and the board kept is
// level 3's. Resumed and won, it would take the record from 2 to 4.
TEST(LevelOneStep, ALevelInProgressOfAnotherLevelIsSetAsideForTheRecordsLevel) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.level = 3; });
    rig.StartLevel(3);
    GameSolver solver(1);
    auto answer = solver.Solve(rig.Game().currentLevel);
    ASSERT_TRUE(answer.ok()) << answer.error();
    const SolverMove first = answer.value().moves.front();
    rig.PlayMoves({{first.from, first.to}});
    rig.Run(2);
    rig.GetLaunch().OnApplicationPause(true);
    const std::string kept = rig.GetWorld().Store().GetString(game_manager::kLevelSaveKey, "");
    ASSERT_FALSE(kept.empty());

    rig.LaunchHome([](GameData& record) { record.level = 2; });
    TapPlay(rig);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10)) << "no level began";
    ASSERT_EQ(rig.Game().currentLevel.no, 2) << "the record's level, from its file";
    EXPECT_EQ(rig.GetWorld().Store().GetString(game_manager::kUnreadableLevelSaveKey, ""), kept);
    rig.WinBySolver();
    EXPECT_EQ(rig.Record().level, 3);
    EXPECT_EQ(StoredRecord(rig).level, 3);
}

// A board the developer panel plays (the level editor's, say) is won without moving the road.
TEST(LevelOneStep, ABoardOfAnotherNumberIsWonWithoutRaisingTheLevel) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.level = 2; });
    DeveloperToolsOptions options;
    options.dataFolder = rig.DataDir() / "developer";
    DeveloperTools tools(rig.Scene(), options);
    Level level;
    level.no = 7;
    level.data = {Data{{1, 0}}, Data{{1, 0}}};
    tools.PlayLevel(level);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10));
    rig.PlayMoves({{1, 0}});
    rig.Run(1);
    ASSERT_TRUE(rig.Game().Session().Won());
    EXPECT_EQ(rig.Record().level, 2);
}

// Settings opened while the win plays out stay open over the home screen that follows; their
// Retry used to replay the level just won, spending a heart, and a skip of that replay won it
// a second time.
TEST(LevelOneStep, RetryFromSettingsLeftOpenOverTheWinsHomeScreenReplaysNothing) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.level = 2; });
    rig.StartLevel(2);
    rig.WinBySolver();
    ASSERT_EQ(rig.Record().level, 3);
    ASSERT_TRUE(rig.Tap("UIManager/ButtonSetting").taken);
    ASSERT_TRUE(rig.RunUntil([&] { return rig.ScreenShown() == "home"; }, 20));
    ASSERT_TRUE(rig.Tap("PopupSetting/Retry").taken);
    rig.Run(0.5);
    ASSERT_TRUE(rig.Tap("PopupReplay/ClickReplay").taken);
    rig.Run(1);
    EXPECT_EQ(rig.ScreenShown(), "home");
    EXPECT_EQ(rig.Record().countHeart, Database::kMaxHeart);
    for (const auto& event : rig.Events("level_status")) {
        EXPECT_NE(event.count("lose_reason") ? event.at("lose_reason") : "", "replay");
    }
    EXPECT_EQ(rig.Record().level, 3);
}

}  // namespace
}  // namespace boltwise::testing
