// The developer panel's batch operations over small level folders written by each test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "Cheat/CheatManager.h"
#include "Cheat/LevelText.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The columns are taken by value so that each stick can be moved into the level instead of copied.
// A 0 stands for an empty slot. Heights are not checked here, so a test may pass something as
// small as {{1, 0}}, and the fields not set below keep their defaults.
Level MakeLevel(int no, std::vector<std::vector<int>> columns, TypeLevel type = TypeLevel::None) {
    Level level;
    level.no = no;
    level.typeLevel = type;
    for (auto& stick : columns) {
        level.data.push_back(Data{std::move(stick)});
    }
    return level;
}

// Two colours, one nut of each out of place: solved in three moves.
Level TwoColorLevel(int no) {
    // The end of each list is the top of the column. The 2 on column 1 goes to column 3, the 1 on
    // column 2 goes onto column 1, and the 2 comes back from column 3 onto column 2. Several tests
    // below count on this result of 3, so a change here changes their expected figures.
    return MakeLevel(no, {{1, 1, 1, 2}, {2, 2, 2, 1}, {0, 0, 0, 0}});
}

// Gives each test its own temporary root with two halves: "resources", which the manager reads
// levels from, and "data", which it writes to. Tests fill the first through the Write helpers, run
// one batch and look at the second through ReadOutput and Written.
class LevelBatch : public ::testing::Test {
protected:
    // The body runs after the members are built, so assets_ and manager_ get their paths before
    // the folders exist. Removing the root first clears anything left by an earlier run that had
    // the same process id and test name.
    LevelBatch() {
        fs::remove_all(root_);
        fs::create_directories(Resources());
        fs::create_directories(DataFolder());
        manager_.onProgress = [this](const std::string& line) { progress_.push_back(line); };
    }
    ~LevelBatch() override { fs::remove_all(root_); }

    fs::path Resources() const { return root_ / "resources"; }
    fs::path DataFolder() const { return root_ / "data"; }

    // The parent folders are made first because an ofstream does not create them. The stream is a
    // temporary, so it is flushed and closed at the end of the statement and the batch sees the
    // whole text.
    void WriteAsset(const std::string& relative, const std::string& text) {
        const fs::path path = Resources() / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // n only names the file and is independent of level.no. Tests use that to tell a number taken
    // from the position in the batch from one carried over from the level.
    void WriteLevelAsset(const std::string& folder, int n, const Level& level) {
        WriteAsset(folder + "/Lv_" + std::to_string(n) + ".txt", LevelToToolText(level));
    }
    // Uses EXPECT because ASSERT cannot return from a function that has a result. A missing file
    // is parsed as "{}" and a failed parse gives a default Level, so the failure is recorded with
    // its path and the test carries on.
    Level ReadOutput(const std::string& relative) const {
        auto text = engine::ReadTextFile(DataFolder() / relative);
        EXPECT_TRUE(text.ok()) << relative;
        auto level = ParseLevel(text.ok() ? text.value() : "{}", relative);
        EXPECT_TRUE(level.ok()) << relative;
        return level.ok() ? level.value() : Level{};
    }
    bool Written(const std::string& relative) const { return fs::exists(DataFolder() / relative); }

    // The process id keeps test processes running side by side apart, and the test name keeps the
    // tests of one process apart. GoogleTest knows the current test only while one runs, which
    // holds when the fixture is being constructed.
    static fs::path FreshRoot() {
        return fs::temp_directory_path() /
               ("boltwise-batch-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    // Must stay the first member: assets_ and manager_ are initialised from it, and members are
    // initialised in the order they are declared.
    fs::path root_ = FreshRoot();
    engine::Resources assets_{root_ / "resources"};
    // The seed is fixed so that batches which draw give the same files on each run. The
    // special-level test replays the draws with its own Random(42), so the two seeds must stay
    // equal.
    engine::Random random_{42};
    // No test of this fixture moves this clock, so the time spent in a batch is zero here and the
    // rates in progress lines are not compared.
    engine::ManualClock clock_;
    CheatManager manager_{assets_, root_ / "data", random_, clock_};
    std::vector<std::string> progress_;
};

// Columns are four high, so four nuts of a colour are right. In level 2 colour 3 has 4 + 1 = 5
// nuts and colour 7 has 3 + 1 = 4. One wrong colour is enough to have every colour of that level
// listed, the correct 7 included.
TEST_F(LevelBatch, CheckLevelLogsEveryColourOfALevelWithTooManyOfOne) {
    WriteLevelAsset("Level", 1, TwoColorLevel(1));
    WriteLevelAsset("Level", 2, MakeLevel(2, {{3, 3, 3, 3}, {3, 7, 7, 7}, {7, 0, 0, 0}}));
    // The size of this list sets how many levels the batch goes through. The levels themselves are
    // still found by number, as Level/Lv_1 and Level/Lv_2.
    manager_.textAssetsLevelNormal.resize(2);

    engine::LogCapture log;
    ASSERT_TRUE(manager_.CheckLevel().ok());

    // ElementsAre wants exactly these lines in this order, so an error logged for the sound level
    // 1 would fail the test as well.
    EXPECT_THAT(
        log.Texts(engine::LogLevel::Error),
        ElementsAre("Level Fail : 2 - Color Fail: ", "3 : 5", "7 : 4", "-----------------------"));
}

// Colour 1 has 3 + 2 nuts and colour 2 has 2 + 3, five each in columns of five. Checked against a
// fixed height of four, both would be reported.
TEST_F(LevelBatch, CheckLevelMeasuresAgainstTheLevelsOwnColumnHeight) {
    // Five of a colour fill one column of five: a sound level, not a failure.
    WriteLevelAsset("Level", 1, MakeLevel(1, {{1, 1, 1, 2, 2}, {2, 2, 2, 1, 1}, {0, 0, 0, 0, 0}}));
    manager_.textAssetsLevelNormal.resize(1);
    engine::LogCapture log;
    ASSERT_TRUE(manager_.CheckLevel().ok());
    EXPECT_FALSE(log.Contains("Level Fail"));
}

// With 120 levels to a folder, all eight land in folder 1. The kind comes from the position in the
// batch and the figures come from the solver.
TEST_F(LevelBatch, AddSolutionWritesTheSixthLevelAsATimedLevelSixOfFolderOne) {
    for (int n = 1; n <= 8; ++n) {
        // The levels call themselves 1001 to 1008, so finding 6 in the sixth file shows that the
        // batch numbers its output by position.
        WriteLevelAsset("Level", n, TwoColorLevel(1000 + n));
    }
    manager_.textAssetsLevelNormal.resize(8);
    ASSERT_TRUE(manager_.AddSolution().ok());

    const Level sixth = ReadOutput("New/NewLevel/1/Lv_6.txt");
    EXPECT_EQ(sixth.typeLevel, TypeLevel::Time);
    EXPECT_EQ(sixth.valueMode, 90);
    EXPECT_EQ(sixth.no, 6);
    EXPECT_EQ(sixth.optimalMoves, 3);
    // More than one node shows that the search's own count was stored along with the three moves.
    EXPECT_GT(sixth.nodesGenerated, 1);
    ASSERT_TRUE(sixth.step.has_value());
    EXPECT_THAT(*sixth.step, HasSubstr("->"));

    // The kind cycles with the index: plain, time, move (optimal + 3), hidden.
    const std::map<int, std::pair<TypeLevel, int>> expected = {
        {5, {TypeLevel::None, 0}},
        {6, {TypeLevel::Time, 90}},
        {7, {TypeLevel::Move, 6}},
        {8, {TypeLevel::Hiden, 0}},
    };
    // The index is the number less one: level 5 has index 4 and 4 % 4 = 0, so it is plain, and 6,
    // 7 and 8 leave 1, 2 and 3. The move level gets its optimal 3 plus 3, which is 6.
    for (const auto& [no, kind] : expected) {
        const Level level = ReadOutput("New/NewLevel/1/Lv_" + std::to_string(no) + ".txt");
        EXPECT_EQ(level.typeLevel, kind.first) << no;
        EXPECT_EQ(level.valueMode, kind.second) << no;
    }
}

TEST_F(LevelBatch, AddSolutionWritesOnlyTheFirstFourFoldersOf120) {
    WriteLevelAsset("Level", 1, TwoColorLevel(1));
    // Every entry names the same asset, so one file on disk stands in for 481 levels. That is one
    // more than the four folders hold.
    manager_.textAssetsLevelNormal.assign(481, "Level/Lv_1");
    ASSERT_TRUE(manager_.AddSolution().ok());
    int written = 0;
    // The iterator also visits the folders, so just regular files are counted. A stray file
    // anywhere under the data folder would break the total of 4 * 120 = 480.
    for (const auto& entry : fs::recursive_directory_iterator(DataFolder())) {
        written += entry.is_regular_file() ? 1 : 0;
    }
    EXPECT_EQ(written, 480);
    // The last level written has index 479: 479 / 120 = 3 gives folder 4, and 479 % 120 = 119
    // gives Lv_120. The next one would have opened folder 5.
    EXPECT_EQ(ReadOutput("New/NewLevel/4/Lv_120.txt").no, 120);
    EXPECT_FALSE(Written("New/NewLevel/5/Lv_1.txt"));
}

// Colour 9 is met first and becomes 1, and 4 becomes 2, so {9, 9, 9, 4} is written as {1, 1, 1,
// 2}. The arrangement of the nuts stays as it was.
TEST_F(LevelBatch, AddSolutionWritesTheSolversColourNumbers) {
    WriteLevelAsset("Level", 1, MakeLevel(1, {{9, 9, 9, 4}, {4, 4, 4, 9}, {0, 0, 0, 0}}));
    manager_.textAssetsLevelNormal.resize(1);
    ASSERT_TRUE(manager_.AddSolution().ok());
    const Level level = ReadOutput("New/NewLevel/1/Lv_1.txt");
    ASSERT_EQ(level.data.size(), 3u);
    EXPECT_THAT(level.data[0].stick, ElementsAre(1, 1, 1, 2));
    EXPECT_THAT(level.data[1].stick, ElementsAre(2, 2, 2, 1));
}

TEST_F(LevelBatch, AddSolutionKeepsALevelsOwnFiguresWhenItHasNoSolution) {
    // The first level is solved; the second cannot be (no spare column and two runs each),
    // and must not inherit the first one's figures.
    WriteLevelAsset("Level", 1, TwoColorLevel(1));
    Level stuck = MakeLevel(2, {{1, 1, 2, 2}, {2, 2, 1, 1}});
    // Marker values that differ from the first level's 3 moves. Finding 77 in the output means
    // that neither the earlier result nor a default replaced it.
    stuck.optimalMoves = 77;
    stuck.nodesGenerated = 88;
    WriteLevelAsset("Level", 2, stuck);
    manager_.textAssetsLevelNormal.resize(2);

    engine::LogCapture log;
    // A level without a solution does not fail the batch. It is logged and still written.
    ASSERT_TRUE(manager_.AddSolution().ok());
    const Level written = ReadOutput("New/NewLevel/1/Lv_2.txt");
    EXPECT_EQ(written.optimalMoves, 77);
    // The kind is still set from the position, solved or not: index 1 makes a timed level.
    EXPECT_EQ(written.typeLevel, TypeLevel::Time);
    EXPECT_TRUE(log.Contains("Level 2: No solution"));
}

// Pairs a solvable level with one that has no solution, and follows both through the rows in
// memory, the CSV and the JSON. The rows are filled by PrintNewDesign, so it runs before the
// report is written.
TEST_F(LevelBatch, PrintNewDesignReportsEveryLevelAsJsonAndCsv) {
    WriteLevelAsset("Level", 1, TwoColorLevel(1));
    WriteLevelAsset("Level", 2, MakeLevel(2, {{1, 1, 2, 2}, {2, 2, 1, 1}}, TypeLevel::Hard));
    manager_.textAssetsLevelNormal.resize(2);
    ASSERT_TRUE(manager_.PrintNewDesign().ok());
    ASSERT_TRUE(manager_.WriteDesignReport().ok());

    ASSERT_EQ(manager_.levelDesignNews.size(), 2u);
    EXPECT_EQ(manager_.levelDesignNews[0].level, 1);
    EXPECT_EQ(manager_.levelDesignNews[0].column, 3);
    EXPECT_EQ(manager_.levelDesignNews[0].optimalMoves, 3);
    // The row holds the kind as its number, and 6 is TypeLevel::Hard.
    EXPECT_EQ(manager_.levelDesignNews[1].typeLevel, 6);
    // An unsolvable level is reported as -1 here, whereas AddSolution leaves the level's own
    // figure in place.
    EXPECT_EQ(manager_.levelDesignNews[1].optimalMoves, -1);

    auto csv = engine::ReadTextFile(DataFolder() / "New/LevelDesignNew.csv");
    ASSERT_TRUE(csv.ok());
    // The text stops after "1,3,0,", that is level 1, three columns, plain kind. The node count
    // that follows depends on the solver's search and is left open.
    EXPECT_THAT(csv.value(),
                HasSubstr("level,column,typeLevel,nodesGenerated,optimalMoves\n1,3,0,"));
    auto json = engine::ReadTextFile(DataFolder() / "New/LevelDesignNew.json");
    ASSERT_TRUE(json.ok());
    auto rows = engine::ParseJson(json.value());
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(rows.value()[1]["level"], 2);
    EXPECT_EQ(rows.value()[0]["optimalMoves"], 3);
}

// maxLevels is left alone, so LocLevel runs past the three files and ends at Lv_4. Levels are
// written one at a time, which is why those before the gap stay on disk, in folder 3 after their
// three columns.
TEST_F(LevelBatch, BatchStopsAtTheFirstMissingLevelAndKeepsWhatItWrote) {
    for (int n = 1; n <= 3; ++n) {
        WriteLevelAsset("Level", n, TwoColorLevel(n));
    }
    const auto status = manager_.LocLevel();
    ASSERT_FALSE(status.ok());
    EXPECT_THAT(status.error(), HasSubstr("Level/Lv_4"));
    for (int n = 1; n <= 3; ++n) {
        EXPECT_TRUE(Written("New/Level/3/Lv_" + std::to_string(n) + ".txt")) << n;
    }
    EXPECT_FALSE(Written("New/Level/3/Lv_4.txt"));
}

TEST_F(LevelBatch, BatchStopsAtAnUnreadableLevelText) {
    WriteLevelAsset("Level", 1, TwoColorLevel(1));
    // The JSON breaks off inside the data array, so the file is found but cannot be parsed.
    WriteAsset("Level/Lv_2.txt", "{\"no\": 2, \"data\": [");
    WriteLevelAsset("Level", 3, TwoColorLevel(3));
    manager_.textAssetsLevelNormal.resize(3);
    engine::LogCapture log;
    const auto status = manager_.SwapSTTLevel();
    ASSERT_FALSE(status.ok());
    EXPECT_THAT(status.error(), HasSubstr("Level/Lv_2"));
    EXPECT_TRUE(log.Contains("Level/Lv_2"));
    // Output numbers start at 5, so input 1 becomes Lv_5 and input 3 would be Lv_7. The missing
    // Lv_7 shows that the batch stopped at the bad level instead of skipping it.
    EXPECT_TRUE(Written("New/NewLevel/Lv_5.txt"));
    EXPECT_FALSE(Written("New/NewLevel/Lv_7.txt"));
}

// The inputs are a hidden and a timed level, so None in both outputs shows the kind being reset
// and not merely carried over.
TEST_F(LevelBatch, SwapSttRenumbersFromFiveAsPlainLevels) {
    WriteLevelAsset("Level", 1, MakeLevel(1, {{1, 0}}, TypeLevel::Hiden));
    WriteLevelAsset("Level", 2, MakeLevel(2, {{1, 0}}, TypeLevel::Time));
    manager_.textAssetsLevelNormal.resize(2);
    ASSERT_TRUE(manager_.SwapSTTLevel().ok());
    const Level first = ReadOutput("New/NewLevel/Lv_5.txt");
    const Level second = ReadOutput("New/NewLevel/Lv_6.txt");
    EXPECT_EQ(first.no, 5);
    EXPECT_EQ(second.no, 6);
    EXPECT_EQ(first.typeLevel, TypeLevel::None);
    EXPECT_EQ(second.typeLevel, TypeLevel::None);
}

TEST_F(LevelBatch, SwapToRandomLevelHidesEveryFourthFromTen) {
    for (int n = 1; n <= 15; ++n) {
        WriteLevelAsset("LevelHard", n, MakeLevel(n, {{1, 0}}, TypeLevel::Hard));
    }
    // No length is set, so the batch runs until Lv_16 is not found. The error is the expected end
    // of this run, and the 15 levels before it are checked below.
    const auto status = manager_.SwapToRandomLevel();
    EXPECT_THAT(status.error(), HasSubstr("LevelHard/Lv_16"));
    std::set<int> hidden;
    for (int n = 1; n <= 15; ++n) {
        const Level level = ReadOutput("New/NewLevel/Lv_" + std::to_string(n) + ".txt");
        EXPECT_EQ(level.no, n);
        if (level.typeLevel == TypeLevel::Hiden) {
            hidden.insert(n);
        } else {
            EXPECT_EQ(level.typeLevel, TypeLevel::None) << n;
        }
    }
    // Counting by four from 10 gives 10 and 14, and the next, 18, lies beyond the 15 inputs. The
    // sources are all Hard, so the others being None shows that the old kind is dropped.
    EXPECT_EQ(hidden, (std::set<int>{10, 14}));
}

// The output number is the input number less 1000. The batch begins at Lv_1001 without needing the
// lower ones, and ends with an error at the first gap, Lv_1003.
TEST_F(LevelBatch, FixIndexLevelNumbersFromOneThousandAndOneAsOne) {
    WriteLevelAsset("Level", 1001, MakeLevel(1001, {{1, 0}}));
    WriteLevelAsset("Level", 1002, MakeLevel(1002, {{1, 0}}));
    EXPECT_THAT(manager_.FixIndexLevel().error(), HasSubstr("Level/Lv_1003"));
    EXPECT_EQ(ReadOutput("New/NewLevel/Lv_1.txt").no, 1);
    EXPECT_EQ(ReadOutput("New/NewLevel/Lv_2.txt").no, 2);
}

TEST_F(LevelBatch, LocLevelSortsLevelsIntoFoldersByColumnCount) {
    WriteLevelAsset("Level", 1, MakeLevel(1, {{1, 0}, {0, 0}}));
    WriteLevelAsset("Level", 2, MakeLevel(2, {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    // Ends the run after the two files that exist, so the status is ok instead of naming a missing
    // Lv_3.
    manager_.maxLevels = 2;
    ASSERT_TRUE(manager_.LocLevel().ok());
    // Empty columns count too: level 1 has one empty column beside its filled one and goes to
    // folder 2.
    EXPECT_TRUE(Written("New/Level/2/Lv_1.txt"));
    EXPECT_TRUE(Written("New/Level/5/Lv_2.txt"));
}

// The outputs are named after the level's own number, 31 and 32, not after the asset numbers 1 and
// 2.
TEST_F(LevelBatch, SwapLevel7ColorRenamesColoursButLeavesSpecialLevels) {
    const Level plain = MakeLevel(31, {{5, 9, 5, 12}, {9, 12, 9, 5}, {12, 5, 12, 9}, {0, 0, 0, 0}});
    const Level special = MakeLevel(32, {{5, 9, 0, 0}, {9, 5, 0, 0}}, TypeLevel::SpecialLevel);
    WriteLevelAsset("Level", 1, plain);
    WriteLevelAsset("Level", 2, special);
    manager_.textAssetsLevelNormal.resize(2);
    ASSERT_TRUE(manager_.SwapLevel7Color().ok());

    const Level recoloured = ReadOutput("New/Adventure/Lv_31.txt");
    // Old colour to new colour, collected nut by nut. The test does not fix which colour gets
    // which number, only that the renaming is consistent.
    std::map<int, int> mapping;
    for (std::size_t c = 0; c < plain.data.size(); ++c) {
        for (std::size_t s = 0; s < plain.data[c].stick.size(); ++s) {
            const int from = plain.data[c].stick[s];
            const int to = recoloured.data[c].stick[s];
            EXPECT_EQ(from == 0, to == 0);
            if (from != 0) {
                // emplace keeps the first target seen for a colour and returns it, so a later nut
                // of the same colour that was given another number fails the comparison.
                auto [it, fresh] = mapping.emplace(from, to);
                EXPECT_EQ(it->second, to) << "colour " << from << " split in two";
            }
        }
    }
    std::set<int> targets;
    for (const auto& entry : mapping) {
        targets.insert(entry.second);
    }
    // Three old colours must give three different targets. If two had been merged, the set would
    // hold fewer than three numbers.
    EXPECT_EQ(targets, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(ReadOutput("New/Adventure/Lv_32.txt").data[0].stick, special.data[0].stick);
}

TEST_F(LevelBatch, ShuffleListKeepsEveryElement) {
    std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
    CheatManager::ShuffleList(list, random_);
    EXPECT_THAT(list, ::testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
    // A list of one leaves nothing to swap and must come back unchanged.
    std::vector<int> one = {9};
    CheatManager::ShuffleList(one, random_);
    EXPECT_THAT(one, ElementsAre(9));
}

// Sixteen puzzles, enough for the hidden levels to recur. p0 has an empty tube and p1 has tubes of
// uneven height, while the rest hold a single nut. Only p0 has "steps", so the field must stay
// optional.
constexpr const char* kPack = R"({
    "stage_id": "s1",
    "levels": [
        {"puzzle_id": "p0", "tubes": [[1, 2, 1, 2], [2, 1, 2, 1], []], "steps": [[1, 3]]},
        {"puzzle_id": "p1", "tubes": [[1, 1], [1, 1, 0, 0]]},
        {"puzzle_id": "p2", "tubes": [[3]]},
        {"puzzle_id": "p3", "tubes": [[3]]},
        {"puzzle_id": "p4", "tubes": [[3]]},
        {"puzzle_id": "p5", "tubes": [[3]]},
        {"puzzle_id": "p6", "tubes": [[3]]},
        {"puzzle_id": "p7", "tubes": [[3]]},
        {"puzzle_id": "p8", "tubes": [[3]]},
        {"puzzle_id": "p9", "tubes": [[3]]},
        {"puzzle_id": "p10", "tubes": [[3]]},
        {"puzzle_id": "p11", "tubes": [[3]]},
        {"puzzle_id": "p12", "tubes": [[3]]},
        {"puzzle_id": "p13", "tubes": [[3]]},
        {"puzzle_id": "p14", "tubes": [[3]]},
        {"puzzle_id": "p15", "tubes": [[3]]}
    ]
})";

TEST_F(LevelBatch, SwapNormalLevelHidesTheSixthThenEveryFiveToNine) {
    WriteAsset("packs/stage_1.txt", kPack);
    // The path is given without the .txt that the file on disk has.
    manager_.PathLevelSwap = "packs/stage_1";
    // Puzzle i of the pack is written as Lv_(40 + i), so the sixteen puzzles fill Lv_40 to Lv_55.
    manager_.levelStart = 40;
    ASSERT_TRUE(manager_.SwapNormalLevel().ok());

    const Level first = ReadOutput("New/NewLevel/Lv_40.txt");
    ASSERT_EQ(first.data.size(), 3u);
    EXPECT_THAT(first.data[2].stick, ElementsAre(0, 0, 0, 0));  // an empty tube stays a column
    // The tube [1, 1] is filled up with zeros to four slots, so the columns of a level end up
    // equally high.
    EXPECT_THAT(ReadOutput("New/NewLevel/Lv_41.txt").data[0].stick, ElementsAre(1, 1, 0, 0));

    std::vector<int> hidden;
    for (int index = 0; index < 16; ++index) {
        if (ReadOutput("New/NewLevel/Lv_" + std::to_string(40 + index) + ".txt").typeLevel ==
            TypeLevel::Hiden) {
            hidden.push_back(index);
        }
    }
    // After index 5 the next hidden level comes at 10 to 14, which is inside the pack of 16, so
    // there must be at least two.
    ASSERT_GE(hidden.size(), 2u);
    EXPECT_EQ(hidden[0], 5);
    // The gaps are drawn, so the test checks their bounds instead of exact positions.
    for (std::size_t k = 1; k < hidden.size(); ++k) {
        EXPECT_GE(hidden[k] - hidden[k - 1], 5);
        EXPECT_LE(hidden[k] - hidden[k - 1], 9);
    }
    // The last index is 15. More than nine plain levels after the last hidden one would mean that
    // one was left out.
    EXPECT_LE(15 - hidden.back(), 9);
}

TEST_F(LevelBatch, SwapSpecialLevelNumbersFromFiveHundredAndOne) {
    WriteAsset("lv_501_1000.txt", kPack);
    ASSERT_TRUE(manager_.SwapSpecialLevel().ok());
    // Same seed, same draws: a level is hidden when its draw ends in 7, 8 or 9.
    engine::Random draws(42);
    for (int index = 0; index < 16; ++index) {
        const Level level = ReadOutput("New/NewLevel/Lv_" + std::to_string(501 + index) + ".txt");
        EXPECT_EQ(level.no, 501 + index);
        // One draw per level, in pack order: 47 ends in 7 and hides the level, 46 leaves it plain.
        // A further draw inside the batch would shift the sequence and break this comparison.
        const bool hidden = draws.Range(0, 100) % 10 > 6;
        EXPECT_EQ(level.typeLevel, hidden ? TypeLevel::Hiden : TypeLevel::None) << index;
    }
}

// The good puzzle comes first and still is not written, so the whole pack has to be checked before
// the first file goes out. The folder batches differ: they keep what they wrote before an error.
TEST_F(LevelBatch, APackWithAColourBeyondTheNutColoursWritesNothing) {
    WriteAsset("lv_501_1000.txt",
               R"({"stage_id": "s", "levels": [{"puzzle_id": "ok", "tubes": [[1]]},
                   {"puzzle_id": "bad", "tubes": [[13, 1]]}]})");
    const auto status = manager_.SwapSpecialLevel();
    ASSERT_FALSE(status.ok());
    EXPECT_THAT(status.error(), HasSubstr("\"bad\""));
    EXPECT_FALSE(Written("New/NewLevel/Lv_501.txt"));
}

// 4294967298 used to wrap round to colour 2 and 2.5 to cut to 2.
TEST_F(LevelBatch, APackWithAColourNoIntHoldsWritesNothing) {
    // 4294967298 is 2^32 + 2, which cut to 32 bits leaves 2. 2.5 is not whole, and 1e30 is beyond
    // even a 64-bit integer.
    for (const char* colour : {"4294967298", "2.5", "1e30"}) {
        SCOPED_TRACE(colour);
        WriteAsset(
            "lv_501_1000.txt",
            std::string(R"({"stage_id": "s", "levels": [{"puzzle_id": "ok", "tubes": [[1]]},)") +
                R"({"puzzle_id": "bad", "tubes": [[1], [2, )" + colour + "]]}]}");
        const auto status = manager_.SwapSpecialLevel();
        ASSERT_FALSE(status.ok());
        // The error gives the place with indexes from zero: second level, second tube, second nut.
        EXPECT_THAT(status.error(), HasSubstr(R"(field "levels[1].tubes[1][1]" holds )"));
        EXPECT_FALSE(Written("New/NewLevel/Lv_501.txt"));
    }
}

// The colours are valid here, so the 17 nuts in one tube are the sole reason to refuse the pack.
TEST_F(LevelBatch, APackWithATubeTallerThanAColumnWritesNothing) {
    WriteAsset("lv_501_1000.txt",
               R"({"stage_id": "s", "levels": [{"puzzle_id": "ok", "tubes": [[1]]},
                   {"puzzle_id": "tall", "tubes": [[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]]}]})");
    const auto status = manager_.SwapSpecialLevel();
    ASSERT_FALSE(status.ok());
    EXPECT_THAT(status.error(), HasSubstr("\"tall\" has a tube of 17 nuts"));
    EXPECT_FALSE(Written("New/NewLevel/Lv_501.txt"));
}

TEST_F(LevelBatch, AMissingPackIsNamed) {
    manager_.PathLevelSwap = "packs/none";
    EXPECT_THAT(manager_.SwapNormalLevel().error(), HasSubstr("packs/none"));
}

TEST_F(LevelBatch, InitGameSolverRefusesALevelInputThatIsNotANumber) {
    WriteLevelAsset("Level", 3, TwoColorLevel(3));
    // "3a" and " 3" are the telling cases, since a lenient conversion such as atoi would read both
    // as 3. Lv_3 exists, so they are refused for their form and not for a missing file.
    for (const char* input : {"", "3a", "x", " 3"}) {
        EXPECT_FALSE(manager_.InitGameSolver(input).ok()) << input;
    }
    auto solved = manager_.InitGameSolver("3");
    ASSERT_TRUE(solved.ok()) << solved.error();
    EXPECT_EQ(solved->optimalMoves, 3);
    // The result is also kept in the manager's gameSolver, not just returned.
    EXPECT_EQ(manager_.gameSolver.optimalMoves, 3);
}

// The figures are given for each kind, but for a hidden level the moves would give away what is
// concealed. Step and moves are then empty and the answer is a fixed message.
TEST_F(LevelBatch, InitGameSolverGivesNoStepToFollowForALevelWithConcealedNuts) {
    for (const TypeLevel kind : {TypeLevel::None, TypeLevel::Hiden, TypeLevel::Move}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Level level = TwoColorLevel(4);
        level.typeLevel = kind;
        WriteLevelAsset("Level", 4, level);
        auto solved = manager_.InitGameSolver("4");
        ASSERT_TRUE(solved.ok()) << solved.error();
        EXPECT_EQ(solved->optimalMoves, 3);
        EXPECT_EQ(solved->nodesGenerated, manager_.gameSolver.nodesGenerated);
        if (kind == TypeLevel::Hiden) {
            EXPECT_FALSE(solved->step.has_value());
            EXPECT_TRUE(solved->moves.empty());
            EXPECT_EQ(solved->answer, kNoHintForHiddenLevel);
        } else {
            EXPECT_TRUE(solved->step.has_value());
            EXPECT_EQ(solved->moves.size(), 3u);
            EXPECT_EQ(solved->answer, solved->step);
        }
    }
}

TEST_F(LevelBatch, DataPathStaysUnderTheDataFolder) {
    // "New/../../x" starts inside the folder and climbs out on its second "..". An absolute path
    // matters because joining one to a folder with std::filesystem drops the folder altogether.
    for (const char* bad : {"../outside.txt", "/etc/passwd", "New/../../x", ""}) {
        EXPECT_FALSE(manager_.DataPath(bad).ok()) << bad;
    }
    auto good = manager_.DataPath("New/NewLevel/1/Lv_6.txt");
    ASSERT_TRUE(good.ok());
    // The file was never written, so DataPath judges the path alone and does not need the target
    // to exist.
    EXPECT_EQ(good.value(), DataFolder() / "New/NewLevel/1/Lv_6.txt");
}

TEST_F(LevelBatch, ProgressIsReportedEveryFewLevelsWithItsRate) {
    for (int n = 1; n <= 5; ++n) {
        WriteLevelAsset("Level", n, TwoColorLevel(n));
    }
    manager_.textAssetsLevelNormal.resize(5);
    // With five levels there are lines at 2 and 4, and a closing one at 5 although 5 is no
    // multiple of 2.
    manager_.progressEvery = 2;
    ASSERT_TRUE(manager_.CheckLevel().ok());
    EXPECT_THAT(progress_,
                ElementsAre(HasSubstr("check-level: 2 levels"), HasSubstr("check-level: 4 levels"),
                            HasSubstr("check-level: 5 levels")));
}

// 500 levels in 2 s make 250.0 a second. With no time passed there is no rate to divide out, so a
// dash is shown, and a count of one takes the singular.
TEST(LevelProgressLine, ShowsLevelsPerSecond) {
    EXPECT_EQ(LevelProgress::Line("loc-level", 500, 2.0), "loc-level: 500 levels, 250.0 levels/s");
    EXPECT_EQ(LevelProgress::Line("loc-level", 1, 0.0), "loc-level: 1 level, - levels/s");
}

TEST(LevelProgressLine, RateFollowsTheClock) {
    engine::ManualClock clock;
    std::vector<std::string> lines;
    LevelProgress progress(
        "t", clock, [&](const std::string& l) { lines.push_back(l); }, 100);
    clock.Advance(4.0);
    // A single Add of 200 passes two marks of 100, and each gets its line. Both use the 4 s on the
    // clock: 100 / 4 = 25.0 and 200 / 4 = 50.0.
    progress.Add(200);
    EXPECT_THAT(lines, ElementsAre("t: 100 levels, 25.0 levels/s", "t: 200 levels, 50.0 levels/s"));
}

}  // namespace
}  // namespace boltwise
