// The whole interface on a world of fakes with the shipped themes, a permissive ad policy and
// one AdMob network whose rewarded ad a test loads, earns and closes, so that the meta-game
// popups run against the real screen manager, gem fly and record.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AdMob/AdMobRewardAds.h"
#include "PerformanceTracker/TrackerManager.h"
#include "Popup/UIManager.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/Vibration.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "game/World.h"
#include "game_ads/InAppAdvertisingConfig.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"

namespace boltwise::testing {

class MetaTest : public ::testing::Test {
protected:
    /// A Friday morning, away from any day's or week's edge.
    static constexpr const char* kStoreAddress =
        "https://play.google.com/store/apps/details?id=com.boltwise.nutsort";
    static constexpr engine::UtcSeconds kStart =
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} + std::chrono::hours{10};

    explicit MetaTest(engine::UtcSeconds start = kStart)
        : world(World::WithFakes(Options(start))) {}

    static WorldOptions Options(engine::UtcSeconds start) {
        WorldOptions options;
        options.startUtc = start;
        auto assets = DataAssets::Load(engine::Resources(BOLTWISE_RESOURCES_DIR));
        EXPECT_TRUE(assets.ok()) << assets.error();
        if (assets.ok()) {
            options.assets = std::move(assets).value();
        }
        // Nothing in the record or the remote values holds a rewarded ad back.
        options.adsPolicy = [](World& world) {
            return std::make_unique<InAppAdvertisingConfig>(nullptr, nullptr, &world.Reporter());
        };
        return options;
    }

    void SetUp() override {
        TrackerManager::NotifyFirebaseReadyEvent();
        world->Database().ReadData();
        attachment_ = tweens.AttachTo(world->Scheduler());
        canvas = std::make_unique<engine::ui::Canvas>(UIManager::kReferenceResolution, &tweens);
        canvas->SetScreenSize({1080, 1920});
        resources = std::make_unique<engine::Resources>(BOLTWISE_RESOURCES_DIR);
        services = std::make_unique<SceneServices>(SceneServices{
            world->Clock(), world->Scheduler(), tweens, world->Random(), world->Store(), *resources,
            world->Device(), world->Database(), world->Toast(), world->Controller(),
            world->GetTracker(), world->Fakes().audio, world->Fakes().haptics, *canvas, directory,
            &world->Fakes().notifications, &world->Fakes().review, &world->Fakes().web,
            kStoreAddress});
        sound = std::make_unique<SoundManager>(world->Fakes().audio, world->Database());
        vibration = std::make_unique<Vibration>(world->Fakes().haptics, world->Database());
        ui = std::make_unique<UIManager>(*services, *sound, *vibration);
        game = std::make_unique<GameManager>(*services, SceneValues{}, *ui, *sound, *vibration);
        ui->manager = game.get();

        world->Fakes().mobileAds.SetAutoInitialize(true);
        admob.GetIDsADS({"inter"}, "rewarded", "", "", "", false);
        IAAController& controller = world->Controller();
        controller.networks = {&admob};
        // One network: app-open, interstitial, rewarded and banner segments of one entry.
        controller.activeNetwork = {-100, -100, 0, -100};
        controller.Start();
        world->AdsConfig().OnEnable();
        Step(3);
        world->Fakes().analytics.Clear();
    }

    void TearDown() override {
        world->Controller().networks.clear();
        ui->manager = nullptr;
        game.reset();
        ui.reset();
    }

    void Step(double seconds) { world->Scheduler().StepFor(world->ManualClock(), seconds); }
    /// Hours pass a second a frame, for the clocks of the rewards.
    void Jump(double seconds) { world->Scheduler().StepFor(world->ManualClock(), seconds, 1); }

    /// A rewarded ad ready for the next request.
    void LoadRewarded() {
        // The network asks for its next ad a moment after the last one closed.
        Step(1);
        ASSERT_TRUE(world->Fakes().mobileAds.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
        Step(0.1);
    }

    /// The rewarded ad on screen is watched to the end and closed.
    void EarnAndClose() {
        // The controller's shield is up for a moment before the ad shows.
        Step(1);
        ASSERT_TRUE(world->Fakes().mobileAds.EarnReward());
        ASSERT_TRUE(world->Fakes().mobileAds.Close(platform::FakeAdMobSlot::Rewarded));
        Step(0.5);
    }

    /// The placement the last rewarded ad was shown for.
    std::string RewardedPlacement() const {
        return admob.rewardAds ? admob.rewardAds->placement : std::string{};
    }

    /// Taps the named button through the canvas, as a player would.
    engine::ui::TapResult Tap(std::string_view path) {
        engine::ui::Node* node = directory.Find(path);
        EXPECT_NE(node, nullptr) << path;
        if (node == nullptr) {
            return {};
        }
        return canvas->Tap(*node);
    }

    engine::ui::Node& Named(std::string_view path) {
        engine::ui::Node* node = directory.Find(path);
        if (node == nullptr) {
            ADD_FAILURE() << "no node " << path;
            static engine::ui::Node missing("missing");
            return missing;
        }
        return *node;
    }

    /// Whether any analytics event carried `placement` as one of its texts.
    bool Logged(std::string_view placement) const {
        for (const auto& event : world->Fakes().analytics.Events()) {
            for (const auto& parameter : event.parameters) {
                const auto* text = std::get_if<std::string>(&parameter.value);
                if (text != nullptr && *text == placement) {
                    return true;
                }
            }
        }
        return false;
    }

    /// The texts of the floating messages under the manager's message parent.
    std::vector<std::string> FloatingTexts() const {
        std::vector<std::string> texts;
        if (ui->tfText == nullptr) {
            return texts;
        }
        ui->tfText->Walk([&](engine::ui::Node& node) {
            if (node.GetLabel() != nullptr && node.ActiveInHierarchy()) {
                texts.push_back(node.GetLabel()->text);
            }
        });
        return texts;
    }

    GameData& Record() { return world->Database().database; }

    engine::LogCapture quiet;
    std::unique_ptr<World> world;
    engine::TweenManager tweens;
    std::unique_ptr<engine::ui::Canvas> canvas;
    engine::ui::NodeDirectory directory;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<SceneServices> services;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<Vibration> vibration;
    std::unique_ptr<UIManager> ui;
    std::unique_ptr<GameManager> game;
    AdMobNetworkManager admob{world->Fakes().mobileAds};

private:
    engine::TaskHandle attachment_;
};

}  // namespace boltwise::testing
