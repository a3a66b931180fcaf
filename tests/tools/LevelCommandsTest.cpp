// The level batch commands as a developer runs them: boltwise-tools on a small level folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/Resources.h"
#include "puzzle/StructManager.h"
#include "tests/support/RunCommand.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the level commands of boltwise-tools on a temporary folder of six small levels and checks
// exit status, printed text and written files. Each test starts with fresh levels from the
// constructor, calls Run and then reads output_ or the data folder. Level 2 has the wrong number
// of nuts per colour, and there is no level 7, so a batch that goes beyond six meets a missing
// text. The tests expect status 0 for a finished batch, 1 for one that stopped and 2 for a wrong
// command line.
class LevelCommands : public ::testing::Test {
protected:
    // The folder is cleared first because an earlier run that ended early may have had the same
    // process id. Level 2 gets five nuts of code 1 and four of code 2; the other levels have four
    // of each.
    LevelCommands() {
        fs::remove_all(root_);
        for (int n = 1; n <= 6; ++n) {
            WriteLevel(n, n == 2 ? "[[1, 1, 1, 1], [1, 2, 2, 2], [2, 0, 0, 0]]"
                                 : "[[1, 1, 1, 2], [2, 2, 2, 1], [0, 0, 0, 0]]");
        }
    }
    ~LevelCommands() override { fs::remove_all(root_); }

    // Takes the columns as a JSON list of lists and wraps each in a stick object. The result of
    // parsing is used unchecked, so the text must be valid JSON.
    void WriteLevel(int n, const std::string& columns) {
        std::string data;
        auto parsed = engine::ParseJson(columns);
        for (const auto& column : parsed.value()) {
            data += (data.empty() ? "" : ", ") + std::string("{\"stick\": ") + column.dump() + "}";
        }
        const fs::path file = root_ / "resources/Level" / ("Lv_" + std::to_string(n) + ".txt");
        // An output stream does not create folders, so they have to exist before the file is
        // opened.
        fs::create_directories(file.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a command reads it.
        std::ofstream(file) << "{\"no\": " << n << ", \"typeLevel\": 0, \"data\": [" << data
                            << "]}";
    }

    // Replaces output_ on each call, so a test has to check one run before it starts the next.
    // Error output is included.
    int Run(const std::string& arguments) {
        output_.clear();
        const auto ran =
            testsupport::RunCommand(std::string(BOLTWISE_TOOLS) + " " + arguments +
                                    " --resources " + (root_ / "resources").string() + " 2>&1");
        output_ = ran.output;
        return ran.exitCode;
    }

    fs::path root_ = fs::temp_directory_path() / ("boltwise-commands-" + std::to_string(getpid()));
    std::string output_;
};

TEST_F(LevelCommands, CheckLevelLogsTheFailureTheCountsAndTheDashes) {
    // A level that fails the check is reported but does not fail the command, so the status is
    // still 0.
    ASSERT_EQ(Run("check-level --count 6"), 0) << output_;
    EXPECT_THAT(output_, HasSubstr("Level Fail : 2 - Color Fail: \n"
                                   "[error] 1 : 5\n"
                                   "[error] 2 : 4\n"
                                   "[error] -----------------------\n"));
    EXPECT_THAT(output_, Not(HasSubstr("Level Fail : 1 ")));
    EXPECT_THAT(output_, HasSubstr("check-level: 6 levels"));
}

TEST_F(LevelCommands, AddSolutionWritesTheSixthTextAsTimedLevelSixOfFolderOne) {
    const fs::path data = root_ / "data";
    // The second text cannot be solved (five of one colour); the batch goes on past it.
    ASSERT_EQ(Run("add-solution --count 6 --data-folder " + data.string()), 0) << output_;
    auto text = engine::ReadTextFile(data / "New/NewLevel/1/Lv_6.txt");
    ASSERT_TRUE(text.ok()) << output_;
    auto level = ParseLevel(text.value(), "Lv_6");
    ASSERT_TRUE(level.ok());
    EXPECT_EQ(level->typeLevel, TypeLevel::Time);
    EXPECT_EQ(level->valueMode, 90);
    EXPECT_EQ(level->no, 6);
    // With the last code on top, the 2 goes to the empty column, the 1 onto the three 1s, and the
    // 2 back onto the three 2s: three moves.
    EXPECT_EQ(level->optimalMoves, 3);
}

TEST_F(LevelCommands, ABatchStopsAtTheFirstMissingTextAndNamesIt) {
    const fs::path data = root_ / "data";
    // Eight levels are asked for and six exist, so the batch stops at the seventh. What it wrote
    // before that is kept.
    EXPECT_EQ(Run("swap-stt-level --count 8 --data-folder " + data.string()), 1);
    EXPECT_THAT(output_, HasSubstr("Level/Lv_7"));
    EXPECT_THAT(output_, HasSubstr("the files written so far stay"));
    EXPECT_TRUE(fs::exists(data / "New/NewLevel/Lv_10.txt"));
    EXPECT_FALSE(fs::exists(data / "New/NewLevel/Lv_11.txt"));
}

TEST_F(LevelCommands, PrintNewDesignStoppedByAMissingTextReportsTheLevelsBefore) {
    const fs::path data = root_ / "data";
    // No count is given here, so the command runs on until level 7 is missing. The table is still
    // written, with level 6 in it.
    EXPECT_EQ(Run("print-new-design --data-folder " + data.string()), 1);
    EXPECT_THAT(output_, HasSubstr("Level/Lv_7"));
    auto csv = engine::ReadTextFile(data / "New/LevelDesignNew.csv");
    ASSERT_TRUE(csv.ok()) << output_;
    // The line break in front ties the number to the start of a row, so a 6 or 7 elsewhere in the
    // table cannot match.
    EXPECT_THAT(csv.value(), HasSubstr("\n6,3,0,"));
    EXPECT_THAT(csv.value(), Not(HasSubstr("\n7,")));
    EXPECT_TRUE(fs::exists(data / "New/LevelDesignNew.json"));
}

TEST_F(LevelCommands, WritingCommandsNeedADataFolder) {
    EXPECT_EQ(Run("loc-level"), 2);
    EXPECT_THAT(output_, HasSubstr("--data-folder DIR is required"));
    EXPECT_EQ(Run("check-level --count x"), 2);
    EXPECT_THAT(output_, HasSubstr("--count: not a number"));
    // Here -3 is read as a number and then refused for its range, so its message differs from the
    // one for x.
    EXPECT_EQ(Run("check-level --count -3"), 2);
    EXPECT_THAT(output_, HasSubstr("--count: needs 0 or more levels"));
}

}  // namespace
}  // namespace boltwise
