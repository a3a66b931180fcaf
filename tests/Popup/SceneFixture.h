// What the home-side and play-side interface tests share: a world of fakes on its manual
// clock with the game's ad policy holding nothing back, the scene's services, sound and
// vibration, an AdMob stand-in, and the interface's manager once a test builds it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/Vibration.h"
#include "data/Database.h"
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

namespace boltwise::popup_test {

class SceneFixture : public ::testing::Test {
protected:
    /// A Monday morning; the game's policy with no record or remote values holds no ad back.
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

    SceneFixture() { tweenAttachment = tweens.AttachTo(world->Scheduler()); }

    void Run(double seconds) { world->Scheduler().StepFor(world->ManualClock(), seconds); }

    GameData& Record() { return world->Database().database; }
    static std::string Text(const engine::ui::Node* node) {
        return node != nullptr && node->GetLabel() != nullptr ? node->GetLabel()->text
                                                              : "<no label>";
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
                           world->Controller(),
                           world->GetTracker(),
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

}  // namespace boltwise::popup_test
