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

engine::Expected<std::string> PlayerDataFolder::DeviceIdentifier(engine::Random& random) const {
    return engine::Device::LoadOrCreateIdentifier(dir_ / kDeviceIdFile, random);
}

// ---- the lock ----

namespace {

/// How long the game waits for the changes of tools to end before it gives up.
constexpr std::chrono::seconds kChangesWait{5};

engine::Expected<int> OpenLockFile(const PlayerDataFolder& folder) {
    const std::filesystem::path path = folder.Dir() / PlayerDataFolder::kLockFile;
    // The file's content is neither read nor written here; it exists to be locked, and O_CREAT
    // makes it on first use. O_CLOEXEC matters because a flock belongs to the open file: a program
    // started by exec that inherited the descriptor would keep the lock held after this process
    // closed its own.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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
