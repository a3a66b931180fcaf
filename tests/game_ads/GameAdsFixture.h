// The game's ad policy over a real player record, remote configuration, tracker and
// controller, as the world wires them over the fakes and enables the policy for its whole run,
// with the analytics fake to read what was reported.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/World.h"
#include "tests/data/DatabaseFixture.h"

namespace boltwise::testing {

class GameAdsTest : public ::testing::Test {
protected:
    GameAdsTest() {
        // Firebase comes up as on a phone that has it: the remote values ask for it, as the
        // splash has them do at start, and its answer readies the tracker on the next frame.
        remote.Start();
        world->Fakes().firebaseApp.Complete(platform::DependencyStatus::Available);
        Frame();
        EXPECT_TRUE(TrackerManager::IsReady());
        database.ReadData();
        analytics.Clear();
    }

    static std::unique_ptr<World> MakeWorld() {
        WorldOptions options;
        options.seed = 7;
        options.assets = {TestThemes(), {}};
        options.adjustToken = [](std::string_view name) { return "tk_" + std::string(name); };
        platform::BuildConfig build;
        build.admob_native_ad_unit_id = "ca-app-pub-5/native";
        return World::WithFakes(std::move(options), std::move(build));
    }

    /// The server's remote values, as the fetch asked for at start answers with them.
    void FetchRemote(const engine::Json& values) {
        ASSERT_TRUE(world->Fakes().remoteConfig.CompleteFetch(std::optional<engine::Json>(values)));
        Frame();
    }

    // Returns copies in the order they were reported, so the result outlives a later Clear().
    std::vector<platform::FakeFirebaseAnalytics::Event> Named(const std::string& name) const {
        std::vector<platform::FakeFirebaseAnalytics::Event> found;
        for (const auto& event : analytics.Events()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    // A missing parameter reads as "<absent>", which keeps it apart from an empty text.
    static std::string Text(const platform::FakeFirebaseAnalytics::Event& event, const char* name) {
        return platform::FakeFirebaseAnalytics::Text(event, name).value_or("<absent>");
    }
    void Frame() { scheduler.Step(clock, 1.0 / 60); }

    // Declared first because members are initialised in order and destroyed in reverse: the
    // references below need a living world.
    std::unique_ptr<World> world = MakeWorld();
    engine::ManualClock& clock = world->ManualClock();
    engine::Scheduler& scheduler = world->Scheduler();
    MainThreadDispatcher& dispatcher = world->Dispatcher();
    engine::KeyValueStore* store = &world->Store();
    engine::Device& device = world->Device();
    platform::FakeFirebaseAnalytics& analytics = world->Fakes().analytics;
    platform::FakeAdjust& adjust = world->Fakes().adjust;
    RemoteConfigControl& remote = world->Remote();
    Database& database = world->Database();
    InAppAdvertisingConfig& config = world->AdsConfig();
    IAAController& controller = world->Controller();
};

}  // namespace boltwise::testing
