#include "engine/KeyValueStore.h"

#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <map>
#include <system_error>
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

/// What a look at a store file found: nothing wrong, a file that cannot be the store (damaged,
/// or a `kv` that is not the store's table), or a failure to read it at all (locked, an I/O
/// error), which says nothing about its content.
struct FileCheck {
    enum class Verdict { Sound, Unfit, Unread };
    Verdict verdict = Verdict::Sound;
    std::string why;
};

FileCheck Sound() {
    return {};
}

FileCheck Unfit(std::string why) {
    return {FileCheck::Verdict::Unfit, std::move(why)};
}

/// A failed statement: its content is at fault when SQLite says the file is damaged or no
/// database; anything else (a lock, the disk, memory) is a failure to read it.
FileCheck FailedOn(sqlite3* db, const std::string& what) {
    const int code = sqlite3_errcode(db) & 0xff;
    std::string why = what + ": " + sqlite3_errmsg(db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        return Unfit(std::move(why));
    }
    return {FileCheck::Verdict::Unread, std::move(why)};
}

/// SQLite's quick check of every page: a file with a damaged page reads some keys as missing,
/// which the game would take for a first launch.
FileCheck CheckPages(sqlite3* db) {
    Statement stmt(db, "PRAGMA quick_check;");
    if (!stmt) {
        return FailedOn(db, "cannot check the file");
    }
    const int step = sqlite3_step(stmt.get());
    if (step != SQLITE_ROW) {
        return FailedOn(db, "cannot check the file");
    }
    const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
    std::string verdict = first ? first : "";
    if (verdict == "ok") {
        return Sound();
    }
    // The check lists every fault it finds, a line each: the first few say enough.
    constexpr std::size_t kLongest = 160;
    for (char& c : verdict) {
        c = c == '\n' ? ';' : c;
    }
    if (verdict.size() > kLongest) {
        verdict = verdict.substr(0, kLongest) + "...";
    }
    return Unfit("it is damaged (" + verdict + ")");
}

bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           sqlite3_strnicmp(a.data(), b.data(), static_cast<int>(a.size())) == 0;
}

/// Whether `kv` is the store's table: a text key that is the whole primary key, and a value.
/// `exists` says whether there is a `kv` at all.
FileCheck CheckTable(sqlite3* db, bool& exists) {
    exists = false;
    Statement kind(db,
                   "SELECT type FROM sqlite_master WHERE name = 'kv' COLLATE NOCASE "
                   "AND type IN ('table', 'view');");
    if (!kind) {
        return FailedOn(db, "cannot read its tables");
    }
    const int step = sqlite3_step(kind.get());
    if (step == SQLITE_DONE) {
        return Sound();
    }
    if (step != SQLITE_ROW) {
        return FailedOn(db, "cannot read its tables");
    }
    exists = true;
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(kind.get(), 0));
    if (type == nullptr || std::string_view(type) != "table") {
        return Unfit("its kv is a view, not a table");
    }
    Statement columns(db, "PRAGMA table_info(kv);");
    if (!columns) {
        const FileCheck failed = FailedOn(db, "cannot read the kv table");
        return failed.verdict == FileCheck::Verdict::Unread ? Unfit(failed.why) : failed;
    }
    std::string found;
    bool keyed = false;
    bool valued = false;
    int count = 0;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1));
        const auto* declared = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 2));
        const std::string column = name ? name : "";
        const std::string columnType = declared ? declared : "";
        const int pk = sqlite3_column_int(columns.get(), 5);
        found += (count++ > 0 ? ", " : "") + column + (columnType.empty() ? "" : " " + columnType) +
                 (pk > 0 ? " PRIMARY KEY" : "");
        keyed = keyed ||
                (count == 1 && SameWord(column, "key") && SameWord(columnType, "TEXT") && pk == 1);
        valued = valued || (count == 2 && SameWord(column, "value") && pk == 0);
    }
    if (rc != SQLITE_DONE) {
        return FailedOn(db, "cannot read the kv table");
    }
    if (count != 2 || !keyed || !valued) {
        return Unfit("its kv table holds (" + found + "), not (key TEXT PRIMARY KEY, value)");
    }
    return Sound();
}

/// The file's pages, then its table.
FileCheck CheckFile(sqlite3* db, bool& tableExists) {
    tableExists = false;
    if (FileCheck pages = CheckPages(db); pages.verdict != FileCheck::Verdict::Sound) {
        return pages;
    }
    return CheckTable(db, tableExists);
}

/// What a check that failed says of the file at `path`.
std::string Described(const FileCheck& check, const std::string& path) {
    return (check.verdict == FileCheck::Verdict::Unfit
                ? "the key-value store " + path + " cannot be used: "
                : "cannot read the key-value store " + path + ": ") +
           check.why;
}

/// `path` as an SQLite file name URI, so that query parameters can follow it.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : std::filesystem::absolute(path).string()) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xf];
        } else {
            uri += c;
        }
    }
    return uri;
}

sqlite3* OpenConnection(const std::string& name, int flags, std::string& failure) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
        failure = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

constexpr const char* kReadOnlyRefusal = "the store is open for reading only";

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

SqliteKeyValueStore::Opening SqliteKeyValueStore::OpenChecked(
    const std::string& path, std::chrono::milliseconds busyTimeout) {
    Opening opening;
    std::string failure;
    sqlite3* db = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, failure);
    if (db == nullptr) {
        opening.error = "cannot open the key-value store " + path + ": " + failure;
        return opening;
    }
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout.count()));
    // Checked before anything is written: the journal mode and the schema would change a file
    // that must be kept as it is.
    bool tableExists = false;
    if (const FileCheck check = CheckFile(db, tableExists);
        check.verdict != FileCheck::Verdict::Sound) {
        sqlite3_close(db);
        opening.unfit = check.verdict == FileCheck::Verdict::Unfit;
        opening.error = Described(check, path);
        return opening;
    }
    if (!Exec(db, "PRAGMA journal_mode=WAL;") || !Exec(db, "PRAGMA synchronous=FULL;") ||
        (!tableExists && !Exec(db, kSchema))) {
        opening.error = "cannot prepare the key-value store " + path + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return opening;
    }
    opening.store.reset(new SqliteKeyValueStore(db));
    return opening;
}

Expected<std::unique_ptr<SqliteKeyValueStore>> SqliteKeyValueStore::Open(
    const std::string& path, std::chrono::milliseconds busyTimeout) {
    Opening opening = OpenChecked(path, busyTimeout);
    if (opening.store == nullptr) {
        return Error{opening.error};
    }
    return std::move(opening.store);
}

Expected<std::unique_ptr<SqliteKeyValueStore>> SqliteKeyValueStore::OpenReadOnly(
    const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return Error{"cannot open the key-value store " + path + ": no such file"};
    }
    // A store in WAL mode is read through a shared-memory file beside it, which SQLite cannot
    // make in a folder the user may not write to, nor on a full disk. With no write-ahead log
    // holding anything (a store closed cleanly has none) the file alone holds everything, and
    // is read as it is.
    const std::string log = path + "-wal";
    const bool nothingLogged =
        !std::filesystem::exists(log, ec) || std::filesystem::file_size(log, ec) == 0;
    const std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    bool asItIs = nothingLogged && access(folder.c_str(), W_OK) != 0;
    std::string failure;
    sqlite3* db = nullptr;
    FileCheck check;
    bool tableExists = false;
    for (;;) {
        db = asItIs ? OpenConnection(FileUri(path) + "?immutable=1",
                                     SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure)
                    : OpenConnection(path, SQLITE_OPEN_READONLY, failure);
        if (db == nullptr) {
            return Error{"cannot open the key-value store " + path + ": " + failure};
        }
        check = CheckFile(db, tableExists);
        if (asItIs || !nothingLogged || check.verdict != FileCheck::Verdict::Unread) {
            break;
        }
        sqlite3_close(db);
        asItIs = true;
    }
    if (check.verdict == FileCheck::Verdict::Sound && !tableExists) {
        check = {FileCheck::Verdict::Unfit, "it holds no kv table"};
    }
    if (check.verdict != FileCheck::Verdict::Sound) {
        sqlite3_close(db);
        return Error{Described(check, path)};
    }
    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(db));
    store->refusal_ = kReadOnlyRefusal;
    return store;
}

std::vector<std::pair<std::string, StoredValue>> SqliteKeyValueStore::ReadWhatReads(
    const std::string& path) {
    std::map<std::string, StoredValue> found;
    std::string failure;
    // Without a write-ahead log beside it the file holds everything; read as immutable, SQLite
    // makes no lock or log files next to it, so a file kept aside stays exactly as it was.
    std::error_code ec;
    const bool logged = std::filesystem::exists(path + "-wal", ec) &&
                        std::filesystem::file_size(path + "-wal", ec) > 0;
    sqlite3* db = logged ? OpenConnection(path, SQLITE_OPEN_READONLY, failure)
                         : OpenConnection(FileUri(path) + "?immutable=1",
                                          SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, failure);
    if (db == nullptr) {
        return {};
    }
    // A scan stops at a damaged page; one from each end reaches the keys on both sides of it.
    // Where a key is there twice (a kv table without a primary key) the later row wins.
    for (const char* sql : {"SELECT key, value FROM kv ORDER BY key ASC;",
                            "SELECT key, value FROM kv ORDER BY key DESC;"}) {
        Statement stmt(db, sql);
        if (!stmt) {
            break;
        }
        while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
            if (sqlite3_column_type(stmt.get(), 0) == SQLITE_NULL) {
                continue;
            }
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
            const int size = sqlite3_column_bytes(stmt.get(), 0);
            found.insert_or_assign(std::string(key ? key : "", static_cast<std::size_t>(size)),
                                   ColumnValue(stmt.get(), 1));
        }
    }
    sqlite3_close(db);
    return {found.begin(), found.end()};
}

// The data lives only as long as this connection.
std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::OpenInMemory() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr);
    Exec(db, kSchema);
    return std::unique_ptr<SqliteKeyValueStore>(new SqliteKeyValueStore(db));
}

std::unique_ptr<SqliteKeyValueStore> SqliteKeyValueStore::Refusing(std::string why) {
    auto store = OpenInMemory();
    store->refusal_ = std::move(why);
    return store;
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

std::optional<StoredValue> SqliteKeyValueStore::Read(std::string_view key) const {
    Statement stmt(db_, "SELECT value FROM kv WHERE key = ?1;");
    if (!stmt) {
        return std::nullopt;
    }
    stmt.BindText(1, key);
    const int step = sqlite3_step(stmt.get());
    if (step != SQLITE_ROW) {
        if (step != SQLITE_DONE) {
            ReportReadFailure(step);
        }
        return std::nullopt;
    }
    return ColumnValue(stmt.get(), 0);
}

void SqliteKeyValueStore::ReportReadFailure(int code) const {
    Log::Error(std::string("key-value store: a read failed: ") + sqlite3_errmsg(db_) + " (" +
               sqlite3_errstr(code) + ")");
}

WriteResult SqliteKeyValueStore::Write(std::string_view key, const StoredValue& value) {
    if (!refusal_.empty()) {
        return Failure("cannot write " + std::string(key) + ": " + refusal_);
    }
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
    if (!refusal_.empty()) {
        return Failure("cannot delete " + std::string(key) + ": " + refusal_);
    }
    if (WriteResult refused = RefuseInFailedTransaction(key); !refused) {
        return refused;
    }
    Statement stmt(db_, "DELETE FROM kv WHERE key = ?1;");
    if (!stmt) {
        return Failure("cannot delete " + std::string(key) + ": " + sqlite3_errmsg(db_));
    }
    stmt.BindText(1, key);
    if (sqlite3_step(stmt.get()) != SQLITE_DONE) {
        return Failure("cannot delete " + std::string(key) + ": " + sqlite3_errmsg(db_));
    }
    return {};
}

std::vector<std::pair<std::string, StoredValue>> SqliteKeyValueStore::Entries() const {
    std::vector<std::pair<std::string, StoredValue>> entries;
    Statement stmt(db_, "SELECT key, value FROM kv ORDER BY key;");
    if (!stmt) {
        return entries;
    }
    int step;
    while ((step = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
        entries.emplace_back(key ? key : "", ColumnValue(stmt.get(), 1));
    }
    if (step != SQLITE_DONE) {
        ReportReadFailure(step);
    }
    return entries;
}

}  // namespace engine
