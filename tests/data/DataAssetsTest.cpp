// The shipped theme catalogue and masks, and the errors of a malformed one.
#include "data/DataAssets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "engine/Json.h"
#include "engine/Log.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;

// Checks that the theme catalogue and the adventure masks load from the resources folder, and that
// malformed input comes back as an error naming the file and the problem. The first tests read the
// shipped files through Shipped(), the next two hand literal text straight to the parsers, and the
// rest build a small resources folder on disk. A fault in a resource file fails the load, whereas
// a fault in a player's saved mask is logged and that mask skipped.
engine::Resources Shipped() {
    return engine::Resources(BOLTWISE_RESOURCES_DIR);
}

TEST(DataAssets, ShippedCatalogueHoldsEveryTheme) {
    auto themes = DataAssets::LoadThemeDatas(Shipped());
    ASSERT_TRUE(themes.ok()) << themes.error();
    ASSERT_EQ(themes->size(), 49u);
    int adventure = 0, fresh = 0, best = 0;
    for (const auto& theme : themes.value()) {
        // The sprite name is derived from the id, so theme 7 must carry "theme_7".
        EXPECT_EQ(theme.sprite, "theme_" + std::to_string(theme.id));
        switch (theme.typeTheme) {
            case ThemeData::TypeTheme::Adventure:
                ++adventure;
                // The launch rules own 0 and 39 and offer 45 and 47 first.
                EXPECT_TRUE(theme.id != 0 && theme.id != 39 && theme.id != 45 && theme.id != 47)
                    << theme.id;
                break;
            case ThemeData::TypeTheme::New:
                ++fresh;
                break;
            case ThemeData::TypeTheme::Best:
                ++best;
                break;
            // Themes of this type are left out of the tallies, so no minimum is asked of them
            // below.
            case ThemeData::TypeTheme::None:
                break;
        }
    }
    // These are lower bounds, so a theme can change its type as long as two of each counted type
    // remain.
    EXPECT_GE(adventure, 2);
    EXPECT_GE(fresh, 2);
    EXPECT_GE(best, 2);
}

TEST(DataAssets, ShippedMasksAreNineByFourteenPictures) {
    auto masks = DataAssets::LoadAdventureMasks(Shipped());
    ASSERT_TRUE(masks.ok()) << masks.error();
    ASSERT_GE(masks->size(), 3u);
    // Holds the number of filled cells of each mask. A set drops duplicates, so its size matches
    // the number of masks only when no two have the same count.
    std::set<long> counts;
    for (const auto& text : masks.value()) {
        auto cells = DataAssets::ParseMask(text, "mask");
        ASSERT_TRUE(cells.ok()) << cells.error();
        // A mask parses to one flat list of 9 × 14 = 126 cells.
        EXPECT_EQ(cells->size(), 126u);
        counts.insert(std::count(cells->begin(), cells->end(), 1));
    }
    EXPECT_EQ(counts.size(), masks->size());
}

TEST(DataAssets, MalformedCatalogueNamesTheFileAndProblem) {
    std::string full = "[";
    for (int id = 0; id < 49; ++id) {
        // The std::string in the middle turns the chain into string concatenation, since two plain
        // literals cannot be added. Id 0 gets no leading comma; id 1 appends ,{"id":1 and so on.
        full += (id ? "," : "") + std::string("{\"id\":") + std::to_string(id) +
                ",\"typeTheme\":0,\"sprite\":\"s\"}";
    }
    full += "]";
    // The well-formed catalogue has to pass first, so that each failure below can be put down to
    // the flaw in its own text.
    ASSERT_TRUE(DataAssets::ParseThemeDatas(full, "themes.json").ok());

    // Each pair is a broken text and a fragment its error must contain. The last one, 4294967296,
    // is 2^32: cut down to 32 bits it would become 0, a type the catalogue above uses, so it has
    // to be rejected before any narrowing.
    const std::pair<std::string, std::string> cases[] = {
        {"{not json", "themes.json"},
        {"{}", "JSON array"},
        {"[3]", "not an object"},
        {R"([{"id":"zero","typeTheme":0}])", "\"id\""},
        {R"([{"id":0,"typeTheme":9}])", "typeTheme 9"},
        {R"([{"id":0,"typeTheme":1,"sprite":5}])", "sprite"},
        {R"([{"id":0,"typeTheme":1},{"id":0,"typeTheme":1}])", "appears twice"},
        {R"([{"id":0,"typeTheme":1}])", "theme id 1 is missing"},
        // An id is a place in the record's list of owned themes.
        {R"([{"id":1000000000,"typeTheme":0}])",
         "theme entry 0: \"id\" is 1000000000; it must be from 0 to 48"},
        {R"([{"id":0,"typeTheme":4294967296}])", "typeTheme 4294967296"},
    };
    for (const auto& [text, fragment] : cases) {
        auto parsed = DataAssets::ParseThemeDatas(text, "themes.json");
        ASSERT_FALSE(parsed.ok()) << text;
        // rfind with position 0 can match only at the start, which makes this a prefix test: the
        // error has to begin with the file name.
        EXPECT_EQ(parsed.error().rfind("themes.json: ", 0), 0u) << parsed.error();
        EXPECT_NE(parsed.error().find(fragment), std::string::npos) << parsed.error();
    }
}

TEST(DataAssets, MalformedMaskNamesTheFileAndCell) {
    EXPECT_EQ(DataAssets::ParseMask("[0,1,1]", "m").value(), (std::vector<int>{0, 1, 1}));
    // Cells are counted from 0 in the messages, so the 2 in [0,2] is cell 1. A text "1" and a
    // fraction are refused like any other value that is not 0 or 1.
    const std::pair<const char*, const char*> cases[] = {
        {"[0,1", "m.json: "},     {"{\"cells\":[]}", "JSON array"},
        {"[0,2]", "cell 1 is 2"}, {"[0,\"1\"]", "cell 1"},
        {"[0.5]", "cell 0"},
    };
    std::string oneTooMany = "[0";
    // One cell is already there and the loop adds kMaskCells more, giving 1 + 126 = 127, one past
    // the limit.
    for (int i = 1; i <= DataAssets::kMaskCells; ++i) {
        oneTooMany += ",1";
    }
    oneTooMany += "]";
    auto tooLong = DataAssets::ParseMask(oneTooMany, "m.json");
    ASSERT_FALSE(tooLong.ok());
    EXPECT_NE(tooLong.error().find("127 cells; a picture has at most 126"), std::string::npos)
        << tooLong.error();
    for (const auto& [text, fragment] : cases) {
        auto parsed = DataAssets::ParseMask(text, "m.json");
        ASSERT_FALSE(parsed.ok()) << text;
        EXPECT_NE(parsed.error().find(fragment), std::string::npos) << parsed.error();
    }
}

// Gives each test its own resources folder holding the shipped catalogue and an empty Adventure
// folder, so a test has only to write the masks it is about.
class DataAssetsFolder : public testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("boltwise-assets-" + std::to_string(getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted run with the same process id may have left; a missing folder
        // is no error here.
        fs::remove_all(root);
        fs::create_directories(root / "Theme");
        fs::copy_file(fs::path(BOLTWISE_RESOURCES_DIR) / DataAssets::kThemeCatalogue,
                      root / DataAssets::kThemeCatalogue);
        fs::create_directories(root / "Adventure");
    }
    void TearDown() override { fs::remove_all(root); }
    // Has to return void, because a failing ASSERT returns without a value. That leaves only this
    // helper: the test is marked failed but its body carries on.
    void Write(const fs::path& relative, const std::string& text) {
        ASSERT_TRUE(engine::WriteTextFile(root / relative, text).ok());
    }
    fs::path root;
};

// The files are written out of order, and 10 must come after 2, which plain text order would
// reverse. Both .txt and .json count as masks, while the .meta file is passed over even though its
// text would not parse.
TEST_F(DataAssetsFolder, MasksLoadInNaturalOrder) {
    Write("Adventure/Matrix_10.txt", "[1,1,1]");
    Write("Adventure/Matrix_2.json", "[1,1]");
    Write("Adventure/Matrix_1.txt", "[1]");
    Write("Adventure/Matrix_1.txt.meta", "not a mask");
    auto assets = DataAssets::Load(engine::Resources(root));
    ASSERT_TRUE(assets.ok()) << assets.error();
    EXPECT_EQ(assets->textAssetAdventures, (std::vector<std::string>{"[1]", "[1,1]", "[1,1,1]"}));
    EXPECT_EQ(assets->themeDatas.size(), 49u);
}

// One bad mask among the resources fails the whole load, and the error names the bad file rather
// than the good one before it.
TEST_F(DataAssetsFolder, BadMaskFileIsNamed) {
    Write("Adventure/Matrix_1.txt", "[1]");
    Write("Adventure/Matrix_2.txt", "[1, 7]");
    auto assets = DataAssets::Load(engine::Resources(root));
    ASSERT_FALSE(assets.ok());
    EXPECT_NE(assets.error().find("Matrix_2.txt"), std::string::npos) << assets.error();
}

TEST_F(DataAssetsFolder, MissingFilesAreNamed) {
    fs::remove_all(root / "Adventure");
    auto noMasks = DataAssets::Load(engine::Resources(root));
    ASSERT_FALSE(noMasks.ok());
    EXPECT_NE(noMasks.error().find("Adventure"), std::string::npos) << noMasks.error();

    // Adventure is still missing at this point, so the error also shows that the catalogue is
    // reported ahead of the masks.
    fs::remove(root / DataAssets::kThemeCatalogue);
    auto noThemes = DataAssets::Load(engine::Resources(root));
    ASSERT_FALSE(noThemes.ok());
    EXPECT_NE(noThemes.error().find("ThemeDatas.json"), std::string::npos) << noThemes.error();
}

TEST_F(DataAssetsFolder, SavedMasksFollowTheShippedOnesAndABadOneIsSkippedWithItsName) {
    Write("Adventure/Matrix_1.txt", "[1]");
    const fs::path dev = DataAssets::DeveloperFolder(root / "player");
    const fs::path saved = dev / DataAssets::kSavedAdventureFolder;
    ASSERT_TRUE(engine::WriteTextFile(saved / "Matrix_10.txt", "[0,1,1]").ok());
    ASSERT_TRUE(engine::WriteTextFile(saved / "Matrix_9.txt", "[1,0]").ok());
    ASSERT_TRUE(engine::WriteTextFile(saved / "Matrix_3.txt", "[1, 7]").ok());
    ASSERT_TRUE(engine::WriteTextFile(saved / "Matrix_4.txt", "[1,").ok());
    ASSERT_TRUE(engine::WriteTextFile(saved / "Matrix_9.txt.meta", "not a mask").ok());
    fs::create_directories(saved / "Matrix_5.txt");

    auto assets = DataAssets::Load(engine::Resources(root));
    ASSERT_TRUE(assets.ok()) << assets.error();
    // Opened after Load, so it holds just what adding the saved masks logs.
    engine::LogCapture log;
    assets->AddSavedAdventureMasks(dev);
    EXPECT_EQ(assets->textAssetAdventures, (std::vector<std::string>{"[1]", "[1,0]", "[0,1,1]"}));
    const auto errors = log.Texts(engine::LogLevel::Error);
    // Two errors for five files and a folder: the .meta file and the folder named Matrix_5.txt are
    // passed over without a word.
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Matrix_3.txt: cell 1 is 7"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Matrix_4.txt"), std::string::npos) << errors[1];
}

TEST_F(DataAssetsFolder, NoSavedMasksLeaveTheShippedOnesAlone) {
    Write("Adventure/Matrix_1.txt", "[1]");
    engine::LogCapture log;
    auto assets = DataAssets::Load(engine::Resources(root));
    ASSERT_TRUE(assets.ok()) << assets.error();
    assets->AddSavedAdventureMasks(DataAssets::DeveloperFolder(root / "nobody"));
    EXPECT_EQ(assets->textAssetAdventures, std::vector<std::string>{"[1]"});

    // A file where the folder should be cannot be listed: said once, and the game goes on.
    Write("player/dev/New/Adventure", "not a folder");
    assets->AddSavedAdventureMasks(DataAssets::DeveloperFolder(root / "player"));
    EXPECT_EQ(assets->textAssetAdventures, std::vector<std::string>{"[1]"});
    // The capture has been open since before Load, so a single error also proves that the folder
    // that does not exist was accepted silently.
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("New/Adventure"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace boltwise
