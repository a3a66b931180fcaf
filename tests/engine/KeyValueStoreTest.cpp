// The SQLite key-value store: typed reads, persistence across reopening, listing, odd keys,
// transactions and failed writes.
#include "engine/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "TempDir.h"
#include "tests/support/BrokenStore.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;
using namespace std::chrono_literals;

// Pins down what callers of the store may rely on: a value reads back only as the type it was
// written, a file that is no sound store is refused untouched, and grouped writes land whole or
// not at all. Reopening a file, a second connection or a second process shows what really reached
// the disk; in-memory stores serve where only the interface counts. Writes go through the store,
// while the transaction object decides whether they stay. A failed write is reported by its
// result, and inside a transaction it also makes the commit fail.
TEST(KeyValueStore, ValuesSurviveClosingAndReopeningTheFile) {
    testing::TempDir dir;
    const std::string file = (dir / "store.db").string();
    {
        // The block closes this store before the file is opened again, so the values below are
        // read from the file and not from a connection still alive.
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store.ok()) << store.error();
        store.value()->SetInt("level", 42);
        store.value()->SetFloat("volume", 0.25);
        store.value()->SetString("dqw49", R"({"level":42})");
        store.value()->SetString("gone", "soon");
        store.value()->DeleteKey("gone");
    }
    auto reopened = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(reopened.ok()) << reopened.error();
    KeyValueStore& store = *reopened.value();
    EXPECT_EQ(store.GetInt("level"), 42);
    EXPECT_EQ(store.GetFloat("volume"), 0.25);
    EXPECT_EQ(store.GetString("dqw49"), R"({"level":42})");
    EXPECT_FALSE(store.HasKey("gone"));
}

// Nothing is converted, not even a whole number to a float: 7 stored as an int reads as the
// default -1 through `GetFloat`.
TEST(KeyValueStore, ReadingAValueAsAnotherTypeGivesTheDefault) {
    auto store = SqliteKeyValueStore::OpenInMemory();
    store->SetInt("int", 7);
    store->SetFloat("float", 1.5);
    store->SetString("text", "12");

    EXPECT_EQ(store->GetFloat("int", -1), -1);
    EXPECT_EQ(store->GetString("int", "none"), "none");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "none"), "none");
    EXPECT_EQ(store->GetInt("text", -1), -1);  // not parsed, even when it looks like a number
    EXPECT_EQ(store->GetFloat("text", -1), -1);
    EXPECT_EQ(store->GetInt("missing", 3), 3);
    EXPECT_EQ(store->GetString("missing"), "");
    // `HasKey` looks at the key alone, which is how a caller can tell a value of another type from
    // a missing one.
    for (const char* key : {"int", "float", "text"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
    }

    store->SetString("int", "now text");  // a write of another type replaces the value
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

// Written in the order b, c, a and listed as a, b, c, so the order comes from the keys and not
// from the writes.
TEST(KeyValueStore, EntriesListEveryKeyWithItsTypedValueInKeyOrder) {
    auto store = SqliteKeyValueStore::OpenInMemory();
    store->SetString("b", "text");
    store->SetInt("c", -5);
    store->SetFloat("a", 2.5);
    // The expected values are built with their exact types, since the stored type is part of the
    // comparison.
    EXPECT_THAT(store->Entries(), ElementsAre(Pair("a", StoredValue(2.5)),
                                              Pair("b", StoredValue(std::string("text"))),
                                              Pair("c", StoredValue(std::int64_t{-5}))));
}

TEST(KeyValueStore, KeysAndValuesAreDataNeverStatements) {
    auto store = SqliteKeyValueStore::OpenInMemory();
    // Pasted into the text of a statement, this key would close the quote and drop the table;
    // passed as data it is just an odd name.
    const std::string key = "x'); DROP TABLE kv; --";
    // The length is given because a plain literal would end at the nul, after 16 of the 24
    // characters.
    const std::string value = std::string("quote ' and nul \0 inside", 24);
    store->SetString(key, value);
    store->SetInt("other", 1);
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetInt("other"), 1);
    // Two rows: the table still stands, and the odd key made one entry of its own.
    EXPECT_EQ(store->Entries().size(), 2u);

    // An empty view may carry no pointer at all; it is the empty key all the same.
    EXPECT_TRUE(store->SetInt(std::string_view{}, 5).ok());
    // Written through a view without a pointer and read through "" as well, to show both name the
    // same entry.
    EXPECT_EQ(store->GetInt(""), 5);
    EXPECT_EQ(store->GetInt(std::string_view{}), 5);
    EXPECT_TRUE(store->DeleteKey(std::string_view{}).ok());
    EXPECT_FALSE(store->HasKey(""));
}

// Opening makes a missing file but not a missing folder.
TEST(KeyValueStore, OpeningWhereNoFileCanBeMadeIsAnErrorNamingThePath) {
    testing::TempDir dir;
    const std::string file = (dir / "missing-folder" / "store.db").string();
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_FALSE(store.ok());
    EXPECT_THAT(store.error(), ::testing::HasSubstr(file));
}

// ---- files that cannot be the store ----

/// A closed store on `file` holding a record and a flag, as the game leaves one.
void WritePlayersStore(const std::filesystem::path& file) {
    auto store = SqliteKeyValueStore::Open(file.string());
    ASSERT_TRUE(store.ok()) << store.error();
    ASSERT_TRUE(store.value()->SetString("dqw49", R"({"level":3})").ok());
    ASSERT_TRUE(store.value()->SetInt("rated", 1).ok());
}

// Sorted so that lists can be compared; a directory has no order of its own.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Opening such a file used to lay the store's table and journal over it, and a damaged page
// read as missing keys: the game took the player for a new one and saved over the old record.
TEST(KeyValueStoreFile, AFileThatCannotBeTheStoreIsRefusedAndLeftByteForByte) {
    for (const auto& broken : testsupport::BrokenStoreCases()) {
        SCOPED_TRACE(broken.name);
        testing::TempDir dir;
        const auto file = dir / "store.db";
        WritePlayersStore(file);
        broken.breakIt(file);
        // Taken after the damage: the comparison is with the broken file as the store finds it,
        // not with the good one.
        const std::string before = testsupport::FileBytes(file);

        auto opened = SqliteKeyValueStore::Open(file.string());
        ASSERT_FALSE(opened.ok());
        EXPECT_THAT(opened.error(), HasSubstr(file.string()));
        // The same refusal in more detail: no store, the reason in `error`, and `unfit` telling
        // that the file itself is what cannot be used.
        const auto opening = SqliteKeyValueStore::OpenChecked(file.string());
        EXPECT_EQ(opening.store, nullptr);
        EXPECT_TRUE(opening.unfit) << opening.error;

        // What still reads is read without a byte changed or a file made beside it.
        const auto entries = SqliteKeyValueStore::ReadWhatReads(file.string());
        // Each case says whether its rows can still be read. If so both entries must come back in
        // full, otherwise none.
        if (broken.keysRead) {
            EXPECT_THAT(entries,
                        ElementsAre(Pair("dqw49", StoredValue(std::string(R"({"level":3})"))),
                                    Pair("rated", StoredValue(std::int64_t{1}))));
        } else {
            EXPECT_THAT(entries, ::testing::IsEmpty());
        }
        // Compared after two refused openings and a salvage read, so a change made by any of them
        // would show.
        EXPECT_EQ(testsupport::FileBytes(file), before);
        EXPECT_THAT(FilesIn(dir.path()), ElementsAre("store.db"));
        EXPECT_FALSE(SqliteKeyValueStore::OpenReadOnly(file.string()).ok());
    }
}

TEST(KeyValueStoreFile, TheStoresOwnTableOpensAsItIsInEitherCase) {
    testing::TempDir dir;
    const auto file = dir / "store.db";
    // SQLite ignores case in table and column names, so this is the same table as a lower-case
    // one. `Value` has no declared type, so the 4 stays an integer and reads back through
    // `GetInt`.
    testsupport::ExecOnFile(file,
                            "CREATE TABLE KV (Key text PRIMARY KEY, Value);"
                            "INSERT INTO KV VALUES ('level', 4);");
    auto store = SqliteKeyValueStore::Open(file.string());
    ASSERT_TRUE(store.ok()) << store.error();
    EXPECT_EQ(store.value()->GetInt("level"), 4);
    EXPECT_TRUE(store.value()->SetInt("level", 5).ok());
}

TEST(KeyValueStoreFile, ReadOnlyOpeningReadsEverythingAndRefusesEveryWrite) {
    testing::TempDir dir;
    const auto file = dir / "store.db";
    WritePlayersStore(file);
    const std::string before = testsupport::FileBytes(file);
    {
        auto store = SqliteKeyValueStore::OpenReadOnly(file.string());
        ASSERT_TRUE(store.ok()) << store.error();
        EXPECT_EQ(store.value()->GetString("dqw49"), R"({"level":3})");
        EXPECT_EQ(store.value()->Entries().size(), 2u);
        // A refused write is an error in the result and no exception, and the value read
        // afterwards is still 1.
        EXPECT_FALSE(store.value()->SetInt("rated", 2).ok());
        EXPECT_FALSE(store.value()->DeleteKey("dqw49").ok());
        EXPECT_EQ(store.value()->GetInt("rated"), 1);
    }
    // Compared once the block has closed the store, so that a write made while closing would be
    // noticed as well.
    EXPECT_EQ(testsupport::FileBytes(file), before);
    // Read-only opening makes no file: a missing one is an error, and it is still missing
    // afterwards.
    EXPECT_FALSE(SqliteKeyValueStore::OpenReadOnly((dir / "none.db").string()).ok());
    EXPECT_FALSE(std::filesystem::exists(dir / "none.db"));
}

TEST(KeyValueStoreFile, ARefusingStoreFailsEveryWriteWithItsReasonAndEveryCommit) {
    auto store = SqliteKeyValueStore::Refusing("the disk is gone");
    const WriteResult written = store->SetString("dqw49", "{}");
    ASSERT_FALSE(written.ok());
    EXPECT_THAT(written.error(), HasSubstr("the disk is gone"));
    // The refused value is not held in memory either, so reads never show something that was not
    // stored.
    EXPECT_FALSE(store->HasKey("dqw49"));
    // The body ignores the failed write and returns Ok, yet the commit fails; success cannot be
    // reported by overlooking a result.
    const Status committed = store->InTransaction([&] {
        store->SetInt("level", 2);
        return Status::Ok();
    });
    EXPECT_FALSE(committed.ok());
    EXPECT_FALSE(store->HasKey("level"));
}

// ---- transactions ----

/// A store on a file or in memory; transactions must behave the same in both.
struct StoreKind {
    const char* name;
    bool onFile;
};

class StoreTransaction : public ::testing::TestWithParam<StoreKind> {
protected:
    // On a file each call opens the same one again, which lets a test look at what was kept. A
    // store in memory ends with its connection, so there is nothing to reopen.
    std::unique_ptr<SqliteKeyValueStore> OpenStore() {
        if (!GetParam().onFile) {
            return SqliteKeyValueStore::OpenInMemory();
        }
        auto store = SqliteKeyValueStore::Open((dir / "store.db").string());
        EXPECT_TRUE(store.ok()) << store.error();
        return store.ok() ? std::move(store).value() : nullptr;
    }
    testing::TempDir dir;
};

/// Whether the three keys one transaction writes are all there (true) or none is (false);
/// a mix fails the test.
bool AllThree(const KeyValueStore& store) {
    // Each flag is true once its write has taken effect; `old` is true when the key is gone.
    // Before the transaction all three are false, after a commit all three are true, and the
    // chained comparison catches any mix.
    const bool level = store.GetInt("level") == 12;
    const bool name = store.GetString("name") == "Nut";
    const bool old = !store.HasKey("old");
    EXPECT_TRUE(level == name && name == old) << level << name << old;
    // Still being there is not enough: after a rollback the key must hold its first value.
    if (!old) {
        EXPECT_EQ(store.GetString("old"), "kept");
    }
    return level;
}

// Two writes and a delete, so that undoing has to bring a key back as well as take new ones away.
// The key "old" must exist beforehand.
void WriteThree(KeyValueStore& store) {
    EXPECT_TRUE(store.SetInt("level", 12).ok());
    EXPECT_TRUE(store.SetString("name", "Nut").ok());
    EXPECT_TRUE(store.DeleteKey("old").ok());
}

// One way a transaction can end: `run` plays it on a store holding only "old", and `kept` says
// whether the three changes should be there afterwards.
struct Ending {
    const char* name;
    std::function<void(KeyValueStore&)> run;
    bool kept;
};

TEST_P(StoreTransaction, ItsWritesAreStoredAllTogetherOrNotAtAll) {
    const Ending endings[] = {
        {"committed",
         [](KeyValueStore& store) {
             // The handle must stay in a variable while the writes are made, because its end
             // without a commit undoes them.
             auto transaction = store.Begin();
             ASSERT_TRUE(transaction.ok()) << transaction.error();
             WriteThree(store);
             EXPECT_TRUE(AllThree(store)) << "its own reads see the writes";
             EXPECT_TRUE(transaction->Commit().ok());
         },
         true},
        {"left without a commit",
         [](KeyValueStore& store) {
             // No call ends this one; leaving the lambda destroys the handle, and that alone has
             // to roll back.
             auto transaction = store.Begin();
             ASSERT_TRUE(transaction.ok());
             WriteThree(store);
         },
         false},
        {"rolled back",
         [](KeyValueStore& store) {
             auto transaction = store.Begin();
             ASSERT_TRUE(transaction.ok());
             WriteThree(store);
             // An explicit rollback ends the transaction at once, so the later commit has to
             // report failure rather than pass as an empty success.
             transaction->Rollback();
             EXPECT_FALSE(transaction->IsOpen());
             EXPECT_FALSE(transaction->Commit().ok()) << "an ended transaction commits nothing";
         },
         false},
        {"body succeeds",
         [](KeyValueStore& store) {
             EXPECT_TRUE(store.InTransaction([&] {
                 WriteThree(store);
                 return Status::Ok();
             }));
         },
         true},
        {"body fails",
         [](KeyValueStore& store) {
             // The return type is spelled out because the lambda returns an `Error`, which has to
             // become a `Status`. Returning it undoes the writes and hands the same message to the
             // caller.
             const Status done = store.InTransaction([&]() -> Status {
                 WriteThree(store);
                 return Error{"no gems left"};
             });
             EXPECT_EQ(done.error(), "no gems left");
         },
         false},
        {"body throws",
         [](KeyValueStore& store) {
             // The exception must reach the caller unchanged, with the writes undone on its way
             // out. The body never returns, so its type has to be written down.
             const auto throwing = [&]() -> Status {
                 WriteThree(store);
                 throw std::runtime_error("boom");
             };
             EXPECT_THROW((void)store.InTransaction(throwing), std::runtime_error);
         },
         false},
        {"inner committed, outer rolled back",
         [](KeyValueStore& store) {
             // The inner commit succeeds but settles nothing for good: `outer` is dropped
             // uncommitted and takes the inner writes with it.
             auto outer = store.Begin();
             ASSERT_TRUE(outer.ok());
             EXPECT_TRUE(store.InTransaction([&] {
                 WriteThree(store);
                 return Status::Ok();
             }));
         },
         false},
        {"inner rolled back, outer committed",
         [](KeyValueStore& store) {
             auto outer = store.Begin();
             ASSERT_TRUE(outer.ok());
             store.SetInt("outer", 1);
             {
                 // The inner transaction is dropped while the outer one is open, so only its own
                 // three changes are undone. The key written before it survives the outer commit.
                 auto inner = store.Begin();
                 ASSERT_TRUE(inner.ok());
                 WriteThree(store);
             }
             EXPECT_TRUE(outer->Commit().ok());
             EXPECT_EQ(store.GetInt("outer"), 1);
         },
         false},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // Each ending starts from an empty store. The previous pass has closed its connection by
        // now, and in the memory case removing a file that does not exist is no error.
        std::filesystem::remove(dir / "store.db");
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetString("old", "kept");
        ending.run(*store);
        // Checked first through the same connection, then for a file through a new one, since a
        // connection could show writes that never reached the disk.
        EXPECT_EQ(AllThree(*store), ending.kept);
        if (GetParam().onFile) {
            // Closed before the file is opened again, so the second look does not depend on the
            // first connection.
            store.reset();
            EXPECT_EQ(AllThree(*OpenStore()), ending.kept) << "after reopening";
        }
        // The store takes transactions as before after any ending.
        if (store) {
            auto next = store->Begin();
            ASSERT_TRUE(next.ok()) << next.error();
            EXPECT_TRUE(next->Commit().ok());
        }
    }
}

// The lambda turns each kind's name into the end of the test name, where GoogleTest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, StoreTransaction,
                         ::testing::Values(StoreKind{"file", true}, StoreKind{"memory", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeyValueStoreTransaction, AProcessKilledBeforeTheCommitLeavesNothingOfIt) {
    testing::TempDir dir;
    const std::string file = (dir / "store.db").string();
    // The order matters, as both rounds use one file: the uncommitted round must leave 0 entries,
    // so the committed one then counts exactly 100.
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "killed");
        // The parent has no store open at this point; a SQLite connection must not be carried
        // across a fork.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto store = SqliteKeyValueStore::Open(file);
            if (!store.ok()) {
                // The child reports through its exit code, as a failed check in its copy of the
                // test would not reach the parent: 3 for the opening, 4 for the commit.
                _exit(3);
            }
            auto transaction = store.value()->Begin();
            for (int i = 0; i < 100; ++i) {
                // The two rounds write different numbers, so key99 is 1099 if committed. In the
                // other round 99 was written, and reading -1 proves it is not there.
                store.value()->SetInt("key" + std::to_string(i), i + (commit ? 1000 : 0));
            }
            if (commit && !transaction.value().Commit().ok()) {
                _exit(4);
            }
            // No destructor runs: the process ends as a killed one would.
            _exit(0);
        }
        int status = 0;
        // Waits for the child to be gone before opening the file, so that none of its locks are
        // left and the store has to recover from the file alone.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        auto store = SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(store.ok());
        EXPECT_EQ(store.value()->Entries().size(), commit ? 100u : 0u);
        EXPECT_EQ(store.value()->GetInt("key99", -1), commit ? 1099 : -1);
    }
}

TEST(KeyValueStoreTransaction, UncommittedWritesAreUnseenByAnotherConnection) {
    testing::TempDir dir;
    const std::string file = (dir / "store.db").string();
    auto writer = SqliteKeyValueStore::Open(file);
    auto reader = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(writer.ok() && reader.ok());
    auto transaction = writer.value()->Begin();
    ASSERT_TRUE(transaction.ok());
    writer.value()->SetInt("diamond", 300);
    // The reader is neither blocked nor shown the pending value; it sees the state before the
    // transaction until the commit, then the new value without reopening.
    EXPECT_FALSE(reader.value()->HasKey("diamond"));
    ASSERT_TRUE(transaction->Commit().ok());
    EXPECT_EQ(reader.value()->GetInt("diamond"), 300);
}

TEST(KeyValueStoreTransaction, AWriteBlockedByAnotherWriterIsReportedAndChangesNothing) {
    testing::TempDir dir;
    const std::string file = (dir / "store.db").string();
    // The short wait makes the blocked calls below give up quickly.
    auto game = SqliteKeyValueStore::Open(file, 50ms);
    auto tool = SqliteKeyValueStore::Open(file, 50ms);
    ASSERT_TRUE(game.ok() && tool.ok());
    game.value()->SetInt("level", 3);

    // Beginning takes the write lock at once: the tool has written nothing yet, and still the
    // game's write is refused.
    auto held = tool.value()->Begin();
    ASSERT_TRUE(held.ok()) << held.error();
    const WriteResult blocked = game.value()->SetInt("level", 4);
    EXPECT_FALSE(blocked.ok());
    // The message names the key as well as the cause, so the report tells which value was not
    // saved.
    EXPECT_THAT(blocked.error(), HasSubstr("level"));
    EXPECT_THAT(blocked.error(), HasSubstr("locked"));
    EXPECT_FALSE(game.value()->DeleteKey("level").ok());
    // Refused at the start, so a caller learns of the other writer before doing any work.
    const auto begun = game.value()->Begin();
    ASSERT_FALSE(begun.ok());
    EXPECT_THAT(begun.error(), HasSubstr("locked"));
    EXPECT_FALSE(game.value()->InTransaction([] { return Status::Ok(); }).ok());

    ASSERT_TRUE(held->Commit().ok());
    // Still 3: a refused write is not queued to be applied once the lock is free. The caller has
    // to write again, as the next line does.
    EXPECT_EQ(game.value()->GetInt("level"), 3);
    EXPECT_TRUE(game.value()->SetInt("level", 4).ok());
    EXPECT_EQ(tool.value()->GetInt("level"), 4);
}

// A trigger of another connection stands in for a disk that refuses one write in the middle.
TEST(KeyValueStoreTransaction, AFailedWriteFailsTheCommitAndUndoesTheWritesBeforeIt) {
    testing::TempDir dir;
    const std::string file = (dir / "store.db").string();
    auto opened = SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(opened.ok());
    KeyValueStore& store = *opened.value();
    store.SetInt("before", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The trigger is kept in the database file, so it acts on the store's connection even after
    // this one is closed. It refuses the key "full" and lets the others pass.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'full' "
                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    // RAISE(ABORT) undoes only the statement that failed, so taking back the two good writes
    // before it is the store's own work.
    auto transaction = store.Begin();
    ASSERT_TRUE(transaction.ok());
    EXPECT_TRUE(store.SetInt("first", 1).ok());
    EXPECT_TRUE(store.DeleteKey("before").ok());
    const WriteResult refused = store.SetString("full", "x");
    EXPECT_FALSE(refused.ok());
    EXPECT_THAT(refused.error(), HasSubstr("the disk is full"));
    EXPECT_FALSE(store.SetInt("after", 1).ok()) << "a failed transaction takes no more writes";
    // The commit names the first failure, "full", and not the write of "after" that was turned
    // away because of it.
    const Status committed = transaction->Commit();
    ASSERT_FALSE(committed.ok());
    EXPECT_THAT(committed.error(), HasSubstr("cannot write full"));

    // The deleted key is back and "first" is gone, although both of those calls had reported
    // success.
    EXPECT_THAT(store.Entries(), ElementsAre(Pair("before", StoredValue(std::int64_t{1}))));
    // The trigger is still in place, so the same key fails again. The next write succeeds, which
    // shows that no failure is carried over once the transaction has ended.
    EXPECT_FALSE(store.SetString("full", "x").ok()) << "outside a transaction it is reported too";
    EXPECT_TRUE(store.SetInt("after", 2).ok());
}

}  // namespace
}  // namespace engine
