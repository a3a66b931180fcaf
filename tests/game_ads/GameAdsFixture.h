// The game's ad policy over a real player record, remote configuration, tracker and
// controller, with the analytics fakes to read what was reported.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "PerformanceTracker/TrackerManager.h"
#include "analytics/AdRevenueReporter.h"
#include "analytics/RemoteConfigControl.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "game_ads/InAppAdvertisingConfig.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"
#include "tests/data/DatabaseFixture.h"

namespace boltwise::testing {

class GameAdsTest : public ::testing::Test {
protected:
    GameAdsTest() {
        TrackerManager::Install({&analytics, &adjust, store.get(), &device,
                                 [](std::string_view name) { return "tk_" + std::string(name); }});
        TrackerManager::NotifyFirebaseReadyEvent();
        database.ReadData();
        analytics.Clear();
        config.OnEnable();
    }
    ~GameAdsTest() override {
        config.OnDisable();
        InAppAdvertisingEvent::ClearAll();
        TrackerManager::Uninstall();
    }

    std::vector<platform::FakeFirebaseAnalytics::Event> Named(const std::string& name) const {
        std::vector<platform::FakeFirebaseAnalytics::Event> found;
        for (const auto& event : analytics.Events()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    static std::string Text(const platform::FakeFirebaseAnalytics::Event& event, const char* name) {
        return platform::FakeFirebaseAnalytics::Text(event, name).value_or("<absent>");
    }
    void Frame() { scheduler.Step(clock, 1.0 / 60); }

    engine::ManualClock clock;
    engine::Scheduler scheduler{clock};
    MainThreadDispatcher dispatcher{scheduler};
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    engine::Device device;
    engine::Random random{7};
    platform::FakeFirebaseAnalytics analytics;
    platform::FakeAdjust adjust;
    platform::FakeFirebaseApp firebase;
    platform::FakeFirebaseRemoteConfig remoteConfig;
    RemoteConfigControl remote{{firebase, remoteConfig, *store, scheduler, {}}, "", ""};
    Database database{*store, clock, device, random, {TestThemes(), {}}};
    AdRevenueReporter reporter{analytics, adjust, *store, "ca-app-pub-5/native"};
    InAppAdvertisingConfig config{&reporter};
    IAAController controller{{scheduler, *store, device}, &config};
};

}  // namespace boltwise::testing
