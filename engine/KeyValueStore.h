// The local key-value store: typed values under text keys. Each write is atomic on its own; a
// transaction makes several writes one atomic commit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Expected.h"

struct sqlite3;

namespace engine {

using StoredValue = std::variant<std::int64_t, double, std::string>;

/// What one write did. Unlike Status it may be dropped: writes that belong together are
/// checked once, through the commit of their transaction, which fails when any of them did.
class WriteResult {
public:
    WriteResult() = default;
    static WriteResult Failed(std::string error) { return WriteResult(std::move(error)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return error_; }
    Status ToStatus() const { return ok() ? Status::Ok() : Status(Error{error_}); }

private:
    explicit WriteResult(std::string error) : error_(std::move(error)), failed_(true) {}
    std::string error_;
    bool failed_ = false;
};

class KeyValueStore {
public:
    class Transaction;

    virtual ~KeyValueStore() = default;

    /// A value stored under another type reads as the default, as it would on the device.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual double GetFloat(std::string_view key, double defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    /// A failed write is logged and returned; inside a transaction it also fails the commit.
    virtual WriteResult SetInt(std::string_view key, int value) = 0;
    virtual WriteResult SetFloat(std::string_view key, double value) = 0;
    virtual WriteResult SetString(std::string_view key, std::string_view value) = 0;
    virtual WriteResult DeleteKey(std::string_view key) = 0;

    /// Every key with its value, in key order.
    virtual std::vector<std::pair<std::string, StoredValue>> Entries() const = 0;

    /// Whether a transaction is open: a write now reaches storage only with its commit.
    virtual bool TransactionOpen() const = 0;

    /// Starts a transaction: the writes made until its Commit reach storage together, with one
    /// sync, or not at all. Reads in between see them. A transaction begun inside another one
    /// commits into it; a failed write fails every open one. The error says why the store
    /// cannot start one (another writer holds the database beyond the busy timeout, say).
    Expected<Transaction> Begin();

    /// Runs `body` in a transaction and commits when it returns ok. A failed body, a failed
    /// write or an exception leaves none of its writes behind; the exception goes on.
    Status InTransaction(const std::function<Status()>& body);

protected:
    virtual Status BeginTransaction() = 0;
    /// Commits the innermost transaction; when a write in it failed, rolls it back instead and
    /// returns that failure.
    virtual Status CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
};

/// An open transaction; rolled back when it goes without being committed, so a scope that
/// returns early or throws leaves nothing half written. It must not outlive its store.
class [[nodiscard]] KeyValueStore::Transaction {
public:
    Transaction(Transaction&& other) noexcept : store_(other.store_) { other.store_ = nullptr; }
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction() { Rollback(); }

    /// Ends the transaction; the error, when any, says which write or the commit failed, and
    /// then nothing of the transaction was stored.
    Status Commit();
    /// Ends the transaction leaving nothing of it; does nothing once it has ended.
    void Rollback();
    bool IsOpen() const { return store_ != nullptr; }

private:
    friend class KeyValueStore;
    explicit Transaction(KeyValueStore& store) : store_(&store) {}
    KeyValueStore* store_;
};

/// The store as one SQLite table. WAL journaling and one statement per write mean a crash
/// leaves either the old value or the new one, never half a record; a transaction is one
/// immediate SQLite transaction (nested ones are savepoints), so it takes the write lock at
/// its start and a read-modify-write inside it cannot interleave with another writer's.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    /// How long a write or a Begin waits for another connection's write lock before failing.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

    /// What opening a store file came to. A file that opens but is damaged, or whose `kv` is
    /// not the store's table, is `unfit`: it is left exactly as it was, and no store is made
    /// on it, so that nothing in it can be written over.
    struct Opening {
        std::unique_ptr<SqliteKeyValueStore> store;
        std::string error;
        bool unfit = false;
    };

    /// Opens the store at `path`, creating it when missing, after checking that an existing
    /// file is sound and holds the store's table.
    static Opening OpenChecked(const std::string& path,
                               std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    /// OpenChecked, for callers that only need to know whether it worked.
    static Expected<std::unique_ptr<SqliteKeyValueStore>> Open(
        const std::string& path, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    /// Opens an existing store to read it only: nothing is created or changed, so it works in a
    /// folder the user may not write to. Every write is refused.
    static Expected<std::unique_ptr<SqliteKeyValueStore>> OpenReadOnly(const std::string& path);
    /// Every key that can still be read from a store file OpenChecked found unfit, with its
    /// value, in key order; the file is only read. Nothing when its `kv` has no key and value.
    static std::vector<std::pair<std::string, StoredValue>> ReadWhatReads(const std::string& path);
    static std::unique_ptr<SqliteKeyValueStore> OpenInMemory();
    /// An empty store in memory that refuses every write with `why`: what a session runs on
    /// when no store can be kept, so that it plays but never claims to have saved.
    static std::unique_ptr<SqliteKeyValueStore> Refusing(std::string why);
    ~SqliteKeyValueStore() override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    double GetFloat(std::string_view key, double defaultValue = 0) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;

    WriteResult SetInt(std::string_view key, int value) override;
    WriteResult SetFloat(std::string_view key, double value) override;
    WriteResult SetString(std::string_view key, std::string_view value) override;
    WriteResult DeleteKey(std::string_view key) override;
    /// A value of any of the stored types, as Entries gives it.
    WriteResult SetValue(std::string_view key, const StoredValue& value) {
        return Write(key, value);
    }

    std::vector<std::pair<std::string, StoredValue>> Entries() const override;
    bool TransactionOpen() const override { return depth_ > 0; }

protected:
    Status BeginTransaction() override;
    Status CommitTransaction() override;
    void RollbackTransaction() override;

private:
    explicit SqliteKeyValueStore(sqlite3* db);
    std::optional<StoredValue> Read(std::string_view key) const;
    WriteResult Write(std::string_view key, const StoredValue& value);
    WriteResult RefuseInFailedTransaction(std::string_view key) const;
    WriteResult Failure(std::string message);
    /// Logs a read that failed for another reason than a missing key.
    void ReportReadFailure(int code) const;

    sqlite3* db_;
    /// Why every write is refused; empty for a store that writes.
    std::string refusal_;
    /// Open transactions: 1 for BEGIN IMMEDIATE, one more per savepoint inside it.
    int depth_ = 0;
    /// The first failed write of the open transactions; it fails every one of them.
    std::optional<std::string> failedWrite_;
};

}  // namespace engine
