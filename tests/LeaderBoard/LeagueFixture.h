// A league over a Database on an in-memory store and a manual clock, with the shipped data.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "PerformanceTracker/TrackerManager.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace boltwise {

inline engine::Resources ShippedResources() {
    return engine::Resources(BOLTWISE_RESOURCES_DIR);
}

inline LeagueAssets ShippedLeague() {
    auto assets = LeagueAssets::Load(ShippedResources());
    EXPECT_TRUE(assets.ok()) << assets.error();
    return assets.ok() ? std::move(assets).value() : LeagueAssets{};
}

inline engine::UtcSeconds At(std::int64_t stamp) {
    return DateTimeUtil::ToUtc(stamp);
}

class LeagueTest : public testing::Test {
protected:
    static constexpr const char* kDevice = "device-7";

    void SetUp() override {
        device.SetUniqueIdentifier(kDevice);
        auto data = DataAssets::Load(ShippedResources());
        ASSERT_TRUE(data.ok()) << data.error();
        db = std::make_unique<Database>(tracker, *store, clock, device, random,
                                        std::move(data).value());
        db->ReadData();
        record().level = 20;
        NewRun();
        league->CreateNewTournament();
    }

    /// A league object as a new run of the game makes it: its app-running mark starts at 0.
    LeaderBoardDataSO& NewRun() {
        league = std::make_unique<LeaderBoardDataSO>(*db, clock, random, device, *store,
                                                     ShippedLeague());
        return *league;
    }

    GameData& record() { return db->database; }
    std::vector<LeaderBoardPersonalUserData>& table() { return record().localUserDataLB; }

    /// The player's entry, or nothing.
    LeaderBoardPersonalUserData* Player() {
        for (auto& entry : table()) {
            if (entry.id == kDevice) {
                return &entry;
            }
        }
        return nullptr;
    }

    /// The wall clock moves and the app does not run: the time the player spends away.
    void Away(std::chrono::seconds span) { clock.SetUtcNow(clock.UtcNow() + span); }

    engine::ManualClock clock{At(20240305100000)};  // a Tuesday
    engine::Device device;
    engine::Random random{42};
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    Tracker tracker{TrackerServices{nullptr, nullptr, store.get(), &device, {}}};
    std::unique_ptr<Database> db;
    std::unique_ptr<LeaderBoardDataSO> league;
};

}  // namespace boltwise
