// The logical part of one column: its nuts bottom to top, its capacity and whether it is
// done, with the queries the move rules ask of a column. The done effect already played is
// the column object's, not the rules'.
#pragma once

#include <vector>

#include "puzzle/StructManager.h"

namespace boltwise {

struct StickState {
    /// Colours the rules see, bottom to top.
    std::vector<TypeHop> hops;
    int countHop = 0;
    int indexStick = 0;
    bool isDone = false;

    bool IsEmpty() const { return hops.empty(); }
    TypeHop TopType() const { return hops.back(); }

    /// Length of the top run of equal colours; asked only of non-empty columns.
    int GetCountSameColor() const;
    int GetCountEmptyHop() const { return countHop - static_cast<int>(hops.size()); }
    /// Slot (from the bottom) of the topmost concealed nut, or -1.
    int GetIndexHidden() const;
    /// Every nut has the top nut's colour; asked only of non-empty columns.
    bool CheckSameColor() const;
    /// Full, of the board's capacity and one colour; sets isDone when so.
    bool CheckEndStick(int countMaxHop);
};

}  // namespace boltwise
