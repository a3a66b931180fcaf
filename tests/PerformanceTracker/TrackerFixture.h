// A tracker wired to fakes, installed for one test at a time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "PerformanceTracker/TrackerManager.h"
#include "engine/Device.h"
#include "engine/KeyValueStore.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"

namespace boltwise {

// Installs a tracker over fake analytics, a fake Adjust, an in-memory store and a device with a
// fixed id. It is left not ready, so each test decides when readiness comes.
class TrackerTest : public testing::Test {
protected:
    void SetUp() override {
        device.SetUniqueIdentifier("device-42");
        tracker.emplace(
            TrackerServices{&analytics, &adjust, store.get(), &device,
                            [](std::string_view name) { return "tk_" + std::string(name); }});
    }
    // The tracker goes while the services it points to are still alive.
    void TearDown() override { tracker.reset(); }

    platform::FakeFirebaseAnalytics analytics;
    platform::FakeAdjust adjust;
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    engine::Device device;
    // Declared last, so it is destroyed before those services; optional, so a test can end it
    // early.
    std::optional<Tracker> tracker;
};

}  // namespace boltwise
