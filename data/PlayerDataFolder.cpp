// Opening the store and the device identifier of a data folder, and locking it.
#include "data/PlayerDataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

#include "engine/Device.h"

namespace boltwise {

// Opens what a data folder holds and settles who may use it at a time. Access rests on flock over
// a lock file: the game takes it exclusively through ForGame, while tools take it shared through
// ForChange, so several changes can overlap but none can overlap the game. A DataFolderLock owns
// the open descriptor, and the hold lasts as long as that object does. Opening a store does not
// take the lock, so callers must acquire it themselves first. HasStore uses the error-code form of
// the file test, so a path that cannot be examined counts as no store instead of throwing.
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
    // Checked before opening, so a missing store is reported with the folder's name and never
    // reaches OpenStore.
    if (!HasStore()) {
        return engine::Error{"no store in " + dir_.string() + " (" + std::string(kStoreFile) +
                             " is missing)"};
    }
    return OpenStore();
}

engine::Expected<std::unique_ptr<engine::SqliteKeyValueStore>>
PlayerDataFolder::OpenExistingStoreToRead() const {
    if (!HasStore()) {
        return engine::Error{"no store in " + dir_.string() + " (" + std::string(kStoreFile) +
                             " is missing)"};
    }
    return engine::SqliteKeyValueStore::OpenReadOnly(StorePath().string());
}

std::filesystem::path PlayerDataFolder::FreeKeptAsidePath() const {
    const std::filesystem::path store(kStoreFile);
    const std::string stem = store.stem().string() + ".unreadable";
    const std::string extension = store.extension().string();
    std::error_code ec;
    std::filesystem::path candidate = dir_ / (stem + extension);
    for (int n = 2; std::filesystem::exists(candidate, ec) ||
                    std::filesystem::exists(candidate.string() + "-wal", ec);
         ++n) {
        candidate = dir_ / (stem + "-" + std::to_string(n) + extension);
    }
    return candidate;
}

namespace {

/// Moves the store file and its write-ahead files to `to`; what is in the log belongs to the
/// file, so they go together. A failure leaves the store where it was.
engine::Status MoveStoreFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        return engine::Error{"cannot move it to " + to.string() + ": " + ec.message()};
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path part = from.string() + suffix;
        if (std::filesystem::exists(part, ec)) {
            std::filesystem::rename(part, to.string() + suffix, ec);
            if (ec) {
                return engine::Error{"moved it to " + to.string() + " but not its " + suffix +
                                     " file: " + ec.message()};
            }
        }
    }
    return engine::Status::Ok();
}

/// Copies into `store`, in one transaction, every key that reads from the file kept aside, so
/// that a damaged page costs only what was on it; the count copied.
int CarryOver(const std::filesystem::path& keptAs, engine::SqliteKeyValueStore& store) {
    const auto entries = engine::SqliteKeyValueStore::ReadWhatReads(keptAs.string());
    if (entries.empty()) {
        return 0;
    }
    const engine::Status copied = store.InTransaction([&] {
        for (const auto& [key, value] : entries) {
            store.SetValue(key, value);
        }
        return engine::Status::Ok();
    });
    return copied ? static_cast<int>(entries.size()) : 0;
}

/// A write that leaves nothing behind, committed: a store that refuses writes (a full disk, a
/// file the user may not write) says so now, before the player has anything to lose. Saves
/// failing later are still caught where they fail.
engine::Status CheckWrites(engine::SqliteKeyValueStore& store) {
    constexpr std::string_view kProbe = "store_write_check";
    return store.InTransaction([&] {
        store.SetInt(kProbe, 1);
        store.DeleteKey(kProbe);
        return engine::Status::Ok();
    });
}

}  // namespace

PlayerDataFolder::GameStore PlayerDataFolder::OpenStoreForGame() const {
    GameStore game;
    auto opening = engine::SqliteKeyValueStore::OpenChecked(StorePath().string());
    if (opening.store != nullptr) {
        if (const engine::Status writes = CheckWrites(*opening.store); !writes) {
            game.problem = "the key-value store " + StorePath().string() +
                           " cannot be written: " + writes.error();
        }
        game.store = std::move(opening.store);
        return game;
    }
    game.problem = opening.error;
    if (opening.unfit) {
        const std::filesystem::path keptAs = FreeKeptAsidePath();
        if (const engine::Status moved = MoveStoreFiles(StorePath(), keptAs); !moved) {
            game.problem += "; " + moved.error();
        } else {
            auto fresh = engine::SqliteKeyValueStore::OpenChecked(StorePath().string());
            if (fresh.store != nullptr) {
                game.carriedOver = CarryOver(keptAs, *fresh.store);
                game.store = std::move(fresh.store);
                game.keptAs = keptAs;
                return game;
            }
            game.problem += "; it was kept as " + keptAs.string() +
                            ", but a new store cannot be made: " + fresh.error;
        }
    }
    // The store stays as it is. Whatever of it can be read is played; nothing is saved.
    const std::string refusal = "progress cannot be saved in " + dir_.string();
    if (!opening.unfit && HasStore()) {
        if (auto readable = engine::SqliteKeyValueStore::OpenReadOnly(StorePath().string())) {
            game.store = std::move(readable).value();
            game.writable = false;
            return game;
        }
    }
    game.store = engine::SqliteKeyValueStore::Refusing(refusal);
    game.writable = false;
    return game;
}

engine::Expected<std::string> PlayerDataFolder::DeviceIdentifier(engine::Random& random) const {
    return engine::Device::LoadOrCreateIdentifier(dir_ / kDeviceIdFile, random);
}

// ---- the lock ----

namespace {

/// How long the game waits for the changes of tools to end before it gives up.
constexpr std::chrono::seconds kChangesWait{5};

engine::Expected<int> OpenLockFile(const PlayerDataFolder& folder) {
    const std::filesystem::path path = folder.Dir() / PlayerDataFolder::kLockFile;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
        // A folder the user may not write to still takes a lock on the file it holds: the game
        // plays on it without saving, and a tool only reads it.
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return engine::Error{"cannot open the lock file " + path.string() + ": " +
                             std::strerror(errno)};
    }
    return fd;
}

/// flock without blocking: true when taken, false when another holder refuses it.
engine::Expected<bool> TryLock(int fd, int operation) {
    while (flock(fd, operation | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            return false;
        }
        // A signal can interrupt the call with EINTR; that is no answer about the lock, so the
        // loop asks again.
        if (errno != EINTR) {
            return engine::Error{std::string("cannot lock the data folder: ") +
                                 std::strerror(errno)};
        }
    }
    return true;
}

std::string GameRunning(const PlayerDataFolder& folder) {
    return std::string(DataFolderLock::kGameRunning) + " (" + folder.Dir().string() + ")";
}

}  // namespace

engine::Expected<DataFolderLock> DataFolderLock::ForGame(const PlayerDataFolder& folder) {
    auto fd = OpenLockFile(folder);
    if (!fd) {
        return engine::Error{fd.error()};
    }
    // Wrapped at once, so every return below closes the descriptor through the destructor.
    DataFolderLock lock(fd.value());
    // The steady clock keeps the wait at its length even if the system time is changed meanwhile.
    const auto giveUp = std::chrono::steady_clock::now() + kChangesWait;
    for (;;) {
        auto exclusive = TryLock(lock.fd_, LOCK_EX);
        if (!exclusive) {
            return engine::Error{exclusive.error()};
        }
        if (exclusive.value()) {
            return lock;
        }
        // Only the game holds the lock alone: when a shared hold is still possible, the
        // holders are changes in flight, to be waited for.
        auto shared = TryLock(lock.fd_, LOCK_SH);
        if (!shared) {
            return engine::Error{shared.error()};
        }
        // A refused shared request means an exclusive holder, so this fails at once instead of
        // waiting out the five seconds.
        if (!shared.value()) {
            return engine::Error{GameRunning(folder)};
        }
        // The shared hold was only a probe. Kept through the sleep, it would let two games
        // starting together refuse each other's exclusive request.
        flock(lock.fd_, LOCK_UN);
        if (std::chrono::steady_clock::now() >= giveUp) {
            return engine::Error{"other programs keep changing the data folder " +
                                 folder.Dir().string() + "; try again when they are done"};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

engine::Expected<DataFolderLock> DataFolderLock::ForChange(const PlayerDataFolder& folder) {
    auto fd = OpenLockFile(folder);
    if (!fd) {
        return engine::Error{fd.error()};
    }
    DataFolderLock lock(fd.value());
    // Tries once without waiting, because a running game keeps its exclusive hold for as long as
    // its lock object lives.
    auto shared = TryLock(lock.fd_, LOCK_SH);
    if (!shared) {
        return engine::Error{shared.error()};
    }
    if (!shared.value()) {
        return engine::Error{GameRunning(folder)};
    }
    return lock;
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) {
    // Leaves the source empty, so its destructor closes nothing; otherwise the lock would end with
    // the moved-from object.
    other.fd_ = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        // Drops the lock this object already holds before taking over the other one; the
        // self-assignment test keeps it from closing the descriptor it is about to keep.
        Release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    Release();
}

void DataFolderLock::Release() {
    // Closing the only descriptor of the lock file releases its lock.
    if (fd_ >= 0) {
        close(fd_);
        // Marks the object empty, so a second Release does not close a number the system may have
        // given to another file.
        fd_ = -1;
    }
}

}  // namespace boltwise
