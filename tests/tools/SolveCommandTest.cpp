// boltwise-tools solve: one JSON line per level, exit statuses, bad files among good ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "Cheat/GameSolver.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "puzzle/StructManager.h"
#include "tests/Cheat/RandomLevels.h"
#include "tools/Command.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Runs the solve command inside the test process, through the same Commands() table that lists it,
// with string streams in place of the terminal. Tests write level files into a folder of their
// own, call Run, and then judge the exit status, the JSON lines and the error text. Run clears
// both streams first, so Lines and `err_` speak only of the latest run. The statuses checked are
// kExitOk, 3 for a level without a solution, 4 for a search cut off by the node limit, and
// kExitUsage, which wins over the others.
class SolveCommand : public ::testing::Test {
protected:
    // The name holds only the test's name, so a folder left by a run that was cut short is removed
    // first. "Level" is created here because the catalogue test writes into it.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("boltwise-solve-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "Level");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Returns the full path as text, the form the command takes as an argument and repeats in
    // "file" and in its errors.
    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir_ / name;
        EXPECT_TRUE(engine::WriteTextFile(path, text));
        return path.string();
    }
    std::string WriteLevel(const std::string& name, const boltwise::Level& level) {
        return Write(name, boltwise::LevelToIndentedJson(level));
    }

    // Finds the command by name and returns its status. A missing command gives -1, which no test
    // expects, besides the failure it records.
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        for (const auto& command : Commands()) {
            if (command.name == "solve") {
                // `args` is moved away here, which is fine inside the loop only because the next
                // line returns.
                Invocation invocation{std::move(args), out_, err_, (dir_ / "tool").string()};
                return command.run(invocation);
            }
        }
        ADD_FAILURE() << "no solve command";
        return -1;
    }
    // Parsing throws on a line that is not JSON, a blank one included, so stray text on the output
    // fails the test that calls this.
    std::vector<engine::Json> Lines() const {
        std::vector<engine::Json> lines;
        std::istringstream in(out_.str());
        for (std::string line; std::getline(in, line);) {
            lines.push_back(engine::Json::parse(line));
        }
        return lines;
    }

    // Held as a member so that it lasts through SetUp, every Run and TearDown.
    engine::LogCapture quiet_;
    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

// Checks the shape of a normal answer, that lines follow the order of the arguments, and that a
// seed fixes the answer.
TEST_F(SolveCommand, PrintsOneLinePerLevelWithTheSolverFigures) {
    const auto a = WriteLevel("a.txt", boltwise::testlevels::RandomLevel(4, 3));
    const auto b = WriteLevel("b.txt", boltwise::testlevels::RandomLevel(5, 4));
    ASSERT_EQ(Run({"--seed", "9", a, b}), kExitOk) << err_.str();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    // The order matters as well as the names: the list is compared with the keys as the line gives
    // them, so a field moved or added to the output must be changed here too.
    const std::vector<std::string> keys = {"file",   "optimalMoves", "nodesGenerated", "step",
                                           "answer", "column",       "seconds"};
    for (const auto& line : lines) {
        std::vector<std::string> seen;
        for (const auto& item : line.items()) {
            seen.push_back(item.key());
        }
        EXPECT_EQ(seen, keys);
        EXPECT_GT(line["optimalMoves"].get<int>(), 0);
        // For an ordinary solvable level both fields hold the same text. They differ for solved,
        // unsolvable and concealed levels, where "step" or "answer" has a special value.
        EXPECT_EQ(line["step"], line["answer"]);
        EXPECT_GE(line["seconds"].get<double>(), 0.0);
    }
    EXPECT_EQ(lines[0]["file"], a);
    // The column count belongs to the second level, so this also shows that the two lines are not
    // mixed up.
    EXPECT_EQ(lines[1]["column"], 7);

    // The same seed gives the same answers.
    const std::string first = lines[0]["step"];
    // Runs the first level without the second one, so its answer must depend on the seed and the
    // level alone.
    ASSERT_EQ(Run({"--seed", "9", a}), kExitOk);
    EXPECT_EQ(Lines()[0]["step"], first);
}

TEST_F(SolveCommand, SortedLevelIsAlreadySolvedWithOneNode) {
    // Two columns of a single colour and one of free slots, so there is nothing left to move.
    const auto sorted =
        Write("sorted.txt", R"({"data":[{"stick":[2,2,2]},{"stick":[5,5,5]},{"stick":[0,0,0]}]})");
    ASSERT_EQ(Run({sorted}), kExitOk) << err_.str();
    const auto line = Lines().at(0);
    EXPECT_EQ(line["answer"], "Puzzle already solved!");
    // The starting position itself is the one node counted.
    EXPECT_EQ(line["nodesGenerated"], 1);
    EXPECT_EQ(line["optimalMoves"], 0);
    // Null, because there is no move to give, while "optimalMoves" is a true 0.
    EXPECT_TRUE(line["step"].is_null());
}

// Mixes good and bad files in one run. A bad file gets an error line in its own place and turns
// the status into kExitUsage, and the files after it are still solved.
TEST_F(SolveCommand, ExitStatusIsTheWorstOrTwoForABadFileAndBadFilesDoNotStopTheOthers) {
    const auto good = WriteLevel("good.txt", boltwise::testlevels::RandomLevel(3, 5));
    // Three colours of three in three columns with no free slot can never move.
    const auto stuck = Write("stuck.txt", R"({"data":[{"stick":[1,2,3]},{"stick":[2,3,1]},)"
                                          R"({"stick":[3,1,2]}]})");
    // Cut off in the middle of an array, so it is not complete JSON.
    const auto broken = Write("broken.txt", R"({"data":[{"stick":[1,2)");
    // Well-formed JSON that fails later, on a colour code that a level cannot hold.
    const auto badColour = Write("colour.txt", R"({"data":[{"stick":[13]}]})");
    const std::string missing = (dir_ / "missing.txt").string();

    EXPECT_EQ(Run({stuck}), 3);
    EXPECT_EQ(Lines().at(0)["answer"], "No solution. Undo moves or create a new puzzle.");
    // Null keeps "no solution" apart from the 0 of a level that is already solved.
    EXPECT_TRUE(Lines().at(0)["optimalMoves"].is_null());

    EXPECT_EQ(Run({good, broken, stuck, missing, badColour, good}), kExitUsage);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_TRUE(lines[0].contains("optimalMoves"));
    EXPECT_NE(lines[1]["error"].get<std::string>().find(broken), std::string::npos);
    EXPECT_NE(lines[3]["error"].get<std::string>().find("missing.txt"), std::string::npos);
    EXPECT_NE(lines[4]["error"].get<std::string>().find("colour code 13"), std::string::npos);
    EXPECT_EQ(lines[5]["optimalMoves"], lines[0]["optimalMoves"]);
    // A bad file is named on the error stream as well as in its JSON line, so it is noticed even
    // when the output goes to a file.
    EXPECT_NE(err_.str().find("broken.txt"), std::string::npos);

    EXPECT_EQ(Run({dir_.string()}), kExitUsage);
    EXPECT_NE(Lines().at(0)["error"].get<std::string>().find("is a directory"), std::string::npos);

    // One solved level does not soften the status: the unreadable file still decides it.
    EXPECT_EQ(Run({good, broken}), kExitUsage);
    EXPECT_EQ(Run({}), kExitUsage);
    EXPECT_THAT(err_.str(), ::testing::StartsWith("solve: no level to solve"));
    // The level is good, so the seed alone is what gets refused.
    EXPECT_EQ(Run({"--seed", "x", good}), kExitUsage);
    EXPECT_THAT(err_.str(), ::testing::StartsWith("solve: --seed needs a whole number\n"));
}

// An unsolvable level used to give 3 over an unreadable file, which then passed unseen.
TEST_F(SolveCommand, AFileThatCannotBeReadGivesTwoWhateverTheOthersGaveAndIsNamed) {
    const auto stuck = Write("stuck.txt", R"({"data":[{"stick":[1,2,3]},{"stick":[2,3,1]},)"
                                          R"({"stick":[3,1,2]}]})");
    // Needs more than 50 nodes, so with that limit it ends with status 4.
    const auto big = WriteLevel("big.txt", boltwise::testlevels::RandomLevel(7, 2));
    const std::string missing = (dir_ / "missing.txt").string();
    // The unreadable file comes last, first, and after a level that hits the limit, so neither its
    // place nor a higher status of another file may hide it.
    for (const auto& files : std::vector<std::vector<std::string>>{
             {stuck, missing}, {missing, stuck}, {"--node-limit", "50", big, missing}}) {
        EXPECT_EQ(Run(files), kExitUsage) << files.front();
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u) << "one line a file";
        // Looked up by its "error" field, because the bad file's line is the first or the second
        // depending on the row.
        const auto bad = std::find_if(lines.begin(), lines.end(), [](const engine::Json& line) {
            return line.contains("error");
        });
        ASSERT_NE(bad, lines.end());
        EXPECT_EQ((*bad)["file"], missing);
        EXPECT_THAT((*bad)["error"].get<std::string>(), ::testing::HasSubstr(missing));
        EXPECT_THAT(err_.str(), ::testing::HasSubstr("missing.txt"));
    }
    // Without an unreadable file the highest status wins: 3 for the stuck level and 4 for the
    // limit give 4. The option also works after a file name.
    EXPECT_EQ(Run({stuck, "--node-limit", "50", big}), 4) << "without a bad file, the worst";
}

// A node limit beyond an int used to be refused as "needs a whole number from 1".
TEST_F(SolveCommand, ANodeLimitOutOfRangeIsRefusedWithTheRangeItTakes) {
    const auto good = WriteLevel("good.txt", boltwise::testlevels::RandomLevel(3, 5));
    const struct {
        const char* value;
        const char* problem;
    } cases[] = {
        {"99999999999",
         "--node-limit: 99999999999 is out of range: it takes a whole number from 1 to "
         "2147483647"},
        {"0", "--node-limit: 0 is out of range: it takes a whole number from 1 to 2147483647"},
        {"-5", "--node-limit: -5 is out of range: it takes a whole number from 1 to 2147483647"},
        {"many", "--node-limit needs a whole number from 1"},
    };
    // The first value is a number too large for an int, 0 is just below the range and -5 is
    // further below. Only "many", which is no number at all, gets the other message.
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"--node-limit", c.value, good}), kExitUsage) << c.value;
        // The line break at the end makes the match cover the whole first line, so extra words
        // after the message would fail.
        EXPECT_THAT(err_.str(), ::testing::StartsWith(std::string("solve: ") + c.problem + "\n"))
            << err_.str();
        EXPECT_THAT(err_.str(), ::testing::HasSubstr("usage: boltwise-tools solve"));
        // The command line is refused before any solving, so the good file leaves no line.
        EXPECT_TRUE(out_.str().empty());
    }
}

// A file starting with a NUL byte used to be "unexpected end of input" at 1:1, and a stray
// byte that is not UTF-8 ended the tool with an exception as it wrote the error line.
TEST_F(SolveCommand, AFileThatIsNotTextIsSaidToBeNoText) {
    // Valid by itself, so in the rows that use it only the added bytes can be the reason for
    // refusal.
    const std::string level = R"({"data":[{"stick":[1,2]},{"stick":[2,1]},{"stick":[0,0]}]})";
    const struct {
        const char* name;
        // A std::string, because a plain character pointer would end at the NUL byte under test.
        // For the same reason the NUL is built with an explicit length of 1.
        std::string text;
        const char* problem;
    } cases[] = {
        {"nul.txt", std::string("\0", 1) + level, "not text: a NUL byte at line 1, column 1"},
        {"tail.txt", level + "\n" + std::string("\0", 1) + "junk",
         "not text: a NUL byte at line 2, column 1"},
        {"latin1.txt", "{\"data\":[{\"stick\":[1]}],\"name\":\"caf\xe9\"}",
         "not UTF-8 text: the byte 0xE9 at line 1, column 36"},
        {"binary.txt", "\xff\xfe{", "not UTF-8 text: the byte 0xFF at line 1, column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = Write(c.name, c.text);
        EXPECT_EQ(Run({file}), kExitUsage);
        // Lines parses the output, so this also shows that the error line is valid JSON although
        // the file held bytes that are not text.
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        const std::string error = lines[0]["error"].get<std::string>();
        EXPECT_THAT(error, ::testing::StartsWith(file + ": "));
        EXPECT_THAT(error, ::testing::HasSubstr(c.problem));
        EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("end of input")));
    }
}

// A release build used to solve these as if the number were some other int.
TEST_F(SolveCommand, NumberBeyondAnIntIsRefusedWithFileFieldAndValue) {
    // A sound set of columns shared by the rows, which leaves the number in front of it as the
    // only fault.
    const std::string columns = R"("data":[{"stick":[1,2]},{"stick":[2,1]},{"stick":[0,0]}])";
    const struct {
        const char* key;
        const char* value;
        // The value as the message prints it, which can differ from the file: 1e30 comes back as
        // 1e+30.
        const char* written;
    } cases[] = {
        {"no", "1e30", "1e+30"},
        {"typeLevel", "4294967297", "4294967297"},
        {"optimalMoves", "-2147483649", "-2147483649"},
    };
    // Cut to 32 bits, 4294967297 would become 1 and -2147483649 would become 2147483647, both
    // believable numbers. That is why the message must name the field and the value.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto file =
            Write("huge.txt", std::string("{\"") + c.key + "\":" + c.value + "," + columns + "}");
        EXPECT_EQ(Run({file}), kExitUsage);
        const std::string error = Lines().at(0)["error"].get<std::string>();
        EXPECT_THAT(error, ::testing::StartsWith(file + ": "));
        EXPECT_THAT(error, ::testing::HasSubstr(std::string("field \"") + c.key + "\" holds " +
                                                c.written + ";"));
    }
}

// Concealing the nuts changes what is told, not what is computed: both files hold the same level
// and differ only in typeLevel, so moves and nodes must match.
TEST_F(SolveCommand, LevelWithConcealedNutsGetsItsFiguresButNoStep) {
    boltwise::Level level = boltwise::testlevels::RandomLevel(4, 3);
    const auto plain = WriteLevel("plain.txt", level);
    level.typeLevel = boltwise::TypeLevel::Hiden;
    const auto hidden = WriteLevel("hidden.txt", level);
    ASSERT_EQ(Run({"--seed", "5", plain, hidden}), kExitOk) << err_.str();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]["step"].is_string());
    EXPECT_TRUE(lines[1]["step"].is_null());
    // The reason for the missing step is given in "answer", using the solver's own constant.
    EXPECT_EQ(lines[1]["answer"], boltwise::kNoHintForHiddenLevel);
    EXPECT_EQ(lines[1]["optimalMoves"], lines[0]["optimalMoves"]);
    EXPECT_EQ(lines[1]["nodesGenerated"], lines[0]["nodesGenerated"]);
}

TEST_F(SolveCommand, NodeLimitAbortsWithStatusFour) {
    const auto big = WriteLevel("big.txt", boltwise::testlevels::RandomLevel(7, 2));
    ASSERT_EQ(Run({"--node-limit", "50", big}), 4) << err_.str();
    const auto line = Lines().at(0);
    EXPECT_EQ(line["answer"], "Computation aborted!");
    // Null and not 50, so a search that was cut off cannot be taken for a finished one.
    EXPECT_TRUE(line["nodesGenerated"].is_null());
}

// A number given to --level is looked up as Level/Lv_<number> under the resources folder, and
// "file" then shows that resource name instead of a path.
TEST_F(SolveCommand, LevelNumberReadsTheCatalogueResource) {
    WriteLevel("Level/Lv_12.txt", boltwise::testlevels::RandomLevel(4, 12));
    ASSERT_EQ(Run({"--resources", dir_.string(), "--level", "12"}), kExitOk) << err_.str();
    EXPECT_EQ(Lines().at(0)["file"], "Level/Lv_12");
    // A level that is not in the catalogue still gets its own error line, as an unreadable file
    // does.
    EXPECT_EQ(Run({"--resources", dir_.string(), "--level", "13"}), kExitUsage);
    EXPECT_THAT(Lines().at(0)["error"].get<std::string>(), ::testing::HasSubstr("Level/Lv_13"));
    EXPECT_EQ(Run({"--resources", dir_.string(), "--level", "zero"}), kExitUsage);
    // Several levels in one run, one line each in the order given.
    WriteLevel("Level/Lv_3.txt", boltwise::testlevels::RandomLevel(3, 3));
    // Asks for 12 before 3, so sorting the levels by number would fail the check below.
    ASSERT_EQ(Run({"--resources", dir_.string(), "--level", "12", "--level", "3"}), kExitOk)
        << err_.str();
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1]["file"], "Level/Lv_3");
}

}  // namespace
}  // namespace tools
