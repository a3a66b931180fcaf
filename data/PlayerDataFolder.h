// The player's data folder on the desktop: the key-value store file, the device identifier
// that stands in for the phone's unique id, and the lock that keeps the tools from changing
// the folder while the game runs on it.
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
    static constexpr std::string_view kLockFile = "game.lock";

    explicit PlayerDataFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path StorePath() const { return dir_ / kStoreFile; }
    bool HasStore() const;

    /// Opens the store, creating it when missing.
    engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> OpenStore() const;
    /// Opens an existing store; an error when the folder holds none yet.
    engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> OpenExistingStore() const;
    /// Opens an existing store to read it only, which a folder the user cannot write to allows.
    engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>> OpenExistingStoreToRead() const;

    /// The store a game session runs on, and what the player must hear about it.
    struct GameStore {
        std::unique_ptr<engine::SqliteKeyValueStore> store;
        /// Why the store found could not be used, when it could not; empty otherwise.
        std::string problem;
        /// Where that store was kept aside when a new one took its place; empty when it was
        /// left where it is and the session saves nothing (`store` refuses every write).
        std::filesystem::path keptAs;
        /// The keys that could still be read from the store kept aside, carried over into the
        /// new one.
        int carriedOver = 0;
        /// False when `store` refuses every write for the whole session (it was opened to be
        /// read only, or is one in memory), so that no later save can work.
        bool writable = true;
    };
    /// The store for the game. One that is damaged, or is not the store's table, is never
    /// written over: it is moved aside under a name of its own and a new store is started with
    /// every key that can still be read from it.
    /// A store that opens but refuses a write is kept and played on, its problem told. When it
    /// cannot be moved, or the folder's store cannot be opened at all, the session runs on a
    /// store that refuses to save (the folder's own store read as it is,
    /// when it reads), so that nothing is lost and nothing claims to be saved.
    GameStore OpenStoreForGame() const;
    /// The first name beside the store, "store.unreadable.sqlite3", then "-2", "-3"..., that
    /// no file takes yet.
    std::filesystem::path FreeKeptAsidePath() const;
    /// The identifier kept in the folder, made from `random` the first time.
    engine::Expected<std::string> DeviceIdentifier(engine::Random& random) const;

private:
    std::filesystem::path dir_;
};

/// An advisory lock on a data folder (flock on its lock file), released when the object goes
/// or the process ends, however it ends. The game keeps the record in memory and writes it
/// back whole, so a change made under it would be lost: the game holds the lock alone for as
/// long as it runs, and a program that changes the folder holds it, shared with other such
/// programs, for the length of one change. Each is refused while the other holds it.
class DataFolderLock {
public:
    /// What a change is refused with while the game runs.
    static constexpr std::string_view kGameRunning = "the game is running on this data folder";

    /// For the game: refused while another game runs on the folder. Changes in flight are
    /// waited for (they take milliseconds); the error says when they do not end.
    static engine::Expected<DataFolderLock> ForGame(const PlayerDataFolder& folder);
    /// For one change by a tool: refused, at once, while the game runs on the folder.
    static engine::Expected<DataFolderLock> ForChange(const PlayerDataFolder& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    void Release();

    int fd_ = -1;
};

}  // namespace boltwise
