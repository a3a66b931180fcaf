// Wiring a Database to a data folder for the developer tools.
#include "data/HeadlessLaunch.h"

#include "PerformanceTracker/TrackerManager.h"
#include "data/DataAssets.h"

namespace boltwise {

// Assembles the parts a Database needs around one data folder and takes them down again. Open runs
// the steps that can fail one after another, then installs the tracker and builds the Database
// last. The members are initialised in the order the class declares them, which matters because
// the analytics log takes clock_, both reporters take the log, and adjustNames_ takes config_.
HeadlessLaunch::HeadlessLaunch(DataFolderLock lock,
                               std::unique_ptr<engine::SqliteKeyValueStore> store,
                               engine::UtcSeconds now, std::uint64_t seed,
                               const std::filesystem::path& dataDir, platform::BuildConfig config)
    : lock_(std::move(lock)),
      store_(std::move(store)),
      clock_(now),
      analyticsLog_(dataDir / "analytics.jsonl", clock_),
      analytics_(analyticsLog_),
      adjust_(analyticsLog_),
      config_(std::move(config)),
      adjustNames_(config_),
      random_(seed) {}

engine::Expected<std::unique_ptr<HeadlessLaunch>> HeadlessLaunch::Open(
    const PlayerDataFolder& folder, const engine::Resources& resources, engine::UtcSeconds now,
    std::uint64_t seed) {
    // Loaded before the lock is taken, so a failure here returns before the lock file is opened or
    // created.
    auto assets = DataAssets::Load(resources);
    if (!assets) {
        return engine::Error{assets.error()};
    }
    auto lock = DataFolderLock::ForGame(folder);
    if (!lock) {
        return engine::Error{lock.error()};
    }
    auto store = folder.OpenStore();
    if (!store) {
        return engine::Error{store.error()};
    }
    std::unique_ptr<HeadlessLaunch> launch(new HeadlessLaunch(
        std::move(lock).value(), std::move(store).value(), now, seed, folder.Dir(),
        platform::BuildConfig::LoadForDesktop(resources.Root(), folder.Dir())));
    auto id = folder.DeviceIdentifier(launch->random_);
    if (!id) {
        return engine::Error{id.error()};
    }
    // Set before the tracker and the Database are handed device_.
    launch->device_.SetUniqueIdentifier(id.value());
    // Firebase never becomes ready here, so its events are dropped as before readiness; the
    // milestone flags are kept and their Adjust events reach the analytics log.
    TrackerManager::Install({&launch->analytics_, &launch->adjust_, launch->store_.get(),
                             &launch->device_,
                             [names = &launch->adjustNames_](std::string_view milestone) {
                                 // The captured pointer leads into the heap object, whose address
                                 // stays the same when the unique_ptr is returned.
                                 return names->Token(milestone);
                             }});
    launch->database_ = std::make_unique<Database>(*launch->store_, launch->clock_, launch->device_,
                                                   launch->random_, std::move(assets).value());
    return launch;
}

// Takes things down in the reverse of Open: the Database goes first, then the tracker, while the
// store, device and reporters it points to still exist. The members follow, with lock_ released
// last.
HeadlessLaunch::~HeadlessLaunch() {
    database_.reset();
    TrackerManager::Uninstall();
}

}  // namespace boltwise
