// Ads whose reward the network reports only after the player moved on: a retry starts as any
// retry does, and a level left for home is not skipped.
#include <gtest/gtest.h>

#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupWin.h"
#include "tests/Popup/PlayFixture.h"

namespace boltwise::popup_play_test {
namespace {

using LateRevival = PlayFixture;

TEST_F(LateRevival, AnExtraMovesRewardReportedAfterTheRetryAddsNoMovesToTheNewTry) {
    Build();
    ConnectAds();
    PlayBoard(TypeLevel::Move, 1);
    Run(3);
    // A plain retry, for the moves a new try starts with.
    ui->popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(Tap("PopupEndGame/ClickRetry"));
    Run(3);
    const float fresh = ui->uiPlaying->valueLevel;

    ui->popupEndGame->ShowPopup(TypeLevel::Move);
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupEndGame/btnAddMove"));
    Run(0.05);
    // The close and then the reward are on their way when the player retries.
    ASSERT_TRUE(admobSdk.Close(platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(admobSdk.EarnReward());
    ASSERT_TRUE(Tap("PopupEndGame/ClickRetry"));
    Run(3);
    EXPECT_FALSE(ui->popupEndGame->IsOpen());
    EXPECT_FLOAT_EQ(ui->uiPlaying->valueLevel, fresh);
}

TEST_F(LateRevival, ASkipRewardReportedAfterThePlayerWentHomeSkipsNothing) {
    Build();
    ConnectAds();
    PlayLevel(20);
    LoadRewarded();
    ASSERT_TRUE(Tap("PlayUI/ButtonRewardSkipLevel"));
    Run(0.05);
    ASSERT_TRUE(admobSdk.Close(platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(admobSdk.EarnReward());
    ASSERT_TRUE(Tap("PlayUI/ClickHome"));
    Run(3);
    EXPECT_NE(game->gameState, GameState::WIN);
    EXPECT_EQ(Record().level, 20);
    EXPECT_FALSE(ui->popupWin->IsOpen());
}

}  // namespace
}  // namespace boltwise::popup_play_test
