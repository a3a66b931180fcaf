// Drives the built boltwise-tools from the outside: launches, edits and dumps of a data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "data/Database.h"
#include "data/PlayerDataFolder.h"
#include "engine/Json.h"
#include "engine/KeyValueStore.h"
#include "tests/support/BrokenStore.h"
#include "tests/support/RunCommand.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;

// Runs the built tool as a child process on a throwaway data folder and judges it by exit code,
// printed text and the store it leaves behind. A test usually launches once at a fixed time to
// create the record, then edits it through the tool or plants raw text in the store, and launches
// or reads again. Nothing but the folder carries state from one run to the next, so the order of
// runs inside a test matters. The helpers split the work: one builds the shell line, one parses a
// launch's record, one opens the store directly to look behind the tool's back.
struct Result {
    int exitCode = -1;
    std::string out;
};

using testsupport::ShellQuote;

// The folder name holds the process id and the test name, so test processes running side by side
// share neither a store nor its lock.
class SaveTool : public testing::Test {
protected:
    // Clears the folder before making it: a crashed run can leave one behind, process ids come
    // round again, and a first launch must find no store.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("boltwise-tool-" + std::to_string(getpid()) + "-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // Deleting needs write permission on the folder, so a test that takes it away must give it
    // back before it ends.
    void TearDown() override { fs::remove_all(dir); }

    /// Runs the tool with the data folder and the source tree's resources; stderr is dropped.
    Result Run(const std::string& command, const std::string& arguments) {
        // The paths are quoted but `arguments` is not: the shell splits and expands it, which lets
        // a case quote its own values or build a byte with printf.
        const std::string line = ShellQuote(BOLTWISE_TOOLS_PATH) + " " + command + " --data-dir " +
                                 ShellQuote(dir.string()) + " --resources " +
                                 ShellQuote(BOLTWISE_RESOURCES_DIR) + " " + arguments +
                                 " 2>/dev/null";
        const testsupport::CommandResult ran = testsupport::RunCommand(line);
        return Result{ran.exitCode, ran.output};
    }

    /// A launch at `now`, its printed record parsed.
    engine::Json Launch(const std::string& now) {
        // Uses EXPECT throughout because ASSERT cannot leave a function that returns a value.
        // After a failure the caller gets an empty Json and goes on.
        const Result result = Run("save", "launch --now " + now);
        EXPECT_EQ(result.exitCode, 0) << result.out;
        auto json = engine::ParseJson(result.out);
        EXPECT_TRUE(json.ok()) << result.out;
        return json.ok() ? json.value() : engine::Json();
    }

    // Opens the file the tool itself uses, so a test can read or plant text the tool would not
    // print or accept. Callers use the result as a temporary, which closes the connection at the
    // end of the statement, before the next tool run.
    std::unique_ptr<engine::SqliteKeyValueStore> OpenStore() {
        auto store = engine::SqliteKeyValueStore::Open((dir / "store.sqlite3").string());
        EXPECT_TRUE(store.ok());
        return store.ok() ? std::move(store).value() : nullptr;
    }

    fs::path dir;
};

// Checks the printed record and the one read back by a second run alike, so a launch that printed
// one thing and stored another would fail.
TEST_F(SaveTool, FirstLaunchOwnsTheStarterThemesAndOffers47) {
    const engine::Json printed = Launch("20240305100000");
    const Result shown = Run("save", "show");
    ASSERT_EQ(shown.exitCode, 0);
    auto stored = engine::ParseJson(shown.out);
    ASSERT_TRUE(stored.ok());
    for (const engine::Json& record : {printed, stored.value()}) {
        EXPECT_EQ(record["curTheme"], 39);
        EXPECT_EQ(record["idNextTheme"], 47);
        // The size must hold before the loop indexes ids 0 to 48; of these only 0 and 39 may be
        // unlocked.
        ASSERT_EQ(record["themeUnlocked"].size(), 49u);
        for (int id = 0; id < 49; ++id) {
            EXPECT_EQ(record["themeUnlocked"][id], id == 0 || id == 39) << id;
        }
        EXPECT_EQ(record["countSession"], 1);
        // Stamps are plain numbers of the form year, month, day, hour, minute, second: a launch on
        // 5 March at 10:00 gives midnight of 6 March.
        EXPECT_EQ(record["nextDayInGame"], 20240306000000);
    }
}

// The folder is emptied between the launches, so two equal records mean that whatever is drawn
// follows from the `--now` stamp, not from the real clock or from earlier data.
TEST_F(SaveTool, AFolderPreparedAgainAtTheSameTimeHoldsTheSamePlayer) {
    const engine::Json first = Launch("20260301100000");
    fs::remove_all(dir);
    fs::create_directories(dir);
    const engine::Json again = Launch("20260301100000");
    EXPECT_EQ(again, first) << "the device id and everything drawn at the launch";
    fs::remove_all(dir);
    fs::create_directories(dir);
    EXPECT_NE(Launch("20260302100000")["userID"], first["userID"]) << "another start, another "
                                                                      "player";
}

// With level 12 the second launch of the day gives 12 + 7 = 19. The next day's first launch gives
// 16, so the raise is not piled on top of the 19.
TEST_F(SaveTool, SecondLaunchOnTheSameDayRaisesLevelRateBySeven) {
    Launch("20240305100000");
    ASSERT_EQ(Run("save", "set level 12").exitCode, 0);
    // This launch and the next are one second apart on either side of midnight, which pins the
    // place where the day changes and `sessionInDay` starts again at 1.
    const engine::Json second = Launch("20240305235959");
    EXPECT_EQ(second["levelRate"], 19);
    EXPECT_EQ(second["sessionInDay"], 2);
    const engine::Json nextDay = Launch("20240306000000");
    EXPECT_EQ(nextDay["levelRate"], 16);
    EXPECT_EQ(nextDay["sessionInDay"], 1);
}

// One launch makes up for all the hearts missed, 2 to 5, rather than adding a single one, and a
// full count leaves the timer at 0.
TEST_F(SaveTool, HeartsDueLongAgoAreRefilledAtLaunch) {
    Launch("20240305100000");
    ASSERT_EQ(Run("save", "set countHeart 2").exitCode, 0);
    // 95 minutes before the next launch.
    ASSERT_EQ(Run("save", "set timeNextHeart 20240305102500").exitCode, 0);
    const engine::Json record = Launch("20240305120000");
    EXPECT_EQ(record["countHeart"], 5);
    EXPECT_EQ(record["timeNextHeart"], 0);
}

TEST_F(SaveTool, CorruptRecordIsKeptUnderTheBackupKey) {
    Launch("20240305100000");
    // The text breaks off after a comma, so it is no JSON at all. The launch then starts a new
    // player at level 1 and keeps the old text under another key.
    OpenStore()->SetString(Database::kRecordKey, "{\"level\":40,");
    const engine::Json record = Launch("20240306100000");
    EXPECT_EQ(record["level"], 1);
    EXPECT_EQ(record["countSession"], 1);

    const Result dump = Run("store", "dump");
    ASSERT_EQ(dump.exitCode, 0);
    bool foundBackup = false;
    // A dump is one JSON object per line, so each line has to parse on its own.
    std::istringstream lines(dump.out);
    for (std::string line; std::getline(lines, line);) {
        auto entry = engine::ParseJson(line);
        ASSERT_TRUE(entry.ok()) << line;
        if (entry.value()["key"] == "dqw49_unreadable") {
            foundBackup = true;
            EXPECT_EQ(entry.value()["type"], "string");
            EXPECT_EQ(entry.value()["value"], "{\"level\":40,");
        }
        if (entry.value()["key"] == "fs_total_session_1") {
            EXPECT_EQ(entry.value()["type"], "int");
            EXPECT_EQ(entry.value()["value"], 1);
        }
    }
    // The checks on the backup run only if its line turns up; the flag makes a missing line a
    // failure too.
    EXPECT_TRUE(foundBackup) << dump.out;
}

// Here the text parses, but two fields hold the wrong type. Those two fall back to `true` and 5,
// while level 40 and 300 diamonds stay.
TEST_F(SaveTool, AMistypedFieldCostsThatFieldAloneAtLaunch) {
    Launch("20240305100000");
    const std::string stored = R"({"level":40,"diamond":300,"sound":1,"countHeart":2.9})";
    OpenStore()->SetString(Database::kRecordKey, stored);
    // Built by hand because this test wants stderr. The order of redirections matters: `2>&1`
    // first sends stderr to the captured output, then stdout alone is dropped; the other way round
    // both would vanish.
    const testsupport::CommandResult ran = testsupport::RunCommand(
        ShellQuote(BOLTWISE_TOOLS_PATH) + " save --data-dir " + ShellQuote(dir.string()) +
        " --resources " + ShellQuote(BOLTWISE_RESOURCES_DIR) +
        " launch --now 20240306100000 2>&1 >/dev/null");
    EXPECT_EQ(ran.exitCode, 0) << ran.output;
    EXPECT_NE(ran.output.find("\"sound\": 1 is not true or false"), std::string::npos)
        << ran.output;
    EXPECT_NE(ran.output.find("\"countHeart\": 2.9 is not a whole number"), std::string::npos)
        << ran.output;

    auto record = engine::ParseJson(OpenStore()->GetString(Database::kRecordKey));
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value()["level"], 40);
    EXPECT_EQ(record.value()["diamond"], 300);
    EXPECT_EQ(record.value()["sound"], true);
    EXPECT_EQ(record.value()["countHeart"], 5);
    // The planted text has no `countSession`, so this launch counts as the first.
    EXPECT_EQ(record.value()["countSession"], 1);
    // The whole text is kept as it was, since the new record no longer holds the two refused
    // values.
    EXPECT_EQ(OpenStore()->GetString(Database::kUnreadableKey), stored);
}

// Exit code 1 means the field or its value was refused, 2 that the command line itself was
// incomplete or unknown.
TEST_F(SaveTool, BadEditsChangeNothing) {
    Launch("20240305100000");
    const std::string before = OpenStore()->GetString(Database::kRecordKey);
    // 3000000000 is above 2147483647, the largest signed 32-bit number. The single quotes around
    // "five" let its double quotes reach the tool, making it a string for a number field. The
    // printf yields byte 0xFF, which valid UTF-8 never contains.
    const std::pair<const char*, int> cases[] = {
        {"set noSuchField 3", 1},
        {"set countHeart '\"five\"'", 1},
        {"set sound 1", 1},
        {"set level 3000000000", 1},
        {"set themeUnlocked '[1]'", 1},
        {"set level", 2},
        {"frobnicate", 2},
        {"set userName \"$(printf '\\377')\"", 1},
    };
    for (const auto& [arguments, code] : cases) {
        EXPECT_EQ(Run("save", arguments).exitCode, code) << arguments;
    }
    EXPECT_EQ(OpenStore()->GetString(Database::kRecordKey), before);

    // Good edits still go through after the refusals, and text for a string field needs no JSON
    // quotes.
    EXPECT_EQ(Run("save", "set userName 'Nut Master'").exitCode, 0);
    EXPECT_EQ(Run("save", "set haptic false").exitCode, 0);
    auto record = engine::ParseJson(OpenStore()->GetString(Database::kRecordKey));
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record.value()["userName"], "Nut Master");
    EXPECT_EQ(record.value()["haptic"], false);
}

// Each pair starts two `save set` runs at once, each changing its own field of the record;
// both must report success and both changes must be in the record afterwards.
TEST_F(SaveTool, ConcurrentSetsOfTwoFieldsLoseNeitherChange) {
    Launch("20240305100000");
    const auto set = [&](const std::string& arguments) {
        return ShellQuote(BOLTWISE_TOOLS_PATH) + " save --data-dir " + ShellQuote(dir.string()) +
               " set " + arguments + " >/dev/null 2>&1";
    };
    // Whether two runs really overlap is up to the scheduler, so one pair would prove little.
    constexpr int kPairs = 200;
    int lost = 0;
    for (int pair = 1; pair <= kPairs; ++pair) {
        // Each pair writes values no earlier one used: pair 1 sets 10 and 2, pair 200 sets 2000
        // and 201. A lost change therefore shows as the old value, and even the first level
        // differs from the 1 a launch leaves.
        const std::string diamond = std::to_string(pair * 10);
        const std::string level = std::to_string(pair + 1);
        // Both runs go to the background and each is waited for by its own id, so the line printed
        // holds both exit codes.
        const testsupport::CommandResult ran = testsupport::RunCommand(
            set("diamond " + diamond) + " & a=$!; " + set("level " + level) +
            " & b=$!; wait $a; ea=$?; wait $b; echo $ea $?");
        ASSERT_EQ(ran.output, "0 0\n") << "pair " << pair;
        auto record = engine::ParseJson(OpenStore()->GetString(Database::kRecordKey));
        ASSERT_TRUE(record.ok());
        // Counted rather than asserted, so the closing message tells how often a change was lost.
        const bool kept =
            record.value()["diamond"] == pair * 10 && record.value()["level"] == pair + 1;
        lost += kept ? 0 : 1;
    }
    EXPECT_EQ(lost, 0) << "of " << kPairs << " pairs";
}

TEST_F(SaveTool, WhileTheGameRunsNothingChangesTheFolderButItCanBeRead) {
    Launch("20240305100000");
    const std::string before = OpenStore()->GetString(Database::kRecordKey);
    {
        // The lock lasts as long as `game`, so the block's end is what frees the folder for the
        // edit after it.
        auto game = DataFolderLock::ForGame(PlayerDataFolder(dir));
        ASSERT_TRUE(game.ok()) << game.error();
        for (const char* refused :
             {"save set level 5", "save launch --now 20240306100000", "demo"}) {
            const std::string command(refused);
            // Splits off the first word to put the folder options right after it: "save set level
            // 5" runs as save, options, set level 5. "demo" has no space, so it is taken whole and
            // nothing follows the options.
            const std::string name = command.substr(0, command.find(' '));
            const testsupport::CommandResult ran = testsupport::RunCommand(
                ShellQuote(BOLTWISE_TOOLS_PATH) + " " + name + " --data-dir " +
                ShellQuote(dir.string()) + " --resources " + ShellQuote(BOLTWISE_RESOURCES_DIR) +
                command.substr(name.size()) + " 2>&1");
            EXPECT_EQ(ran.exitCode, 1) << refused << "\n" << ran.output;
            EXPECT_NE(ran.output.find("the game is running on this data folder"), std::string::npos)
                << refused << "\n"
                << ran.output;
            EXPECT_EQ(OpenStore()->GetString(Database::kRecordKey), before) << refused;
        }
        EXPECT_EQ(Run("save", "show").exitCode, 0);
        EXPECT_EQ(Run("store", "dump").exitCode, 0);
    }
    EXPECT_EQ(Run("save", "set level 5").exitCode, 0);
}

// Both only read, so a folder the user may not write to (a backup, a read-only mount) must
// not stop them; SQLite used to fail with "unable to open database file".
TEST_F(SaveTool, ShowAndDumpReadAFolderTheUserCannotWrite) {
    Launch("20240305100000");
    ASSERT_EQ(Run("save", "set level 9").exitCode, 0);
    // root writes anywhere: the reader runs as nobody, to whom the folder is read-only.
    std::string asReader;
    if (geteuid() == 0) {
        if (testsupport::RunCommand("command -v setpriv >/dev/null").exitCode != 0) {
            GTEST_SKIP() << "running as root without setpriv, no user to read as";
        }
        asReader = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    // Ends at read and enter for everybody, write for nobody. Without write permission on the
    // folder SQLite can make no journal beside the store.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all,
                    fs::perm_options::remove);
    fs::permissions(dir,
                    fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::add);
    // Sorted because a directory is listed in no particular order.
    const auto files = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> filesBefore = files();
    const auto read = [&](const std::string& arguments) {
        return testsupport::RunCommand(asReader + ShellQuote(BOLTWISE_TOOLS_PATH) + " " +
                                       arguments + " --data-dir " + ShellQuote(dir.string()) +
                                       " 2>&1");
    };

    const auto shown = read("save show");
    const auto dumped = read("store dump");
    // The listing and the return of write permission come before the checks: a failed ASSERT
    // leaves the test at once, and TearDown could not empty a read-only folder.
    const std::vector<std::string> filesAfter = files();
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);

    ASSERT_EQ(shown.exitCode, 0) << shown.output;
    auto record = engine::ParseJson(shown.output);
    ASSERT_TRUE(record.ok()) << shown.output;
    EXPECT_EQ(record.value()["level"], 9);
    ASSERT_EQ(dumped.exitCode, 0) << dumped.output;
    EXPECT_NE(dumped.output.find("\"key\":\"dqw49\""), std::string::npos) << dumped.output;
    EXPECT_EQ(dumped.output.find("error"), std::string::npos) << dumped.output;
    // Equal lists show that reading left no side file behind.
    EXPECT_EQ(filesAfter, filesBefore);
}

TEST_F(SaveTool, ALaunchWhoseSaveFailsSaysSoAndPrintsNoRecord) {
    // Opening creates the store file, and letting go of it at once leaves no connection on it
    // while it is tampered with.
    OpenStore().reset();
    testsupport::FillTheDisk(dir / "store.sqlite3");
    const Result launched = Run("save", "launch --now 20240305100000");
    EXPECT_EQ(launched.exitCode, 1);
    // The empty output matters as much as the code: whoever reads stdout must not take an unsaved
    // record for a stored one.
    EXPECT_EQ(launched.out, "");
    EXPECT_NE(Run("save", "show").exitCode, 0) << "no record was stored";
}

TEST_F(SaveTool, NowMustBeAStamp) {
    // In turn: one digit short, one character too many, a 30 February (2024 has 29 days in it),
    // and no number at all.
    for (const char* now : {"2024030510000", "20240305100000x", "20240230100000", "tomorrow"}) {
        EXPECT_EQ(Run("save", std::string("launch --now ") + now).exitCode, 2) << now;
    }
    // The stamp is checked before the store is opened, since opening would have created the file.
    EXPECT_FALSE(fs::exists(dir / "store.sqlite3"));
}

TEST_F(SaveTool, DemoRunsThreeLaunches) {
    const Result demo = Run("demo", "");
    EXPECT_EQ(demo.exitCode, 0);
    EXPECT_NE(demo.out.find("First launch"), std::string::npos) << demo.out;
    // Two sessions, both today, then a third that is the only one today: the demo has to cross
    // midnight before its last launch.
    EXPECT_NE(demo.out.find("sessions 2 (2 today)"), std::string::npos) << demo.out;
    EXPECT_NE(demo.out.find("hearts 4"), std::string::npos) << demo.out;
    EXPECT_NE(demo.out.find("sessions 3 (1 today)"), std::string::npos) << demo.out;
    EXPECT_TRUE(fs::exists(dir / "store.sqlite3"));
}

}  // namespace
}  // namespace boltwise
