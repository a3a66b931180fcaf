// The reminders and native panels as the main scene wires them over the fake SDKs: the
// permission asked at the first start only, reminders left by a background and cancelled by a
// return, and the home panel asking for an ad once it is shown.
#include <gtest/gtest.h>

#include "Popup/HomeUI.h"
#include "Popup/UIManager.h"
#include "engine/Resources.h"
#include "engine/ui/Node.h"
#include "game/MainScene.h"
#include "game/World.h"
#include "game_ads/NativeController.h"

namespace boltwise {
namespace {

constexpr double kFrame = 1.0 / 60;

TEST(MainSceneReminders, BackgroundAndReturnReachTheControllerAndTheAskIsMadeOnce) {
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    WorldOptions options;
    options.startUtc = engine::UtcSeconds{std::chrono::sys_days{std::chrono::year{2026} / 5 / 4}} +
                       std::chrono::hours{9};
    auto world = World::WithFakes(std::move(options));
    platform::FakeLocalNotifications& phone = world->Fakes().notifications;
    {
        auto scene = MainScene::Create(*world, resources);
        ASSERT_TRUE(scene.ok()) << scene.error();
        scene.value()->Start();
        EXPECT_EQ(phone.PermissionRequests(), 1);
        scene.value()->OnApplicationPause(true);
        // 09:00: today's 07:59 is past and 11:59 too close; 19:59 and everything after stay.
        EXPECT_EQ(phone.Pending().size(), 14u);
        scene.value()->OnApplicationPause(false);
        EXPECT_TRUE(phone.Pending().empty());
    }
    // The scene made again on the same store, as the next start of the game.
    auto again = MainScene::Create(*world, resources);
    ASSERT_TRUE(again.ok());
    again.value()->Start();
    EXPECT_EQ(phone.PermissionRequests(), 1);
    EXPECT_EQ(phone.Channels().size(), 2u) << "each start registers the channel";
}

TEST(MainSceneReminders, TheHomePanelAsksForAnAdWhenItIsShownAndStopsListeningWhenHidden) {
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    auto world = World::WithFakes();
    auto scene = MainScene::Create(*world, resources);
    ASSERT_TRUE(scene.ok()) << scene.error();
    MainScene& main = *scene.value();
    main.Start();
    engine::ui::Node& panel = *main.UI().uiHome->nativeController;
    panel.SetActive(false);
    main.Tick(kFrame);
    EXPECT_FALSE(main.HomeNative().IsListening());
    const auto before = world->Fakes().nativeAds.Pending().size();
    main.UI().uiHome->root->SetActive(true);
    panel.SetActive(true);
    main.Tick(kFrame);
    EXPECT_TRUE(main.HomeNative().IsListening());
    ASSERT_EQ(world->Fakes().nativeAds.Pending().size(), before + 1);
    EXPECT_EQ(world->Fakes().nativeAds.Pending().back()->Tag(), MainScene::kHomeNativeTag);
}

}  // namespace
}  // namespace boltwise
