// The level editor: rows of columns whose slots are chosen cell by cell, random levels, and
// level files loaded from and saved to a folder typed into it. Whatever it builds or loads
// is played on the board at once.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Cheat/DevGameActions.h"
#include "Cheat/DropDownColor.h"
#include "engine/Expected.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "puzzle/StructManager.h"

namespace boltwise {

/// The layout file of a playable ad: the level number and every column's codes.
struct LevelPlayeableAds {
    int no = 0;
    std::vector<std::vector<int>> data;
};
BW_JSON_RECORD(LevelPlayeableAds, no, data)

class UIGenMap {
public:
    /// The rows the editor has objects for.
    static constexpr int kMaxRows = 10;
    /// The slot code of a slot that does not exist; dropped when the level is built.
    static constexpr int kNoSlot = -1;
    /// What a grid cell shows for a slot past the end of its column.
    static constexpr int kShorterColumn = -2;
    static constexpr int kBuiltLevelNo = 100;

    /// `seed` drives RandomLevel (a clock reading in the game).
    UIGenMap(DevGameActions& game, std::string levelFolder, std::uint64_t seed);

    std::string inputFieldScrew = "4";
    std::string inputFieldRow = "10";
    std::string inputFieldColor = "5";
    std::vector<std::string> inputFieldRows;
    std::vector<engine::Color> btnShowColors;
    std::vector<bool> objRows;
    bool objRow = false;
    bool objColor = false;
    /// The grid's column constraint: the selected row's column count.
    int gridColor = 0;
    std::vector<DropDownColor> dropDownColors;
    std::string inputFieldCreativeLevel;
    std::vector<std::string> dropdownCreativeLevel;
    int dropdownCreativeLevelValue = 0;
    std::string inputFieldLevelIndex;
    /// Row index to that row's columns, in insertion order.
    std::vector<std::pair<int, std::vector<Data>>> dataColor;
    Level level1;
    int selectRow = 0;
    /// What the last operation said, for the panel to show.
    std::string message;
    /// Lines CheckColorInFolder wrote to the error log.
    std::vector<std::string> checkLog;

    engine::Status GenRow();
    void HideRow();
    engine::Status ShowColor(int indexRow);
    /// Stores slot code `code` in slot `indexScew` of column `indexColumn` of the selected row.
    void ChangeColor(int indexScew, int indexColumn, int code);
    engine::Status GenMap();
    engine::Status RandomLevel();
    engine::Status GetFolderLevel();
    engine::Status LoadLevelFromFordel();
    engine::Status NextLevel();
    engine::Status SaveLevel();
    engine::Status SaveToPlayableAds();
    engine::Status CheckColorInFolder();

    /// The columns of row `row`; null when it has none.
    std::vector<Data>* RowColumns(int row);
    /// The level GenMap would build from the rows as they stand.
    engine::Expected<Level> BuildLevel() const;

private:
    engine::Status LoadLevelFile(const std::string& name);
    engine::Status Report(engine::Status status, const std::string& done);

    DevGameActions& game_;
    engine::Random random_;
};

}  // namespace boltwise
