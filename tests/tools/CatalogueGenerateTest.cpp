// generate-catalogue end to end: worker processes, the files they write and the manifest.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "Cheat/LevelCatalogue.h"
#include "Cheat/LevelText.h"
#include "engine/Resources.h"
#include "puzzle/StructManager.h"
#include "tests/support/RunCommand.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;

// Runs the built generate-catalogue command as a separate process and checks the files it leaves
// behind. RunTool sends standard error into the same stream, appends all of it to the caller's
// string and returns the exit status. The fixture names a temporary folder and removes it
// afterwards. One test reads back the manifest and the levels and compares some with levels
// generated inside the test; the other checks that a faulty command line ends with status 2 and
// leaves no manifest.
int RunTool(const std::string& arguments, std::string& output) {
    const auto ran =
        testsupport::RunCommand(std::string(BOLTWISE_TOOLS) + " " + arguments + " 2>&1");
    output += ran.output;
    return ran.exitCode;
}

// The process id in the folder name keeps test processes running at the same time apart. The
// fixture only names the folder; creating it is left to the tool.
class CatalogueGenerate : public ::testing::Test {
protected:
    ~CatalogueGenerate() override { fs::remove_all(out_); }
    fs::path out_ = fs::temp_directory_path() / ("boltwise-generate-" + std::to_string(getpid()));
};

TEST_F(CatalogueGenerate, WorkersWriteEveryLevelAndTheManifest) {
    std::string output;
    const std::string common = "--seed 99 --levels 12 --hard-levels 3 --out " + out_.string();
    ASSERT_EQ(RunTool("generate-catalogue --jobs 2 " + common, output), 0) << output;
    // The total covers both folders: 12 levels and 3 hard ones.
    EXPECT_NE(output.find("15 levels in"), std::string::npos) << output;

    auto manifest = engine::ReadTextFile(out_ / "catalogue.json");
    ASSERT_TRUE(manifest.ok());
    auto record = engine::ParseRecord<CatalogueManifest>(manifest.value());
    ASSERT_TRUE(record.ok());
    EXPECT_EQ(record->seed, 99);
    EXPECT_EQ(record->levels, 12);
    EXPECT_EQ(record->hardLevels, 3);
    EXPECT_EQ(record->version, kCatalogueGeneratorVersion);

    // Each file is what one process alone would deal for that level and seed.
    std::set<std::string> keys;
    for (const auto& [folder, count] :
         {std::pair{CatalogueFolder::Level, 12}, std::pair{CatalogueFolder::LevelHard, 3}}) {
        for (int n = 1; n <= count; ++n) {
            const std::string file = CatalogueFile(folder, n);
            auto text = engine::ReadTextFile(out_ / file);
            ASSERT_TRUE(text.ok()) << file;
            auto level = ParseLevel(text.value(), file);
            ASSERT_TRUE(level.ok()) << level.error();
            // Keys from both folders go into one set, so a level repeated in the other folder
            // would also bring the final count below 15.
            keys.insert(CanonicalKey(level.value()));
            // Only the last level of each folder, 12 and 3, is generated again here. Its text must
            // match the file exactly, so sharing the work between two processes may not change a
            // level.
            if (n == count) {
                auto alone = GenerateCatalogueLevel(folder, n, 99, 0);
                ASSERT_TRUE(alone.ok());
                EXPECT_EQ(LevelToToolText(alone->level), text.value()) << file;
            }
        }
    }
    EXPECT_EQ(keys.size(), 15u);
}

TEST_F(CatalogueGenerate, RefusesAnIncompleteCommandLine) {
    std::string output;
    EXPECT_EQ(RunTool("generate-catalogue --out " + out_.string(), output), 2);
    EXPECT_NE(output.find("--seed"), std::string::npos) << output;
    // RunTool appends, so without this the first message would still be there when the second is
    // searched.
    output.clear();
    EXPECT_EQ(RunTool("generate-catalogue --seed x --out " + out_.string(), output), 2);
    EXPECT_NE(output.find("not a number"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(out_ / "catalogue.json"));
}

}  // namespace
}  // namespace boltwise
