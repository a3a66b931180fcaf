// The SQLite key-value store: typed reads, persistence across reopening, listing, odd keys.
#include "engine/KeyValueStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

TEST(KeyValueStore, ValuesSurviveClosingAndReopeningTheFile) {
    testing::TempDir dir;
    const std::string file = (dir / "store.db").string();
    {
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
    for (const char* key : {"int", "float", "text"}) {
        EXPECT_TRUE(store->HasKey(key)) << key;
    }

    store->SetString("int", "now text");  // a write of another type replaces the value
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int"), "now text");
}

TEST(KeyValueStore, EntriesListEveryKeyWithItsTypedValueInKeyOrder) {
    auto store = SqliteKeyValueStore::OpenInMemory();
    store->SetString("b", "text");
    store->SetInt("c", -5);
    store->SetFloat("a", 2.5);
    EXPECT_THAT(store->Entries(), ElementsAre(Pair("a", StoredValue(2.5)),
                                              Pair("b", StoredValue(std::string("text"))),
                                              Pair("c", StoredValue(std::int64_t{-5}))));
}

TEST(KeyValueStore, KeysAndValuesAreDataNeverStatements) {
    auto store = SqliteKeyValueStore::OpenInMemory();
    const std::string key = "x'); DROP TABLE kv; --";
    const std::string value = std::string("quote ' and nul \0 inside", 24);
    store->SetString(key, value);
    store->SetInt("other", 1);
    EXPECT_EQ(store->GetString(key), value);
    EXPECT_EQ(store->GetInt("other"), 1);
    EXPECT_EQ(store->Entries().size(), 2u);
}

TEST(KeyValueStore, OpeningWhereNoFileCanBeMadeIsAnErrorNamingThePath) {
    testing::TempDir dir;
    const std::string file = (dir / "missing-folder" / "store.db").string();
    auto store = SqliteKeyValueStore::Open(file);
    ASSERT_FALSE(store.ok());
    EXPECT_THAT(store.error(), ::testing::HasSubstr(file));
}

}  // namespace
}  // namespace engine
