// The game over a store it cannot use as it is: a damaged file or a `kv` of another shape is kept
// aside untouched and what still reads is played on; a store that refuses writes (a full disk)
// plays on while the player is told, every time, that progress is not kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Popup/PopupSaveProblem.h"
#include "data/Database.h"
#include "data/PlayerDataFolder.h"
#include "engine/Device.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "tests/support/BrokenStore.h"
#include "tests/support/SceneRig.h"

namespace boltwise::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPopup = "PopupSaveProblem/objPopup";

RigOptions NoOpenAd() {
    RigOptions options;
    options.remoteValues = engine::Json{{"startapp_enable", 0}};
    return options;
}

fs::path StoreFile(SceneRig& rig) {
    return rig.DataDir() / PlayerDataFolder::kStoreFile;
}

/// A player at level 3 with 120 gems, left in the folder's store as a closed file.
void StoreLevelThree(SceneRig& rig) {
    auto store = engine::SqliteKeyValueStore::Open(StoreFile(rig).string());
    ASSERT_TRUE(store.ok()) << store.error();
    GameData record = Database::NewRecord(kFridayMorning, engine::Device());
    record.level = 3;
    record.diamond = 120;
    record.countSession = 4;
    ASSERT_TRUE(store.value()->SetString(Database::kRecordKey, engine::ToJsonText(record)).ok());
    ASSERT_TRUE(store.value()->SetInt("FIRSTOPEN", 1).ok());
}

/// The record as the folder's store file holds it now, read over a connection of its own.
GameData RecordInTheFile(SceneRig& rig) {
    auto store = engine::SqliteKeyValueStore::OpenReadOnly(StoreFile(rig).string());
    EXPECT_TRUE(store.ok()) << store.error();
    if (!store.ok()) {
        return {};
    }
    auto record = Database::ParseRecord(store.value()->GetString(Database::kRecordKey), GameData{});
    EXPECT_TRUE(record.ok()) << record.error();
    return record.ok() ? record.value() : GameData{};
}

TEST(StoreFaults, AStoreThatCannotBeUsedIsKeptAsideUntouchedAndWhatReadsPlaysOn) {
    for (const auto& broken : testsupport::BrokenStoreCases()) {
        SCOPED_TRACE(broken.name);
        SceneRig rig(NoOpenAd());
        StoreLevelThree(rig);
        broken.breakIt(StoreFile(rig));
        const std::string before = testsupport::FileBytes(StoreFile(rig));

        rig.NewLaunch();
        const fs::path kept = rig.DataDir() / "store.unreadable.sqlite3";
        EXPECT_EQ(testsupport::FileBytes(kept), before) << "kept exactly as it was found";
        ASSERT_TRUE(rig.Shown(kPopup));
        EXPECT_EQ(rig.Text("PopupSaveProblem/txtTitle"),
                  broken.keysRead ? "SAVED GAME DAMAGED" : "SAVED GAME UNREADABLE");
        EXPECT_NE(rig.Text("PopupSaveProblem/txtMessage").find("store.unreadable.sqlite3"),
                  std::string::npos);
        EXPECT_NE(rig.Text("PopupSaveProblem/txtFolder").find(rig.DataDir().string()),
                  std::string::npos);
        EXPECT_EQ(rig.Record().level, broken.keysRead ? 3 : 1);
        EXPECT_EQ(rig.Record().diamond, broken.keysRead ? 120 : 0);

        ASSERT_TRUE(rig.Tap("PopupSaveProblem/btnOk").taken);
        EXPECT_FALSE(rig.Shown(kPopup));
        rig.Record().diamond = 500;
        rig.GetLaunch().OnApplicationPause(true);
        EXPECT_TRUE(rig.GetWorld().Database().Saving().Saving());
        EXPECT_EQ(RecordInTheFile(rig).diamond, 500) << "the new store takes the saves";
        EXPECT_EQ(testsupport::FileBytes(kept), before);
    }
}

TEST(StoreFaults, AFirstLaunchOnAFullDiskPlaysAndSaysProgressIsNotSaved) {
    SceneRig rig(NoOpenAd());
    ASSERT_TRUE(engine::SqliteKeyValueStore::Open(StoreFile(rig).string()).ok());
    testsupport::FillTheDisk(StoreFile(rig));

    rig.NewLaunch();
    ASSERT_TRUE(rig.Shown(kPopup));
    EXPECT_EQ(rig.Text("PopupSaveProblem/txtTitle"), "PROGRESS NOT SAVED");
    EXPECT_NE(rig.Text("PopupSaveProblem/txtMessage").find("database or disk is full"),
              std::string::npos);
    EXPECT_NE(rig.Text("PopupSaveProblem/txtFolder").find(rig.DataDir().string()),
              std::string::npos);
    rig.GetLaunch().OnApplicationPause(true);
    rig.GetLaunch().OnApplicationPause(false);
    EXPECT_FALSE(rig.GetWorld().Database().Saving().Saving());
    EXPECT_FALSE(rig.GetWorld().Store().HasKey(Database::kRecordKey));

    // It closes, and level 1 is there to play.
    ASSERT_TRUE(rig.Tap("PopupSaveProblem/HidePopup").taken);
    EXPECT_FALSE(rig.Shown(kPopup));
    EXPECT_TRUE(rig.RunUntil([&] { return rig.BoardReady(); }, 10));
}

// A returning player saves nothing at start, so the store is tried with a write that leaves
// nothing: the player hears of it before playing a level that would be lost.
TEST(StoreFaults, AReturningPlayerOnAFullDiskIsToldAtStartAndKeepsWhatWasStored) {
    SceneRig rig(NoOpenAd());
    StoreLevelThree(rig);
    testsupport::FillTheDisk(StoreFile(rig));

    rig.NewLaunch();
    ASSERT_TRUE(rig.Shown(kPopup));
    EXPECT_EQ(rig.Text("PopupSaveProblem/txtTitle"), "PROGRESS NOT SAVED");
    EXPECT_NE(rig.Text("PopupSaveProblem/txtMessage").find("cannot be written"), std::string::npos);
    EXPECT_EQ(rig.Record().level, 3);
    rig.GetLaunch().OnApplicationQuit();
    EXPECT_FALSE(rig.GetWorld().Database().Saving().Saving());
    EXPECT_EQ(RecordInTheFile(rig).level, 3);
    EXPECT_EQ(RecordInTheFile(rig).countSession, 4) << "nothing of this launch was stored";
}

TEST(StoreFaults, ASaveThatFailsMidSessionIsShownEveryTimeAndRetriedAtTheNextSave) {
    SceneRig rig(NoOpenAd());
    rig.LaunchHome([](GameData& record) { record.diamond = 10; });
    ASSERT_FALSE(rig.Shown(kPopup)) << "nothing to say while saves work";
    AdsToast& toast = rig.GetWorld().Toast();

    testsupport::FillTheDisk(StoreFile(rig));
    rig.Record().diamond = 77;
    rig.GetLaunch().OnApplicationPause(true);
    rig.GetLaunch().OnApplicationPause(false);
    ASSERT_TRUE(rig.Shown(kPopup)) << "the first failed save opens the popup";
    EXPECT_EQ(rig.Text("PopupSaveProblem/txtTitle"), "PROGRESS NOT SAVED");
    EXPECT_EQ(RecordInTheFile(rig).diamond, 10);
    ASSERT_TRUE(rig.Tap("PopupSaveProblem/btnOk").taken);

    rig.GetLaunch().OnApplicationPause(true);
    rig.GetLaunch().OnApplicationPause(false);
    EXPECT_FALSE(rig.Shown(kPopup)) << "once told, a later failure does not block the way";
    EXPECT_EQ(toast.CurrentText(), PopupSaveProblem::kNotSavedToast);
    EXPECT_EQ(RecordInTheFile(rig).diamond, 10);

    testsupport::FreeTheDisk(StoreFile(rig));
    rig.Run(3);  // the toast goes
    rig.GetLaunch().OnApplicationPause(true);
    rig.GetLaunch().OnApplicationPause(false);
    EXPECT_EQ(toast.CurrentText(), PopupSaveProblem::kSavedAgainToast);
    EXPECT_TRUE(rig.GetWorld().Database().Saving().Saving());
    EXPECT_EQ(RecordInTheFile(rig).diamond, 77) << "the retry stored what the failed saves did not";
}

}  // namespace
}  // namespace boltwise::testing
