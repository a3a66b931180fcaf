/*
 * Keeps integers, doubles and texts under text keys in one SQLite table and groups writes into
 * transactions that can nest. The typed getters and setters all pass through Read and Write, which
 * prepare a statement for each call. The outermost transaction is a real SQLite one and inner ones
 * are savepoints; depth_ counts those open and names the savepoint to end, so they must end
 * innermost first. The first write that fails inside a transaction is kept in failedWrite_: from
 * then on writes and deletes are refused and a commit becomes a rollback, until the outermost
 * transaction has ended.
 */
#include "engine/KeyValueStore.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// Owns one prepared statement for the length of a call.
class Statement {
public:
    // A statement that cannot be prepared leaves the object false; callers test this before
    // binding or stepping.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            Log::Error(std::string("key-value store: ") + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    // Finalizing null does nothing. A statement must be gone before its connection closes, since
    // sqlite3_close refuses while one is left.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }
    // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the text, so the view need not
    // outlive this call.
    void BindText(int index, std::string_view text) {
        // An empty view may have no data at all, which SQLite would bind as NULL.
        sqlite3_bind_text(stmt_, index, text.data() ? text.data() : "",
                          static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// Goes by the type SQLite stored for this row, not by a column type; anything but an integer or a
// float is read as text.
StoredValue ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(stmt, column);
        default: {
            // The text is fetched before its size, so that the size is that of the UTF-8 form. The
            // pointer lasts only until the statement moves on, hence the copy into a string.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
            const int size = sqlite3_column_bytes(stmt, column);
            return std::string(text ? text : "", static_cast<std::size_t>(size));
        }
    }
}

/// Runs `sql`; the error, when there is one, is logged and kept in `failure`.
bool Exec(sqlite3* db, const std::string& sql, std::string* failure = nullptr) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied because SQLite allocated the message and it is freed below.
        const std::string text = message ? message : sqlite3_errmsg(db);
        Log::Error("key-value store: " + text);
        sqlite3_free(message);
        if (failure != nullptr) {
            *failure = text;
        }
        return false;
    }
    return true;
}

// Named by the depth before the savepoint opens. BEGIN takes depth_ from 0 to 1, an inner begin
// opens s1 and makes it 2, and ending that one uses depth_ - 1, again s1.
std::string Savepoint(int depth) {
    return "s" + std::to_string(depth);
}

// The value column has no declared type, so SQLite keeps integers, floats and texts as they were
// bound. The typed getters depend on this.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

}  // namespace

// ---- transactions, whatever the store ----

Expected<KeyValueStore::Transaction> KeyValueStore::Begin() {
    if (Status begun = BeginTransaction(); !begun) {
        return Error{begun.error()};
    }
    // The handle is made only after the begin succeeded, so it never stands for a transaction that
    // did not start.
    return Transaction(*this);
}

// A failed body is rolled back and its own status returned. When nested, the inner commit only
// releases a savepoint, and an outer rollback still undoes its writes.
Status KeyValueStore::InTransaction(const std::function<Status()>& body) {
    auto transaction = Begin();
    if (!transaction) {
        return Error{transaction.error()};
    }
    // An exception leaves through the transaction's destructor, which rolls it back.
    if (Status done = body(); !done) {
        transaction->Rollback();
        return done;
    }
    return transaction->Commit();
}

Status KeyValueStore::Transaction::Commit() {
    if (store_ == nullptr) {
        return Error{"the transaction has already ended"};
    }
    // The handle is spent before the commit is tried. CommitTransaction rolls back by itself on
    // failure, and a second rollback through this handle would lower depth_ twice.
    KeyValueStore* store = std::exchange(store_, nullptr);
    return store->CommitTransaction();
}

void KeyValueStore::Transaction::Rollback() {
    if (store_ != nullptr) {
        std::exchange(store_, nullptr)->RollbackTransaction();
    }
}

// ---- the SQLite store ----

Expected<std::unique_ptr<SqliteKeyValueStore>> SqliteKeyValueStore::Open(
    const std::string& path, std::chrono::milliseconds busyTimeout) {
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails; it carries the message
        // and must still be closed. It is null only when memory ran out.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return Error{"cannot open the key-value store " + path + ": " + message};
    }
    // Set before the statements below, so that they too wait for a lock held by another
    // connection.
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=FULL;") ||
        !Exec(db, kSchema)) {
        // The message belongs to the connection, so it is copied before the close.
        std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        return Error{"cannot prepare the key-value store " + path + ": " + message};
    }
    return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(db));
}

// The data lives only as long as this connection.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    Exec(db, kSchema);
    return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(db));
}

SqliteKeyValueStore::SqliteKeyValueStore(sqlite3* db) : db_(db) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // Closing with a transaction still open rolls it back.
    sqlite3_close(db_);
}

Status SqliteKeyValueStore::BeginTransaction() {
    // IMMEDIATE takes the write lock now, not at the first write, so what is read inside the
    // transaction cannot be changed by another writer before the transaction writes.
    const std::string sql =
        depth_ == 0 ? "BEGIN IMMEDIATE;" : "SAVEPOINT " + Savepoint(depth_) + ";";
    std::string failure;
    if (!Exec(db_, sql, &failure)) {
        return Error{"cannot start a transaction: " + failure};
    }
    // Counted only after SQLite accepted the begin, so a failed one needs no matching end.
    ++depth_;
    return Status::Ok();
}

Status SqliteKeyValueStore::CommitTransaction() {
    if (failedWrite_) {
        // Copied first, because the rollback clears failedWrite_ when it ends the outermost
        // transaction.
        const std::string failure = *failedWrite_;
        RollbackTransaction();
        return Error{failure + "; nothing of the transaction was stored"};
    }
    const std::string sql = depth_ == 1 ? "COMMIT;" : "RELEASE " + Savepoint(depth_ - 1) + ";";
    std::string failure;
    if (!Exec(db_, sql, &failure)) {
        // A failed COMMIT can leave the transaction open, so it is undone here. The rollback also
        // lowers depth_, which is why this path skips the decrement below.
        RollbackTransaction();
        return Error{"cannot commit: " + failure + "; nothing of the transaction was stored"};
    }
    --depth_;
    return Status::Ok();
}

void SqliteKeyValueStore::RollbackTransaction() {
    // Some failures (a full disk, an I/O error) make SQLite roll the whole transaction back
    // by itself; there is nothing left to undo then.
    if (!sqlite3_get_autocommit(db_)) {
        if (depth_ == 1) {
            Exec(db_, "ROLLBACK;");
        } else {
            const std::string name = Savepoint(depth_ - 1);
            // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE then removes
            // it.
            Exec(db_, "ROLLBACK TO " + name + "; RELEASE " + name + ";");
        }
    }
    --depth_;
    // An inner rollback keeps failedWrite_, so the outer transaction cannot commit after a failed
    // write inside it.
    if (depth_ == 0) {
        failedWrite_.reset();
    }
}

WriteResult SqliteKeyValueStore::RefuseInFailedTransaction(std::string_view key) const {
    // After a failed write SQLite may have rolled the transaction back by itself, and a write
    // then would be stored on its own: the transaction is all or nothing, so none is made.
    if (depth_ > 0 && failedWrite_) {
        return WriteResult::Failed("cannot write " + std::string(key) + ": an earlier write of " +
                                   "this transaction failed (" + *failedWrite_ + ")");
    }
    return {};
}

// Only the first failure is kept, as the cause that later refusals and the commit report. Outside
// a transaction nothing is kept, and the next write is tried normally.
WriteResult SqliteKeyValueStore::Failure(std::string message) {
    Log::Error("key-value store: " + message);
    if (depth_ > 0 && !failedWrite_) {
        failedWrite_ = message;
    }
    return WriteResult::Failed(std::move(message));
}

// A missing key and a failed read both give nullopt, so the getters answer either with the
// default.
std::optional<StoredValue> SqliteKeyValueStore::Read(std::string_view key) const {
    Statement stmt(db_, "SELECT value FROM kv WHERE key = ?1;");
    if (!stmt) {
        return std::nullopt;
    }
    stmt.BindText(1, key);
    if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
        return std::nullopt;
    }
    return ColumnValue(stmt.get(), 0);
}

// Inserts or overwrites; the new value may have another type than the old one.
WriteResult SqliteKeyValueStore::Write(std::string_view key, const StoredValue& value) {
    if (WriteResult refused = RefuseInFailedTransaction(key); !refused) {
        return refused;
    }
    Statement stmt(db_,
                   "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value;");
    if (!stmt) {
        return Failure("cannot write " + std::string(key) + ": " + sqlite3_errmsg(db_));
    }
    stmt.BindText(1, key);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(stmt.get(), 2, *i);
    } else if (const auto* d = std::get_if<double>(&value)) {
        sqlite3_bind_double(stmt.get(), 2, *d);
    } else {
        stmt.BindText(2, std::get<std::string>(value));
    }
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        return Failure("cannot write " + std::string(key) + ": " + sqlite3_errmsg(db_));
    }
    return {};
}

// Only a stored integer counts; nothing is converted. One beyond int, such as 2147483648, gives
// the default instead of wrapping.
int SqliteKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const auto value = Read(key);
    if (!value || !std::holds_alternative<std::int64_t>(*value)) {
        return defaultValue;
    }
    const std::int64_t i = std::get<std::int64_t>(*value);
    return i < INT_MIN || i > INT_MAX ? defaultValue : static_cast<int>(i);
}

// After SetInt(key, 3) this returns the default, not 3.0, because the stored type is an integer.
double SqliteKeyValueStore::GetFloat(std::string_view key, double defaultValue) const {
    const auto value = Read(key);
    if (!value || !std::holds_alternative<double>(*value)) {
        return defaultValue;
    }
    return std::get<double>(*value);
}

std::string SqliteKeyValueStore::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
    const auto value = Read(key);
    if (!value || !std::holds_alternative<std::string>(*value)) {
        return std::string(defaultValue);
    }
    return std::get<std::string>(*value);
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    return Read(key).has_value();
}

WriteResult SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    return Write(key, static_cast<std::int64_t>(value));
}

WriteResult SqliteKeyValueStore::SetFloat(std::string_view key, double value) {
    return Write(key, value);
}

WriteResult SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

WriteResult SqliteKeyValueStore::DeleteKey(std::string_view key) {
    if (WriteResult refused = RefuseInFailedTransaction(key); !refused) {
        return refused;
    }
    Statement stmt(db_, "DELETE FROM kv WHERE key = ?1;");
    if (!stmt) {
        return Failure("cannot delete " + std::string(key) + ": " + sqlite3_errmsg(db_));
    }
    stmt.BindText(1, key);
    // Deleting a key that is not there also ends in SQLITE_DONE and so succeeds.
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        return Failure("cannot delete " + std::string(key) + ": " + sqlite3_errmsg(db_));
    }
    return {};
}

// Sorted by the bytes of the key, so uppercase ASCII letters come before lowercase ones.
std::vector<std::pair<std::string, StoredValue>> SqliteKeyValueStore::Entries() const {
    std::vector<std::pair<std::string, StoredValue>> entries;
    Statement stmt(db_, "SELECT key, value FROM kv ORDER BY key;");
    if (!stmt) {
        return entries;
    }
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        entries.emplace_back(key ? key : "", ColumnValue(stmt.get(), 1));
    }
    return entries;
}

}  // namespace engine
