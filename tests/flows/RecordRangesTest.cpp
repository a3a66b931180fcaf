// What a player finds when the data under the game is wrong: a record whose counters lie
// outside what the rules make still plays, a level file that cannot be read is passed on to the
// next one, and a win raises the level by one whatever board it was won on.
#include <gtest/gtest.h>

#include <chrono>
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

std::vector<std::string> Toasts(SceneRig& rig) {
    return rig.GetWorld().Toast().History();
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

}  // namespace
}  // namespace boltwise::testing
