// The developer panels' state and files without a game: the editor's grid and random levels,
// the colour text, the mask editor, and the folder checks every panel shares. A small board
// stand-in records what the panels ask the game to do.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "Cheat/DevFiles.h"
#include "Cheat/UIAdventure.h"
#include "Cheat/UIColor.h"
#include "Cheat/UIGenMap.h"
#include "engine/Log.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets just the number and the columns; the other fields keep their defaults, so a test file
// differs only in what its test is about.
Level MakeLevel(int no, std::vector<Data> data) {
    Level level;
    level.no = no;
    level.data = std::move(data);
    return level;
}

// What the panels asked of the game.
class RecordingGame final : public DevGameActions {
public:
    // Grows in call order and is not cleared between panels of one test: back() is the latest
    // level, and an empty list proves that no panel started one.
    std::vector<Level> played;
    // Default materials that NutColors hands out and SetNutColors replaces whole. The count of 13
    // comes back as the number of entries in the saved colour table.
    std::vector<NutMaterialColor> colors = std::vector<NutMaterialColor>(13);

    void PlayLevel(const Level& level) override { played.push_back(level); }
    engine::Status GoToLevel(int) override { return engine::Error{"not a board"}; }
    engine::Status WinLevel() override { return engine::Error{"not a board"}; }
    void AddGem(int, std::string_view) override {}
    void SetInterfaceShown(bool) override {}
    void ShowWideBackground(bool) override {}
    void SetBackgroundPicture(const std::string&) override {}
    bool TapColumn(int) override { return false; }
    bool BoardReady() const override { return false; }
    // Returns a reference, so the empty level has to be a member and not a temporary.
    const Level& CurrentLevel() const override { return none_; }
    bool LevelWon() const override { return false; }
    engine::Status UndoMove() override { return engine::Error{"not a board"}; }
    std::vector<NutMaterialColor> NutColors() const override { return colors; }
    void SetNutColors(const std::vector<NutMaterialColor>& next) override { colors = next; }

private:
    Level none_;
};

// Gives each test a folder of its own, a recording game and file helpers. The panels are locals of
// the test bodies, so they are gone before the game they refer to and before the folder is
// removed.
class DevPanels : public ::testing::Test {
protected:
    DevPanels() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        dir_ = fs::temp_directory_path() /
               ("boltwise-devpanels-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left, since several
        // tests count on an empty folder. Just "levels" is then created; "New" has to come from a
        // panel's save.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "levels");
    }
    ~DevPanels() override { fs::remove_all(dir_); }

    // An output stream does not create folders, so the parents come first. The stream is a
    // temporary, closed at the end of its statement, so the file is complete when this returns;
    // binary mode keeps the bytes as given.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    // A failed read marks the test as failed but lets it go on with an empty string.
    std::string Read(const fs::path& file) {
        auto text = devfiles::ReadText(file);
        EXPECT_TRUE(text.ok()) << text.error();
        return text.ok() ? text.value() : std::string();
    }
    std::string Levels() const { return (dir_ / "levels").string(); }

    engine::LogCapture quiet_;
    fs::path dir_;
    RecordingGame game_;
};

// ---- The shared folder checks ----

TEST_F(DevPanels, TypedNamesThatWouldLeaveTheFolderAreRefusedAndNothingIsWritten) {
    const fs::path outside = dir_ / "outside.txt";
    // The absolute path is its own case: joining an absolute path to a folder with the path
    // operator drops the folder. Both kinds of slash are listed, as are the names that mean a
    // folder and the empty one.
    const std::vector<std::string> names{"../outside.txt",
                                         (dir_ / "outside.txt").string(),
                                         "sub/x.txt",
                                         "sub\\x.txt",
                                         "..",
                                         ".",
                                         ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        UIGenMap editor(game_, Levels(), 1);
        editor.inputFieldLevelIndex = name;
        ASSERT_FALSE(editor.SaveLevel().ok());
        EXPECT_FALSE(editor.message.empty()) << "the panel says why";
        UIColor colors(game_, "[]", Levels(), dir_);
        colors.inputFieldSave = name;
        EXPECT_FALSE(colors.SaveColorToFolder().ok());
    }
    EXPECT_FALSE(fs::exists(outside));
    // Covers names such as "sub/x.txt", which would land below the levels folder and not outside
    // it.
    EXPECT_TRUE(fs::is_empty(dir_ / "levels"));
}

TEST_F(DevPanels, AFolderThatDoesNotExistIsNamedInTheMessage) {
    UIGenMap editor(game_, (dir_ / "missing").string(), 1);
    // Filled by hand so that a listing which cleared the choices before failing would be noticed.
    editor.dropdownCreativeLevel = {"kept.txt"};
    auto listed = editor.GetFolderLevel();
    ASSERT_FALSE(listed.ok());
    EXPECT_THAT(listed.error(), HasSubstr("missing"));
    EXPECT_THAT(editor.dropdownCreativeLevel, ElementsAre("kept.txt")) << "the list is kept";
    editor.inputFieldLevelIndex = "new.txt";
    EXPECT_FALSE(editor.SaveLevel().ok());
    // A failed save must not create the folder it was pointed at.
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(DevPanels, FolderListingsAreSortedAndLeaveOutMetaFilesAndFolders) {
    // Written in reverse order, so the sorted result cannot come from the order of creation.
    Write(dir_ / "levels" / "b.txt", "{}");
    Write(dir_ / "levels" / "a.txt", "{}");
    Write(dir_ / "levels" / "a.txt.meta", "");
    fs::create_directories(dir_ / "levels" / "folder");
    auto names = devfiles::ListFolder(Levels());
    ASSERT_TRUE(names.ok()) << names.error();
    EXPECT_THAT(names.value(), ElementsAre("a.txt", "b.txt"));
}

TEST_F(DevPanels, AnAtomicWriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    const fs::path file = dir_ / "levels" / "x.txt";
    // Longer than the new text on purpose: overwriting in place without truncating would leave
    // "new text that is longer".
    Write(file, "old text that is longer");
    ASSERT_TRUE(devfiles::WriteTextAtomic(file, "new").ok());
    EXPECT_EQ(Read(file), "new");
    auto names = devfiles::ListFolder(Levels());
    ASSERT_TRUE(names.ok());
    EXPECT_THAT(names.value(), ElementsAre("x.txt"));
}

// ---- The level editor ----

struct CellCase {
    int cell;
    // Counted from the bottom, while cells run from the top: with 4 slots, cell 4 is column 4 / 4
    // = 1 and slot 3 - 4 % 4 = 3.
    int slot;
    int column;
};

TEST_F(DevPanels, GridCellsRunTopSlotFirstColumnByColumn) {
    UIGenMap editor(game_, Levels(), 1);
    editor.inputFieldRow = "1";
    editor.inputFieldScrew = "4";
    ASSERT_TRUE(editor.GenRow().ok());
    // Asks for two columns in row 0; ShowColor then lays them out as 2 x 4 = 8 cells.
    editor.inputFieldRows[0] = "2";
    ASSERT_TRUE(editor.ShowColor(0).ok());
    int shown = 0;
    // Counts the flag and not the list's length, because a cell can be in the list without being
    // shown.
    for (const DropDownColor& cell : editor.dropDownColors) {
        shown += cell.shown ? 1 : 0;
    }
    EXPECT_EQ(shown, 8);
    EXPECT_EQ(editor.gridColor, 2);
    for (const CellCase c :
         {CellCase{0, 3, 0}, CellCase{3, 0, 0}, CellCase{4, 3, 1}, CellCase{7, 0, 1}}) {
        SCOPED_TRACE(c.cell);
        const DropDownColor& cell = editor.dropDownColors[static_cast<std::size_t>(c.cell)];
        EXPECT_EQ(cell.indexScrew, c.slot);
        EXPECT_EQ(cell.indexColumn, c.column);
    }
    // The row's first column holds the row's own colour, the added one colour code 1.
    EXPECT_EQ(editor.dropDownColors[0].dropdown, 2);
    // An option is one above its colour code, since option 0 means no slot and option 1 an empty
    // one. Both cells read 2 because row 0's own colour is code 1 too.
    EXPECT_EQ(editor.dropDownColors[4].dropdown, 2);
}

TEST_F(DevPanels, TheFirstOptionRemovesASlotAndTheSecondEmptiesIt) {
    UIGenMap editor(game_, Levels(), 1);
    editor.inputFieldRow = "1";
    editor.inputFieldScrew = "4";
    ASSERT_TRUE(editor.GenRow().ok());
    editor.inputFieldRows[0] = "2";
    ASSERT_TRUE(editor.ShowColor(0).ok());
    editor.dropDownColors[0].Choose(0);  // top slot of the first column: removed
    editor.dropDownColors[4].Choose(1);  // top slot of the second column: empty
    editor.dropDownColors[7].Choose(4);  // bottom slot of the second column: colour code 3
    ASSERT_TRUE(editor.GenMap().ok()) << editor.message;
    ASSERT_EQ(game_.played.size(), 1u);
    const Level& built = game_.played.back();
    EXPECT_EQ(built.no, 100);
    EXPECT_EQ(built.typeLevel, TypeLevel::CreativeLevel);
    // One entry for the one row, holding its two columns.
    EXPECT_THAT(built.sortStick, ElementsAre(2));
    ASSERT_EQ(built.data.size(), 2u);
    // A stick lists its slots from the bottom up. The removed top slot shortens the first column
    // to three, whereas the emptied one stays in the second as a final 0, after the 3 chosen for
    // the bottom.
    EXPECT_THAT(built.data[0].stick, ElementsAre(1, 1, 1));
    EXPECT_THAT(built.data[1].stick, ElementsAre(3, 1, 1, 0));
    // Shown again, the removed slot reads as the first option.
    ASSERT_TRUE(editor.ShowColor(0).ok());
    EXPECT_EQ(editor.dropDownColors[0].dropdown, 0);
    EXPECT_EQ(editor.dropDownColors[4].dropdown, 1);
}

TEST_F(DevPanels, RandomLevelWithFiveColoursAndFourSlotsHoldsFourOfEachAndTwoEmptyColumns) {
    // The layout depends on the seed but the counts must not, so the same checks run for several
    // seeds.
    for (std::uint64_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(seed);
        UIGenMap editor(game_, Levels(), seed);
        editor.inputFieldColor = "5";
        editor.inputFieldScrew = "4";
        ASSERT_TRUE(editor.RandomLevel().ok()) << editor.message;
        // The list keeps growing from seed to seed, so the level just made is the last one.
        const Level& level = game_.played.back();
        EXPECT_EQ(level.typeLevel, TypeLevel::None);
        EXPECT_EQ(level.no, 100);
        // Five columns for the colours plus two empty ones.
        ASSERT_EQ(level.data.size(), 7u);
        std::map<int, int> counts;
        for (std::size_t c = 0; c < level.data.size(); ++c) {
            ASSERT_EQ(level.data[c].stick.size(), 4u);
            for (int code : level.data[c].stick) {
                ++counts[code];
                // Columns 0 to 4 hold the colours; 5 and 6 must be empty in every slot.
                if (c >= 5) {
                    EXPECT_EQ(code, 0) << "column " << c;
                }
            }
        }
        // 7 columns of 4 make 28 slots: 5 colours of 4 fill 20, and the two empty columns give the
        // 8 zeros.
        EXPECT_EQ(counts, (std::map<int, int>{{0, 8}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}}));
    }
}

TEST_F(DevPanels, EditorInputsThatAreNotNumbersChangeNothing) {
    UIGenMap editor(game_, Levels(), 1);
    editor.inputFieldRow = "2";
    ASSERT_TRUE(editor.GenRow().ok());
    const auto before = editor.dataColor.size();
    // The last two do parse as whole numbers, so the editor has to check the range as well as the
    // text.
    for (const char* bad : {"", "x", "3x", "-1", "99"}) {
        SCOPED_TRACE(bad);
        editor.inputFieldRow = bad;
        EXPECT_FALSE(editor.GenRow().ok());
        EXPECT_EQ(editor.dataColor.size(), before);
        // Puts a good row count back first, so that the refusal of the random level comes from the
        // colour field alone.
        editor.inputFieldRow = "2";
        editor.inputFieldColor = bad;
        EXPECT_FALSE(editor.RandomLevel().ok());
    }
    EXPECT_TRUE(game_.played.empty());
}

TEST_F(DevPanels, ALevelFileThatDoesNotParseLeavesTheEditorAsItWas) {
    // Valid JSON whose stick holds a code that must be refused; the second file is not JSON at
    // all. Together they cover both stages of reading a level.
    Write(dir_ / "levels" / "Lv_1.txt", "{\"no\": 1, \"data\": [{\"stick\": [1, 99]}]}");
    Write(dir_ / "levels" / "Lv_2.txt", "not json");
    UIGenMap editor(game_, Levels(), 1);
    ASSERT_TRUE(editor.GenRow().ok());
    const auto rows = editor.dataColor;
    ASSERT_TRUE(editor.GetFolderLevel().ok());
    for (int choice : {0, 1}) {
        // The listing is sorted, so choice 0 is Lv_1.txt and choice 1 is Lv_2.txt; the error has
        // to name the chosen file.
        editor.dropdownCreativeLevelValue = choice;
        auto loaded = editor.LoadLevelFromFordel();
        ASSERT_FALSE(loaded.ok());
        EXPECT_THAT(loaded.error(), HasSubstr("Lv_" + std::to_string(choice + 1)));
    }
    EXPECT_EQ(editor.dataColor.size(), rows.size());
    EXPECT_TRUE(game_.played.empty());
}

TEST_F(DevPanels, NextLevelStepsTheNumberInTheFileName) {
    Write(dir_ / "levels" / "Lv_12.txt",
          LevelToIndentedJson(MakeLevel(12, {Data{{1, 1}}, Data{{0, 0}}})));
    Write(dir_ / "levels" / "Lv_13.txt",
          LevelToIndentedJson(MakeLevel(13, {Data{{2, 2}}, Data{{0, 0}}})));
    UIGenMap editor(game_, Levels(), 1);
    // No level has been loaded at this point: the step starts from the text in the field, 12 + 1 =
    // 13.
    editor.inputFieldLevelIndex = "Lv_12.txt";
    ASSERT_TRUE(editor.NextLevel().ok()) << editor.message;
    EXPECT_EQ(editor.inputFieldLevelIndex, "Lv_13.txt");
    EXPECT_EQ(game_.played.back().no, 13);
    EXPECT_FALSE(editor.NextLevel().ok()) << "there is no Lv_14.txt";
    // A failed step leaves the name alone, so the field still names the level played last.
    EXPECT_EQ(editor.inputFieldLevelIndex, "Lv_13.txt");
    // A name without a number gives nothing to step from.
    editor.inputFieldLevelIndex = "level.txt";
    EXPECT_FALSE(editor.NextLevel().ok());
}

TEST_F(DevPanels, CheckColorInFolderReportsEveryCountAboveFour) {
    // Six nuts of code 1 over two columns, so the count has to run across the whole level and not
    // per column.
    Write(dir_ / "levels" / "a.txt",
          LevelToIndentedJson(MakeLevel(1, {Data{{1, 1, 1}}, Data{{1, 1, 1}}})));
    Write(dir_ / "levels" / "b.txt",
          LevelToIndentedJson(MakeLevel(2, {Data{{2, 2}}, Data{{0, 0}}})));
    UIGenMap editor(game_, Levels(), 1);
    ASSERT_TRUE(editor.CheckColorInFolder().ok());
    // The log gains a line each time a count passes four: the fifth nut gives 5 and the sixth
    // gives 6. The other file stays at two of a colour and adds nothing.
    EXPECT_THAT(editor.checkLog, ElementsAre("a.txt,RED = 5", "a.txt,RED = 6", "done!!!"));
}

TEST_F(DevPanels, PlayableAdLayoutHoldsTheNumberAndEveryColumn) {
    UIGenMap editor(game_, Levels(), 1);
    // Set directly, so the export is tested without loading a file first.
    editor.level1 = MakeLevel(7, {Data{{1, 2}}, Data{{0, 0}}});
    editor.inputFieldLevelIndex = "Lv_7.txt";
    ASSERT_TRUE(editor.SaveToPlayableAds().ok()) << editor.message;
    auto saved = engine::ParseJson(Read(dir_ / "levels" / "PlayableAds_Lv_7.txt"));
    ASSERT_TRUE(saved.ok());
    // Comparing the dumped text also fixes the shape: the number comes before the data, and each
    // column is a bare list without a "stick" key.
    EXPECT_EQ(saved.value().dump(), R"({"no":7,"data":[[1,2],[0,0]]})");
}

// ---- Colour text ----

TEST(ColorText, WritesThreeDecimalsAndReadsItsOwnTextBack) {
    struct Case {
        engine::Color color;
        const char* text;
    };
    // The cases take in a value cut to three decimals (0.0902 to 0.090), one above 1 that must not
    // be clamped, and one that rounds up (0.0005 to 0.001).
    for (const Case c : {Case{{0, 0, 0, 1}, "RGBA(0.000, 0.000, 0.000, 1.000)"},
                         Case{{0.0902f, 0.4314f, 0.8f, 1}, "RGBA(0.090, 0.431, 0.800, 1.000)"},
                         Case{{1.5f, 0.25f, 0.0005f, 0.5f}, "RGBA(1.500, 0.250, 0.001, 0.500)"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ColorToString(c.color), c.text);
        auto read = StringToColor(c.text);
        ASSERT_TRUE(read.ok()) << read.error();
        // Rounding to three decimals moves a value by at most 0.0005; the rest of the tolerance is
        // for float error.
        EXPECT_NEAR(read.value().r, c.color.r, 0.0006);
        EXPECT_NEAR(read.value().g, c.color.g, 0.0006);
        EXPECT_NEAR(read.value().b, c.color.b, 0.0006);
        EXPECT_NEAR(read.value().a, c.color.a, 0.0006);
        EXPECT_EQ(ColorToString(read.value()), c.text) << "a second round changes nothing";
    }
}

TEST(ColorText, BadTextIsAnErrorThatSaysWhy) {
    // "RGBA(1,, 3, 4)" splits into four parts, so counting them is not enough and the empty one
    // must be refused. "nan" is text that common number parsers accept, yet it is no usable
    // colour.
    for (const char* bad :
         {"", "RGBA(", "RGBA()", "RGBA(1, 2, 3)", "RGBA(1, 2, 3, 4, 5)", "RGB(1, 2, 3, 4)",
          "RGBA(1, 2, x, 4)", "RGBA(1, 2, 3, 4", "RGBA(1,, 3, 4)", "RGBA(nan, 0, 0, 1)"}) {
        SCOPED_TRACE(bad);
        auto read = StringToColor(bad);
        ASSERT_FALSE(read.ok());
        EXPECT_FALSE(read.error().empty());
    }
}

TEST_F(DevPanels, AColourSetThatDoesNotParseChangesNeitherTheSetNorTheBoard) {
    const std::string good =
        R"json([{"typeHop": 0, "color": ["RGBA(0.100, 0.200, 0.300, 1.000)", "RGBA(0.000, 0.000, 0.000, 1.000)", "", ""]}])json";
    // The first colour is good and differs from the loaded set, so a loader that applied entries
    // while still reading would be caught when the second one fails.
    Write(dir_ / "levels" / "bad.txt",
          R"json([{"typeHop": 0, "color": ["RGBA(0.9, 0.9, 0.9, 1)", "RGBA(glow)"]}])json");
    Write(dir_ / "levels" / "good.txt", good);
    UIColor editor(game_, good, Levels(), dir_);
    ASSERT_TRUE(editor.Start().ok()) << editor.message;
    // Two options come before the colours, so option 2 picks the entry with typeHop 0, the one
    // entry this set has.
    editor.dropdown = 2;  // BLUE2
    ASSERT_TRUE(editor.ChangeColorMesh().ok()) << editor.message;
    ASSERT_TRUE(editor.GetFolder().ok());
    ASSERT_THAT(editor.dropdownColorFile, ElementsAre("bad.txt", "good.txt"));
    editor.dropdownColorFileValue = 0;
    // A copy, because the recorder's own list is what a wrong load would change.
    const auto colorsBefore = game_.colors;
    auto loaded = editor.LoadColorFromFolder();
    ASSERT_FALSE(loaded.ok());
    EXPECT_THAT(loaded.error(), HasSubstr("RGBA(glow)"));
    // The set in memory must be untouched as well, not just the board.
    EXPECT_EQ(editor.dataColors.front().color[0], "RGBA(0.100, 0.200, 0.300, 1.000)");
    EXPECT_EQ(game_.colors, colorsBefore);
    editor.dropdownColorFileValue = 1;
    ASSERT_TRUE(editor.LoadColorFromFolder().ok());
    EXPECT_NEAR(game_.colors[0].color.g, 0.2f, 1e-6) << "the chosen colour reaches the board";
}

TEST_F(DevPanels, ThePickerEditsTheBoardLiveAndTheTableSavesInTheTextForm) {
    UIColor editor(game_, "[]", Levels(), dir_);
    ASSERT_TRUE(editor.Start().ok());
    editor.dropdown = 3;  // RED
    EXPECT_FALSE(editor.ChangeColorMesh().ok()) << "an empty set has no entry for it";
    // Part 1 is the emission colour: the edit shows up in the emission of the board's entry and in
    // the second text of the saved one.
    editor.previewMaterial = 1;
    ASSERT_TRUE(editor.ShowColor(1).ok());
    EXPECT_EQ(editor.imgBtn[1], UIColor::kSelected);
    EXPECT_EQ(editor.imgBtn[0], engine::Color::White());
    // These fractions are exact in binary and fit in three decimals, so they can be compared for
    // equality both on the board and in the saved text.
    ASSERT_TRUE(editor.ChangeColorFlex({0.5f, 0.25f, 0.125f, 1}).ok());
    EXPECT_EQ(game_.colors[1].emission, (engine::Color{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_EQ(editor.imgSelected[1], (engine::Color{0.5f, 0.25f, 0.125f, 1}));
    ASSERT_TRUE(editor.SaveDataColor().ok());
    auto saved = ParseDataColors(Read(dir_ / "New" / "DataColor" / "Default.txt"), "Default.txt");
    ASSERT_TRUE(saved.ok()) << saved.error();
    // The set started empty, so the 13 entries come from the board's colours and not from the set.
    ASSERT_EQ(saved.value().size(), 13u);
    EXPECT_EQ(saved.value()[1].typeHop, TypeHop::RED);
    EXPECT_EQ(saved.value()[1].color[1], "RGBA(0.500, 0.250, 0.125, 1.000)");
}

// ---- The adventure mask editor ----

TEST_F(DevPanels, AMaskSavedIsLoadedBackCellForCell) {
    // The first path is the root that saves go under, in New/Adventure; the second is the folder
    // the mask list is read from.
    UIAdventure editor(dir_, Levels());
    editor.OnEnable();
    ASSERT_EQ(editor.cells.size(), 126u);
    // Includes the first and the last of the 126 cells, so an off-by-one at either end would show.
    for (int cell : {0, 8, 9, 64, 125}) {
        editor.SwapCell(cell);
    }
    editor.SwapCell(64);  // and back
    EXPECT_EQ(editor.cells[8].imgCell, UI1Cell::kOnColor);
    EXPECT_EQ(editor.cells[64].imgCell, engine::Color::White());
    editor.inputFieldMaskLevel = "7";
    ASSERT_TRUE(editor.Save().ok()) << editor.message;
    const fs::path saved = dir_ / "New" / "Adventure" / "Matrix_7.txt";
    ASSERT_TRUE(fs::exists(saved));

    // A second panel, pointed at the folder the first saved to, so the values must come from the
    // file and not from shared state.
    UIAdventure reader(dir_, (dir_ / "New" / "Adventure").string());
    reader.OnEnable();
    ASSERT_THAT(reader.dropdownMask, ElementsAre("Matrix_7.txt"));
    ASSERT_TRUE(reader.LoadAdventure().ok()) << reader.message;
    EXPECT_EQ(reader.Values(), editor.Values());
    EXPECT_EQ(reader.cells[125].imgCell, UI1Cell::kOnColor);
    // Read before the file is removed; the removal makes sure that the later comparison sees the
    // second save and not the first.
    const std::string bytes = Read(saved);
    fs::remove(saved);
    reader.inputFieldMaskLevel = "7";
    ASSERT_TRUE(reader.Save().ok());
    EXPECT_EQ(Read(saved), bytes) << "saving the loaded mask writes the same bytes";
}

TEST_F(DevPanels, AMaskFileThatIsNotAnIntegerListChangesNoCell) {
    Write(dir_ / "levels" / "a.txt", "[1, 1, \"x\"]");
    // An object that contains a list is still not a list.
    Write(dir_ / "levels" / "b.txt", "{\"cells\": []}");
    std::string tooLong = "[0";
    // The 0 plus 126 ones make 127 values, one more than there are cells.
    for (int i = 1; i < 127; ++i) {
        tooLong += ", 1";
    }
    Write(dir_ / "levels" / "c.txt", tooLong + "]");
    UIAdventure editor(dir_, Levels());
    editor.OnEnable();
    // Moves the mask off its starting state, so a failed load that reset the cells would be
    // noticed.
    editor.SwapCell(3);
    const auto before = editor.Values();
    for (int choice : {0, 1, 2}) {
        SCOPED_TRACE(choice);
        editor.dropdownMaskValue = choice;
        EXPECT_FALSE(editor.LoadAdventure().ok());
        EXPECT_EQ(editor.Values(), before);
    }
}

TEST_F(DevPanels, AMaskLevelThatWouldLeaveTheFolderIsRefused) {
    UIAdventure editor(dir_, Levels());
    // The level is part of the file name, so a slash in it would turn "Matrix_a/b.txt" into a path
    // through another folder.
    for (const char* level : {"", "../7", "a/b"}) {
        editor.inputFieldMaskLevel = level;
        EXPECT_FALSE(editor.Save().ok()) << level;
    }
    // The refusal has to come before any folder is created.
    EXPECT_FALSE(fs::exists(dir_ / "New"));
}

}  // namespace
}  // namespace boltwise
