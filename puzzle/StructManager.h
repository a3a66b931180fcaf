// The board's records: nut colours, level kinds, the level file, the level in progress and
// the undo record, with their JSON forms and the checked readers used at the edges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"
#include "engine/Json.h"

namespace boltwise {

/// Nut colour. The integers are stored in saved games and must never change.
enum class TypeHop : std::int32_t {
    NONESCREW = -2,
    NONECOLOR = -1,
    BLUE2 = 0,
    RED = 1,
    GREEN1 = 2,
    YELLOW = 3,
    BLACK = 4,
    ORANGE = 5,
    PINK = 6,
    BLUE3 = 7,
    GREEN2 = 8,
    GREEN3 = 9,
    BROWN = 10,
    BLUE1 = 11,
    HIDDEN = 12,
    GNOEL = 13,
    MAX = 14,
};

/// Level kind, stored as its integer in level files.
enum class TypeLevel : std::int32_t {
    None = 0,
    Hiden = 1,
    CreativeLevel = 2,
    SpecialLevel = 3,
    Time = 4,
    Move = 5,
    Hard = 6,
};

enum class GameState : std::int32_t { IDLE = 0, PLAYING = 1, WIN = 2 };

/// Playable colours are TypeHop 0..11; 12 is the concealed look.
inline constexpr int kPlayableColorCount = 12;
/// Level files write colour codes 0 (empty) .. 12; code c is TypeHop c - 1.
inline constexpr int kMaxColorCode = 12;
/// Saved boards write TypeHop values 0 .. 12 (12 for a nut still concealed).
inline constexpr int kMaxSavedTypeHop = static_cast<int>(TypeHop::HIDDEN);
/// The tallest column a board can show: one thread segment per slot.
inline constexpr int kMaxStickCapacity = 16;

/// Level-file code (1..12) to colour; 0 is an empty slot and has no colour.
constexpr TypeHop ColorCodeToTypeHop(int code) {
    return static_cast<TypeHop>(code - 1);
}
/// Colour to level-file code: one more than the TypeHop value.
constexpr int TypeHopToColorCode(TypeHop type) {
    return static_cast<int>(type) + 1;
}

/// The look of one nut: its colour and the renderer's material handle.
struct Hop {
    TypeHop typeHop = TypeHop::BLUE2;
    int colorHop = 0;
};

/// The thirteen nut looks, indexed by TypeHop value (entry 12 is the concealed look).
struct ColorHop {
    std::vector<Hop> hopColor;

    /// A table whose entry k has typeHop k and material handle k.
    static ColorHop WithDefaultLooks();
    /// The look for a colour; entries outside the table are an error of the caller.
    const Hop& LookOf(TypeHop type) const { return hopColor.at(static_cast<std::size_t>(type)); }
};

/// One column of a level file: colour codes from the bottom slot up; its length is the
/// column's capacity and everything after the first 0 is ignored.
struct Data {
    std::vector<int> stick;
};

/// One level of the catalogue.
struct Level {
    int no = 0;
    TypeLevel typeLevel = TypeLevel::None;
    int valueMode = 0;
    std::vector<int> sortStick;
    std::vector<Data> data;
    /// Written by the level tools from the solver: states it kept and the fewest moves.
    int nodesGenerated = 0;
    int optimalMoves = 0;
    /// Written by the level tools: the solver's moves as text, "from->to" with columns
    /// numbered from 1, in playing order, ten to a line; not read in play. The solver sees
    /// every colour, so in a level with concealed nuts (TypeLevel::Hiden) the step is not a
    /// line the game can play as written: it moves a run in one go where the game shows only
    /// its top nut and brings up the one below as it is revealed. Its optimalMoves then
    /// counts the solver's moves, not the game's, and the tools give no step as a hint.
    std::optional<std::string> step;
};

/// One move as undo sees it: `count` nuts went from column `start` to column `end`.
struct HopUndo {
    int start = 0;
    int end = 0;
    int count = 0;
};

/// The level the player left unfinished.
struct LevelSave {
    Level levelbase;
    /// TypeHop values per column, bottom to top; empty slots are not listed.
    std::vector<std::vector<int>> sticks;
    bool isUseHelp = false;
    std::vector<HopUndo> listHopUndo;
    int step = 0;
    /// Remaining seconds or moves. Kept as a double so 0.8 is written as 0.8.
    double valueMode = 0;
};

BW_JSON_CHECKED_RECORD(Hop, typeHop, colorHop)
BW_JSON_CHECKED_RECORD(ColorHop, hopColor)
BW_JSON_CHECKED_RECORD(Data, stick)
BW_JSON_CHECKED_RECORD(Level, no, typeLevel, valueMode, sortStick, data, nodesGenerated,
                       optimalMoves, step)
BW_JSON_CHECKED_RECORD(HopUndo, start, end, count)
BW_JSON_CHECKED_RECORD(LevelSave, levelbase, sticks, isUseHelp, listHopUndo, step, valueMode)

/// Number of nuts in a level column: its leading non-zero entries.
int CountHopsInColumn(const Data& column);
/// The tallest column's slot count: the most nuts a column of the board holds.
int LevelCapacity(const Level& level);

/// How often one colour code occurs in a level.
struct ColorCount {
    int code = 0;
    int count = 0;
};
/// The level's colour codes in order of first appearance (columns in order, each from the
/// bottom slot up) with how often each occurs; empty slots are not counted.
std::vector<ColorCount> CountColors(const Level& level);

/// Reads a level text (compact or indented). Rejects text that does not parse, a column
/// longer than kMaxStickCapacity and colour codes outside 0..12; the message starts with
/// `source` (the file or resource name) and says what is wrong.
engine::Expected<Level> ParseLevel(std::string_view text, std::string_view source);
/// Checks a level record already in memory by the same rules as ParseLevel.
engine::Status ValidateLevel(const Level& level, std::string_view source);

/// Reads a saved level in progress; board values must be TypeHop 0..12 and the base level
/// must pass ValidateLevel.
engine::Expected<LevelSave> ParseLevelSave(std::string_view text);

/// The compact form stored by the game and the indented form written by the level tools.
std::string LevelToJson(const Level& level);
std::string LevelToIndentedJson(const Level& level);
std::string LevelSaveToJson(const LevelSave& save);

}  // namespace boltwise
