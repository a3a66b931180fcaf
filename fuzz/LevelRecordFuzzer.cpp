// Level files and saved levels from arbitrary bytes: whatever reads must write back to the
// same record, build a board, survive a game of moves picked from the input, and leave a
// board that saves and reads back.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "puzzle/BoardState.h"
#include "puzzle/StructManager.h"

namespace {

using boltwise::BoardState;
using boltwise::HopUndo;
using boltwise::Level;
using boltwise::LevelSave;
using boltwise::TypeHop;
using fuzz::Fail;
using fuzz::Require;

// Bounds the work per input, since legal moves may shift nuts back and forth without ever
// completing the board.
constexpr int kMovesPerGame = 24;

/// Nuts per colour as the rules will eventually see them: a concealed nut counts as the
/// colour its level slot will reveal.
using ColourCount = std::array<int, boltwise::kMaxSavedTypeHop + 1>;

// Resolving concealed nuts through the level keeps the totals equal when a move reveals one, which
// is what lets Play compare counts before and after.
ColourCount CountColours(const BoardState& board, const Level& level) {
    ColourCount count{};
    for (std::size_t i = 0; i < board.sticks.size(); ++i) {
        const auto& hops = board.sticks[i].hops;
        for (std::size_t j = 0; j < hops.size(); ++j) {
            int value = static_cast<int>(hops[j]);
            if (hops[j] == TypeHop::HIDDEN) {
                Require(i < level.data.size() && j < level.data[i].stick.size(),
                        "a concealed nut sits where the level has no slot");
                // Level slots store the colour plus one, with 0 for an empty slot: slot value 5 is
                // colour 4. A concealed nut over an empty slot becomes -1 and fails the range
                // check below.
                value = level.data[i].stick[j] - 1;
            }
            // Also guards the array index two lines down, so it must come before the increment.
            Require(value >= 0 && value <= boltwise::kMaxSavedTypeHop,
                    "a nut holds a colour outside 0..12: " + std::to_string(value));
            ++count[static_cast<std::size_t>(value)];
        }
    }
    return count;
}

/// Every pair the move rule accepts, in board order.
std::vector<std::pair<int, int>> LegalMoves(const BoardState& board) {
    // The fixed scan order makes a pick reproducible: the same board and the same chooser state
    // give the same move.
    std::vector<std::pair<int, int>> moves;
    for (int from = 0; from < board.countStick(); ++from) {
        // Empty and finished columns are dropped as sources here, without asking CanMove; they are
        // still offered to it as targets.
        if (board.sticks[from].IsEmpty() || board.sticks[from].isDone) {
            continue;
        }
        for (int to = 0; to < board.countStick(); ++to) {
            if (board.CanMove(from, to)) {
                moves.emplace_back(from, to);
            }
        }
    }
    return moves;
}

/// Plays moves picked by `chooser` as the play controller does (move, then see whether the
/// target is complete); returns the undo history.
std::vector<HopUndo> Play(BoardState& board, const Level& level, fuzz::Chooser& chooser) {
    std::vector<HopUndo> history;
    // Taken once for the whole game, so each turn is held to the starting totals and a slow drift
    // cannot hide.
    const ColourCount before = CountColours(board, level);
    for (int turn = 0; turn < kMovesPerGame && !board.CheckCompleted(); ++turn) {
        const auto moves = LegalMoves(board);
        if (moves.empty()) {
            break;
        }
        const auto [from, to] = moves[chooser.Below(moves.size())];
        // This is a reference into the board and shows the changed column after the move. The run,
        // room, top colour and sizes are therefore copied out beforehand for the later checks.
        const auto& source = board.sticks[from];
        const int run = source.GetCountSameColor();
        const int room = board.sticks[to].GetCountEmptyHop();
        const TypeHop moving = source.TopType();
        const std::size_t sourceBefore = source.hops.size();
        const std::size_t targetBefore = board.sticks[to].hops.size();
        // A concealed nut never moves while concealed: the one a move reveals lies below
        // the nuts that leave, and its level slot holds its colour.
        if (const int hidden = source.GetIndexHidden(); hidden != -1) {
            // Nuts left in the source after the move. With 4 nuts, a run of 2 and room for 1, one
            // leaves and 3 stay, so a concealed nut must sit in slot 0, 1 or 2.
            const std::size_t staying =
                sourceBefore - static_cast<std::size_t>(std::min(run, room));
            Require(static_cast<std::size_t>(hidden) < staying,
                    "column " + std::to_string(from) + " would move its concealed nut at slot " +
                        std::to_string(hidden) + " and reveal it");
            // The bounds are tested first, so the slot is read only when it exists. A value of 0
            // would give the reveal no colour to show.
            const bool inLevel = static_cast<std::size_t>(from) < level.data.size() &&
                                 static_cast<std::size_t>(hidden) < level.data[from].stick.size() &&
                                 level.data[from].stick[hidden] != 0;
            Require(inLevel, "column " + std::to_string(from) + " would reveal slot " +
                                 std::to_string(hidden) + ", which the level leaves empty");
        }

        const HopUndo undo = board.MoveStickAToStickB(from, to, level);
        // Done before the next turn, because LegalMoves reads isDone when it picks sources.
        board.sticks[to].CheckEndStick(board.countMaxHop);
        history.push_back(undo);

        Require(undo.start == from && undo.end == to, "the undo record names other columns");
        // A run of 3 into 2 free slots must carry 2 nuts. The lower bound catches a move that
        // CanMove accepted but that carried nothing.
        Require(undo.count >= 1 && undo.count == std::min(run, room),
                "a move carried " + std::to_string(undo.count) + " nuts of a run of " +
                    std::to_string(run) + " into " + std::to_string(room) + " free slots");
        // The undo count must explain both size changes exactly: the source loses that many nuts
        // and the target gains as many.
        Require(board.sticks[from].hops.size() + undo.count == sourceBefore &&
                    board.sticks[to].hops.size() == targetBefore + undo.count,
                "nuts appeared or vanished in a move");
        Require(board.sticks[to].TopType() == moving, "the target's top is not the moved colour");
        Require(board.sticks[to].GetCountEmptyHop() >= 0, "a move overfilled its target");
        // When the last nut above a concealed one leaves, the move must reveal it. Empty columns
        // are skipped because they have no top to look at.
        if (!board.sticks[from].IsEmpty() && board.sticks[from].GetIndexHidden() != -1) {
            Require(board.sticks[from].TopType() != TypeHop::HIDDEN,
                    "a move left a concealed nut on top of its column");
        }
        Require(CountColours(board, level) == before,
                "the nuts of some colour changed in number during a move");
    }
    return history;
}

/// The game saves the board it is showing; that save must read back to the same board.
void CheckBoardSaves(const BoardState& board, const Level& base, const LevelSave& previous,
                     const std::vector<HopUndo>& played) {
    // Starting from the previous save keeps its remaining fields and its undo history; the moves
    // just played are appended after the older ones.
    LevelSave save = previous;
    save.levelbase = base;
    save.sticks = board.ToSavedSticks();
    save.listHopUndo.insert(save.listHopUndo.end(), played.begin(), played.end());
    const std::string text = boltwise::LevelSaveToJson(save);
    const auto reread = boltwise::ParseLevelSave(text);
    if (!reread) {
        Fail("a board reached by play does not read back once saved: " + reread.error() + "\n" +
             text);
    }
    Require(boltwise::LevelSaveToJson(reread.value()) == text,
            "a board reached by play reads back changed once saved");
    // Equal text does not prove that the board loader is right, so the columns are also rebuilt
    // from the reread save and compared.
    Require(BoardState::FromLevelSave(reread.value()).ToSavedSticks() == save.sticks,
            "a saved board restores other columns");
}

void CheckLevel(const Level& level, fuzz::Chooser& chooser) {
    // The compact form is the common yardstick: the compact and the indented text are each read
    // back and must both give this same string.
    const std::string compact = boltwise::LevelToJson(level);
    for (const std::string& written : {compact, boltwise::LevelToIndentedJson(level)}) {
        const auto reread = boltwise::ParseLevel(written, "written");
        if (!reread) {
            Fail("a level that read does not read back once written: " + reread.error());
        }
        Require(boltwise::LevelToJson(reread.value()) == compact,
                "a level reads back changed once written");
    }

    BoardState board = BoardState::FromLevel(level);
    // Must hold before the loop below, which uses one index for the level's columns and the
    // board's.
    Require(board.sticks.size() == level.data.size(), "the board has a column per level column");
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const auto& column = board.sticks[i];
        // countHop is compared with the number of slots in the level column, while the hops list
        // must hold just its nuts, so a column with free slots has the two differ.
        const int nuts = boltwise::CountHopsInColumn(level.data[i]);
        Require(column.countHop == static_cast<int>(level.data[i].stick.size()) &&
                    static_cast<int>(column.hops.size()) == nuts &&
                    column.countHop <= board.countMaxHop,
                "column " + std::to_string(i) + " was laid out with the wrong size");
        if (nuts > 0) {
            Require(column.TopType() != TypeHop::HIDDEN, "a level starts with a concealed top");
        }
    }
    const auto played = Play(board, level, chooser);
    // A fresh level has no earlier save, so an empty one is passed and the saved undo history
    // consists of the moves just played.
    CheckBoardSaves(board, level, LevelSave{}, played);
}

// Unlike CheckLevel, this starts from a board that may be in mid-game. The columns must survive
// loading before any move is made, so that a loading error is not mistaken for a move error.
void CheckSave(const LevelSave& save, fuzz::Chooser& chooser) {
    const std::string text = boltwise::LevelSaveToJson(save);
    const auto reread = boltwise::ParseLevelSave(text);
    if (!reread) {
        Fail("a saved level that read does not read back once written: " + reread.error());
    }
    Require(boltwise::LevelSaveToJson(reread.value()) == text,
            "a saved level reads back changed once written");

    BoardState board = BoardState::FromLevelSave(save);
    Require(board.ToSavedSticks() == save.sticks, "a saved board restores other columns");
    // The save's own base level supplies the colours of nuts that are still concealed.
    const auto played = Play(board, save.levelbase, chooser);
    CheckBoardSaves(board, save.levelbase, save, played);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SilenceLog();
    const std::string_view text = fuzz::AsText(data, size);
    // One input may be tried as both kinds: the corpus holds level files and saved levels.
    if (auto level = boltwise::ParseLevel(text, "input")) {
        // Each kind gets its own chooser seeded from the whole input, so the moves played on a
        // save do not depend on whether the text also read as a level.
        fuzz::Chooser chooser(data, size);
        CheckLevel(level.value(), chooser);
    }
    if (auto save = boltwise::ParseLevelSave(text)) {
        fuzz::Chooser chooser(data, size);
        CheckSave(save.value(), chooser);
    }
    // Input that reads as neither kind is a normal outcome and ends here without a check.
    return 0;
}
