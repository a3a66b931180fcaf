// Resources and whole-file reads and writes: extension lookup, paths kept inside the root.
#include "engine/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempDir.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Builds a small resource tree in a temporary folder for every test, with one file placed just
// outside the root. Lookups go through a Resources object rooted at the tree, while the file
// functions are also called directly on paths in the folder. Failures are read from the returned
// result's ok() and error().
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTextFile(dir / "resources" / "Level" / "Lv_12.txt", "twelve"));
        // The same name exists as .txt and .json, so a lookup without extension shows which is
        // tried first, and one with the extension shows that it is respected.
        ASSERT_TRUE(WriteTextFile(dir / "resources" / "Level" / "Lv_12.json", "json twelve"));
        ASSERT_TRUE(WriteTextFile(dir / "resources" / "config.json", "{}"));
        ASSERT_TRUE(WriteTextFile(dir / "secret.txt", "outside the root"));
    }

    testing::TempDir dir;
    Resources resources{dir / "resources"};
};

TEST_F(ResourcesTest, FindsAnAssetByItsPathWithTxtFirst) {
    EXPECT_EQ(resources.LoadText("Level/Lv_12").value(), "twelve");
    EXPECT_EQ(resources.LoadText("config").value(), "{}");
    EXPECT_EQ(resources.LoadText("Level/Lv_12.json").value(), "json twelve");
    EXPECT_TRUE(resources.Exists("Level/Lv_12"));
    EXPECT_FALSE(resources.Exists("Level/Lv_13"));
    EXPECT_FALSE(resources.Exists("Level"));  // a folder is not an asset
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // The last path climbs out of the root and back in to a config.json that does exist; it is
    // refused all the same. "../secret" also has a real file behind it, so its refusal is not just
    // a missing file.
    for (const char* path : {"../secret", "Level/../../secret", "/etc/passwd", "", "..",
                             "Level/../../resources/config"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(resources.Exists(path));
        const auto text = resources.LoadText(path);
        ASSERT_FALSE(text.ok());
        EXPECT_THAT(text.error(), HasSubstr("resource not found"));
    }
}

TEST_F(ResourcesTest, MissingAssetErrorNamesWhatWasAskedFor) {
    const auto text = resources.LoadText("Level/Lv_5101");
    ASSERT_FALSE(text.ok());
    EXPECT_THAT(text.error(), HasSubstr("Level/Lv_5101"));
}

TEST_F(ResourcesTest, WholeFileWritesReplaceAtomicallyAndReadBack) {
    // Neither "deep" nor "er" exists yet, so the first write has to create both.
    const auto file = dir / "deep" / "er" / "record.json";
    ASSERT_TRUE(WriteTextFile(file, "first"));
    ASSERT_TRUE(WriteTextFile(file, "second"));
    EXPECT_EQ(ReadTextFile(file).value(), "second");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    const auto missing = ReadTextFile(dir / "nothing.txt");
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error(), HasSubstr("nothing.txt"));
    // secret.txt is a regular file and cannot serve as a folder, so the write must report failure
    // through its Status.
    const Status blocked = WriteTextFile(dir / "secret.txt" / "below-a-file", "x");
    EXPECT_FALSE(blocked.ok());
}

TEST_F(ResourcesTest, ResourceFolderIsFoundBesideTheProgram) {
    EXPECT_EQ(Resources::FindBeside(dir / "boltwise"),
              std::filesystem::canonical(dir / "resources"));
    // The folder two levels up does hold "resources", but the search does not climb that far.
    EXPECT_FALSE(Resources::FindBeside(dir / "resources" / "Level" / "program").has_value());
}

}  // namespace
}  // namespace engine
