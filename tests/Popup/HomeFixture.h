// A main-scene interface on a world of fakes, without a board: the home side's screens are
// driven through the real UIManager on the world's manual clock.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/Vibration.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "game/World.h"
#include "game_ads/InAppAdvertisingConfig.h"
#include "platform/admob/fake/FakeMobileAds.h"

namespace boltwise::popup_home_test {

class HomeFixture : public ::testing::Test {
protected:
    /// The game's ad policy without record or remote values, so no rule holds an ad back.
    static WorldOptions Options() {
        WorldOptions options;
        options.startUtc =
            engine::UtcSeconds{std::chrono::sys_days{std::chrono::year{2026} / 3 / 2}} +
            std::chrono::hours(10);
        options.adsPolicy = [](World& world) {
            return std::make_unique<InAppAdvertisingConfig>(nullptr, nullptr, &world.Reporter());
        };
        return options;
    }

    HomeFixture() {
        tweenAttachment = tweens.AttachTo(world->Scheduler());
        canvas.SetScreenSize({1080, 1920});
        ui = std::make_unique<UIManager>(services, sound, vibration);
        UIManager::instance = ui.get();
    }

    ~HomeFixture() override {
        UIManager::instance = nullptr;
        ui.reset();
    }

    /// A rewarded advertisement ready to show on the AdMob stand-in.
    void LoadRewardedAd() {
        admobSdk.SetAutoInitialize(true);
        admob.GetIDsADS({"ca-app-pub-7/1"}, "ca-app-pub-7/2", "", "", "", false);
        world->Controller().networks = {&admob};
        world->Controller().activeNetwork = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        world->Controller().Start();
        world->AdsConfig().OnEnable();
        Run(3);
        ASSERT_TRUE(admobSdk.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
        Run(0.1);
    }
    /// The player watches the rewarded advertisement on screen to its end.
    void WatchRewardedAd() {
        ASSERT_TRUE(admobSdk.EarnReward());
        Run(0.1);
        ASSERT_TRUE(admobSdk.Close(platform::FakeAdMobSlot::Rewarded));
        Run(0.1);
    }

    void Run(double seconds) { world->Scheduler().StepFor(world->ManualClock(), seconds); }

    GameData& Record() { return world->Database().database; }
    std::int64_t StampIn(std::chrono::seconds fromNow) {
        return DateTimeUtil::ToLong(world->Clock().UtcNow() + fromNow);
    }
    static std::string Text(const engine::ui::Node* node) {
        return node != nullptr && node->GetLabel() != nullptr ? node->GetLabel()->text
                                                              : "<no label>";
    }
    /// Whether a shown label anywhere on the canvas reads `text` (the floating messages).
    bool ShowsText(const std::string& text) {
        bool found = false;
        canvas.Root().Walk([&](engine::ui::Node& node) {
            if (node.GetLabel() != nullptr && node.GetLabel()->text == text &&
                node.ActiveInHierarchy()) {
                found = true;
            }
        });
        return found;
    }
    int ClipsPlayed(const std::string& clip) const {
        int count = 0;
        for (const auto& played : world->Fakes().audio.Played()) {
            if (played.clip == clip) {
                ++count;
            }
        }
        return count;
    }

    engine::LogCapture quiet;
    std::unique_ptr<World> world = World::WithFakes(Options());
    engine::TweenManager tweens;
    engine::TaskHandle tweenAttachment;
    engine::ui::Canvas canvas{UIManager::kReferenceResolution, &tweens};
    engine::ui::NodeDirectory directory;
    engine::Resources resources{BOLTWISE_RESOURCES_DIR};
    SceneServices services{world->Clock(),
                           world->Scheduler(),
                           tweens,
                           world->Random(),
                           world->Store(),
                           resources,
                           world->Device(),
                           world->Database(),
                           world->Toast(),
                           world->Fakes().audio,
                           world->Fakes().haptics,
                           canvas,
                           directory};
    SoundManager sound{world->Fakes().audio, world->Database()};
    Vibration vibration{world->Fakes().haptics, world->Database()};
    platform::FakeMobileAds& admobSdk = world->Fakes().mobileAds;
    AdMobNetworkManager admob{admobSdk};
    std::unique_ptr<UIManager> ui;
};

}  // namespace boltwise::popup_home_test
