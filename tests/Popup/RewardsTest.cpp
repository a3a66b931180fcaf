/*
 * Plays through the rewards offered around a level: skipping it for an ad, the sliding booster
 * offer, the win popup, the hard level offer and leaving through the settings. Each test builds
 * its own SceneRig, launches the home screen and starts a level, so no record carries over between
 * tests. For a rewarded ad the order is ServeAd, then the tap, then FinishRewarded, whose flag
 * says whether the reward was earned. Results are read from the game state, the player's record
 * and the labels on screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Popup/ButtonAdsInGame.h"
#include "Popup/DiamondEffect.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupLevelHard.h"
#include "Popup/PopupSetting.h"
#include "Popup/PopupWin.h"
#include "Popup/UIManager.h"
#include "engine/KeyValueStore.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

TEST(Rewards, SkipWinsTheLevelOnlyWhenTheAdIsWatched) {
    SceneRig rig;
    rig.LaunchHome();
    rig.StartLevel(20);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PlayUI/ButtonRewardSkipLevel").taken);
    // Closing the ad unearned must leave the level in play. The second half serves a new ad and
    // repeats the same tap, so the only difference is the earned reward.
    FinishRewarded(rig, false);
    // The AdMob network names the placement with its own suffix.
    EXPECT_EQ(LastShownPlacement(rig, "Rewarded_Video"), "ra_skip_level_admob");
    EXPECT_EQ(rig.Game().gameState, GameState::PLAYING);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PlayUI/ButtonRewardSkipLevel").taken);
    FinishRewarded(rig, true);
    EXPECT_EQ(rig.Game().gameState, GameState::WIN);
    EXPECT_EQ(rig.Record().level, 21);
}

// Between the winning moment and the victory panel the skip button still shows; a tap on it
// then must not play an ad for a level that is already won.
TEST(Rewards, SkipOnALevelAlreadyWonStartsNoAd) {
    // The level can be won by an earned skip or by moves, and both must block a further skip. The
    // small board stands in for level 20 so that kSmallBoardAnswer wins it.
    for (const bool wonBySkip : {false, true}) {
        SCOPED_TRACE(wonBySkip ? "won by a skip" : "won by its last move");
        RigOptions options;
        options.files = {{"Level/Lv_20.txt", SmallBoard(20)}};
        SceneRig rig(options);
        rig.LaunchHome([](GameData& record) { record.level = 20; });
        rig.StartLevel(20);
        if (wonBySkip) {
            ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
            ASSERT_TRUE(rig.Tap("PlayUI/ButtonRewardSkipLevel").taken);
            FinishRewarded(rig, true);
        } else {
            rig.PlayMoves(kSmallBoardAnswer);
        }
        ASSERT_EQ(rig.Game().gameState, GameState::WIN);
        ASSERT_EQ(rig.Record().level, 21);
        // An ad is made ready on purpose: without one, an empty screen would prove nothing about
        // the skip being refused.
        ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
        ASSERT_TRUE(rig.Tap("PlayUI/ButtonRewardSkipLevel").taken) << "the button still shows";
        rig.Run(0.2);
        EXPECT_FALSE(AdOnScreen());
        EXPECT_EQ(rig.Fakes().mobileAds.PendingLoads(platform::FakeAdMobSlot::Rewarded), 0)
            << "the loaded ad is kept for a later offer";
        // The win already moved the record from 20 to 21; a second skip paid out would make it 22.
        EXPECT_EQ(rig.Record().level, 21);
    }
}

// The three counts are the totals expected after the ad, not the amounts added.
struct OfferCase {
    int typeReward;
    const char* placement;
    int rollBacks;
    int addSticks;
    int shuffles;
};

class InGameOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(InGameOffer, WatchedAdGivesTheBoosterOnOffer) {
    const OfferCase c = GetParam();
    SceneRig rig;
    rig.LaunchHome([](GameData& record) {
        // Every booster starts at 1, so the ones not on offer must still read 1 at the end. An
        // undo offer adds 4 for a total of 5; the other two add 2 for a total of 3.
        record.itemRollBack = record.itemAddStick = record.itemShufferColor = 1;
    });
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    const ButtonAdsInGame& offer = *ui.uiPlaying->buttonAds;
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    // The offer draws its booster as it slides in; the player waits for the one wanted to
    // come to rest on screen.
    ASSERT_TRUE(rig.RunUntil(
        [&] {
            // The type alone is not enough, because it is already set while the button is still
            // sliding. The position must also be within half a unit of its resting place before
            // the tap.
            return offer.typeReward == c.typeReward &&
                   std::abs(offer.m_RectTransform->localPosition.x -
                            ButtonAdsInGame::kShownPosition.x) < 0.5f;
        },
        900))
        << "the offer never came with booster " << c.typeReward;
    ASSERT_TRUE(rig.Tap("ButtonAdsInGame/ShowAds").taken);
    FinishRewarded(rig, true);
    EXPECT_EQ(LastShownPlacement(rig, "Rewarded_Video"), std::string(c.placement) + "_admob");
    EXPECT_EQ(rig.Record().itemRollBack, c.rollBacks);
    EXPECT_EQ(rig.Record().itemAddStick, c.addSticks);
    EXPECT_EQ(rig.Record().itemShufferColor, c.shuffles);
    EXPECT_EQ(LabelText(ui.uiPlaying->txtCountUndo), std::to_string(c.rollBacks));
}

INSTANTIATE_TEST_SUITE_P(Boosters, InGameOffer,
                         ::testing::Values(OfferCase{0, "ra_ig_undo", 5, 1, 1},
                                           OfferCase{1, "ra_ig_stick", 1, 3, 1},
                                           OfferCase{2, "ra_ig_shuffer", 1, 1, 3}));

TEST(Rewards, InGameOfferStopsWhenThePlayScreenGoes) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    TapPlay(rig, 20);
    // Time spent since this point is subtracted from 20.5, so the run ends about half a second
    // into the slide however long the steps between took.
    const double opened = rig.Now();
    ButtonAdsInGame& offer = *ui.uiPlaying->buttonAds;
    // The slide starts twenty seconds after the screen opened.
    rig.Run(20.5 - (rig.Now() - opened));
    ui.uiPlaying->HideUI();
    rig.Frame();
    const float stoppedAt = offer.m_RectTransform->localPosition.x;
    // Between its place off screen to the right and its place on screen.
    ASSERT_LT(stoppedAt, ButtonAdsInGame::kHiddenPosition.x) << "caught mid-slide";
    // Both bounds matter: a button already at rest at either end would pass the later check
    // without any slide having been stopped.
    ASSERT_GT(stoppedAt, ButtonAdsInGame::kShownPosition.x);
    rig.Run(15);
    EXPECT_FLOAT_EQ(offer.m_RectTransform->localPosition.x, stoppedAt);
    EXPECT_FALSE(rig.Scene().Tweens().IsTweening(offer.m_RectTransform));
}

TEST(Rewards, WinPopupShowsTheWinsGemsAndOffersThirtyToFiftyMore) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.diamond = 0; });
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    // The amount varies from one showing to the next, so the popup is opened twenty times.
    // Clearing levelPassedReward first makes sure the value read was set by this showing and not
    // left from the last.
    for (int i = 0; i < 20; ++i) {
        ui.popupWin->levelPassedReward = 0;
        ui.popupWin->ShowPopup();
        const int reward = ui.popupWin->levelPassedReward;
        EXPECT_TRUE(reward == 30 || reward == 40 || reward == 50) << reward;
        EXPECT_EQ(LabelText(ui.popupWin->txtBtnAds), "+" + std::to_string(reward));
        ui.popupWin->SetOpen(false);
    }
    EXPECT_TRUE(rig.Game().Sticks().empty());
    EXPECT_TRUE(Shown(ui.goMask));
    EXPECT_EQ(ui.popupWin->animatorState, "PopupWin");
    // The popup's animation takes 1.2 seconds.
    rig.Run(2.2);
    EXPECT_FALSE(Shown(ui.goMask));
    EXPECT_FALSE(ui.popupWin->animatorEnabled);
    // The win credited its gems when it was won; showing the popup again grants none.
    EXPECT_EQ(rig.Record().diamond, 0);
    EXPECT_EQ(ui.diamondEffect->GemsNotShown(), 0);
}

TEST(Rewards, WinPopupAsksForARatingOnlyOnPlainLevelsPastTheRatingLevel) {
    struct Case {
        int level;
        int levelRate;
        int rated;
        bool due;
    };
    // Level 25 is a plain level; level 20 is a creative one.
    const Case cases[] = {
        {25, 5, 0, true}, {25, 30, 0, false}, {25, 5, 1, false}, {20, 5, 0, false}};
    // The first row is the one that is due, and each other row changes one thing: a rating level
    // of 30 above level 25, a player who has already rated, or a creative level.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level * 100 + c.levelRate);
        SceneRig rig;
        rig.LaunchHome();
        // Each launch sets the rating level from the level reached; this one is set after.
        rig.Record().levelRate = c.levelRate;
        // The rated mark is kept in the key-value store, apart from the record that holds
        // levelRate, so it is set separately.
        ASSERT_TRUE(rig.GetWorld().Store().SetInt("rated", c.rated));
        UIManager& ui = rig.UI();
        rig.StartLevel(c.level);
        ui.popupWin->ShowPopup();
        rig.Run(2);
        ui.popupWin->ButtonNextLevel();
        // The request is seen through its side effect: when due, the rating level moves on by 7,
        // for example from 5 to 12. Otherwise it stays put.
        EXPECT_EQ(rig.Record().levelRate, c.due ? c.levelRate + 7 : c.levelRate);
        EXPECT_FALSE(ui.popupWin->IsOpen());
        EXPECT_TRUE(ui.uiPlaying->IsShown()) << "the next level is on";
    }
}

TEST(Rewards, HardLevelOfferCountsEveryAnswer) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    ui.popupLevelHard->ShowPopup();
    ASSERT_TRUE(rig.Tap("PopupLevelHard/ClickPlay").taken);
    EXPECT_FALSE(ui.popupLevelHard->IsOpen());
    EXPECT_TRUE(ui.uiPlaying->IsShown());
    EXPECT_EQ(rig.Record().levelHardShowed, 1);
    ui.popupLevelHard->ShowPopup();
    // No ad is served in this test, so the play screen stays up after the skip, but the answer is
    // still counted and the total goes from 1 to 2.
    ASSERT_TRUE(rig.Tap("PopupLevelHard/ClickSkip").taken);
    EXPECT_EQ(rig.Record().levelHardShowed, 2);
    EXPECT_TRUE(ui.uiPlaying->IsShown());
}

TEST(Rewards, SettingsContinueGoesHomeAndKeepsTheLevel) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    ui.ButtonSetting();
    ASSERT_TRUE(rig.Tap("PopupSetting/Continue").taken);
    EXPECT_FALSE(ui.popupSetting->IsOpen());
    EXPECT_TRUE(ui.uiHome->IsShown());
    EXPECT_FALSE(ui.uiPlaying->IsShown());
    // The board is emptied on the way home, so the level can only be kept through this stored key.
    EXPECT_TRUE(rig.GetWorld().Store().HasKey("level_save"));
    EXPECT_TRUE(rig.Game().Sticks().empty());
    EXPECT_TRUE(ui.canClickHop);
}

}  // namespace
}  // namespace boltwise::testing
