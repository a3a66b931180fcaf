/*
 * Drives the popups and effects around the end of a level, and the settings popup, through a whole
 * main scene. Each test makes its own SceneRig and launches the home screen first. Steps go in
 * either as direct calls on a popup or as rig.Tap on an "Owner/field" path, and results are read
 * back from nodes, the player record or the key-value store. Flights need rig.Run to carry them
 * forward, so a test runs the effect's own durations plus a small margin before it looks.
 */
#include <gtest/gtest.h>

#include <set>

#include "Popup/ItemEffect.h"
#include "Popup/PanelVictoryStep.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupEndGame.h"
#include "Popup/PopupReplay.h"
#include "Popup/PopupSetting.h"
#include "Popup/UIManager.h"
#include "engine/KeyValueStore.h"
#include "tests/support/PopupRig.h"

namespace boltwise::testing {
namespace {

TEST(EndOfLevel, VictoryPictureIsAlwaysOneOfTheFirstFive) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    PanelVictoryStep& panel = *ui.objNextStep;
    // A sixth sprite must exist, or a pick from the whole list could not be told from a pick of
    // five; it also keeps begin() + 5 within the list.
    ASSERT_GT(panel.sprites.size(), 5u);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        panel.ShowWin();
        seen.insert(panel.imgText->GetImage()->sprite);
    }
    const std::set<std::string> firstFive(panel.sprites.begin(), panel.sprites.begin() + 5);
    // Equal sets check both ways: no later sprite was picked, and each of the first five turned up
    // at least once in the 200 draws.
    EXPECT_EQ(seen, firstFive);
}

TEST(EndOfLevel, AGemRewardFliesNoIcon) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ItemEffect& effect = *ui.particleImage;
    effect.StartFlyItem(RewardData{RewardType::Gem, 50, false}, {0, 0, 0}, {300, 800, 0});
    bool anyShown = false;
    // Walk also visits the root itself and deeper nodes, so just the root's direct children count:
    // a part inside a hidden icon may have its own active flag on.
    effect.root->Walk([&](engine::ui::Node& node) {
        anyShown = anyShown ||
                   (&node != effect.root && node.IsActiveSelf() && node.Parent() == effect.root);
    });
    EXPECT_FALSE(anyShown);
    EXPECT_FALSE(rig.Scene().Tweens().IsTweening(effect.itemRollBack));
}

TEST(EndOfLevel, BoosterIconsFlyToTheirPlaceAndRefreshTheButton) {
    SceneRig rig;
    rig.LaunchHome([](GameData& record) { record.itemRollBack = 0; });
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    ItemEffect& effect = *ui.particleImage;
    ASSERT_TRUE(Shown(ui.uiPlaying->objAddUndo));
    // The booster is credited by whoever grants it; the icon only carries it there.
    rig.Record().itemRollBack = 2;
    const engine::Vec3 end{-360, -700, 0};
    effect.StartFlyItem(
        {RewardData{RewardType::RollBack, 2, false}, RewardData{RewardType::Theme, 1, false}},
        {0, 0, 0}, end);
    EXPECT_TRUE(Shown(effect.itemRollBack));
    EXPECT_EQ(LabelText(effect.txtRollBack), "x2");
    // Growing in takes timeScale and the move timeMove; the extra 0.1 s carries the icon past its
    // landing, where it hides and the end particle plays once.
    rig.Run(effect.timeScale + effect.timeMove + 0.1);
    EXPECT_FALSE(Shown(effect.itemRollBack));
    EXPECT_EQ(effect.particleEndPlays, 1);
    EXPECT_FLOAT_EQ(effect.particleEnd->localPosition.x, end.x);
    // The record was changed without telling the button, which showed its add badge at a count of
    // 0; the 2 here means the landing redrew it.
    EXPECT_TRUE(Shown(ui.uiPlaying->txtCountUndo));
    EXPECT_EQ(LabelText(ui.uiPlaying->txtCountUndo), "2");
}

TEST(EndOfLevel, CupFlightBumpsItsTarget) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ItemEffect& effect = *ui.particleImage;
    engine::ui::Node& target = ui.tfText->AddChild("cupTarget");
    rig.Record().idRank = 2;
    effect.StartFlyCup({0, 0, 0}, target);
    EXPECT_EQ(effect.iconCup->GetImage()->sprite, effect.spriteCups[2]);
    // 0.21 s after the landing the target is caught in mid-bump, larger than 1; the further 0.3 s
    // lets it settle back to its old size.
    rig.Run(effect.timeScale + effect.timeMove + 0.21);
    EXPECT_FALSE(Shown(effect.iconCup));
    EXPECT_GT(target.localScale.x, 1);
    rig.Run(0.3);
    EXPECT_FLOAT_EQ(target.localScale.x, 1);
}

TEST(EndOfLevel, ExtraMovesAdClosedEarlyChangesNothing) {
    RigOptions options;
    // A board with a single move gives numbers to follow: the unearned ad leaves 1, the earned one
    // makes 1 + 3 = 4.
    options.files = {{"Level/Lv_20.txt", SmallBoard(20, TypeLevel::Move, 1)}};
    SceneRig rig(options);
    rig.LaunchHome([](GameData& record) { record.level = 20; });
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    ui.popupEndGame->ShowPopup(TypeLevel::Move);
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PopupEndGame/btnAddMove").taken);
    FinishRewarded(rig, false);
    EXPECT_TRUE(ui.popupEndGame->IsOpen());
    EXPECT_FLOAT_EQ(ui.uiPlaying->ValueLevel(), 1);
    // Watched to the end, three more moves and the level goes on.
    ASSERT_TRUE(ServeAd(rig, platform::FakeAdMobSlot::Rewarded));
    ASSERT_TRUE(rig.Tap("PopupEndGame/btnAddMove").taken);
    FinishRewarded(rig, true);
    EXPECT_FALSE(ui.popupEndGame->IsOpen());
    EXPECT_FLOAT_EQ(ui.uiPlaying->ValueLevel(), 4);
    EXPECT_EQ(LabelText(ui.uiPlaying->txtMode), "MOVES : 4");
}

TEST(EndOfLevel, ReplayShowsTheWeeklyStakeOnlyPastLevelTen) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    struct Case {
        int level;
        bool weekly;
        float heartX;
    };
    // 10 and 11 sit on either side of the limit. Alone, the heart stands at x 0; with the weekly
    // stake beside it, it moves to -130 at the same height.
    for (const Case& c : {Case{10, false, 0}, Case{11, true, -130}}) {
        SCOPED_TRACE(c.level);
        rig.Record().level = c.level;
        ui.popupReplay->ShowPopup();
        EXPECT_EQ(Shown(ui.popupReplay->objWeekly), c.weekly);
        EXPECT_TRUE(Shown(ui.popupReplay->objHeart));
        EXPECT_FLOAT_EQ(ui.popupReplay->objHeart->localPosition.x, c.heartX);
        EXPECT_FLOAT_EQ(ui.popupReplay->objHeart->localPosition.y, -40);
        ui.popupReplay->ClosePopup();
    }
}

TEST(EndOfLevel, SettingsRetryAsksFirstThenRestartsForAHeart) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    rig.StartLevel(20);
    ui.ButtonSetting();
    ASSERT_TRUE(rig.Tap("PopupSetting/Retry").taken);
    EXPECT_FALSE(ui.popupSetting->IsOpen());
    ASSERT_TRUE(ui.popupReplay->IsOpen());
    // The question itself costs nothing; the heart goes at ClickReplay, 5 to 4.
    EXPECT_EQ(rig.Record().countHeart, 5);
    ASSERT_TRUE(rig.Tap("PopupReplay/ClickReplay").taken);
    EXPECT_FALSE(ui.popupReplay->IsOpen());
    EXPECT_EQ(rig.Record().countHeart, 4);
    // Fails just when the restarted level has finished setting up and still refuses taps; a level
    // still setting up is accepted.
    EXPECT_TRUE(ui.CanClickHop() || !ui.InitDone());
}

TEST(EndOfLevel, FifthTapOnTheHiddenSpotEnablesTheDeveloperTools) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ui.ButtonSetting();
    for (int tap = 1; tap <= 4; ++tap) {
        ASSERT_TRUE(rig.Tap("PopupSetting/ClickCheat").taken);
    }
    // HasKey is asked rather than the value, so even a stored 0 after four taps would fail.
    EXPECT_FALSE(rig.GetWorld().Store().HasKey("CheatEnable"));
    EXPECT_FALSE(ui.popupSetting->cheatPanelRequested);
    ASSERT_TRUE(rig.Tap("PopupSetting/ClickCheat").taken);
    EXPECT_EQ(rig.GetWorld().Store().GetInt("CheatEnable"), 1);
    EXPECT_TRUE(ui.popupSetting->cheatPanelRequested);
    EXPECT_EQ(ui.popupSetting->countClick, 0) << "the count starts again";
}

TEST(EndOfLevel, SettingsTogglesFollowAndChangeTheRecord) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    ui.ButtonSetting();
    PopupSetting& settings = *ui.popupSetting;
    EXPECT_TRUE(Shown(settings.soundON));
    EXPECT_FALSE(Shown(settings.soundOFF));
    ASSERT_TRUE(rig.Tap("PopupSetting/ButtonSoundOnOff").taken);
    EXPECT_FALSE(rig.Record().sound);
    EXPECT_TRUE(Shown(settings.soundOFF));
    ASSERT_TRUE(rig.Tap("PopupSetting/ButtonHapticOnOff").taken);
    EXPECT_FALSE(rig.Record().haptic);
    EXPECT_TRUE(Shown(settings.happticOFF));
    EXPECT_EQ(LabelText(settings.txtVersion), "VERSION - 0.1.0");
}

TEST(EndOfLevel, TheColourBlindSwitchStartsOffAndIsKeptInItsOwnKey) {
    SceneRig rig;
    rig.LaunchHome();
    UIManager& ui = rig.UI();
    EXPECT_FALSE(rig.GetWorld().Store().HasKey("ColorBlind"));
    // With no key stored the switch must read as off, so a first start needs no setup.
    EXPECT_FALSE(PopupSetting::ColorBlind(rig.GetWorld().Store()));
    ui.ButtonSetting();
    PopupSetting& settings = *ui.popupSetting;
    EXPECT_FALSE(Shown(settings.colorBlindON));
    EXPECT_TRUE(Shown(settings.colorBlindOFF));

    // A snapshot of the saved record before the tap; comparing it afterwards shows that the switch
    // writes its own key and not the record.
    const std::string record = rig.GetWorld().Store().GetString("dqw49");
    ASSERT_TRUE(rig.Tap("PopupSetting/ButtonColorBlindOnOff").taken);
    EXPECT_EQ(rig.GetWorld().Store().GetInt("ColorBlind"), 1);
    EXPECT_TRUE(PopupSetting::ColorBlind(rig.GetWorld().Store()));
    EXPECT_TRUE(Shown(settings.colorBlindON));
    EXPECT_FALSE(Shown(settings.colorBlindOFF));
    EXPECT_EQ(rig.GetWorld().Store().GetString("dqw49"), record)
        << "the player record is left alone";

    // Shown again later, the popup reads the switch back from the store.
    ASSERT_TRUE(rig.Tap("PopupSetting/ClosePopup").taken);
    ui.ButtonSetting();
    EXPECT_TRUE(Shown(settings.colorBlindON));
    ASSERT_TRUE(rig.Tap("PopupSetting/ButtonColorBlindOnOff").taken);
    EXPECT_EQ(rig.GetWorld().Store().GetInt("ColorBlind"), 0);
    EXPECT_FALSE(PopupSetting::ColorBlind(rig.GetWorld().Store()));
    EXPECT_TRUE(Shown(settings.colorBlindOFF));
}

}  // namespace
}  // namespace boltwise::testing
