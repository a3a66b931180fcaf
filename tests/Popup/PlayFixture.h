// The play side of the main-scene interface on a world of fakes: the real UIManager over a
// real GameManager and the shipped level catalogue, on the world's manual clock, with an
// AdMob stand-in whose interstitial and rewarded ads a test loads and closes.
#pragma once

#include <memory>
#include <string>

#include "InAppAdvertising/networks/AdMob/AdMobInterstitialAds.h"
#include "InAppAdvertising/networks/AdMob/AdMobRewardAds.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "tests/Popup/SceneFixture.h"

namespace boltwise::popup_play_test {

class PlayFixture : public popup_test::SceneFixture {
protected:
    ~PlayFixture() override {
        game.reset();
        ui.reset();
    }

    /// The scene on a screen of `screen` pixels, with the board made and wired.
    void Build(engine::Vec2 screen = {1080, 1920}) {
        // The record is read before any scene object starts; what a test set stays set.
        const GameData before = Record();
        world->Database().ReadData();
        Record() = before;
        canvas.SetScreenSize(screen);
        ui = std::make_unique<UIManager>(services, sound, vibration);
        auto values = LoadSceneValues(resources);
        ASSERT_TRUE(values.ok()) << values.error();
        game = std::make_unique<GameManager>(services, values.value(), *ui, sound, vibration);
        ui->manager = game.get();
        ui->Start();
    }

    /// Level `no` from the catalogue on the play screen, as Next starts one.
    void PlayLevel(int no) {
        Record().level = no;
        ui->ActionNextLevel(false);
        Run(3);
    }

    /// A level of the given kind on the play screen, laid out from a tiny board.
    void PlayBoard(TypeLevel kind, int valueMode) {
        Level level;
        level.no = Record().level;
        level.typeLevel = kind;
        level.valueMode = valueMode;
        // Level 1's board: five moves win it.
        level.data = {Data{{9, 8, 9, 9}}, Data{{8, 8, 9, 8}}, Data{{0, 0, 0, 0}}};
        game->LoadLevelFromFolder(level);
        ui->ShowUIPlay();
    }

    /// AdMob answers every format at once; the test decides when ads load and close.
    void ConnectAds() {
        admobSdk.SetAutoInitialize(true);
        admob.GetIDsADS({"ca-app-pub-7/1"}, "ca-app-pub-7/2", "", "", "", false);
        world->Controller().networks = {&admob};
        world->Controller().activeNetwork = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        world->Controller().Start();
        world->AdsConfig().OnEnable();
        Run(3);
    }
    /// An interstitial ready to show (the one loaded before stays ready until shown).
    void LoadInterstitial() {
        if (admobSdk.PendingLoads(platform::FakeAdMobSlot::Interstitial) > 0) {
            ASSERT_TRUE(admobSdk.SucceedLoad(platform::FakeAdMobSlot::Interstitial));
        }
        Run(0.1);
        // No interval holds this one back.
        world->Controller().nextTimeShowAds = 0;
    }
    bool InterstitialOnScreen() const { return world->Controller().IsAdsShowing(); }
    std::string InterstitialPlacement() const { return admob.interstitialAds->position; }
    void CloseInterstitial() {
        Run(0.05);
        ASSERT_TRUE(admobSdk.Close(platform::FakeAdMobSlot::Interstitial));
        Run(0.5);
    }

    void LoadRewarded() {
        ASSERT_TRUE(admobSdk.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
        Run(0.1);
    }
    std::string RewardedPlacement() const { return admob.rewardAds->position; }
    /// The rewarded ad on screen is watched to its end, or closed early.
    void FinishRewarded(bool watchedToTheEnd) {
        Run(0.05);
        if (watchedToTheEnd) {
            ASSERT_TRUE(admobSdk.EarnReward());
            Run(0.05);
        }
        ASSERT_TRUE(admobSdk.Close(platform::FakeAdMobSlot::Rewarded));
        Run(0.1);
    }

    void Frame() { world->Scheduler().Step(world->ManualClock(), 1.0 / 60.0); }

    static bool Shown(const engine::ui::Node* node) {
        return node != nullptr && node->ActiveInHierarchy();
    }
    engine::ui::Node& Named(const std::string& path) {
        engine::ui::Node* node = directory.Find(path);
        EXPECT_NE(node, nullptr) << path;
        return node != nullptr ? *node : canvas.Root();
    }
    bool Tap(const std::string& path) { return canvas.Tap(Named(path)).taken; }

    std::unique_ptr<GameManager> game;
};

}  // namespace boltwise::popup_play_test
