// Column queries.
#include "puzzle/StickState.h"

#include <cassert>

namespace boltwise {

// Answers what the move rules ask about one column by scanning its nuts, from the top for runs and
// concealed nuts; CheckEndStick is the one scan that also changes the column.
int StickState::GetCountSameColor() const {
    assert(!hops.empty());
    const TypeHop top = hops.back();
    int count = 0;
    for (auto it = hops.rbegin(); it != hops.rend() && *it == top; ++it) {
        ++count;
    }
    return count;
}

int StickState::GetIndexHidden() const {
    for (int j = static_cast<int>(hops.size()) - 1; j >= 0; --j) {
        if (hops[j] == TypeHop::HIDDEN) {
            return j;
        }
    }
    return -1;
}

bool StickState::CheckSameColor() const {
    assert(!hops.empty());
    for (TypeHop type : hops) {
        if (type != hops.back()) {
            return false;
        }
    }
    return true;
}

bool StickState::CheckEndStick(int countMaxHop) {
    // A column of 3 slots on a board of 4 is not done even when full and of one colour, and a
    // failed check leaves isDone as it was.
    if (countHop != countMaxHop || static_cast<int>(hops.size()) < countHop || hops.empty()) {
        return false;
    }
    for (TypeHop type : hops) {
        if (type != hops.front()) {
            return false;
        }
    }
    isDone = true;
    return true;
}

}  // namespace boltwise
