// Reading the record at launch, day counting, saving and the life-cycle handlers.
#include <sqlite3.h>

#include <limits>

#include "DatabaseFixture.h"
#include "engine/Log.h"
#include "tests/engine/TempDir.h"

namespace boltwise {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Follows the record from its stored text through a launch and back into storage. A launch reads
// the text, fills in or corrects fields, keeps a backup of any text it could not take as it was,
// then applies themes, session counts and hearts in memory; a later save, pause or quit writes the
// result. Each Launch() makes a new Database over the same store, so consecutive calls act as
// consecutive runs of the game. Changes made by a launch are therefore lost to the next one unless
// the test saves in between.
TEST_F(DatabaseTest, FirstLaunchStoresANewRecordAtOnce) {
    Database& data = Launch();
    EXPECT_TRUE(data.isFirstSession);
    ASSERT_TRUE(store->HasKey(Database::kRecordKey));

    const GameData stored = Stored();
    EXPECT_EQ(stored.curTheme, 39);
    EXPECT_EQ(stored.idNextTheme, 47);
    EXPECT_EQ(stored.nextDayGetBonus, 20240305100000);
    EXPECT_EQ(stored.userID, "device-7");
    // The first save happens before the themes and counters of the launch are applied.
    EXPECT_TRUE(stored.themeUnlocked.empty());
    EXPECT_EQ(stored.countSession, 0);

    ASSERT_EQ(data.database.themeUnlocked.size(), 49u);
    for (int id = 0; id < 49; ++id) {
        EXPECT_EQ(data.database.themeUnlocked[id], id == 0 || id == 39) << id;
    }
    // The session is counted after the first save, which is why the record in memory says 1 while
    // the stored one says 0.
    EXPECT_EQ(data.database.countSession, 1);
    EXPECT_EQ(data.database.sessionInDay, 1);
    EXPECT_EQ(data.database.levelRate, 5);
    EXPECT_EQ(data.database.nextDayInGame, 20240306000000);
    EXPECT_EQ(data.database.countHeart, 5);

    // An explicit save brings the two together, field for field.
    data.SaveData();
    EXPECT_EQ(Stored(), data.database);
}

TEST_F(DatabaseTest, LaunchesCountSessionsAndDays) {
    Launch();
    db->database.level = 12;
    db->SaveData();

    // The last second of the day still belongs to it, so this is the second session of the day.
    clock.SetUtcNow(At(20240305235959));
    Database& second = Launch();
    EXPECT_FALSE(second.isFirstSession);
    EXPECT_EQ(second.database.sessionInDay, 2);
    // The rating mark depends on the level and the day's session: 12 + 7 = 19 in the second
    // session, and 12 + 4 = 16 in the first one of the next day. The new record above gets 1 + 4 =
    // 5.
    EXPECT_EQ(second.database.levelRate, 19);
    EXPECT_EQ(second.database.countSession, 2);
    // Without this save the third launch would read the session count of the first one and arrive
    // at 2 again.
    second.SaveData();

    clock.SetUtcNow(At(20240306000000));
    Database& nextDay = Launch();
    EXPECT_EQ(nextDay.database.sessionInDay, 1);
    EXPECT_EQ(nextDay.database.levelRate, 16);
    EXPECT_EQ(nextDay.database.nextDayInGame, 20240307000000);
    EXPECT_EQ(nextDay.database.countSession, 3);
}

// A stored record that reads well is not written back by the launch itself. The first launch
// differs, because there is no record yet and a new one is saved at once.
TEST_F(DatabaseTest, LaunchChangesReachStorageOnlyWithTheNextSave) {
    Launch();
    db->SaveData();
    const GameData afterFirst = Stored();
    Launch();
    EXPECT_EQ(Stored(), afterFirst);
    EXPECT_EQ(db->database.countSession, afterFirst.countSession + 1);
}

TEST_F(DatabaseTest, LaunchSendsTheDueSessionMilestone) {
    Launch();
    // The tracker keeps a flag in the store for a milestone it has sent, next to the record.
    EXPECT_EQ(store->GetInt("fs_total_session_1"), 1);
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"fs_total_session_1"});
    // The first launch stored a session count of 0. Saving the 1 lets the next launch reach 2 and
    // send the second milestone.
    db->SaveData();

    analytics.Clear();
    Launch();
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"fs_total_session_2"});
    // Only the analytics fake was cleared, so the Adjust fake still lists the tokens of both
    // launches.
    EXPECT_EQ(adjust.EventTokens(),
              (std::vector<std::string>{"tk_fs_total_session_1", "tk_fs_total_session_2"}));
}

TEST_F(DatabaseTest, MissingKeysTakeTheNewRecordDefaults) {
    // Holds three keys. Fields without a key take the values of a new record, including the ones
    // filled from the clock and the device, but since a record exists this is not a first session.
    store->SetString(Database::kRecordKey, R"({"level":42,"diamond":300,"countHeart":2})");
    Database& data = Launch();
    EXPECT_FALSE(data.isFirstSession);
    EXPECT_EQ(data.database.level, 42);
    EXPECT_EQ(data.database.diamond, 300);
    EXPECT_EQ(data.database.curTheme, 39);
    EXPECT_EQ(data.database.numLevelChestUnlock, 4);
    EXPECT_EQ(data.database.nextDayGetBonus, 20240305100000);
    EXPECT_EQ(data.database.userID, "device-7");
    EXPECT_EQ(data.database.Flag, "us");
    // Level 42 is past the first theme level, so the next offer was chosen at launch.
    EXPECT_EQ(data.database.nextLevelTheme, 47);
    EXPECT_TRUE(data.database.adsNextTheme);
}

struct UnreadableCase {
    const char* name;
    const char* text;
};

TEST_F(DatabaseTest, UnreadableRecordIsKeptAndReplaced) {
    // Four ways for a text to be no record: broken JSON, JSON of the wrong kind twice, and a key
    // that exists but holds an empty text. The last is treated as unreadable, not as a missing
    // record.
    const UnreadableCase cases[] = {
        {"not JSON", "{\"level\":12,"},
        {"not an object", "[1,2,3]"},
        {"a text", R"("level 12")"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store for each case, so that its backup is the first one and goes under the
        // plain key.
        UseStore(engine::SqliteKeyValueStore::OpenInMemory());
        store->SetString(Database::kRecordKey, c.text);

        engine::LogCapture log;
        Database& data = Launch();
        EXPECT_TRUE(data.isFirstSession);
        EXPECT_EQ(store->GetString(Database::kUnreadableKey), c.text);
        EXPECT_TRUE(log.Contains("unreadable"));
        // The replacement is stored during the launch, so the broken text is no longer under the
        // record key.
        EXPECT_EQ(Stored().level, 1);
        EXPECT_EQ(data.database.countSession, 1);
    }
}

TEST_F(DatabaseTest, AMistypedFieldTakesItsDefaultAndTheRestIsKept) {
    // Each wrong value shows that nothing is converted: sound stays true instead of reading 1 as a
    // yes, 2.9 hearts become the default 5 rather than 2, and true is no number for curHop. In a
    // list only the bad element is replaced, so theme 3 stays owned and the leaderboard entry
    // keeps its name.
    const std::string text =
        R"({"level":40,"diamond":300,"sound":1,"music":false,"countHeart":2.9,"curHop":true,)"
        R"("themeUnlocked":[true,false,3,true],"localUserDataLB":[{"name":"Bo","point":"many"}]})";
    store->SetString(Database::kRecordKey, text);
    engine::LogCapture log;
    Database& data = Launch();

    EXPECT_FALSE(data.isFirstSession);
    EXPECT_EQ(data.database.level, 40);
    EXPECT_EQ(data.database.diamond, 300);
    EXPECT_FALSE(data.database.music);
    EXPECT_TRUE(data.database.sound);
    EXPECT_EQ(data.database.countHeart, 5);
    EXPECT_EQ(data.database.curHop, 0);
    EXPECT_FALSE(data.database.themeUnlocked[2]);
    EXPECT_TRUE(data.database.themeUnlocked[3]);
    ASSERT_EQ(data.database.localUserDataLB.size(), 1u);
    EXPECT_EQ(data.database.localUserDataLB[0].name, "Bo");
    EXPECT_EQ(data.database.localUserDataLB[0].point, 0);
    // The whole text is backed up, although most of it was usable, so the replaced values can
    // still be found.
    EXPECT_EQ(store->GetString(Database::kUnreadableKey), text);
    for (const char* field : {"\"sound\"", "\"countHeart\"", "\"curHop\"", "\"themeUnlocked[2]\"",
                              "\"localUserDataLB[0].point\""}) {
        EXPECT_TRUE(log.Contains(field)) << field;
    }
    // Fields that were read as stored are not reported.
    EXPECT_FALSE(log.Contains("\"level\""));

    // The record goes on from there: the next save keeps the player's level and gems.
    data.SaveData();
    EXPECT_EQ(Stored().level, 40);
    EXPECT_EQ(Stored().diamond, 300);
}

TEST_F(DatabaseTest, OutOfRangeCountersReadAsTheNearestValueTheRulesAllow) {
    struct Case {
        const char* stored;
        const char* field;
        std::int64_t reads;
    };
    // These values have the right type but lie outside their range, and each moves to the nearer
    // end: level 6000 becomes 5100 and -3 becomes 1. Fields inside the pending part are held to
    // limits as well.
    const Case cases[] = {
        {R"({"countHeart":-7})", "countHeart", 0},
        {R"({"countHeart":2147483647})", "countHeart", 5},
        {R"({"itemRollBack":-2147483648})", "itemRollBack", 0},
        {R"({"itemAddStick":-1})", "itemAddStick", 0},
        {R"({"itemShufferColor":-30})", "itemShufferColor", 0},
        {R"({"diamond":-50})", "diamond", 0},
        {R"({"level":6000})", "level", 5100},
        {R"({"level":-3})", "level", 1},
        {R"({"levelHard":5000})", "levelHard", 1000},
        {R"({"curTheme":99})", "curTheme", 48},
        {R"({"idNextTheme":-9})", "idNextTheme", -1},
        {R"({"dayin7":9})", "dayin7", 6},
        {R"({"imgGiftAdventure":-4})", "imgGiftAdventure", 0},
        {R"({"indexWeekly":-2})", "indexWeekly", 0},
        {R"({"pending":{"winLevel":9000}})", "pending.winLevel", 5100},
        {R"({"pending":{"rewards":[{"id":1,"rewards":[{"rewardType":0,"count":-1000}]}]}})",
         "pending.rewards[0].rewards[0].count", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        UseStore(engine::SqliteKeyValueStore::OpenInMemory());
        store->SetString(Database::kRecordKey, c.stored);
        engine::LogCapture log;
        Database& data = Launch();

        // Turning the record into JSON lets a field be looked up by the name in the table. The two
        // nested ones need their path walked by hand, because their names are the paths the log
        // uses. The values are read after the whole launch, so its later steps must not disturb
        // them either.
        engine::Json json;
        to_json(json, data.database);
        const std::string field = c.field;
        const engine::Json* value = &json;
        if (field == "pending.winLevel") {
            value = &json["pending"]["winLevel"];
        } else if (field.starts_with("pending.rewards")) {
            value = &json["pending"]["rewards"][0]["rewards"][0]["count"];
        } else {
            value = &json[field];
        }
        EXPECT_EQ(value->get<std::int64_t>(), c.reads);
        EXPECT_FALSE(data.isFirstSession);
        // The value as it was stays where nothing overwrites it, and the log says what changed.
        EXPECT_EQ(store->GetString(Database::kUnreadableKey), c.stored);
        EXPECT_TRUE(log.Contains("\"" + field + "\"")) << field;
        EXPECT_TRUE(log.Contains("out of range"));
    }
}

// The counterpart of the test above: values on the very edge of their range pass unchanged, such
// as 0 hearts, theme 48 or -1 for idNextTheme. Boosters have no upper limit below that of int, and
// nextLevelTheme may lie above the last level, 5100.
TEST_F(DatabaseTest, CountersTheRulesAllowAreKeptExactly) {
    GameData record;
    record.diamond = std::numeric_limits<int>::max();
    record.itemRollBack = 2000000000;
    record.level = 5100;
    record.countHeart = 0;
    // Still in the future, so the launch has no heart to add and both heart fields stay
    // comparable.
    record.timeNextHeart = StampIn(minutes{12});
    record.timeEndHeart = StampIn(hours{24 * 400});
    record.idNextTheme = -1;
    record.nextLevelTheme = 5105;
    record.levelHard = 1000;
    record.curTheme = 48;
    record.dayin7 = 6;
    record.levelMaxAdventure = 0;
    record.pending.winLevel = 5100;
    Store(record);
    engine::LogCapture log;
    Database& data = Launch();

    EXPECT_EQ(data.database.diamond, std::numeric_limits<int>::max());
    EXPECT_EQ(data.database.itemRollBack, 2000000000);
    EXPECT_EQ(data.database.level, 5100);
    EXPECT_EQ(data.database.countHeart, 0);
    EXPECT_EQ(data.database.timeNextHeart, StampIn(minutes{12}));
    EXPECT_EQ(data.database.timeEndHeart, StampIn(hours{24 * 400}));
    EXPECT_EQ(data.database.idNextTheme, -1);
    EXPECT_EQ(data.database.nextLevelTheme, 5105);
    EXPECT_EQ(data.database.levelHard, 1000);
    EXPECT_EQ(data.database.curTheme, 48);
    EXPECT_EQ(data.database.dayin7, 6);
    EXPECT_EQ(data.database.levelMaxAdventure, 0);
    EXPECT_EQ(data.database.pending.winLevel, 5100);
    // Nothing was changed, so there is neither a backup nor a message.
    EXPECT_FALSE(store->HasKey(Database::kUnreadableKey));
    EXPECT_FALSE(log.Contains("out of range"));
}

// Hearts of -7 with no clock used to stay below full for good.
TEST_F(DatabaseTest, HeartsBelowFullWithNoClockRefillFromTheLaunch) {
    store->SetString(Database::kRecordKey, R"({"level":12,"countHeart":-7,"timeNextHeart":0})");
    Database& data = Launch();
    EXPECT_EQ(data.database.countHeart, 0);
    // Raising -7 to 0 is not enough, since hearts refill only while a countdown runs. The launch
    // starts one, due at 10:30.
    EXPECT_EQ(data.database.timeNextHeart, StampIn(minutes{30}));
    // The corrected hearts and their countdown exist only in memory until this save.
    data.SaveData();

    // Five hearts need 5 × 30 = 150 minutes, so after two days the count is full and the stamp is
    // cleared.
    clock.Advance(2 * 24 * 3600.0);
    Database& later = Launch();
    EXPECT_EQ(later.database.countHeart, 5);
    EXPECT_EQ(later.database.timeNextHeart, 0);
}

// A trigger stands in for a store that refuses the backup write.
TEST_F(DatabaseTest, ARecordThatCannotBeBackedUpIsNeverOverwritten) {
    // The first text cannot be read at all; the second can, apart from one field. Both call for a
    // backup before the record may be replaced.
    for (const char* stored : {"{\"level\":40,", R"({"level":40,"sound":1})"}) {
        SCOPED_TRACE(stored);
        engine::testing::TempDir dir;
        // A real file is needed here, because a second connection has to reach the same database
        // to add the trigger.
        const std::string file = (dir / "store.sqlite3").string();
        auto opened = engine::SqliteKeyValueStore::Open(file);
        ASSERT_TRUE(opened.ok());
        UseStore(std::move(opened).value());
        store->SetString(Database::kRecordKey, stored);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // The trigger is part of the database file, so it also holds for the store's own
        // connection. It aborts the insert of a key that begins with the backup name, which covers
        // the names with a time stamp too, and lets other keys through.
        ASSERT_EQ(sqlite3_exec(other,
                               "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key LIKE "
                               "'dqw49_unreadable%' BEGIN SELECT RAISE(ABORT, 'disk full'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(other);

        engine::LogCapture log;
        Database& data = Launch();
        EXPECT_TRUE(log.Contains("cannot keep the stored text")) << stored;
        // Without a backup the record stays locked against writing: an explicit save reports
        // failure, and pausing or quitting leaves the text as it was.
        EXPECT_FALSE(data.SaveData().ok());
        data.OnApplicationPause(true);
        data.OnApplicationQuit();
        EXPECT_EQ(store->GetString(Database::kRecordKey), stored);
        db.reset();
    }
}

TEST_F(DatabaseTest, EveryUnreadableRecordGetsItsOwnBackup) {
    store->SetString(Database::kRecordKey, "first broken");
    Launch();
    store->SetString(Database::kRecordKey, "second broken");
    Launch();
    store->SetString(Database::kRecordKey, "third broken");
    Launch();

    // The clock does not move between the launches. The first backup takes the plain key, the
    // second finds it taken and adds the time, and the third finds that taken as well and adds _2.
    // An earlier backup is thus not overwritten.
    EXPECT_EQ(store->GetString("dqw49_unreadable"), "first broken");
    EXPECT_EQ(store->GetString("dqw49_unreadable_20240305100000"), "second broken");
    EXPECT_EQ(store->GetString("dqw49_unreadable_20240305100000_2"), "third broken");
}

// A number under the record key counts as a record that cannot be read, not as a missing one, so
// it is kept as the text "77".
TEST_F(DatabaseTest, RecordStoredUnderAnotherTypeIsKept) {
    store->SetInt(Database::kRecordKey, 77);
    Database& data = Launch();
    EXPECT_TRUE(data.isFirstSession);
    EXPECT_EQ(store->GetString(Database::kUnreadableKey), "77");
    EXPECT_EQ(Stored().level, 1);
}

TEST_F(DatabaseTest, ThemeFlagsAreGrownAndTheLockedListRebuilt) {
    GameData record;
    record.themeUnlocked = {false, true, false, true};
    Store(record);
    Database& data = Launch(DataAssets{TestThemes({2, 30}), {}});

    // Four stored flags grow to one for each of the 49 themes.
    ASSERT_EQ(data.database.themeUnlocked.size(), 49u);
    EXPECT_TRUE(data.database.themeUnlocked[0]);
    EXPECT_TRUE(data.database.themeUnlocked[39]);
    // 0 was stored as not owned, so it was listed before being forced to owned; 39 was
    // appended and so never listed; adventure themes 2 and 30 are never listed.
    std::vector<int> expected = {0};
    // Starts at 4 because 1 and 3 are stored as owned and 2 is an adventure theme.
    for (int id = 4; id < 49; ++id) {
        if (id != 30 && id != 39) {
            expected.push_back(id);
        }
    }
    EXPECT_EQ(data.idsLockTheme, expected);
}

// A list with more flags than there are themes is not cut to 49, so the extra flags survive a
// launch. The one theme not owned is the whole locked list.
TEST_F(DatabaseTest, LongerThemeListIsLeftAlone) {
    GameData record;
    record.themeUnlocked.assign(52, true);
    record.themeUnlocked[5] = false;
    Store(record);
    Database& data = Launch();
    EXPECT_EQ(data.database.themeUnlocked.size(), 52u);
    EXPECT_EQ(data.idsLockTheme, std::vector<int>{5});
}

TEST_F(DatabaseTest, HeartsCaughtUpAtLaunch) {
    GameData record;
    record.countHeart = 2;
    // Hearts fell due 95, 65, 35 and 5 minutes ago. 2 + 4 would be 6, so the count stops at 5 and
    // the countdown ends.
    record.timeNextHeart = StampIn(-minutes{95});
    Store(record);
    Database& data = Launch();
    EXPECT_EQ(data.database.countHeart, 5);
    EXPECT_EQ(data.database.timeNextHeart, 0);
}

TEST_F(DatabaseTest, GoingToTheBackgroundAddsPlayTimeAndSaves) {
    Launch();
    int levelSaves = 0;
    bool playing = false;
    // The hooks belong to one Database, so they are set after Launch has made it. They capture by
    // reference, which lets the test change the answers later.
    db->isPlayScreenShowing = [&] { return playing; };
    db->saveLevelInProgress = [&] { ++levelSaves; };

    clock.Advance(125.9);
    db->OnApplicationPause(true);
    // Play time is stored in whole seconds, while lastTimePlay keeps the exact moment from which
    // the next stretch is measured.
    EXPECT_EQ(db->database.timePlay, 125);
    EXPECT_DOUBLE_EQ(db->lastTimePlay, 125.9);
    EXPECT_EQ(Stored().timePlay, 125);
    EXPECT_EQ(levelSaves, 0);
    ASSERT_EQ(analytics.UserProperties().size(), 1u);
    EXPECT_EQ(analytics.UserProperties()[0].name, "time_play");
    EXPECT_EQ(analytics.UserProperties()[0].value, "125");

    clock.Advance(10.2);
    playing = true;
    db->OnApplicationPause(true);
    // The second stretch is 10.2 seconds and adds 10: 125 + 10 = 135. Summing first would give
    // 136.1, so the fraction is dropped from each stretch.
    EXPECT_EQ(db->database.timePlay, 135);
    EXPECT_EQ(levelSaves, 1);

    clock.Advance(50);
    // False means coming back to the foreground, which adds no play time.
    db->OnApplicationPause(false);
    EXPECT_EQ(db->database.timePlay, 135);
}

// Seen from another program, the record and the level in progress change in one commit: never
// a new record beside the old level, whichever handler saves them.
TEST_F(DatabaseTest, TheRecordAndTheLevelInProgressAreStoredInOneCommit) {
    engine::testing::TempDir dir;
    const std::string file = (dir / "store.sqlite3").string();
    auto opened = engine::SqliteKeyValueStore::Open(file);
    // A second connection sees only what has been committed, so it can tell whether the record and
    // the level arrive together.
    auto other = engine::SqliteKeyValueStore::Open(file);
    ASSERT_TRUE(opened.ok() && other.ok());
    UseStore(std::move(opened).value());
    Launch();
    db->isPlayScreenShowing = [] { return true; };

    for (const bool quitting : {false, true}) {
        SCOPED_TRACE(quitting ? "quit" : "background");
        // A different level for each round, so the record left by the round before cannot be taken
        // for the new one.
        const int level = quitting ? 30 : 20;
        db->database.level = level;
        int seenLevel = 0;
        // Runs in the middle of the save and writes through the same store as the Database. What
        // the other connection reads at this moment must still be the old record: level 1 in the
        // first round, 20 in the second.
        db->saveLevelInProgress = [&] {
            store->SetString("level_save", std::to_string(level));
            auto seen =
                engine::ParseRecord<GameData>(other.value()->GetString(Database::kRecordKey));
            seenLevel = seen.ok() ? seen->level : -1;
        };
        if (quitting) {
            db->OnApplicationQuit();
        } else {
            db->OnApplicationPause(true);
        }
        EXPECT_NE(seenLevel, level) << "the record was stored before the level in progress";
        // Once the handler has returned, both writes have to be visible.
        EXPECT_EQ(other.value()->GetString("level_save"), std::to_string(level));
        EXPECT_EQ(
            engine::ParseRecord<GameData>(other.value()->GetString(Database::kRecordKey))->level,
            level);
    }
}

TEST_F(DatabaseTest, NothingIsSavedWhileAnAdIsShowing) {
    Launch();
    db->SaveData();
    bool adShowing = true;
    int levelSaves = 0;
    db->isAdsShowing = [&] { return adShowing; };
    db->isPlayScreenShowing = [] { return true; };
    db->saveLevelInProgress = [&] { ++levelSaves; };

    db->database.diamond = 99;
    clock.Advance(30);
    // With an ad on screen a pause is not taken as leaving the game: the record is not saved, the
    // 30 seconds are not counted and the level hook is not called.
    db->OnApplicationPause(true);
    db->OnApplicationQuit();
    EXPECT_EQ(Stored().diamond, 0);
    EXPECT_EQ(db->database.timePlay, 0);
    EXPECT_EQ(levelSaves, 0);

    adShowing = false;
    // With the ad gone, quitting saves the 99 gems and the level. It adds no play time, so
    // timePlay stays 0 although 30 seconds have passed.
    db->OnApplicationQuit();
    EXPECT_EQ(Stored().diamond, 99);
    EXPECT_EQ(Stored().timePlay, 0);
    EXPECT_EQ(levelSaves, 1);
}

TEST_F(DatabaseTest, TextThatIsNotUtf8StillSaves) {
    // Set before the launch, which copies the identifier into the new record.
    device.SetUniqueIdentifier("id-\xff\xfe");
    Database& data = Launch();
    data.database.userName = "Bad\xc3";
    data.database.level = 33;
    data.SaveData();
    const GameData stored = Stored();
    EXPECT_EQ(stored.level, 33);
    // Each byte that is not valid UTF-8 is replaced by U+FFFD, so two bad bytes give two marks.
    // The rest of the text and the other fields are saved as usual.
    EXPECT_EQ(stored.userID, "id-\uFFFD\uFFFD");
    EXPECT_EQ(stored.userName, "Bad\uFFFD");
}

TEST_F(DatabaseTest, SavingBeforeTheRecordIsReadKeepsTheStoredOne) {
    store->SetString(Database::kRecordKey, R"({"level":300})");
    // Built directly, because Launch() would also read the record. Until ReadData has run, the
    // Database holds only default values, and writing them would replace the player's level 300,
    // so all three ways of saving must leave the store alone.
    Database early(*tracker, *store, clock, device, random, DataAssets{TestThemes(), {}});
    early.OnApplicationPause(true);
    early.OnApplicationQuit();
    early.SaveData();
    EXPECT_EQ(store->GetString(Database::kRecordKey), R"({"level":300})");
}

}  // namespace
}  // namespace boltwise
