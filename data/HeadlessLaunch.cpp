// Wiring a Database to a data folder for the developer tools.
#include "data/HeadlessLaunch.h"

#include "PerformanceTracker/TrackerManager.h"
#include "data/DataAssets.h"

namespace boltwise {

HeadlessLaunch::HeadlessLaunch(std::unique_ptr<engine::SqliteKeyValueStore> store,
                               engine::UtcSeconds now, std::uint64_t seed)
    : store_(std::move(store)), clock_(now), random_(seed) {}

engine::Expected<std::unique_ptr<HeadlessLaunch>> HeadlessLaunch::Open(
    const PlayerDataFolder& folder, const engine::Resources& resources, engine::UtcSeconds now,
    std::uint64_t seed) {
    auto assets = DataAssets::Load(resources);
    if (!assets) {
        return engine::Error{assets.error()};
    }
    auto store = folder.OpenStore();
    if (!store) {
        return engine::Error{store.error()};
    }
    std::unique_ptr<HeadlessLaunch> launch(new HeadlessLaunch(std::move(store).value(), now, seed));
    auto id = folder.DeviceIdentifier(launch->random_);
    if (!id) {
        return engine::Error{id.error()};
    }
    launch->device_.SetUniqueIdentifier(id.value());
    // No Firebase here: events are dropped as before readiness, but milestone flags are kept.
    TrackerManager::Install({nullptr, nullptr, launch->store_.get(), &launch->device_, {}});
    launch->database_ = std::make_unique<Database>(*launch->store_, launch->clock_, launch->device_,
                                                   launch->random_, std::move(assets).value());
    return launch;
}

HeadlessLaunch::~HeadlessLaunch() {
    database_.reset();
    TrackerManager::Uninstall();
}

}  // namespace boltwise
