// The player's data folder on the desktop: the key-value store file and the device identifier
// that stands in for the phone's unique id.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Expected.h"
#include "engine/KeyValueStore.h"

namespace engine {
class Random;
}

namespace boltwise {

class PlayerDataFolder {
public:
    static constexpr std::string_view kStoreFile = "store.sqlite3";
    static constexpr std::string_view kDeviceIdFile = "device_id";

    explicit PlayerDataFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path StorePath() const { return dir_ / kStoreFile; }
    bool HasStore() const;

    /// Opens the store, creating it when missing.
    engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> OpenStore() const;
    /// Opens an existing store; an error when the folder holds none yet.
    engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> OpenExistingStore() const;
    /// The identifier kept in the folder, made from `random` the first time.
    engine::Expected<std::string> DeviceIdentifier(engine::Random& random) const;

private:
    std::filesystem::path dir_;
};

}  // namespace boltwise
