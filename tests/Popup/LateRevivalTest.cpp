// Ads whose reward the network reports only after the player moved on: a retry starts as any
// retry does, and a level left for home is not skipped.
#include <gtest/gtest.h>

#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupWin.h"
#include "Popup/UIManager.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

TEST(LateRevival, AnExtraMovesRewardReportedAfterTheRetryAddsNoMovesToTheNewTry) {
    RigOptions options;
    options.files = {{"Level/Lv_20.txt", SmallBoard(20, TypeLevel::Move, 1)}};
    SceneRig rig(options);
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    // A plain retry, for the moves a new try starts with.
    ui.popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(rig.Tap("PopupEndGame/ClickRetry").taken);
    rig.Run(3);
    const float fresh = ui.uiPlaying->ValueLevel();

    ui.popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PopupEndGame/btnAddMove").taken);
    rig.Run(0.05);
    // The close and then the reward are on their way when the player retries.
    ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Fakes().mobileAds.EarnReward());
    ASSERT_TRUE(rig.Tap("PopupEndGame/ClickRetry").taken);
    rig.Run(3);
    EXPECT_FALSE(ui.popupEndGame->IsOpen());
    EXPECT_FLOAT_EQ(ui.uiPlaying->ValueLevel(), fresh);
}

TEST(LateRevival, ASkipRewardReportedAfterThePlayerWentHomeSkipsNothing) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PlayUI/ButtonRewardSkipLevel").taken);
    rig.Run(0.05);
    ASSERT_TRUE(rig.Fakes().mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Fakes().mobileAds.EarnReward());
    ASSERT_TRUE(rig.Tap("PlayUI/ClickHome").taken);
    rig.Run(3);
    EXPECT_NE(rig.Game().gameState, GameState::WIN);
    EXPECT_EQ(rig.Record().level, 20);
    EXPECT_FALSE(ui.popupWin->IsOpen());
}

}  // namespace
}  // namespace boltwise::testing
