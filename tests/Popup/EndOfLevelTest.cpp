/*
 * Covers what the player meets around the end of a level: the victory panel, the flying reward
 * icons, the offer of extra moves, the replay question and the settings popup. A test calls
 * Build() to create the interface, having first set any record value that it needs at that time,
 * then drives a popup by its methods or by taps. Results are read from the nodes, the record and
 * the key-value store. Flights and advertisements take time to finish, so the outcome is checked
 * after Run or FinishRewarded.
 */
#include <gtest/gtest.h>

#include <set>

#include "Popup/ItemEffect.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupReplay.h"
#include "Popup/PopupSetting.h"
#include "engine/KeyValueStore.h"
#include "tests/Popup/PlayFixture.h"

namespace boltwise::popup_play_test {
namespace {

using EndOfLevel = PlayFixture;

TEST_F(EndOfLevel, VictoryPictureIsAlwaysOneOfTheFirstFive) {
    Build();
    PanelVictoryStep& panel = *ui->objNextStep;
    // With five pictures or fewer the test could not tell a limit of five from a choice among the
    // whole list.
    ASSERT_GT(panel.sprites.size(), 5u);
    std::set<std::string> seen;
    // If the draw is even, the chance that 200 rounds miss one of five pictures is about 5 *
    // 0.8^200, which is negligible.
    for (int i = 0; i < 200; ++i) {
        panel.ShowWin();
        seen.insert(panel.imgText->GetImage()->sprite);
    }
    const std::set<std::string> firstFive(panel.sprites.begin(), panel.sprites.begin() + 5);
    // Comparing whole sets checks both sides: no later picture turned up, and none of the first
    // five was left out.
    EXPECT_EQ(seen, firstFive);
}

TEST_F(EndOfLevel, AGemRewardFliesNoIcon) {
    Build();
    ItemEffect& effect = *ui->particleImage;
    effect.StartFlyItem(RewardData{RewardType::Gem, 50, false}, {0, 0, 0}, {300, 800, 0});
    bool anyShown = false;
    // Looks only at direct children of the effect's root. Deeper nodes may keep their own flag on
    // under a hidden icon, so counting them would give false hits.
    effect.root->Walk([&](engine::ui::Node& node) {
        anyShown = anyShown ||
                   (&node != effect.root && node.IsActiveSelf() && node.Parent() == effect.root);
    });
    EXPECT_FALSE(anyShown);
    EXPECT_FALSE(tweens.IsTweening(effect.itemRollBack));
}

TEST_F(EndOfLevel, BoosterIconsFlyToTheirPlaceAndRefreshTheButton) {
    Record().level = 20;
    Record().itemRollBack = 0;
    Build();
    PlayLevel(20);
    ItemEffect& effect = *ui->particleImage;
    // With a count of 0 the play screen shows the add button in place of the number.
    ASSERT_TRUE(Shown(ui->uiPlaying->objAddUndo));
    // The booster is credited by whoever grants it; the icon only carries it there.
    Record().itemRollBack = 2;
    const engine::Vec3 end{-360, -700, 0};
    // The theme entry rides along to show that a reward which is not a booster does not disturb
    // the undo icon's flight.
    effect.StartFlyItem(
        {RewardData{RewardType::RollBack, 2, false}, RewardData{RewardType::Theme, 1, false}},
        {0, 0, 0}, end);
    EXPECT_TRUE(Shown(effect.itemRollBack));
    EXPECT_EQ(Text(effect.txtRollBack), "x2");
    // The icon first scales and then moves, so the flight lasts the sum of both times, and 0.1 s
    // more lets the landing take effect.
    Run(effect.timeScale + effect.timeMove + 0.1);
    EXPECT_FALSE(Shown(effect.itemRollBack));
    EXPECT_EQ(effect.particleEndPlays, 1);
    EXPECT_FLOAT_EQ(effect.particleEnd->localPosition.x, end.x);
    // The count was raised before the flight without telling the play screen, so the number
    // appearing now comes from the refresh at landing.
    EXPECT_TRUE(Shown(ui->uiPlaying->txtCountUndo));
    EXPECT_EQ(Text(ui->uiPlaying->txtCountUndo), "2");
}

TEST_F(EndOfLevel, CupFlightBumpsItsTarget) {
    Build();
    ItemEffect& effect = *ui->particleImage;
    engine::ui::Node& target = ui->tfText->AddChild("cupTarget");
    Record().idRank = 2;
    effect.StartFlyCup({0, 0, 0}, target);
    // The rank is used directly as the index into the cup pictures, with no offset.
    EXPECT_EQ(effect.iconCup->GetImage()->sprite, effect.spriteCups[2]);
    // The extra 0.21 s after landing falls inside the bump, while the target is enlarged. Another
    // 0.3 s brings it back to its own size.
    Run(effect.timeScale + effect.timeMove + 0.21);
    EXPECT_FALSE(Shown(effect.iconCup));
    EXPECT_GT(target.localScale.x, 1);
    Run(0.3);
    EXPECT_FLOAT_EQ(target.localScale.x, 1);
}

TEST_F(EndOfLevel, ExtraMovesAdClosedEarlyChangesNothing) {
    Build();
    ConnectAds();
    // The board starts with a single move, which is the number that the two outcomes are measured
    // against.
    PlayBoard(TypeLevel::Move, 1);
    Run(3);
    ui->popupEndGame->ShowPopup(TypeLevel::Move);
    LoadRewarded();
    ASSERT_TRUE(Tap("PopupEndGame/btnAddMove"));
    // False closes the advertisement before the reward is earned, so the popup stays open and the
    // move count stays at 1.
    FinishRewarded(false);
    EXPECT_TRUE(ui->popupEndGame->IsOpen());
    EXPECT_FLOAT_EQ(ui->uiPlaying->valueLevel, 1);
    // Watched to the end, three more moves and the level goes on.
    LoadRewarded();
    // The closed advertisement is used up, so another had to be loaded. This time 1 + 3 = 4 moves,
    // and the label follows the value.
    ASSERT_TRUE(Tap("PopupEndGame/btnAddMove"));
    FinishRewarded(true);
    EXPECT_FALSE(ui->popupEndGame->IsOpen());
    EXPECT_FLOAT_EQ(ui->uiPlaying->valueLevel, 4);
    EXPECT_EQ(Text(ui->uiPlaying->txtMode), "MOVES : 4");
}

TEST_F(EndOfLevel, ReplayShowsTheWeeklyStakeOnlyPastLevelTen) {
    Build();
    struct Case {
        int level;
        bool weekly;
        float heartX;
    };
    // Levels 10 and 11 stand on either side of the limit. The heart sits in the middle when it is
    // alone and moves to x = -130 when the weekly stake is shown beside it, with its height
    // unchanged.
    for (const Case& c : {Case{10, false, 0}, Case{11, true, -130}}) {
        SCOPED_TRACE(c.level);
        Record().level = c.level;
        ui->popupReplay->ShowPopup();
        EXPECT_EQ(Shown(ui->popupReplay->objWeekly), c.weekly);
        EXPECT_TRUE(Shown(ui->popupReplay->objHeart));
        EXPECT_FLOAT_EQ(ui->popupReplay->objHeart->localPosition.x, c.heartX);
        EXPECT_FLOAT_EQ(ui->popupReplay->objHeart->localPosition.y, -40);
        ui->popupReplay->ClosePopup();
    }
}

TEST_F(EndOfLevel, SettingsRetryAsksFirstThenRestartsForAHeart) {
    Build();
    PlayLevel(20);
    ui->ButtonSetting();
    ASSERT_TRUE(Tap("PopupSetting/Retry"));
    EXPECT_FALSE(ui->popupSetting->IsOpen());
    ASSERT_TRUE(ui->popupReplay->IsOpen());
    // Asking costs nothing: the heart is taken when the replay is confirmed, which brings the
    // count from 5 to 4.
    EXPECT_EQ(Record().countHeart, 5);
    ASSERT_TRUE(Tap("PopupReplay/ClickReplay"));
    EXPECT_FALSE(ui->popupReplay->IsOpen());
    EXPECT_EQ(Record().countHeart, 4);
    // The restarted level may still be setting itself up or may already take taps, and either
    // state is accepted.
    EXPECT_TRUE(ui->CanClickHop() || !ui->InitDone());
}

TEST_F(EndOfLevel, FifthTapOnTheHiddenSpotEnablesTheDeveloperTools) {
    Build();
    ui->ButtonSetting();
    for (int tap = 1; tap <= 4; ++tap) {
        ASSERT_TRUE(Tap("PopupSetting/ClickCheat"));
    }
    // Checking for the key itself shows that the first four taps wrote nothing at all, not even a
    // zero.
    EXPECT_FALSE(world->Store().HasKey("CheatEnable"));
    EXPECT_FALSE(ui->popupSetting->cheatPanelRequested);
    ASSERT_TRUE(Tap("PopupSetting/ClickCheat"));
    EXPECT_EQ(world->Store().GetInt("CheatEnable"), 1);
    EXPECT_TRUE(ui->popupSetting->cheatPanelRequested);
    EXPECT_EQ(ui->popupSetting->countClick, 0) << "the count starts again";
}

TEST_F(EndOfLevel, SettingsTogglesFollowAndChangeTheRecord) {
    Build();
    ui->ButtonSetting();
    PopupSetting& settings = *ui->popupSetting;
    EXPECT_TRUE(Shown(settings.soundON));
    EXPECT_FALSE(Shown(settings.soundOFF));
    // A tap must change the record and swap the icon pair together, as the popup stays open and is
    // not refreshed by a new opening.
    ASSERT_TRUE(Tap("PopupSetting/ButtonSoundOnOff"));
    EXPECT_FALSE(Record().sound);
    EXPECT_TRUE(Shown(settings.soundOFF));
    ASSERT_TRUE(Tap("PopupSetting/ButtonHapticOnOff"));
    EXPECT_FALSE(Record().haptic);
    EXPECT_TRUE(Shown(settings.happticOFF));
    EXPECT_EQ(Text(settings.txtVersion), "VERSION - " + world->Device().AppVersion());
}

TEST_F(EndOfLevel, TheColourBlindSwitchStartsOffAndIsKeptInItsOwnKey) {
    Build();
    EXPECT_FALSE(world->Store().HasKey(PopupSetting::kColorBlindKey));
    // A missing key has to read as off, so a fresh install needs no stored default.
    EXPECT_FALSE(PopupSetting::ColorBlind(world->Store()));
    ui->ButtonSetting();
    PopupSetting& settings = *ui->popupSetting;
    EXPECT_FALSE(Shown(settings.colorBlindON));
    EXPECT_TRUE(Shown(settings.colorBlindOFF));

    // The stored text is copied before the switch is tapped, and comparing it afterwards shows
    // that nothing else was saved along with the switch.
    const std::string record = world->Store().GetString("dqw49");
    ASSERT_TRUE(Tap("PopupSetting/ButtonColorBlindOnOff"));
    EXPECT_EQ(world->Store().GetInt(PopupSetting::kColorBlindKey), 1);
    EXPECT_TRUE(PopupSetting::ColorBlind(world->Store()));
    EXPECT_TRUE(Shown(settings.colorBlindON));
    EXPECT_FALSE(Shown(settings.colorBlindOFF));
    EXPECT_EQ(world->Store().GetString("dqw49"), record) << "the player record is left alone";

    // Shown again later, the popup reads the switch back from the store.
    ASSERT_TRUE(Tap("PopupSetting/ClosePopup"));
    ui->ButtonSetting();
    EXPECT_TRUE(Shown(settings.colorBlindON));
    ASSERT_TRUE(Tap("PopupSetting/ButtonColorBlindOnOff"));
    EXPECT_EQ(world->Store().GetInt(PopupSetting::kColorBlindKey), 0);
    EXPECT_FALSE(PopupSetting::ColorBlind(world->Store()));
    EXPECT_TRUE(Shown(settings.colorBlindOFF));
}

}  // namespace
}  // namespace boltwise::popup_play_test
