// Board set-up from records, board queries and the move rule.
#include "puzzle/BoardState.h"

#include <algorithm>
#include <cassert>

namespace boltwise {

// Converts level and save records into columns of nuts, answers whether the board is solved or
// stuck, and carries out moves. A level file's colour codes become TypeHop values here, while a
// save already holds those values and passes through ToSavedSticks and FromLevelSave as plain
// integers. A concealed nut carries no colour on the board, so a move must be given the same Level
// to look the colour up when it reveals one. The done flag is read here but set by
// StickState::CheckEndStick, which no method here calls.
BoardState BoardState::FromLevel(const Level& level) {
    BoardState board;
    for (std::size_t i = 0; i < level.data.size(); ++i) {
        const auto& stick = level.data[i].stick;
        StickState column;
        column.countHop = static_cast<int>(stick.size());
        column.indexStick = static_cast<int>(i);
        const int count = CountHopsInColumn(level.data[i]);
        for (int j = 0; j < count; ++j) {
            // With codes 3, 5, 2, 0 the count is 3: slots 0 and 1 start HIDDEN and slot 2 shows
            // code 2 as TypeHop 1.
            const bool concealed = level.typeLevel == TypeLevel::Hiden && j + 1 < count;
            column.hops.push_back(concealed ? TypeHop::HIDDEN : ColorCodeToTypeHop(stick[j]));
        }
        board.countMaxHop = std::max(board.countMaxHop, column.countHop);
        board.sticks.push_back(std::move(column));
    }
    return board;
}

BoardState BoardState::FromLevelSave(const LevelSave& save) {
    BoardState board;
    const auto& base = save.levelbase.data;
    const int capacity = base.empty() ? 0 : static_cast<int>(base[0].stick.size());
    for (std::size_t i = 0; i < save.sticks.size(); ++i) {
        // Done flags are not part of the record, so a restored column starts with isDone false
        // even when it is full and of one colour.
        StickState column;
        column.countHop = capacity;
        column.indexStick = static_cast<int>(i);
        for (int value : save.sticks[i]) {
            column.hops.push_back(static_cast<TypeHop>(value));
        }
        board.sticks.push_back(std::move(column));
    }
    board.countMaxHop = capacity;
    return board;
}

std::vector<std::vector<int>> BoardState::ToSavedSticks() const {
    std::vector<std::vector<int>> saved;
    for (const auto& column : sticks) {
        auto& values = saved.emplace_back();
        for (TypeHop type : column.hops) {
            values.push_back(static_cast<int>(type));
        }
    }
    return saved;
}

bool BoardState::CheckSameColor(int from, int to) const {
    if (sticks[from].IsEmpty() || sticks[to].IsEmpty()) {
        return false;
    }
    return sticks[from].TopType() == sticks[to].TopType();
}

bool BoardState::CheckCompleted() const {
    return std::all_of(sticks.begin(), sticks.end(),
                       [](const StickState& column) { return column.isDone || column.IsEmpty(); });
}

bool BoardState::CheckNoMove() const {
    for (const auto& a : sticks) {
        if (a.IsEmpty()) {
            return false;
        }
        for (const auto& b : sticks) {
            if (b.IsEmpty()) {
                return false;
            }
            if (&a == &b) {
                continue;
            }
            // A matching top with 2 free slots does not count for a run of 3, though CanMove would
            // accept that pair.
            if (a.TopType() == b.TopType() && b.GetCountEmptyHop() >= a.GetCountSameColor()) {
                return false;
            }
        }
    }
    return true;
}

bool BoardState::CanMove(int from, int to) const {
    const auto& source = sticks[from];
    const auto& target = sticks[to];
    if (source.IsEmpty() || source.isDone || target.isDone || from == to) {
        return false;
    }
    // An empty target is accepted before its top is asked for, because TopType reads hops.back(),
    // which needs at least one nut.
    return target.GetCountEmptyHop() > 0 &&
           (target.IsEmpty() || source.TopType() == target.TopType());
}

HopUndo BoardState::MoveStickAToStickB(int from, int to, const Level& level) {
    assert(CanMove(from, to));
    auto& source = sticks[from];
    auto& target = sticks[to];
    const int count = std::min(source.GetCountSameColor(), target.GetCountEmptyHop());
    // Read before the move: the nut to reveal is the one that was topmost while concealed.
    const int hidden = source.GetIndexHidden();
    for (int i = 0; i < count; ++i) {
        target.hops.push_back(source.hops.back());
        source.hops.pop_back();
    }
    // The reveal happens even if part of the run stays behind: with HIDDEN, RED, RED and room for
    // one, slot 0 gets its colour while a RED still covers it.
    if (hidden != -1) {
        ChangeColorHiddenHop(hidden, from, level);
    }
    return HopUndo{from, to, count};
}

void BoardState::ChangeColorHiddenHop(int index, int indexStick, const Level& level) {
    // A concealed nut never moves while concealed, so its slot in the level file still
    // holds its colour.
    sticks[indexStick].hops[index] = ColorCodeToTypeHop(level.data[indexStick].stick[index]);
}

}  // namespace boltwise
