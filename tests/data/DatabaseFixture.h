// A Database over an in-memory store, a manual clock and the tracker's fakes, fresh per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "PerformanceTracker/TrackerManager.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"

namespace boltwise {

/// 49 themes, ids 0 … 48, with the given ids as adventure themes.
inline std::vector<ThemeData> TestThemes(const std::set<int>& adventure = {10, 20}) {
    std::vector<ThemeData> themes;
    for (int id = 0; id < DataAssets::kThemeCount; ++id) {
        themes.push_back(
            {id,
             adventure.contains(id) ? ThemeData::TypeTheme::Adventure : ThemeData::TypeTheme::None,
             "theme_" + std::to_string(id)});
    }
    return themes;
}

/// The UTC instant of a stamp, for readable test times.
inline engine::UtcSeconds At(std::int64_t stamp) {
    return DateTimeUtil::ToUtc(stamp);
}

class DatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        device.SetUniqueIdentifier("device-7");
        tracker.emplace(
            TrackerServices{&analytics, &adjust, store.get(), &device,
                            [](std::string_view name) { return "tk_" + std::string(name); }});
        TrackerManager::NotifyFirebaseReadyEvent();
        analytics.Clear();
    }
    void TearDown() override {
        db.reset();
        tracker.reset();
    }

    /// Moves the test onto `other`, with a tracker that keeps its flags there and reports
    /// nowhere, as a launch on another device would.
    void UseStore(std::unique_ptr<engine::KeyValueStore> other) {
        db.reset();
        tracker.reset();
        store = std::move(other);
        tracker.emplace(TrackerServices{nullptr, nullptr, store.get(), &device, {}});
    }

    /// A new Database over the same store, as the next launch of the game would make.
    Database& Launch(DataAssets assets = {TestThemes(), {}}) {
        db.reset();
        db = std::make_unique<Database>(*tracker, *store, clock, device, random, std::move(assets));
        db->ReadData();
        return *db;
    }

    /// The record as it is stored, parsed.
    GameData Stored() const {
        auto record = engine::ParseRecord<GameData>(store->GetString(Database::kRecordKey));
        EXPECT_TRUE(record.ok());
        return record.ok() ? record.value() : GameData{};
    }

    void Store(const GameData& record) {
        store->SetString(Database::kRecordKey, engine::ToJsonText(record));
    }

    std::int64_t NowStamp() const { return DateTimeUtil::ToLong(clock.UtcNow()); }
    std::int64_t StampIn(std::chrono::seconds offset) const {
        return DateTimeUtil::ToLong(clock.UtcNow() + offset);
    }

    engine::ManualClock clock{At(20240305100000)};
    engine::Device device;
    engine::Random random{1234};
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    platform::FakeFirebaseAnalytics analytics;
    platform::FakeAdjust adjust;
    std::optional<Tracker> tracker;
    std::unique_ptr<Database> db;
};

}  // namespace boltwise
