// The world sets every process-wide instance while it lives and leaves a fresh process when
// it goes; on a data folder it holds the game's lock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Cheat/UIAdventure.h"
#include "analytics/AdjustNameEvent.h"
#include "engine/Log.h"
#include "game/World.h"
#include "tests/engine/TempDir.h"
#include "tests/support/TestAdsPolicy.h"

namespace boltwise {
namespace {

// Checks what a world wires together: the process-wide instances, the tracker's services, the SDK
// fakes, the ad policy and the lock on a data folder. Most tests build a world over fakes, act
// through one of its parts and read the result from a fake or a static instance. Work meant for
// the main thread stays queued until the scheduler is stepped, so those tests step it by hand.
// Instances are shared by the whole process, so each world has to be gone before the next test
// expects a clean start.
struct InstanceCase {
    const char* name;
    std::function<const void*()> instance;
    std::function<const void*(World&)> owned;
};

// Pairs each static instance with the accessor of the world that owns it. Comparing addresses
// shows that the instance is this world's own object and not merely some object. A new
// process-wide instance needs a row here to be covered by the tests that loop over the table.
const InstanceCase kInstances[] = {
    {"dispatcher", [] { return MainThreadDispatcher::Instance(); },
     [](World& w) -> const void* { return &w.Dispatcher(); }},
    {"adjust names", [] { return AdjustNameEvent::instance; },
     [](World& w) -> const void* { return &w.AdjustNames(); }},
    {"facebook", [] { return FacebookEventManager::instance; },
     [](World& w) -> const void* { return &w.Facebook(); }},
    {"remote values", [] { return RemoteConfigControl::instance; },
     [](World& w) -> const void* { return &w.Remote(); }},
    {"amazon", [] { return AmazonAdsForMax::instance; },
     [](World& w) -> const void* { return &w.AmazonForMax(); }},
    {"controller", [] { return IAAController::instance; },
     [](World& w) -> const void* { return &w.Controller(); }},
};

TEST(World, SetsEveryInstanceAndClearsThemWhenItGoes) {
    // The instances must be null before the world is made; a world still alive from elsewhere in
    // the process would show up here.
    for (const auto& c : kInstances) {
        EXPECT_EQ(c.instance(), nullptr) << c.name;
    }
    {
        // The inner scope destroys the world before the second round of null checks.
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
    // The tracker keeps a pointer to the world's store, so it has to be reset as well; otherwise
    // it would point into a destroyed world.
    EXPECT_EQ(TrackerManager::Services().store, nullptr);
    EXPECT_FALSE(TrackerManager::IsReady());
}

// The first lookup runs with no world alive, so the static call has to cope without an instance.
// Once a world is built with a token table, the static call and the world's own object give the
// same token.
TEST(World, TheMilestoneTokensAreTheWorldsThroughTheInstanceToo) {
    EXPECT_EQ(AdjustNameEvent::TokenOf("fs_level_win_30"), "");
    platform::BuildConfig config;
    config.adjust_tokens = {{"fs_level_win_30", "zz99yy"}};
    auto world = World::WithFakes({}, config);
    EXPECT_EQ(AdjustNameEvent::TokenOf("fs_level_win_30"), "zz99yy");
    EXPECT_EQ(world->AdjustNames().Token("fs_level_win_30"), "zz99yy");
}

TEST(World, TheRecordsChangesReachTheFakeAnalyticsOnceFirebaseIsReady) {
    auto world = World::WithFakes();
    world->Database().ReadData();
    TrackerManager::NotifyFirebaseReadyEvent();
    // Cleared after the record is read and the tracker is ready, so the single event counted below
    // can only come from SetDiamond.
    world->Fakes().analytics.Clear();
    world->Database().SetDiamond(10, "win_game");
    ASSERT_EQ(world->Fakes().analytics.Events().size(), 1u);
    EXPECT_EQ(
        platform::FakeFirebaseAnalytics::Text(world->Fakes().analytics.Events()[0], "placement")
            .value_or("<absent>"),
        "win_game");
}

TEST(World, AMainThreadActionThatThrowsIsReportedToCrashlytics) {
    auto world = World::WithFakes();
    engine::LogCapture quiet;
    MainThreadDispatcher::RunOnMainThread([] { throw std::runtime_error("no fill"); },
                                          "OnAdLoaded");
    // Posting the action does not run it; this step does. The exception must be caught inside the
    // step, since one that escaped would fail the test. The report joins a prefix, the action's
    // name and the exception's text.
    world->Scheduler().Step(world->ManualClock(), 0.02);
    EXPECT_EQ(world->Fakes().crashlytics.Reports(),
              std::vector<std::string>{"IAA: OnAdLoaded: no fill"});
}

TEST(World, TheNetworkFactoriesBuildOverTheWorldsSdks) {
    auto world = World::WithFakes();
    EXPECT_EQ(world->Controller().objADMOB()->GetNameNetWork(), "ADMOB");
    EXPECT_EQ(world->Controller().objADMAX()->GetNameNetWork(), "ADMAX");
    EXPECT_EQ(world->Controller().objVQADS()->GetNameNetWork(), "VQAD");
}

TEST(World, TheRevenueThresholdIsTheWorldsRemoteValue) {
    auto world = World::WithFakes();
    // Set after the world is built, so the reporter has to read the remote value when asked and
    // not keep a copy from construction. 0.25 is exact both as float and as double, which makes
    // the comparison exact too.
    world->Remote().taichi_threshold = 0.25f;
    EXPECT_DOUBLE_EQ(world->Reporter().Threshold(), 0.25);
}

TEST(World, TheControllerAsksTheAdPolicyItsOptionsMake) {
    WorldOptions options;
    // The factory runs while the world is being built, and the world owns what it returns. The
    // typed accessor then gives the test the same object the controller holds.
    options.adsPolicy = [](World&) { return std::make_unique<testsupport::TestAdsPolicy>(); };
    auto world = World::WithFakes(std::move(options));
    testsupport::TestAdsPolicy& policy = world->AdsPolicy<testsupport::TestAdsPolicy>();
    EXPECT_EQ(world->Controller().baseConfig, &policy);
    // Changed through the test's reference and read back through the controller, which shows that
    // both reach one policy.
    policy.interval = 7;
    EXPECT_EQ(world->Controller().Config().InterstitialAdsIntervalTime(), 7);
}

TEST(World, FacebookIsActivatedAtStartOnTheMainThread) {
    auto world = World::WithFakes();
    platform::FakeFacebookSdk& facebook = world->Fakes().facebook;
    EXPECT_EQ(facebook.InitCount(), 1);
    // The SDK answers on another thread. Activation has to wait for the main thread, so the count
    // stays 0 until the scheduler is stepped.
    facebook.CompleteInit(/*onOtherThread=*/true);
    EXPECT_EQ(facebook.ActivateCount(), 0);
    world->Scheduler().Step(world->ManualClock(), 0.02);
    EXPECT_EQ(facebook.ActivateCount(), 1);
}

TEST(World, TheConversionRequestGoesOutOverTheWorldsHttp) {
    platform::BuildConfig config;
    config.conversion_endpoint = "https://conversion.example/v2/conversion";
    config.bearer_token = "token";
    auto world = World::WithFakes({}, config);
    world->Conversion().CallEventAPI(EventType::SIGN_UP, ConversionType::MOBILE_APP);
    // A fatal check, because the next line reads the first request and would go out of range on an
    // empty list.
    ASSERT_EQ(world->Fakes().http.Requests().size(), 1u);
    EXPECT_EQ(world->Fakes().http.Requests()[0].url, config.conversion_endpoint);
}

// One wrong request to a world, and the text the process must print as it dies. The message is
// matched as a regular expression against the error output.
struct MisuseCase {
    const char* name;
    std::function<void()> misuse;
    const char* message;
};

// In the threadsafe style GoogleTest runs the binary again for each death check, so the child does
// not inherit threads of this process. The DeathTest ending of the suite name makes GoogleTest run
// it ahead of other suites. Each world is built inside its case's function, so it exists in the
// dying child and not in the parent.
TEST(WorldDeathTest, AskingForAViewOfAnotherKindEndsTheProcessWithAMessageInEveryBuild) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const MisuseCase cases[] = {
        {"a test policy of the game's policy",
         [] { World::WithFakes()->AdsPolicy<testsupport::TestAdsPolicy>(); },
         "ad policy is of another type"},
        {"the game's policy of a test policy",
         [] {
             WorldOptions options;
             options.adsPolicy = [](World&) {
                 return std::make_unique<testsupport::TestAdsPolicy>();
             };
             World::WithFakes(std::move(options))->AdsConfig();
         },
         "ad policy is of another type"},
        {"the manual clock of the system clock",
         [] {
             WorldOptions options;
             options.clock = WorldOptions::ClockKind::System;
             World::WithFakes(std::move(options))->ManualClock();
         },
         "runs on the system clock"},
        {"the fakes of the desktop SDKs",
         [] {
             engine::testing::TempDir dir;
             auto world = World::OnDataFolder(PlayerDataFolder(dir.path()),
                                              engine::Resources(BOLTWISE_RESOURCES_DIR),
                                              engine::UtcSeconds{}, 3);
             // If the folder could not be opened, the function returns normally and EXPECT_DEATH
             // fails for want of a death, so a broken setup is not taken for a pass.
             if (world.ok()) {
                 world.value()->Fakes();
             }
         },
         "runs on the desktop SDKs"},
    };
    for (const auto& c : cases) {
        EXPECT_DEATH(c.misuse(), c.message) << c.name;
    }
}

TEST(World, OnADataFolderItHoldsTheGameLockForAsLongAsItLives) {
    engine::testing::TempDir dir;
    const PlayerDataFolder folder(dir.path());
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    {
        auto world = World::OnDataFolder(folder, resources, engine::UtcSeconds{}, 3);
        ASSERT_TRUE(world.ok()) << world.error();
        EXPECT_FALSE(world.value()->Device().UniqueIdentifier().empty());
        // The lock is refused even to a second holder in the same process, and the error carries
        // the text that says the game is running.
        const auto second = DataFolderLock::ForGame(folder);
        ASSERT_FALSE(second.ok());
        EXPECT_NE(second.error().find(DataFolderLock::kGameRunning), std::string::npos);
    }
    // The world went with the scope above, so the lock must be free again.
    EXPECT_TRUE(DataFolderLock::ForGame(folder).ok());
}

// The reverse of the test before: the lock is taken first, then a world is asked for. The failed
// attempt must return an error and leave every instance null, so nothing half-built stays
// reachable.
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

TEST(World, MasksTheEditorSavedJoinTheAdventureAfterTheShippedOnes) {
    engine::testing::TempDir dir;
    const engine::Resources resources(BOLTWISE_RESOURCES_DIR);
    // Read straight from the resources, as the list the world's masks must begin with.
    const std::vector<std::string> shipped = DataAssets::LoadAdventureMasks(resources).value();
    const std::filesystem::path developer = DataAssets::DeveloperFolder(dir.path());
    UIAdventure editor(developer, (resources.Root() / DataAssets::kAdventureFolder).string());
    editor.OnEnable();
    // Changing the first and the last cell makes a mask that would not compare equal if the cells
    // were cut short or shifted on the way through the file.
    editor.SwapCell(0);
    editor.SwapCell(UIAdventure::maxCell - 1);
    editor.inputFieldMaskLevel = "7";
    ASSERT_TRUE(editor.Save().ok()) << editor.message;
    // A file the loader cannot accept, put beside the saved one. It must be left out and named in
    // the log, without stopping the world from opening.
    const std::filesystem::path broken =
        developer / DataAssets::kSavedAdventureFolder / "Matrix_8.txt";
    ASSERT_TRUE(engine::WriteTextFile(broken, "[0, 2]").ok());

    // Starts before the world opens, since the masks are read and the bad file is reported during
    // that call.
    engine::LogCapture log;
    auto world =
        World::OnDataFolder(PlayerDataFolder(dir.path()), resources, engine::UtcSeconds{}, 3);
    ASSERT_TRUE(world.ok()) << world.error();
    const std::vector<std::string>& masks = world.value()->Database().textAssetAdventures;
    // One more than shipped: the saved mask joins and the broken one does not. This check also has
    // to come before the next two, which rely on the list being long enough.
    ASSERT_EQ(masks.size(), shipped.size() + 1);
    EXPECT_TRUE(std::equal(shipped.begin(), shipped.end(), masks.begin()));
    EXPECT_EQ(DataAssets::ParseMask(masks.back(), "saved").value(), editor.Values());
    EXPECT_TRUE(log.Contains(broken.string()))
        << testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace boltwise
