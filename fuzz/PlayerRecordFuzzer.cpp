// The stored player record from arbitrary bytes, launched as `save launch` does it at a fixed
// time: whatever is stored, the launch saves a record that reads back equal, the next launch
// takes that record as it is, and what cannot be read is kept aside rather than lost.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PerformanceTracker/TrackerManager.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "fuzz/FuzzCheck.h"

namespace {

using boltwise::Database;
using boltwise::GameData;
using fuzz::Fail;
using fuzz::Require;

// 2024-03-10 12:00:00 UTC, a Sunday: the week and day boundaries fall on the launch day.
constexpr std::chrono::seconds kLaunchSinceEpoch{1710072000};
constexpr const char* kDeviceId = "fuzz-device";

const boltwise::DataAssets& ShippedAssets() {
    static const boltwise::DataAssets assets = [] {
        auto loaded = boltwise::DataAssets::Load(engine::Resources(fuzz::ResourcesRoot()));
        if (!loaded) {
            Fail("the shipped themes and masks do not load: " + loaded.error());
        }
        return std::move(loaded).value();
    }();
    return assets;
}

/// A whole-number field of the stored text, when it holds one in [low, high].
std::optional<int> StoredInt(const engine::Json& stored, const char* key, int low, int high) {
    if (!stored.is_object()) {
        return std::nullopt;
    }
    const auto found = stored.find(key);
    if (found == stored.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const auto value = found->get<std::int64_t>();
    if (value < low || value > high) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

/// Keys whose name starts with the backup key: where unreadable records are kept.
int CountBackups(const engine::KeyValueStore& store) {
    int count = 0;
    for (const auto& [key, value] : store.Entries()) {
        if (key.rfind(Database::kUnreadableKey, 0) == 0) {
            ++count;
        }
    }
    return count;
}

struct Launch {
    const boltwise::Tracker& tracker;
    engine::KeyValueStore& store;
    engine::ManualClock clock{engine::UtcSeconds{kLaunchSinceEpoch}};
    engine::Device device{"en", kDeviceId, "0.1.0"};
    engine::Random random{7};
    Database database{tracker, store, clock, device, random, ShippedAssets()};

    Launch(const boltwise::Tracker& reports, engine::KeyValueStore& kv)
        : tracker(reports), store(kv) {}

    /// The start of the game, then the move to the background that saves the record.
    void Run() {
        database.ReadData();
        database.OnApplicationPause(true);
    }
};

void CheckLaunch(std::string_view input) {
    auto store = engine::SqliteKeyValueStore::OpenInMemory();
    store->SetString(Database::kRecordKey, input);
    const std::string stored = store->GetString(Database::kRecordKey);
    Require(stored == input, "the store gives back another text than it was given");
    const auto storedJson = engine::ParseJson(stored);

    const boltwise::Tracker tracker{{nullptr, nullptr, store.get(), nullptr, {}}};
    GameData launched;
    {
        Launch first(tracker, *store);
        first.Run();
        launched = first.database.database;

        const std::string saved = store->GetString(Database::kRecordKey);
        const auto reread =
            Database::ParseRecord(saved, Database::NewRecord(first.clock.UtcNow(), first.device));
        if (!reread) {
            Fail("the record saved at launch does not read: " + reread.error() + "\n" + saved);
        }
        Require(reread.value() == launched, "the record saved at launch reads back changed");
        Require(launched.themeUnlocked.size() >= boltwise::DataAssets::kThemeCount &&
                    launched.themeUnlocked[0] && launched.themeUnlocked[39],
                "a launch left the two starter themes unowned");

        // What the launch could not take as it was must still be somewhere.
        const bool putAside = CountBackups(*store) > 0;
        if (first.database.isFirstSession) {
            Require(putAside, "a stored record was replaced by a new one and not kept");
        }
        if (putAside) {
            Require(store->GetString(Database::kUnreadableKey) == stored,
                    "the kept record is not the text that was stored");
        }
        // One field the launch cannot read must not cost the others.
        if (const auto diamond = StoredInt(storedJson ? storedJson.value() : engine::Json(),
                                           "diamond", 0, 1000000)) {
            Require(launched.diamond == *diamond, "the stored gems " + std::to_string(*diamond) +
                                                      " became " +
                                                      std::to_string(launched.diamond));
        }
        if (const auto level = StoredInt(storedJson ? storedJson.value() : engine::Json(), "level",
                                         1, Database::levelMax)) {
            Require(launched.level == *level, "the stored level " + std::to_string(*level) +
                                                  " became " + std::to_string(launched.level));
        }
    }
    {
        const int backups = CountBackups(*store);
        Launch second(tracker, *store);
        second.Run();
        Require(!second.database.isFirstSession && CountBackups(*store) == backups,
                "the record a launch saved is put aside at the next launch");
        Require(second.database.database.countSession == launched.countSession + 1 ||
                    launched.countSession == INT32_MAX,
                "the next launch did not count itself on the saved record");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    ShippedAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckLaunch(fuzz::AsText(data, size));
    return 0;
}
