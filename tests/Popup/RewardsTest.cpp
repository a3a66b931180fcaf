#include <gtest/gtest.h>

#include "Popup/ButtonAdsInGame.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupLevelHard.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupWin.h"
#include "engine/KeyValueStore.h"
#include "tests/Popup/PlayFixture.h"

namespace boltwise::popup_play_test {
namespace {

using Rewards = PlayFixture;

TEST_F(Rewards, SkipWinsTheLevelOnlyWhenTheAdIsWatched) {
    Build();
    ConnectAds();
    PlayLevel(20);
    LoadRewarded();
    ASSERT_TRUE(Tap("PlayUI/ButtonRewardSkipLevel"));
    // The AdMob network names the placement with its own suffix.
    EXPECT_EQ(RewardedPlacement(), "ra_skip_level_admob");
    FinishRewarded(false);
    EXPECT_EQ(game->gameState, GameState::PLAYING);
    LoadRewarded();
    ASSERT_TRUE(Tap("PlayUI/ButtonRewardSkipLevel"));
    FinishRewarded(true);
    EXPECT_EQ(game->gameState, GameState::WIN);
    EXPECT_EQ(Record().level, 21);
}

struct OfferCase {
    int typeReward;
    const char* placement;
    int rollBacks;
    int addSticks;
    int shuffles;
};

class InGameOffer : public PlayFixture, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(InGameOffer, WatchedAdGivesTheBoosterOnOffer) {
    const OfferCase c = GetParam();
    Record().itemRollBack = Record().itemAddStick = Record().itemShufferColor = 1;
    Build();
    ConnectAds();
    PlayLevel(20);
    ButtonAdsInGame& offer = *ui->uiPlaying->buttonAds;
    offer.typeReward = c.typeReward;
    LoadRewarded();
    ASSERT_TRUE(Tap("ButtonAdsInGame/ShowAds"));
    EXPECT_EQ(RewardedPlacement(), std::string(c.placement) + "_admob");
    FinishRewarded(true);
    EXPECT_EQ(Record().itemRollBack, c.rollBacks);
    EXPECT_EQ(Record().itemAddStick, c.addSticks);
    EXPECT_EQ(Record().itemShufferColor, c.shuffles);
    EXPECT_EQ(Text(ui->uiPlaying->txtCountUndo), std::to_string(c.rollBacks));
}

INSTANTIATE_TEST_SUITE_P(Boosters, InGameOffer,
                         ::testing::Values(OfferCase{0, "ra_ig_undo", 5, 1, 1},
                                           OfferCase{1, "ra_ig_stick", 1, 3, 1},
                                           OfferCase{2, "ra_ig_shuffer", 1, 1, 3}));

TEST_F(Rewards, InGameOfferStopsWhenThePlayScreenGoes) {
    Build();
    PlayLevel(20);
    ButtonAdsInGame& offer = *ui->uiPlaying->buttonAds;
    Run(17.5);
    ui->uiPlaying->HideUI();
    Frame();
    const float stoppedAt = offer.m_RectTransform->localPosition.x;
    ASSERT_LT(stoppedAt, ButtonAdsInGame::kHiddenPosition.x) << "caught mid-slide";
    ASSERT_GT(stoppedAt, ButtonAdsInGame::kShownPosition.x);
    Run(15);
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, stoppedAt);
    EXPECT_FALSE(tweens.IsTweening(offer.m_RectTransform));
}

TEST_F(Rewards, WinPopupGivesTenGemsAndOffersThirtyToFiftyMore) {
    Record().diamond = 0;
    Build();
    PlayLevel(20);
    for (int i = 0; i < 20; ++i) {
        ui->popupWin->levelPassedReward = 0;
        ui->popupWin->ShowPopup();
        const int reward = ui->popupWin->levelPassedReward;
        EXPECT_TRUE(reward == 30 || reward == 40 || reward == 50) << reward;
        EXPECT_EQ(Text(ui->popupWin->txtBtnAds), "+" + std::to_string(reward));
        ui->popupWin->SetOpen(false);
    }
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_TRUE(Shown(ui->goMask));
    EXPECT_EQ(ui->popupWin->animatorState, "PopupWin");
    Run(PopupWin::kAnimSeconds + 1);
    EXPECT_FALSE(Shown(ui->goMask));
    EXPECT_FALSE(ui->popupWin->animatorEnabled);
    EXPECT_EQ(Record().diamond, 20 * PopupWin::kWinGems);
}

TEST_F(Rewards, WinPopupAsksForARatingOnlyOnPlainLevelsPastTheRatingLevel) {
    struct Case {
        int level;
        int levelRate;
        int rated;
        bool due;
    };
    // Level 25 is a plain level; level 20 is a creative one.
    const Case cases[] = {
        {25, 5, 0, true}, {25, 30, 0, false}, {25, 5, 1, false}, {20, 5, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.levelRate);
        Record().level = c.level;
        Record().levelRate = c.levelRate;
        ASSERT_TRUE(world->Store().SetInt("rated", c.rated));
        Build();
        PlayLevel(c.level);
        ui->popupWin->ShowPopup();
        Run(2);
        ui->popupWin->ButtonNextLevel();
        EXPECT_EQ(Record().levelRate,
                  c.due ? c.levelRate + PopupWin::kLevelsBetweenRating : c.levelRate);
        EXPECT_FALSE(ui->popupWin->IsOpen());
        EXPECT_TRUE(ui->uiPlaying->IsShown()) << "the next level is on";
        game.reset();
        ui.reset();
        directory = engine::ui::NodeDirectory{};
    }
}

TEST_F(Rewards, HardLevelOfferCountsEveryAnswer) {
    Build();
    PlayLevel(20);
    ui->popupLevelHard->ShowPopup();
    ASSERT_TRUE(Tap("PopupLevelHard/ClickPlay"));
    EXPECT_FALSE(ui->popupLevelHard->IsOpen());
    EXPECT_TRUE(ui->uiPlaying->IsShown());
    EXPECT_EQ(Record().levelHardShowed, 1);
    ui->popupLevelHard->ShowPopup();
    ASSERT_TRUE(Tap("PopupLevelHard/ClickSkip"));
    EXPECT_EQ(Record().levelHardShowed, 2);
    EXPECT_TRUE(ui->uiPlaying->IsShown());
}

TEST_F(Rewards, SettingsContinueGoesHomeAndKeepsTheLevel) {
    Build();
    PlayLevel(20);
    ui->ButtonSetting();
    ASSERT_TRUE(Tap("PopupSetting/Continue"));
    EXPECT_FALSE(ui->popupSetting->IsOpen());
    EXPECT_TRUE(ui->uiHome->IsShown());
    EXPECT_FALSE(ui->uiPlaying->IsShown());
    EXPECT_TRUE(world->Store().HasKey("level_save"));
    EXPECT_TRUE(game->Sticks().empty());
    EXPECT_TRUE(ui->canClickHop);
}

}  // namespace
}  // namespace boltwise::popup_play_test
