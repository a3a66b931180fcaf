// The remote configuration flow against a scripted Firebase.
#include <gtest/gtest.h>

#include <climits>

#include "PerformanceTracker/TrackerManager.h"
#include "analytics/RemoteConfigControl.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"

namespace boltwise {
namespace {

using platform::DependencyStatus;

// Walks RemoteConfigControl through its start: dependency check, local defaults, values cached in
// the store, then a fetch whose results are applied and saved. The fakes hold back each answer
// until a test gives it, and the scheduler must be stepped before the control acts on it. Make
// builds an idle control, Started takes it to the open fetch, and FinishFetch answers that fetch.
// The store outlives a control within a test, which is how a second start can see what the first
// one saved.
class RemoteConfigControlTest : public testing::Test {
protected:
    /// The control announces readiness to it; its going leaves a fresh tracker to the next.
    const Tracker tracker{{}};

    // The control isn't started yet, so a test can still destroy it before an answer arrives. Both
    // callbacks count into the fixture, which lets tests check that they ran exactly as often as
    // expected.
    std::unique_ptr<RemoteConfigControl> Make() {
        auto control = std::make_unique<RemoteConfigControl>(
            RemoteConfigControl::Services{app, remote, *store, scheduler, [this] { ++swaps; }},
            "ca-app-pub-1/1|ca-app-pub-1/2|ca-app-pub-1/3", R"({"remoteNetWorkAds":[]})");
        control->OnFetchDone = [this] { ++fetchDone; };
        return control;
    }
    /// Starts, answers the dependency check and runs the posted continuation.
    std::unique_ptr<RemoteConfigControl> Started(DependencyStatus status) {
        auto control = Make();
        control->Start();
        // Answering from another thread shows that the continuation is handed to the scheduler;
        // the step below then runs it and leaves the fetch waiting.
        app.Complete(status, /*onOtherThread=*/true);
        scheduler.Step(clock, 0.01);
        return control;
    }
    // An empty optional stands for a failed fetch. The ASSERT inside leaves only this helper, so
    // the calling test carries on to its own checks.
    void FinishFetch(std::optional<engine::Json> server) {
        ASSERT_TRUE(remote.CompleteFetch(std::move(server), /*onOtherThread=*/true));
        scheduler.Step(clock, 0.01);
    }

    engine::ManualClock clock;
    engine::Scheduler scheduler{clock};
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    platform::FakeFirebaseApp app;
    platform::FakeFirebaseRemoteConfig remote;
    int swaps = 0;
    int fetchDone = 0;
};

TEST_F(RemoteConfigControlTest, FirstStartWithoutNetworkUsesLocalDefaults) {
    engine::LogCapture log;
    auto control = Started(DependencyStatus::Available);
    EXPECT_TRUE(control->isFirebaseInitialized);
    EXPECT_TRUE(TrackerManager::IsReady());
    EXPECT_TRUE(log.Contains("RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.Contains("Fetching data..."));
    // Exactly one fetch is made, with a cache lifetime of zero so that the server is asked each
    // time.
    EXPECT_EQ(remote.FetchCacheExpirations(),
              std::vector<std::chrono::seconds>{std::chrono::seconds(0)});

    const auto defaults = remote.Defaults();
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults->size(), 15u);
    EXPECT_EQ(defaults->at("ads_interval"), platform::RemoteConfigValue{std::int64_t{45}});
    EXPECT_EQ(defaults->at("level_start_ads"), platform::RemoteConfigValue{std::int64_t{4}});
    EXPECT_EQ(defaults->at("check_network"), platform::RemoteConfigValue{std::int64_t{1}});
    // 0.01f widened to double is not the same number as 0.01, so the expected value has to take
    // the same route through float.
    EXPECT_EQ(defaults->at("taichi_threshold"),
              platform::RemoteConfigValue{static_cast<double>(0.01f)});
    EXPECT_EQ(defaults->at("remote_ads"),
              platform::RemoteConfigValue{std::string(R"({"remoteNetWorkAds":[]})")});

    FinishFetch(std::nullopt);
    // The callback also runs when the fetch fails, so whoever waits for it isn't left hanging
    // offline.
    EXPECT_EQ(fetchDone, 1);
    // The local defaults have replaced the values set at construction, 60 and 2, which the
    // dependency failure test shows.
    EXPECT_EQ(control->ads_interval, 45);
    EXPECT_EQ(control->level_start_ads, 4);
    EXPECT_FALSE(control->isDataFetched);
    EXPECT_EQ(remote.ActivateCount(), 0);
    EXPECT_FALSE(store->HasKey("ads_interval")) << "a failed fetch writes nothing";
    // The default id text is split at each '|' into three entries.
    EXPECT_EQ(RemoteConfigControl::IdsAdmobBidding,
              (std::vector<std::string>{"ca-app-pub-1/1", "ca-app-pub-1/2", "ca-app-pub-1/3"}));
}

TEST_F(RemoteConfigControlTest, DependencyFailureKeepsInitialValuesAndNeverBecomesReady) {
    engine::LogCapture log;
    auto control = Started(DependencyStatus::UnavailableUpdaterequired);
    EXPECT_EQ(control->dependencyStatus, DependencyStatus::UnavailableUpdaterequired);
    // Still the construction values, not the defaults of 45 and 4: those are applied only once the
    // dependency check succeeds.
    EXPECT_EQ(control->ads_interval, 60);
    EXPECT_EQ(control->level_start_ads, 2);
    EXPECT_FALSE(control->isFirebaseInitialized);
    EXPECT_FALSE(TrackerManager::IsReady());
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{
                  "Could not resolve all Firebase dependencies: UnavailableUpdaterequired"});
    EXPECT_FALSE(remote.Defaults().has_value());
    EXPECT_TRUE(remote.FetchCacheExpirations().empty());
    // Longer than the two-second delay before the swap callback, so a timer started by mistake
    // would show.
    scheduler.StepFor(clock, 3);
    EXPECT_EQ(swaps, 0);
}

TEST_F(RemoteConfigControlTest, FetchedValuesAreTruncatedAppliedAndStored) {
    // Plays the part of a value saved by an earlier run; it wins over the local default of 4.
    store->SetInt("level_start_ads", 7);
    auto control = Started(DependencyStatus::Available);
    EXPECT_EQ(control->level_start_ads, 7) << "the cached value is loaded first";

    // Covers a fraction, a number sent as text, a float, an id list and a negative time; the other
    // keys are left out on purpose to see what they keep.
    FinishFetch(engine::Json{{"ads_interval", 30.9},
                             {"fullads_enable", "0"},
                             {"taichi_threshold", 0.02},
                             {"id_Admob_Bidding", "ca-app-pub-9/1|ca-app-pub-9/2"},
                             {"time_load_startapp", -1}});
    EXPECT_EQ(fetchDone, 1);
    EXPECT_EQ(remote.ActivateCount(), 1);
    EXPECT_TRUE(control->isDataFetched);
    EXPECT_TRUE(control->loadingDone);
    EXPECT_EQ(control->ads_interval, 30);
    EXPECT_EQ(store->GetInt("ads_interval"), 30);
    EXPECT_EQ(control->fullads_enable, 0);
    EXPECT_FLOAT_EQ(control->taichi_threshold, 0.02f);
    // The store returns a double, so it is narrowed again before being compared with a float.
    EXPECT_FLOAT_EQ(static_cast<float>(store->GetFloat("taichi_threshold")), 0.02f);
    EXPECT_EQ(store->GetString("id_Admob_Bidding"), "ca-app-pub-9/1|ca-app-pub-9/2");
    EXPECT_EQ(RemoteConfigControl::IdsAdmobBidding,
              (std::vector<std::string>{"ca-app-pub-9/1", "ca-app-pub-9/2"}));
    // The fetched -1 isn't used as a wait; the result is 5 seconds.
    EXPECT_EQ(control->StartAppWaitSeconds(), 5);
    // Absent on the server: the value the device used, now stored.
    EXPECT_EQ(control->level_start_ads, 7);
    EXPECT_EQ(control->count_ads_enable, 5);
    // The fallback of -5 can't be mistaken for the default 1, so this proves that the key was
    // written.
    EXPECT_EQ(store->GetInt("check_network", -5), 1);
    EXPECT_FALSE(store->HasKey("remote_ads"));
}

TEST_F(RemoteConfigControlTest, IntegerValuesTruncateTowardZeroWithinRange) {
    struct Case {
        engine::Json server;
        int expected;
    };
    // -2.7 becomes -2, not -3; values beyond the int range stop at its ends; text is parsed, and
    // text without a number gives 0. The store is shared, so "twelve" yielding 0 also shows that
    // the 12 saved just before isn't kept.
    for (const auto& c : {Case{-2.7, -2}, Case{1e12, INT_MAX}, Case{-1e12, INT_MIN}, Case{"12", 12},
                          Case{"twelve", 0}}) {
        platform::FakeFirebaseRemoteConfig fresh;
        RemoteConfigControl control({app, fresh, *store, scheduler, {}}, "", "");
        // Called directly to skip the dependency check, which has no bearing on the conversion.
        control.InitializeFirebase();
        fresh.CompleteFetch(engine::Json{{"ads_interval", c.server}});
        scheduler.Step(clock, 0.01);
        EXPECT_EQ(control.ads_interval, c.expected) << c.server.dump();
    }
}

TEST_F(RemoteConfigControlTest, NextStartAppliesTheCachedValuesOffline) {
    {
        // The block ends the first control before the next one is made; only the store carries its
        // values over.
        auto first = Started(DependencyStatus::Available);
        FinishFetch(engine::Json{{"ads_interval", 20}, {"level_start_ads", 9}});
    }
    platform::FakeFirebaseRemoteConfig offline;
    RemoteConfigControl second({app, offline, *store, scheduler, {}}, "", "");
    second.Start();
    app.Complete(DependencyStatus::Available);
    scheduler.Step(clock, 0.01);
    // The second fetch fails, so 20 and 9 can only have come from the store.
    ASSERT_TRUE(offline.CompleteFetch(std::nullopt));
    scheduler.Step(clock, 0.01);
    EXPECT_EQ(second.ads_interval, 20);
    EXPECT_EQ(second.level_start_ads, 9);
}

TEST_F(RemoteConfigControlTest, SwapADSRunsOnceTwoSecondsAfterInitialisation) {
    auto control = Started(DependencyStatus::Available);
    // Checks both sides of the two-second mark: about 1.9 seconds gives no swap, about 2.1 gives
    // one. The five seconds after that show that it doesn't repeat.
    scheduler.StepFor(clock, 1.9);
    EXPECT_EQ(swaps, 0);
    scheduler.StepFor(clock, 0.2);
    EXPECT_EQ(swaps, 1);
    scheduler.StepFor(clock, 5);
    EXPECT_EQ(swaps, 1);
}

TEST_F(RemoteConfigControlTest, AnswersArrivingAfterTheComponentIsGoneDoNothing) {
    auto control = Make();
    control->Start();
    // Destroyed while the dependency check is still open, so the late answer below must not reach
    // the dead object.
    control.reset();
    app.Complete(DependencyStatus::Available, /*onOtherThread=*/true);
    // Three seconds would be enough for both the continuation and the delayed swap to run if
    // either were still scheduled.
    scheduler.StepFor(clock, 3);
    EXPECT_FALSE(TrackerManager::IsReady());
    EXPECT_EQ(swaps, 0);
    EXPECT_EQ(RemoteConfigControl::instance, nullptr);
}

}  // namespace
}  // namespace boltwise
