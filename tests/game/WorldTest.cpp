// The world sets every process-wide instance while it lives and leaves a fresh process when
// it goes; on a data folder it holds the game's lock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "analytics/AdjustNameEvent.h"
#include "game/World.h"
#include "tests/InAppAdvertising/TestConfig.h"
#include "tests/engine/TempDir.h"

namespace boltwise {
namespace {

struct InstanceCase {
    const char* name;
    std::function<const void*()> instance;
    std::function<const void*(World&)> owned;
};

const InstanceCase kInstances[] = {
    {"dispatcher", [] { return MainThreadDispatcher::Instance(); },
     [](World& w) -> const void* { return &w.Dispatcher(); }},
    {"adjust names", [] { return AdjustNameEvent::instance; },
     [](World& w) -> const void* { return &w.AdjustNames(); }},
    {"remote values", [] { return RemoteConfigControl::instance; },
     [](World& w) -> const void* { return &w.Remote(); }},
    {"database", [] { return Database::instance; },
     [](World& w) -> const void* { return &w.Database(); }},
    {"amazon", [] { return AmazonAdsForMax::instance; },
     [](World& w) -> const void* { return &w.AmazonForMax(); }},
    {"controller", [] { return IAAController::instance; },
     [](World& w) -> const void* { return &w.Controller(); }},
};

TEST(World, SetsEveryInstanceAndClearsThemWhenItGoes) {
    for (const auto& c : kInstances) {
        EXPECT_EQ(c.instance(), nullptr) << c.name;
    }
    {
        auto world = World::WithFakes();
        for (const auto& c : kInstances) {
            EXPECT_NE(c.instance(), nullptr) << c.name;
            EXPECT_EQ(c.instance(), c.owned(*world)) << c.name;
        }
        EXPECT_EQ(TrackerManager::Services().store, &world->Store());
    }
    for (const auto& c : kInstances) {
        EXPECT_EQ(c.instance(), nullptr) << c.name;
    }
    EXPECT_EQ(TrackerManager::Services().store, nullptr);
    EXPECT_FALSE(TrackerManager::IsReady());
}

TEST(World, TheRecordsChangesReachTheFakeAnalyticsOnceFirebaseIsReady) {
    auto world = World::WithFakes();
    world->Database().ReadData();
    TrackerManager::NotifyFirebaseReadyEvent();
    world->Fakes().analytics.Clear();
    world->Database().SetDiamond(10, "win_game");
    ASSERT_EQ(world->Fakes().analytics.Events().size(), 1u);
    EXPECT_EQ(
        platform::FakeFirebaseAnalytics::Text(world->Fakes().analytics.Events()[0], "placement")
            .value_or("<absent>"),
        "win_game");
}

TEST(World, TheNetworkFactoriesBuildOverTheWorldsSdks) {
    auto world = World::WithFakes();
    EXPECT_EQ(world->Controller().objADMOB()->GetNameNetWork(), "ADMOB");
    EXPECT_EQ(world->Controller().objADMAX()->GetNameNetWork(), "ADMAX");
    EXPECT_EQ(world->Controller().objVQADS()->GetNameNetWork(), "VQAD");
}

TEST(World, TheRevenueThresholdIsTheWorldsRemoteValue) {
    auto world = World::WithFakes();
    world->Remote().taichi_threshold = 0.25f;
    EXPECT_DOUBLE_EQ(world->Reporter().Threshold(), 0.25);
}

TEST(World, TheControllerAsksTheAdPolicyItsOptionsMake) {
    WorldOptions options;
    options.adsPolicy = [](World&) { return std::make_unique<testing::TestConfig>(); };
    auto world = World::WithFakes(std::move(options));
    testing::TestConfig& policy = world->AdsPolicy<testing::TestConfig>();
    EXPECT_EQ(world->Controller().baseConfig, &policy);
    policy.interval = 7;
    EXPECT_EQ(world->Controller().Config().InterstitialAdsIntervalTime(), 7);
}

TEST(World, OnADataFolderItHoldsTheGameLockForAsLongAsItLives) {
    engine::testing::TempDir dir;
    const PlayerDataFolder folder(dir.path());
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    {
        auto world = World::OnDataFolder(folder, resources, engine::UtcSeconds{}, 3);
        ASSERT_TRUE(world.ok()) << world.error();
        EXPECT_FALSE(world.value()->Device().UniqueIdentifier().empty());
        const auto second = DataFolderLock::ForGame(folder);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find(DataFolderLock::kGameRunning), std::string::npos);
    }
    EXPECT_TRUE(DataFolderLock::ForGame(folder).ok());
}

TEST(World, ALockedDataFolderIsRefusedAndNothingIsSet) {
    engine::testing::TempDir dir;
    const PlayerDataFolder folder(dir.path());
    auto game = DataFolderLock::ForGame(folder);
    ASSERT_TRUE(game.ok());
    const auto world = World::OnDataFolder(folder, engine::Resources(BOLTWISE_RESOURCES_DIR),
                                           engine::UtcSeconds{}, 3);
    ASSERT_FALSE(world.ok());
    EXPECT_NE(world.error().find(DataFolderLock::kGameRunning), std::string::npos);
    for (const auto& c : kInstances) {
        EXPECT_EQ(c.instance(), nullptr) << c.name;
    }
}

}  // namespace
}  // namespace boltwise
