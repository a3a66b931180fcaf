// Readers and writers of the board's records.
#include "puzzle/StructManager.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

namespace boltwise {
namespace {

constexpr std::string_view kSaveSource = "level_save";

engine::Error Problem(std::string_view source, const std::string& what) {
    return engine::Error{std::string(source) + ": " + what};
}

}  // namespace

ColorHop ColorHop::WithDefaultLooks() {
    ColorHop table;
    for (int k = 0; k <= kMaxSavedTypeHop; ++k) {
        table.hopColor.push_back(Hop{static_cast<TypeHop>(k), k});
    }
    return table;
}

int CountHopsInColumn(const Data& column) {
    int count = 0;
    while (count < static_cast<int>(column.stick.size()) && column.stick[count] != 0) {
        ++count;
    }
    return count;
}

int LevelCapacity(const Level& level) {
    std::size_t capacity = 0;
    for (const auto& column : level.data) {
        capacity = std::max(capacity, column.stick.size());
    }
    return static_cast<int>(capacity);
}

std::vector<ColorCount> CountColors(const Level& level) {
    std::vector<ColorCount> counts;
    for (const auto& column : level.data) {
        for (int code : column.stick) {
            if (code == 0) {
                continue;
            }
            auto it = std::find_if(counts.begin(), counts.end(),
                                   [code](const ColorCount& entry) { return entry.code == code; });
            if (it == counts.end()) {
                counts.push_back({code, 1});
            } else {
                ++it->count;
            }
        }
    }
    return counts;
}

engine::Status ValidateLevel(const Level& level, std::string_view source) {
    // Every mode switch of the game knows only these kinds.
    const int kind = static_cast<int>(level.typeLevel);
    if (kind < static_cast<int>(TypeLevel::None) || kind > static_cast<int>(TypeLevel::Hard)) {
        return Problem(source, "typeLevel " + std::to_string(kind) + " is not a level kind (0 to " +
                                   std::to_string(static_cast<int>(TypeLevel::Hard)) + ")");
    }
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const auto& stick = level.data[i].stick;
        if (stick.size() > static_cast<std::size_t>(kMaxStickCapacity)) {
            return Problem(source, "column " + std::to_string(i) + " has " +
                                       std::to_string(stick.size()) +
                                       " slots; a board column holds at most " +
                                       std::to_string(kMaxStickCapacity));
        }
        for (std::size_t j = 0; j < stick.size(); ++j) {
            if (stick[j] < 0 || stick[j] > kMaxColorCode) {
                return Problem(
                    source, "column " + std::to_string(i) + " slot " + std::to_string(j) +
                                " holds colour code " + std::to_string(stick[j]) +
                                "; codes run from 0 (empty) to " + std::to_string(kMaxColorCode));
            }
        }
    }
    for (int row : level.sortStick) {
        if (row < 0) {
            return Problem(source, "sortStick holds a negative column count");
        }
    }
    return engine::Status::Ok();
}

namespace {

// The record reader would truncate 1.5 to 1 and wrap 99999999999 round, so colour codes are
// checked as written before they become ints.
engine::Status CheckWrittenCodes(const engine::Json& json, std::string_view source) {
    if (!json.is_object() || !json.contains("data") || !json["data"].is_array()) {
        return engine::Status::Ok();
    }
    const auto& data = json["data"];
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (!data[i].is_object() || !data[i].contains("stick") || !data[i]["stick"].is_array()) {
            continue;
        }
        const auto& stick = data[i]["stick"];
        for (std::size_t j = 0; j < stick.size(); ++j) {
            const auto& code = stick[j];
            if (!code.is_number()) {
                continue;  // the record reader names the wrong type
            }
            const bool valid = code.is_number_integer() && code.get<std::int64_t>() >= 0 &&
                               code.get<std::int64_t>() <= kMaxColorCode;
            if (!valid) {
                return Problem(
                    source, "column " + std::to_string(i) + " slot " + std::to_string(j) +
                                " holds colour code " + engine::DumpJson(code) +
                                "; codes run from 0 (empty) to " + std::to_string(kMaxColorCode));
            }
        }
    }
    return engine::Status::Ok();
}

}  // namespace

engine::Expected<Level> ParseLevel(std::string_view text, std::string_view source) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return Problem(source, "not a level record: " + json.error());
    }
    if (auto status = CheckWrittenCodes(json.value(), source); !status) {
        return engine::Error{status.error()};
    }
    Level level;
    try {
        from_json(json.value(), level);
    } catch (const engine::Json::exception& e) {
        return Problem(source, std::string("not a level record: ") + e.what());
    }
    if (auto status = ValidateLevel(level, source); !status) {
        return engine::Error{status.error()};
    }
    return level;
}

namespace {

// The game conceals nuts only in a hidden level, and only below a column's top: any move off
// a column reveals its topmost concealed nut, so none is ever left on top. A save that shows
// one otherwise did not come from play, and moving a concealed top nut would carry it off
// unrevealed and then reveal a slot past the column's end.
engine::Status CheckConcealedNut(const LevelSave& save, std::size_t column, std::size_t slot) {
    const std::string where = "column " + std::to_string(column) + " slot " + std::to_string(slot);
    if (save.levelbase.typeLevel != TypeLevel::Hiden) {
        return Problem(kSaveSource, where + " holds a concealed nut, but the level (typeLevel " +
                                        std::to_string(static_cast<int>(save.levelbase.typeLevel)) +
                                        ") is not a hidden level");
    }
    if (slot + 1 == save.sticks[column].size()) {
        return Problem(kSaveSource,
                       where +
                           " holds a concealed nut on top of its column, which play never "
                           "leaves");
    }
    // A concealed nut is revealed from its slot in the level, so that slot must hold a nut;
    // otherwise the reveal would read past the level's column.
    const auto& base = save.levelbase.data;
    if (column >= base.size() || slot >= base[column].stick.size() ||
        base[column].stick[slot] == 0) {
        return Problem(kSaveSource, where + " holds a concealed nut where the level has none");
    }
    return engine::Status::Ok();
}

// Undo moves `count` nuts from column `end` back to column `start`, so each record must name
// two different columns of the saved board and a run a column can hold.
engine::Status CheckUndoRecords(const LevelSave& save, std::size_t capacity) {
    const auto columns = static_cast<int>(save.sticks.size());
    for (std::size_t k = 0; k < save.listHopUndo.size(); ++k) {
        const HopUndo& undo = save.listHopUndo[k];
        const std::string which = "listHopUndo[" + std::to_string(k) + "]";
        for (const auto& [name, index] : {std::pair{"start", undo.start}, {"end", undo.end}}) {
            if (index < 0 || index >= columns) {
                return Problem(kSaveSource, which + "." + name + " is column " +
                                                std::to_string(index) + "; the board has " +
                                                std::to_string(columns) + " columns");
            }
        }
        if (undo.start == undo.end) {
            return Problem(kSaveSource, which + " moves nuts from column " +
                                            std::to_string(undo.start) + " onto itself");
        }
        if (undo.count < 1 || undo.count > static_cast<int>(capacity)) {
            return Problem(kSaveSource, which + ".count is " + std::to_string(undo.count) +
                                            "; a move carries 1 to " + std::to_string(capacity) +
                                            " nuts");
        }
    }
    return engine::Status::Ok();
}

}  // namespace

engine::Expected<LevelSave> ParseLevelSave(std::string_view text) {
    constexpr std::string_view kSource = kSaveSource;
    auto save = engine::ParseRecord<LevelSave>(text);
    if (!save) {
        return Problem(kSource, "not a saved level: " + save.error());
    }
    if (auto status = ValidateLevel(save->levelbase, kSource); !status) {
        return engine::Error{status.error()};
    }
    if (save->levelbase.data.empty() && !save->sticks.empty()) {
        return Problem(kSource, "the saved board has columns but its level has none");
    }
    // Columns come back with the first column's capacity, but a level may have taller
    // columns, so a save is only impossible beyond the tallest one.
    const auto capacity = static_cast<std::size_t>(LevelCapacity(save->levelbase));
    for (std::size_t i = 0; i < save->sticks.size(); ++i) {
        const auto& column = save->sticks[i];
        if (column.size() > capacity) {
            return Problem(kSource, "column " + std::to_string(i) + " holds " +
                                        std::to_string(column.size()) +
                                        " nuts; the board's columns have " +
                                        std::to_string(capacity) + " slots");
        }
        for (std::size_t j = 0; j < column.size(); ++j) {
            const int value = column[j];
            if (value < 0 || value > kMaxSavedTypeHop) {
                return Problem(kSource, "column " + std::to_string(i) + " holds nut colour " +
                                            std::to_string(value) +
                                            "; saved colours run from 0 to " +
                                            std::to_string(kMaxSavedTypeHop));
            }
            if (value == static_cast<int>(TypeHop::HIDDEN)) {
                if (auto status = CheckConcealedNut(save.value(), i, j); !status) {
                    return engine::Error{status.error()};
                }
            }
        }
    }
    if (auto status = CheckUndoRecords(save.value(), capacity); !status) {
        return engine::Error{status.error()};
    }
    return save;
}

std::string LevelToJson(const Level& level) {
    return engine::ToJsonText(level);
}

std::string LevelToIndentedJson(const Level& level) {
    return engine::ToIndentedJsonText(level);
}

std::string LevelSaveToJson(const LevelSave& save) {
    return engine::ToJsonText(save);
}

}  // namespace boltwise
