// One start of the player data outside the game, as the developer tools run it: the store of a
// data folder, the shipped catalogue and masks, a clock set to a chosen UTC time, and the
// tracker writing its milestone flags to that store and its reports to the folder's
// analytics log. It is the game as far as the folder can tell, so it holds the folder's game
// lock for as long as it lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "analytics/AdjustNameEvent.h"
#include "data/Database.h"
#include "data/PlayerDataFolder.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Expected.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "platform/adjust/DesktopAdjust.h"
#include "platform/config/BuildConfig.h"
#include "platform/firebase/AnalyticsLog.h"
#include "platform/firebase/DesktopFirebaseAnalytics.h"

namespace boltwise {

class HeadlessLaunch {
public:
    /// Locks and opens the folder and builds the Database; ReadData is left to the caller. An
    /// error, touching nothing, when the game already runs on the folder.
    static engine::Expected<std::unique_ptr<HeadlessLaunch>> Open(
        const PlayerDataFolder& folder, const engine::Resources& resources, engine::UtcSeconds now,
        std::uint64_t seed);
    ~HeadlessLaunch();
    HeadlessLaunch(const HeadlessLaunch&) = delete;
    HeadlessLaunch& operator=(const HeadlessLaunch&) = delete;

    Database& database() { return *database_; }
    engine::ManualClock& clock() { return clock_; }
    engine::KeyValueStore& store() { return *store_; }

private:
    HeadlessLaunch(DataFolderLock lock, std::unique_ptr<engine::SqliteKeyValueStore> store,
                   engine::UtcSeconds now, std::uint64_t seed, const std::filesystem::path& dataDir,
                   platform::BuildConfig config);

    // First, so that it is released last.
    DataFolderLock lock_;
    std::unique_ptr<engine::SqliteKeyValueStore> store_;
    engine::ManualClock clock_;
    platform::AnalyticsLog analyticsLog_;
    platform::DesktopFirebaseAnalytics analytics_;
    platform::DesktopAdjust adjust_;
    platform::BuildConfig config_;
    AdjustNameEvent adjustNames_;
    engine::Device device_;
    engine::Random random_;
    std::unique_ptr<Database> database_;
};

}  // namespace boltwise
