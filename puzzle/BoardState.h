// The logical board: the columns in board order and the board's capacity, built from a level
// file or a saved level, with the board queries and the move rule that the play controller
// and the level tools share.
#pragma once

#include <optional>
#include <vector>

#include "puzzle/StickState.h"
#include "puzzle/StructManager.h"

namespace boltwise {

class BoardState {
public:
    std::vector<StickState> sticks;
    int countMaxHop = 0;

    /// Lays out a level file: capacity = list length, nuts = leading non-zero codes, and in a
    /// concealed-nut level every nut below a column's top starts HIDDEN.
    static BoardState FromLevel(const Level& level);
    /// Restores a saved board: values are TypeHop (12 stays concealed) and every column
    /// gets the capacity of the level's first column.
    static BoardState FromLevelSave(const LevelSave& save);
    /// The board as a saved game stores it: TypeHop values per column, bottom to top.
    std::vector<std::vector<int>> ToSavedSticks() const;

    int countStick() const { return static_cast<int>(sticks.size()); }

    /// The top nuts of columns `from` and `to` have the same colour; false when either column
    /// is empty.
    bool CheckSameColor(int from, int to) const;
    /// Every column is done or empty.
    bool CheckCompleted() const;
    /// No column pair can take a whole top run (a move of part of a run does not count).
    bool CheckNoMove() const;

    /// Whether a nut lifted from `from` goes to `to` when `to` is tapped (rather than being
    /// put back): a different, not done column with a free slot that is empty or shows the
    /// same top colour. `from` must hold nuts and not be done.
    bool CanMove(int from, int to) const;
    /// Moves as much of the top run of `from` as `to` has room for, reveals the concealed
    /// nut that was topmost on `from` (its colour comes from `level`) and returns the undo
    /// record. Only for a pair CanMove accepts; it marks no column done.
    HopUndo MoveStickAToStickB(int from, int to, const Level& level);
    /// Gives the concealed nut at `index` of column `indexStick` its real colour.
    void ChangeColorHiddenHop(int index, int indexStick, const Level& level);
};

}  // namespace boltwise
