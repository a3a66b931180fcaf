// The level editor's rows, grid, random levels and level files.
#include "Cheat/UIGenMap.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>

#include "Cheat/DevFiles.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Number.h"

namespace boltwise {
namespace {

// Edits a level as rows of columns held in dataColor, makes random levels, and moves levels
// between files and the board. GenRow starts the layout, ShowColor spreads one row over the grid
// cells and sets selectRow, and ChangeColor writes a code back into that row. GenMap turns the
// rows into level1 and plays it; RandomLevel and LoadLevelFile also set level1 before playing it.
// SaveLevel and SaveToPlayableAds write level1, so row edits reach a file once GenMap has run.
constexpr engine::Color kSelectedRow{0, 1, 0, 1};

// Both bounds are inclusive: with 1 and 10, "10" passes while "0" and "11" are refused.
engine::Expected<int> ReadCount(const std::string& text, const std::string& what, int least,
                                int most) {
    const auto value = engine::ParseWholeNumber<int>(text);
    if (!value) {
        return engine::Error{what + " is not a number: \"" + text + "\""};
    }
    if (*value < least || *value > most) {
        return engine::Error{what + " must be from " + std::to_string(least) + " to " +
                             std::to_string(most) + ", not " + text};
    }
    return *value;
}

// Shifts by 2 because nut colours start at the third dropdown option, so value 0 is option 2.
// Codes read from files can lie outside the list, and those give "?" instead of a bad index.
std::string_view TypeHopName(int value) {
    const int option = value + 2;
    if (option < 0 || option >= DropDownColor::kOptionCount) {
        return "?";
    }
    return DropDownColor::OptionNames()[static_cast<std::size_t>(option)];
}

}  // namespace

UIGenMap::UIGenMap(DevGameActions& game, std::string levelFolder, std::uint64_t seed)
    : inputFieldRows(kMaxRows, "1"),
      btnShowColors(kMaxRows, engine::Color::White()),
      objRows(kMaxRows, false),
      inputFieldCreativeLevel(std::move(levelFolder)),
      game_(game),
      random_(seed) {}

// The pointer leads into dataColor, so it goes stale when GenRow or LoadLevelFile clears that
// list.
std::vector<Data>* UIGenMap::RowColumns(int row) {
    for (auto& [index, columns] : dataColor) {
        if (index == row) {
            return &columns;
        }
    }
    return nullptr;
}

// Both counts are read before anything changes, so a bad field keeps the current layout. Each used
// row gets a single column, matching the "1" put in its field. With 3 rows and 4 slots, row 2
// becomes one column of 3, 3, 3, 3.
engine::Status UIGenMap::GenRow() {
    auto rows = ReadCount(inputFieldRow, "the row count", 1, kMaxRows);
    if (!rows) {
        return Report(engine::Error{rows.error()}, "");
    }
    auto slots = ReadCount(inputFieldScrew, "the slots per column", 1, kMaxStickCapacity);
    if (!slots) {
        return Report(engine::Error{slots.error()}, "");
    }
    objColor = false;
    objRow = true;
    dataColor.clear();
    for (int k = 0; k < kMaxRows; ++k) {
        btnShowColors[static_cast<std::size_t>(k)] = engine::Color::White();
        inputFieldRows[static_cast<std::size_t>(k)] = "1";
        const bool used = k < rows.value();
        objRows[static_cast<std::size_t>(k)] = used;
        if (used) {
            // Each row starts in its own colour, so a fresh layout already reads row by row.
            dataColor.emplace_back(k, std::vector<Data>{Data{std::vector<int>(
                                          static_cast<std::size_t>(slots.value()), k + 1)}});
        }
    }
    return Report(engine::Status::Ok(), std::to_string(rows.value()) + " rows");
}

void UIGenMap::HideRow() {
    objRow = false;
    objColor = false;
}

// Checks the row and both fields first, so a failure leaves the grid and selectRow as they were.
// The row must already exist, from GenRow or a loaded file.
engine::Status UIGenMap::ShowColor(int indexRow) {
    if (indexRow < 0 || indexRow >= kMaxRows || RowColumns(indexRow) == nullptr) {
        return Report(engine::Error{"row " + std::to_string(indexRow) + " is not in the layout"},
                      "");
    }
    auto slots = ReadCount(inputFieldScrew, "the slots per column", 1, kMaxStickCapacity);
    if (!slots) {
        return Report(engine::Error{slots.error()}, "");
    }
    auto columns = ReadCount(inputFieldRows[static_cast<std::size_t>(indexRow)],
                             "the column count of row " + std::to_string(indexRow), 1, 32);
    if (!columns) {
        return Report(engine::Error{columns.error()}, "");
    }
    const int s = slots.value();
    const int a = columns.value();
    objColor = true;
    selectRow = indexRow;
    gridColor = a;
    for (int k = 0; k < kMaxRows; ++k) {
        btnShowColors[static_cast<std::size_t>(k)] =
            k == indexRow ? kSelectedRow : engine::Color::White();
    }
    std::vector<Data>& row = *RowColumns(indexRow);
    const std::size_t cellCount = static_cast<std::size_t>(s * a);
    // The cell list grows and never shrinks; cells past cellCount are hidden and kept for a later,
    // larger row.
    if (dropDownColors.size() < cellCount) {
        dropDownColors.resize(cellCount);
    }
    for (std::size_t k = 0; k < dropDownColors.size(); ++k) {
        DropDownColor& cell = dropDownColors[k];
        cell.genMap = this;
        cell.shown = k < cellCount;
        if (!cell.shown) {
            continue;
        }
        // Cells run column by column, highest slot first. With s = 4, cell 0 is column 0 slot 3,
        // cell 3 is column 0 slot 0, and cell 5 is column 1 slot 2.
        const int column = static_cast<int>(k) / s;
        const int slot = s - 1 - static_cast<int>(k) % s;
        // Columns the typed count asks for beyond those stored are added full of code 1, so the
        // lookup below has a column to read.
        while (static_cast<int>(row.size()) <= column) {
            row.push_back(Data{std::vector<int>(static_cast<std::size_t>(s), 1)});
        }
        cell.Init(slot, column);
        const auto& stick = row[static_cast<std::size_t>(column)].stick;
        // A loaded column can hold fewer slots than s. With 2 codes and s = 4, slots 3 and 2 show
        // kShorterColumn, and ChangeColor ignores them because it checks the stick's own size.
        cell.SwapDropDown(slot < static_cast<int>(stick.size())
                              ? stick[static_cast<std::size_t>(slot)]
                              : kShorterColumn);
    }
    return Report(engine::Status::Ok(), "row " + std::to_string(indexRow));
}

// Silently ignores a row, column or slot that is not there. It overwrites in place and never
// changes a column's length; kNoSlot is stored like any other code and taken out in BuildLevel.
void UIGenMap::ChangeColor(int indexScew, int indexColumn, int code) {
    std::vector<Data>* row = RowColumns(selectRow);
    if (row == nullptr || indexColumn < 0 || indexColumn >= static_cast<int>(row->size())) {
        return;
    }
    auto& stick = (*row)[static_cast<std::size_t>(indexColumn)].stick;
    if (indexScew < 0 || indexScew >= static_cast<int>(stick.size())) {
        return;
    }
    stick[static_cast<std::size_t>(indexScew)] = code;
}

engine::Expected<Level> UIGenMap::BuildLevel() const {
    Level level;
    level.no = kBuiltLevelNo;
    level.typeLevel = TypeLevel::CreativeLevel;
    // Rows in row order, whatever order they were first edited in.
    std::map<int, const std::vector<Data>*> rows;
    for (const auto& [index, columns] : dataColor) {
        rows[index] = &columns;
    }
    for (const auto& [index, columns] : rows) {
        level.sortStick.push_back(static_cast<int>(columns->size()));
        for (const Data& column : *columns) {
            Data built;
            // Codes above a dropped slot move down: 2, -1, 3 becomes 2, 3. A column left with no
            // codes is still added, so the counts in sortStick keep matching data. The rows in
            // dataColor keep their kNoSlot entries and can be edited further.
            std::copy_if(column.stick.begin(), column.stick.end(), std::back_inserter(built.stick),
                         [](int code) { return code != kNoSlot; });
            level.data.push_back(std::move(built));
        }
    }
    if (level.data.empty()) {
        return engine::Error{"the layout has no columns: make the rows first"};
    }
    if (auto valid = ValidateLevel(level, "the edited level"); !valid) {
        return engine::Error{valid.error()};
    }
    return level;
}

// level1 changes only after the build and its validation succeed, so a failed attempt keeps the
// previous level for the save methods.
engine::Status UIGenMap::GenMap() {
    auto level = BuildLevel();
    if (!level) {
        return Report(engine::Error{level.error()}, "");
    }
    level1 = std::move(level).value();
    game_.PlayLevel(level1);
    return Report(engine::Status::Ok(), "playing the edited level");
}

// Fills n columns with one colour each, adds two empty ones, then shuffles by swapping, so each
// colour keeps its s pieces. dataColor is not updated, so the editor's rows keep their former
// layout.
engine::Status UIGenMap::RandomLevel() {
    auto colors = ReadCount(inputFieldColor, "the colour count", 1, kPlayableColorCount);
    if (!colors) {
        return Report(engine::Error{colors.error()}, "");
    }
    auto slots = ReadCount(inputFieldScrew, "the slots per column", 1, kMaxStickCapacity);
    if (!slots) {
        return Report(engine::Error{slots.error()}, "");
    }
    const int n = colors.value();
    const int s = slots.value();
    Level level;
    level.no = kBuiltLevelNo;
    level.typeLevel = TypeLevel::None;
    for (int i = 0; i < n + 2; ++i) {
        level.data.push_back(
            Data{std::vector<int>(static_cast<std::size_t>(s), i < n ? i + 1 : 0)});
    }
    // Treats the columns as one run of slots: with s = 4, slot 5 is column 1, slot 1. It returns a
    // reference so that swap changes the level itself.
    auto slotAt = [&](int k) -> int& {
        return level.data[static_cast<std::size_t>(k / s)].stick[static_cast<std::size_t>(k % s)];
    };
    // Starts at the last coloured slot, 19 for n = 5 and s = 4, so the walk leaves out the two
    // empty columns.
    for (int m = n * s - 1; m >= 1; --m) {
        const int j = random_.Range(0, m + 1);
        std::swap(slotAt(j), slotAt(m));
    }
    level1 = level;
    game_.PlayLevel(level1);
    return Report(engine::Status::Ok(), "playing a random level");
}

engine::Status UIGenMap::GetFolderLevel() {
    auto names = devfiles::ListFolder(inputFieldCreativeLevel);
    if (!names) {
        return Report(engine::Error{names.error()}, "");
    }
    dropdownCreativeLevel = std::move(names).value();
    dropdownCreativeLevelValue = 0;
    return Report(engine::Status::Ok(),
                  std::to_string(dropdownCreativeLevel.size()) + " level files listed");
}

engine::Status UIGenMap::LoadLevelFromFordel() {
    if (dropdownCreativeLevelValue < 0 ||
        dropdownCreativeLevelValue >= static_cast<int>(dropdownCreativeLevel.size())) {
        return Report(engine::Error{"no level file chosen"}, "");
    }
    return LoadLevelFile(
        dropdownCreativeLevel[static_cast<std::size_t>(dropdownCreativeLevelValue)]);
}

// Shared by the dropdown load and NextLevel. The checks all run before dataColor is cleared, so a
// rejected file leaves the layout, the fields and level1 as they were.
engine::Status UIGenMap::LoadLevelFile(const std::string& name) {
    auto file = devfiles::FileInFolder(inputFieldCreativeLevel, name);
    if (!file) {
        return Report(engine::Error{file.error()}, "");
    }
    auto text = devfiles::ReadText(file.value());
    if (!text) {
        return Report(engine::Error{text.error()}, "");
    }
    auto parsed = ParseLevel(text.value(), name);
    if (!parsed) {
        return Report(engine::Error{parsed.error()}, "");
    }
    Level level = std::move(parsed).value();
    // A level without rows of its own is laid out as one row.
    std::vector<int> rowSizes = level.sortStick;
    if (rowSizes.empty()) {
        rowSizes.push_back(static_cast<int>(level.data.size()));
    }
    int total = 0;
    for (int size : rowSizes) {
        if (size < 0) {
            return Report(engine::Error{name + ": a row with " + std::to_string(size) + " columns"},
                          "");
        }
        total += size;
    }
    // The slicing below takes its ranges from the row sizes: a sum above the column count would
    // run past the end of level.data, and one below it would lose columns.
    if (total != static_cast<int>(level.data.size())) {
        return Report(engine::Error{name + ": its rows hold " + std::to_string(total) +
                                    " columns, its data " + std::to_string(level.data.size())},
                      "");
    }
    if (static_cast<int>(rowSizes.size()) > kMaxRows) {
        return Report(engine::Error{name + ": more than " + std::to_string(kMaxRows) + " rows"},
                      "");
    }
    dataColor.clear();
    std::size_t next = 0;
    for (std::size_t r = 0; r < rowSizes.size(); ++r) {
        // `next` marks where the row begins in the flat column list: sizes 3 and 2 give columns 0
        // to 2 to row 0 and columns 3 and 4 to row 1.
        std::vector<Data> columns(
            level.data.begin() + static_cast<std::ptrdiff_t>(next),
            level.data.begin() + static_cast<std::ptrdiff_t>(next + rowSizes[r]));
        next += static_cast<std::size_t>(rowSizes[r]);
        dataColor.emplace_back(static_cast<int>(r), std::move(columns));
        inputFieldRows[r] = std::to_string(rowSizes[r]);
    }
    const int rows = static_cast<int>(rowSizes.size());
    inputFieldRow = std::to_string(rows);
    inputFieldScrew = std::to_string(std::max(LevelCapacity(level), 1));
    // Becomes the name NextLevel steps on from and the save methods write to.
    inputFieldLevelIndex = name;
    objRow = true;
    objColor = false;
    for (int k = 0; k < kMaxRows; ++k) {
        objRows[static_cast<std::size_t>(k)] = k < rows;
    }
    level1 = level;
    game_.PlayLevel(level1);
    return Report(engine::Status::Ok(), "playing " + name);
}

// Gathers the digits of the whole name, then looks for them as one run. "Level_12.txt" gives 12
// and loads "Level_13.txt"; "W2_L5.txt" gives 25, which is not in the name, and is refused. The
// field moves on only when the load succeeds.
engine::Status UIGenMap::NextLevel() {
    std::string digits;
    for (char c : inputFieldLevelIndex) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        }
    }
    const auto at = inputFieldLevelIndex.find(digits);
    const auto n = engine::ParseWholeNumber<int>(digits);
    // find returns 0 for an empty string, so a name without digits needs its own test. The largest
    // int is refused because adding 1 would overflow.
    if (digits.empty() || at == std::string::npos || !n || *n == std::numeric_limits<int>::max()) {
        return Report(engine::Error{"the file name \"" + inputFieldLevelIndex +
                                    "\" has no level number to step on from"},
                      "");
    }
    std::string next = inputFieldLevelIndex;
    next.replace(at, digits.size(), std::to_string(*n + 1));
    return LoadLevelFile(next);
}

engine::Status UIGenMap::SaveLevel() {
    auto file = devfiles::FileInFolder(inputFieldCreativeLevel, inputFieldLevelIndex);
    if (!file) {
        return Report(engine::Error{file.error()}, "");
    }
    return Report(devfiles::WriteTextAtomic(file.value(), LevelToIndentedJson(level1)),
                  "saved " + file.value().string());
}

engine::Status UIGenMap::SaveToPlayableAds() {
    auto file =
        devfiles::FileInFolder(inputFieldCreativeLevel, "PlayableAds_" + inputFieldLevelIndex);
    // The prefix keeps the joined name from being empty, so a blank field has to be caught
    // separately.
    if (!file || inputFieldLevelIndex.empty()) {
        return Report(engine::Error{file ? std::string("no file name given") : file.error()}, "");
    }
    LevelPlayeableAds ads;
    ads.no = level1.no;
    for (const Data& column : level1.data) {
        ads.data.push_back(column.stick);
    }
    return Report(devfiles::WriteTextAtomic(file.value(), engine::ToIndentedJsonText(ads)),
                  "saved " + file.value().string());
}

engine::Status UIGenMap::CheckColorInFolder() {
    auto names = devfiles::ListFolder(inputFieldCreativeLevel);
    if (!names) {
        return Report(engine::Error{names.error()}, "");
    }
    // Cleared only once the folder has been listed, so a bad folder keeps the lines of the last
    // check.
    checkLog.clear();
    auto write = [&](std::string line) {
        engine::Log::Error(line);
        checkLog.push_back(std::move(line));
    };
    for (const std::string& name : names.value()) {
        auto text = devfiles::ReadText(std::filesystem::path(inputFieldCreativeLevel) / name);
        auto level = text ? ParseLevel(text.value(), name)
                          : engine::Expected<Level>(engine::Error{text.error()});
        if (!level) {
            write(name + ": not checked: " + level.error());
            continue;
        }
        // Counted afresh for each file, over all its columns together.
        std::map<int, int> counts;
        for (const Data& column : level.value().data) {
            for (int code : column.stick) {
                if (code == 0) {
                    continue;
                }
                // The name printed is the TypeHop whose value is the code itself: the lines
                // read so in every report the level designers keep.
                if (++counts[code] > 4) {
                    // Reached for each piece past the fourth, so a code used 6 times in a file
                    // writes two lines, ending in 5 and 6.
                    write(name + "," + std::string(TypeHopName(code)) + " = " +
                          std::to_string(counts[code]));
                }
            }
        }
    }
    write("done!!!");
    return Report(engine::Status::Ok(),
                  "checked " + std::to_string(names.value().size()) + " files");
}

// `done` is used on success alone, so callers may build it before the outcome is known, as
// SaveLevel does with its "saved" text.
engine::Status UIGenMap::Report(engine::Status status, const std::string& done) {
    if (status) {
        message = done;
    } else {
        message = status.error();
        engine::Log::Error("UIGenMap: " + status.error());
    }
    return status;
}

}  // namespace boltwise
