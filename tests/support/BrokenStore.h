// Store files as a crash, a disk fault or another program can leave them: a damaged page, a `kv`
// of another shape, writes that fail as on a full disk. Each is made through SQLite itself or by
// writing bytes into the file, never through the store under test.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace testsupport {

/// Runs `sql` on the database file at `file` over a connection of its own.
inline void ExecOnFile(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK) << file;
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

inline std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A big-endian number of `size` bytes at `offset` of the file's header.
inline std::uint32_t HeaderNumber(const std::filesystem::path& file, std::size_t offset,
                                  std::size_t size) {
    const std::string bytes = FileBytes(file);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size && offset + i < bytes.size(); ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

/// Overwrites page `page` (counted from 1) of the closed database at `file` with `byte`.
inline void OverwritePage(const std::filesystem::path& file, std::uint32_t page, char byte) {
    ASSERT_GT(page, 0u) << "no such page";
    const std::uint32_t pageSize = HeaderNumber(file, 16, 2);
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>((page - 1) * pageSize));
    const std::string garbage(pageSize, byte);
    out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    ASSERT_TRUE(out.good());
}

/// Makes every write to the store at `file` fail as on a full disk: the table stays as it is,
/// and inserting or changing any row is refused.
inline void FillTheDisk(const std::filesystem::path& file) {
    ExecOnFile(file,
               "CREATE TRIGGER full_insert BEFORE INSERT ON kv BEGIN "
               "SELECT RAISE(ABORT, 'database or disk is full'); END;"
               "CREATE TRIGGER full_update BEFORE UPDATE ON kv BEGIN "
               "SELECT RAISE(ABORT, 'database or disk is full'); END;"
               "CREATE TRIGGER full_delete BEFORE DELETE ON kv BEGIN "
               "SELECT RAISE(ABORT, 'database or disk is full'); END;");
}

/// Frees the disk FillTheDisk filled.
inline void FreeTheDisk(const std::filesystem::path& file) {
    ExecOnFile(file,
               "DROP TRIGGER full_insert; DROP TRIGGER full_update; DROP TRIGGER full_delete;");
}

/// A way a store file can be broken, applied to a closed store that holds the player's keys.
struct BrokenStoreCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> breakIt;
    /// Whether the player's keys can still be read from it.
    bool keysRead;
};

/// A page the store no longer uses: a big value written and deleted leaves its pages free.
inline void LeaveFreePages(const std::filesystem::path& file) {
    ExecOnFile(file,
               "INSERT INTO kv VALUES ('filler', zeroblob(40000));"
               "DELETE FROM kv WHERE key = 'filler';");
}

inline std::vector<BrokenStoreCase> BrokenStoreCases() {
    return {
        {"a damaged free page",
         [](const std::filesystem::path& file) {
             LeaveFreePages(file);
             // The header names the first page of the free list.
             OverwritePage(file, HeaderNumber(file, 32, 4), '\x5a');
         },
         true},
        {"a damaged page of the table",
         [](const std::filesystem::path& file) {
             std::uint32_t root = 0;
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
             sqlite3_stmt* stmt = nullptr;
             sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'kv';", -1,
                                &stmt, nullptr);
             if (sqlite3_step(stmt) == SQLITE_ROW) {
                 root = static_cast<std::uint32_t>(sqlite3_column_int(stmt, 0));
             }
             sqlite3_finalize(stmt);
             sqlite3_close(db);
             OverwritePage(file, root, '\x5a');
         },
         false},
        {"kv as a view",
         [](const std::filesystem::path& file) {
             ExecOnFile(file,
                        "ALTER TABLE kv RENAME TO kept; CREATE VIEW kv AS SELECT * FROM kept;");
         },
         true},
        {"kv without a primary key",
         [](const std::filesystem::path& file) {
             ExecOnFile(file,
                        "ALTER TABLE kv RENAME TO old; CREATE TABLE kv (key TEXT, value);"
                        "INSERT INTO kv SELECT * FROM old; DROP TABLE old;");
         },
         true},
        {"kv of another layout",
         [](const std::filesystem::path& file) {
             ExecOnFile(file,
                        "ALTER TABLE kv RENAME TO old; CREATE TABLE kv (k INTEGER, v TEXT, at);"
                        "INSERT INTO kv SELECT 1, value, 0 FROM old; DROP TABLE old;");
         },
         false},
        {"no database at all",
         [](const std::filesystem::path& file) {
             std::ofstream(file, std::ios::binary | std::ios::trunc)
                 << "level=3, written by some other program\n";
         },
         false},
    };
}

}  // namespace testsupport
