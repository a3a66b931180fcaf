/*
 * Keeps the rules' side of a level: the board, the undo list, the counter and the verdict. Begin
 * or Resume sets the level up, then moves, undos, boosters and clock ticks change it, and changes
 * to the board end in `DecideAfterChange`, which asks whether a move is left. The verdict gates
 * the rest: undo is refused after a win, and the clock runs only while it is Playing.
 */
#include "board/PlaySession.h"

#include <algorithm>
#include <cmath>

namespace boltwise {

void PlaySession::Reset() {
    // `level_` and `inProgress_` are left alone here; Begin, Resume and End each set them after
    // this call.
    board_ = BoardState{};
    undo_.clear();
    counter_ = 0;
    verdict_ = Verdict::Playing;
    noMoves_ = false;
    resumed_ = false;
}

void PlaySession::Begin(const Level& level) {
    Reset();
    level_ = level;
    counter_ = level.valueMode;
    inProgress_ = true;
}

void PlaySession::Resume(const LevelSave& save) {
    Reset();
    level_ = save.levelbase;
    undo_ = save.listHopUndo;
    // A saved counter that is NaN or infinite becomes 0, which on a level with a counter then
    // counts as run out below.
    counter_ = std::isfinite(save.valueMode) ? save.valueMode : 0;
    inProgress_ = true;
    resumed_ = true;
    // A counter saved at or below 0 ran out before the player left; older saves kept the
    // clock's last frame, a hair below 0.
    if (HasCounter() && counter_ <= 0) {
        counter_ = 0;
        verdict_ = Kind() == TypeLevel::Time ? Verdict::OutOfTime : Verdict::OutOfMoves;
    }
}

void PlaySession::End() {
    Reset();
    level_ = Level{};
    inProgress_ = false;
}

bool PlaySession::HasCounter() const {
    return Kind() == TypeLevel::Move || Kind() == TypeLevel::Time;
}

PlaySession::MoveOutcome PlaySession::Move(int from, int to) {
    MoveOutcome outcome;
    // Read before the move, because the move changes the source column.
    outcome.revealed = board_.sticks[from].GetIndexHidden();
    outcome.undo = board_.MoveStickAToStickB(from, to, level_);
    outcome.completedTarget = board_.sticks[to].CheckEndStick(board_.countMaxHop);
    undo_.push_back(outcome.undo);
    // A move costs one however many nuts travel.
    if (Kind() == TypeLevel::Move) {
        counter_ -= 1;
    }
    // The win is tested first, so a last move that finishes the board wins: the counter goes from
    // 1 to 0 and the verdict is still Won.
    if (board_.CheckCompleted()) {
        verdict_ = Verdict::Won;
    } else if (Kind() == TypeLevel::Move && counter_ <= 0) {
        verdict_ = Verdict::OutOfMoves;
    }
    DecideAfterChange();
    return outcome;
}

std::optional<HopUndo> PlaySession::Undo() {
    if (!CanUndo()) {
        return std::nullopt;
    }
    const HopUndo record = undo_.back();
    // The record is dropped before it is checked, so one with bad column indexes cannot block the
    // older ones. It is returned as it was, with no nut moved and no move given back.
    undo_.pop_back();
    const int count = board_.countStick();
    if (record.start < 0 || record.start >= count || record.end < 0 || record.end >= count ||
        record.start == record.end) {
        return record;
    }
    auto& end = board_.sticks[record.end];
    auto& start = board_.sticks[record.start];
    // Never takes more nuts than the column holds: a record of 3 on a column of 2 moves 2, and the
    // returned record says 2.
    const int k = std::min(record.count, static_cast<int>(end.hops.size()));
    for (int i = 0; i < k; ++i) {
        start.hops.push_back(end.hops.back());
        end.hops.pop_back();
    }
    if (k > 0) {
        end.isDone = false;
    }
    if (Kind() == TypeLevel::Move) {
        counter_ += 1;
        // Undoing the move that ran the counter out lifts it from 0 to 1 and reopens the level.
        if (verdict_ == Verdict::OutOfMoves && counter_ > 0) {
            verdict_ = Verdict::Playing;
        }
    }
    DecideAfterChange();
    return HopUndo{record.start, record.end, k};
}

void PlaySession::BoardChanged() {
    // This never sets Won; a booster that finishes the board has to be followed by `Win`.
    DecideAfterChange();
}

void PlaySession::DecideAfterChange() {
    // A finished board has no move left by design; it is a win, not a dead end.
    noMoves_ = verdict_ != Verdict::Won && !board_.CheckCompleted() && board_.CheckNoMove();
}

void PlaySession::Win() {
    verdict_ = Verdict::Won;
    noMoves_ = false;
}

void PlaySession::AddMoves(int moves) {
    counter_ += moves;
    if (verdict_ == Verdict::OutOfMoves && counter_ > 0) {
        verdict_ = Verdict::Playing;
    }
}

void PlaySession::AddTime(double seconds) {
    // Clamped first, so a counter below 0 does not eat into the time added.
    counter_ = std::max(0.0, counter_) + seconds;
    if (verdict_ == Verdict::OutOfTime && counter_ > 0) {
        verdict_ = Verdict::Playing;
    }
}

bool PlaySession::ClockRunning() const {
    return inProgress_ && Kind() == TypeLevel::Time && verdict_ == Verdict::Playing;
}

bool PlaySession::TickClock(double seconds) {
    // Written as a negation so that a NaN is turned away as well as zero and negative steps.
    if (!ClockRunning() || !(seconds > 0)) {
        return false;
    }
    counter_ -= seconds;
    if (counter_ > 0) {
        return false;
    }
    // With 0.3 left, a tick of 0.5 gives -0.2, which is pinned to 0. The new verdict stops the
    // clock, so true comes back once per run-out.
    counter_ = 0;
    verdict_ = Verdict::OutOfTime;
    return true;
}

LevelSave PlaySession::ToSave(bool isUseHelp) const {
    LevelSave save;
    save.levelbase = level_;
    save.sticks = board_.ToSavedSticks();
    save.isUseHelp = isUseHelp;
    save.listHopUndo = undo_;
    // The verdict itself is not saved; Resume works out a run-out level again from this counter.
    save.valueMode = counter_;
    return save;
}

}  // namespace boltwise
