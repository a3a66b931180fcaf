// Opening the store and the device identifier of a data folder.
#include "data/PlayerDataFolder.h"

#include <system_error>

#include "engine/Device.h"

namespace boltwise {

bool PlayerDataFolder::HasStore() const {
    std::error_code ec;
    return std::filesystem::is_regular_file(StorePath(), ec);
}

engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> PlayerDataFolder::OpenStore() const {
    auto store = engine::SqliteKeyValueStore::Open(StorePath().string());
    if (!store) {
        return engine::Error{store.error()};
    }
    return std::move(store).value();
}

engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> PlayerDataFolder::OpenExistingStore()
    const {
    if (!HasStore()) {
        return engine::Error{"no store in " + dir_.string() + " (" + std::string(kStoreFile) +
                             " is missing)"};
    }
    return OpenStore();
}

engine::Expected<std::string> PlayerDataFolder::DeviceIdentifier(engine::Random& random) const {
    return engine::Device::LoadOrCreateIdentifier(dir_ / kDeviceIdFile, random);
}

}  // namespace boltwise
