// Bad command lines, documents and data folders given to boltwise-tools: each ends with a
// clear message and a failing exit, never a crash, and never changes the player's record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/KeyValueStore.h"
#include "engine/Utf8.h"
#include "tests/support/RunCommand.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Output holds stdout and stderr together.
using Result = testsupport::CommandResult;
using testsupport::ShellQuote;

// Runs the built tool as a child process through the shell and checks its exit status, its message
// and the stored player record. The suite makes one folder of bad inputs and one real record,
// which the tests share. Each row's text goes through Expand and Run, and StoredRecord is read
// before and after to show that nothing was changed. A test that needs a damaged record must
// therefore work on a copy.
void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// "{data}", "{res}" and "{tmp}" in a row stand for the fixture's folders.
std::string Expand(std::string line, const fs::path& tmp) {
    // The values go in without shell quotes, so a row is split into words just as it is written
    // and may carry its own quotes, as the themeUnlocked row does.
    const std::pair<std::string, std::string> names[] = {{"{data}", (tmp / "data").string()},
                                                         {"{res}", BOLTWISE_RESOURCES_DIR},
                                                         {"{tmp}", tmp.string()}};
    for (const auto& [name, value] : names) {
        // Searches from the start after each replacement until the mark is gone, so a mark may
        // appear twice in a row. This ends only because a folder's path does not contain the mark
        // it replaces.
        for (auto at = line.find(name); at != std::string::npos; at = line.find(name)) {
            line.replace(at, name.size(), value);
        }
    }
    return line;
}

// The folder and the record belong to the whole suite, so tests may add files but must leave the
// record in "data" as they found it.
class ToolBadInput : public testing::Test {
protected:
    // Writes the bad inputs first and then launches once with a fixed clock, which gives the data
    // folder the record that the tests compare against.
    static void SetUpTestSuite() {
        tmp = fs::temp_directory_path() / ("boltwise-bad-input-" + std::to_string(getpid()));
        fs::remove_all(tmp);
        fs::create_directories(tmp / "folder");
        Write(tmp / "plain.txt", "not a folder\n");
        Write(tmp / "empty.json", "");
        Write(tmp / "array.json", "[1, 2]");
        Write(tmp / "broken.json", "{\"networks\": [");
        Write(tmp / "unknown.script", "frobnicate now\n");
        Write(tmp / "nan.script", "wait nan\n");
        Write(tmp / "negative.script", "wait -5\n");
        // Far longer than the 4000 characters a message may take, so the tool has to shorten the
        // line when it quotes it.
        Write(tmp / "long.script", std::string(20000, 'x') + "\n");
        Write(tmp / "sdk.script", "sdk ADMOB\n");
        Write(tmp / "wait.script", "wait 1\n");
        Write(tmp / "other.json", R"({"other":1})");
        Write(tmp / "platform.json", R"({"remoteNetWorkAds":[{"adPlatform":5,"idAdsInter":[]}]})");
        Write(tmp / "unknown-platform.json",
              R"({"remoteNetWorkAds":[{"adPlatform":"UNITY"},{"useInter":true}]})");
        // Goes through the tool itself, so the store has the form the later commands expect.
        const Result launch =
            Run("save --data-dir {data} --resources {res} launch --now "
                "20260101120000");
        ASSERT_EQ(launch.exitCode, 0) << launch.output;
    }
    static void TearDownTestSuite() { fs::remove_all(tmp); }

    // Joins both streams into one text. Input comes from /dev/null, so a command that tried to
    // read would get end of file and not hang the test.
    static Result Run(const std::string& arguments) {
        const std::string line =
            ShellQuote(BOLTWISE_TOOLS) + " " + Expand(arguments, tmp) + " 2>&1 </dev/null";
        return testsupport::RunCommand(line);
    }

    // Opens the store anew for each call, so it sees what the tool has written to disk. If the
    // store cannot be opened, the call records a failure and returns an empty text.
    static std::string StoredRecord() {
        auto store = engine::SqliteKeyValueStore::Open((tmp / "data" / "store.sqlite3").string());
        EXPECT_TRUE(store.ok());
        return store.ok() ? store.value()->GetString("dqw49") : "";
    }

    static fs::path tmp;
};

// A static member that is not inline needs this one definition outside the class. It is empty
// until SetUpTestSuite gives it the path.
fs::path ToolBadInput::tmp;

// One command line and what must come of it. In the first table 2 stands mostly for a wrong
// command line or script, 1 for a value or document that is refused, and 0 for a warning only.
struct BadLine {
    const char* arguments;
    int exitCode;
    const char* message;  // a part of what the tool must say
};

TEST_F(ToolBadInput, EachBadLineIsRefusedClearlyAndLeavesTheRecordAlone) {
    // The dates have the right number of digits but a month 13 and a 30 February, so counting
    // digits is not enough to refuse them. The repeated --data-dir rows name a second folder,
    // which must not be created; that is checked after the loop. The last rows end with 0, so
    // there the message is the only sign that something is wrong.
    const BadLine rows[] = {
        // Flags repeated, unknown or without their value.
        {"save --data-dir {data} --data-dir {tmp}/other show", 2,
         "--data-dir is given more than once"},
        {"save --data-dir={data} --data-dir {tmp}/other set level 9", 2, "given more than once"},
        {"save --data-dir {data} --bogus show", 2, "unknown option --bogus"},
        {"save --data-dir {data} show --now", 2, "--now needs a value"},
        {"store --data-dir {data} --data-dir {data} dump", 2, "given more than once"},
        {"ads --config {tmp}/array.json --config {tmp}/array.json segments", 2, "more than once"},
        {"save --data-dir", 2, "--data-dir needs a value"},
        {"save --data-dir {data}", 2, "missing action"},
        // Values the record's fields cannot hold.
        {"save --data-dir {data} set level 1.5", 1, "holds integer values, not fractional number"},
        {"save --data-dir {data} set level [1,2]", 1, "holds integer values, not array"},
        {"save --data-dir {data} set level 99999999999", 1, "out of range"},
        {"save --data-dir {data} set nosuchfield 1", 1, "no field \"nosuchfield\""},
        {"save --data-dir {data} set themeUnlocked '[1,\"x\"]'", 1, "cannot hold"},
        {"save --data-dir {data} --resources {res} launch --now 20261301120000", 2,
         "yyyyMMddHHmmss"},
        {"save --data-dir {data} --resources {res} launch --now 20260230120000", 2,
         "yyyyMMddHHmmss"},
        {"save --data-dir {data} --resources {res} launch --now 2026", 2, "yyyyMMddHHmmss"},
        // Folders that are files, and files that are folders.
        {"save --data-dir {tmp}/plain.txt show", 2, "cannot use the data folder"},
        {"store --data-dir {tmp}/plain.txt dump", 2, "cannot use the data folder"},
        {"ads --resources {res} --config {tmp}/folder segments", 1, "is a directory"},
        {"ads --resources {res} simulate {tmp}/folder", 1, "is a directory"},
        {"ads --resources {res} simulate {tmp}/missing.script", 1, "cannot read"},
        // Network documents and scripts that cannot be used.
        {"ads --resources {res} --config {tmp}/empty.json segments", 1, "not valid JSON"},
        {"ads --resources {res} --config {tmp}/broken.json segments", 1, "not valid JSON"},
        {"ads --resources {res} --config {tmp}/array.json segments", 1, "must be a JSON object"},
        {"ads --resources {res} simulate {tmp}/unknown.script", 2,
         "unknown command \"frobnicate\""},
        {"ads --resources {res} simulate {tmp}/nan.script", 2, "wait takes a number"},
        {"ads --resources {res} simulate {tmp}/negative.script", 2, "wait takes a number"},
        {"ads --resources {res} simulate {tmp}/sdk.script", 2, "sdk takes a network"},
        {"ads --resources {res} simulate {tmp}/long.script", 2, "xxx...\""},
        // Network documents that read, but build no network: no ad would ever show. These
        // used to end with 0 and not a word.
        {"ads --resources {res} --config {tmp}/other.json segments", 0,
         "ads: warning: the network document builds no ad network, so no ad will show: it has "
         "no \"remoteNetWorkAds\" list"},
        {"ads --resources {res} --config {tmp}/other.json simulate {tmp}/wait.script", 0,
         "so no ad will show"},
        {"ads --resources {res} --config {tmp}/platform.json segments", 0,
         "so no ad will show: entry 0 has a number for \"adPlatform\", not a text (the "
         "platforms are ADMAX, ADMOB and VQAD)"},
        {"ads --resources {res} --config {tmp}/unknown-platform.json segments", 0,
         "entry 0 names the platform \"UNITY\"; entry 1 has no \"adPlatform\""},
    };
    const std::string before = StoredRecord();
    // An empty text would make the comparisons below worthless, since a store that never opened
    // gives the same empty text each time.
    ASSERT_FALSE(before.empty());
    for (const BadLine& row : rows) {
        const Result result = Run(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(row.message), std::string::npos) << row.arguments << "\n"
                                                                      << result.output;
        // This is the phrase that the undefined behaviour sanitizer prints. It can do so without
        // changing the exit status, so the text has to be searched.
        EXPECT_EQ(result.output.find("runtime error"), std::string::npos) << row.arguments;
        EXPECT_LT(result.output.size(), 4000u) << row.arguments;
        // Compared after each row and not just at the end, so a failure names the command that
        // changed the record.
        EXPECT_EQ(StoredRecord(), before) << row.arguments;
    }
    EXPECT_FALSE(fs::exists(tmp / "other")) << "a refused command made a data folder";

    // A value of 5000 characters must be quoted in a shortened form, ending in dots before the
    // closing bracket.
    const Result longValue = Run("save --data-dir {data} set level " + std::string(5000, 'x'));
    EXPECT_EQ(longValue.exitCode, 1);
    EXPECT_NE(longValue.output.find("xxx...)"), std::string::npos) << longValue.output;
    EXPECT_LT(longValue.output.size(), 4000u);
    // Nested 20000 deep, which would exhaust the stack of a reader that calls itself for each
    // level without a limit.
    const Result deep = Run("save --data-dir {data} set themeUnlocked " + std::string(20000, '[') +
                            std::string(20000, ']'));
    EXPECT_EQ(deep.exitCode, 1);
    // The exit status alone cannot tell here: a program stopped by the address sanitizer also ends
    // with 1 by default. Its report contains this word.
    EXPECT_EQ(deep.output.find("Sanitizer"), std::string::npos) << deep.output.substr(0, 2000);
    EXPECT_EQ(StoredRecord(), before);
}

TEST_F(ToolBadInput, TextThatIsNotUtf8IsRefusedAndNeverWrittenOut) {
    // Each file, name and script word holds the byte 0xFF. The ads simulator wrote the placement
    // of such a line into its JSON answer and died of nlohmann's exception (exit 134); the
    // solver and the save tool quoted such names to the terminal as they were.
    Write(tmp / "notutf8.script", "show-inter full_\xFFx\n");
    Write(tmp / "notutf8.play", "wait 1\ntype Ann\xFF\n");
    Write(tmp / "notutf8-level.txt", "{\"no\": 1, \"data\": [{\"stick\": [1, \"\xFF\"]}]}");
    // Here the file's name holds the bad byte and the content is cut-off JSON, so the error has to
    // quote the name.
    Write(tmp / "level\xFF.txt", "{\"no\": 1, \"data\": [");
    // Expected texts show the bad byte as EF BF BD, the UTF-8 form of the replacement character.
    // In these literals the letter after \xFF must not be a hex digit, since the escape would
    // swallow it; "vel" and "gus" are fine.
    const BadLine rows[] = {
        {"ads --resources {res} simulate {tmp}/notutf8.script", 2,
         "notutf8.script:1: the line is not UTF-8 text: the byte 0xFF at column 17"},
        {"play --data-dir {tmp}/play-data --resources {res} {tmp}/notutf8.play", 2,
         "{\"error\":\"the line is not UTF-8 text: the byte 0xFF at column 9\",\"line\":2}"},
        {"solve {tmp}/notutf8-level.txt", 2, "not UTF-8 text: the byte 0xFF at line 1"},
        {"solve {tmp}/level\xFF.txt", 2, "level\xEF\xBF\xBD.txt: not a level record"},
        {"solve {tmp}/missing\xFF.txt", 2, "cannot read"},
        {"save --data-dir {data} set le\xFFvel 3", 1, "no field \"le\xEF\xBF\xBDvel\""},
        {"save --data-dir {data} --b\xFFgus show", 2, "unknown option --b\xEF\xBF\xBDgus"},
    };
    const std::string before = StoredRecord();
    for (const BadLine& row : rows) {
        const Result result = Run(row.arguments);
        EXPECT_EQ(result.exitCode, row.exitCode) << row.arguments << "\n" << result.output;
        EXPECT_NE(result.output.find(row.message), std::string::npos) << row.arguments << "\n"
                                                                      << result.output;
        // Covers the whole output and not just the expected part, so a raw byte quoted anywhere
        // else also fails.
        EXPECT_TRUE(engine::IsUtf8(result.output)) << row.arguments << "\n" << result.output;
    }
    EXPECT_EQ(StoredRecord(), before);
}

// The new value is fine and the fault lies in another field of the stored record, so the message
// must blame the record and not the value.
TEST_F(ToolBadInput, SetOnARecordWithAMistypedFieldBlamesTheRecordAndChangesNothing) {
    const fs::path copy = tmp / "mistyped";
    fs::remove_all(copy);
    // Works on a copy, because the other tests compare the shared record. An older copy is removed
    // first, since fs::copy fails on files that already exist.
    fs::copy(tmp / "data", copy, fs::copy_options::recursive);
    // Only "sound" has the wrong type. "diamond" is a proper number, so setting it to 5 would
    // succeed on a sound record.
    const std::string stored = R"({"level":12,"sound":"yes","diamond":7})";
    {
        // The inner block closes the store before the tool opens the same file.
        auto store = engine::SqliteKeyValueStore::Open((copy / "store.sqlite3").string());
        ASSERT_TRUE(store.ok());
        store.value()->SetString("dqw49", stored);
    }
    const Result result = Run("save --data-dir {tmp}/mistyped set diamond 5");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("the stored record does not read as a player record"),
              std::string::npos)
        << result.output;
    auto store = engine::SqliteKeyValueStore::Open((copy / "store.sqlite3").string());
    ASSERT_TRUE(store.ok());
    // The text must be the same to the last character, with "diamond" still 7: the tool may
    // neither apply the change nor repair the record.
    EXPECT_EQ(store.value()->GetString("dqw49"), stored);
}

}  // namespace
}  // namespace tools
