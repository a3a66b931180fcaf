// The level being played, between the rules and the animation: the board as the rules see it,
// the move count or the level clock, the undo list and every verdict (won, out of moves, out of
// time, no move left). Each verdict is decided here the moment a tap changes the board; the
// play controller only animates what was decided, so a nut still flying, lifted again, or a
// player who leaves before it lands changes nothing the player keeps.
#pragma once

#include <optional>
#include <vector>

#include "puzzle/BoardState.h"
#include "puzzle/StructManager.h"

namespace boltwise {

class PlaySession {
public:
    enum class Verdict { Playing, Won, OutOfMoves, OutOfTime };

    /// What a move did, decided before any nut leaves its column.
    struct MoveOutcome {
        HopUndo undo;
        /// Slot of the concealed nut the move uncovered on the source column, or -1.
        int revealed = -1;
        /// The target column became complete with this move.
        bool completedTarget = false;
    };

    /// A fresh level: its own counter, no undo, nothing decided. The board is laid out by the
    /// caller (columns and nuts come with the nut objects).
    void Begin(const Level& level);
    /// A saved level: its counter and undo list come back; a counter that had run out comes
    /// back as run out, so the level is lost again instead of played without a limit.
    void Resume(const LevelSave& save);
    /// No level in progress.
    void End();

    bool InProgress() const { return inProgress_; }
    /// The level came from a saved game and has not been set up afresh since.
    bool Resumed() const { return resumed_; }
    const Level& CurrentLevel() const { return level_; }
    TypeLevel Kind() const { return level_.typeLevel; }

    const BoardState& Board() const { return board_; }
    /// For laying the board out: columns and nuts as the set-up and the boosters make them.
    BoardState& LayoutBoard() { return board_; }

    // Taps.
    /// The board still takes moves: a level in progress that nothing has ended.
    bool TakesMoves() const { return inProgress_ && verdict_ == Verdict::Playing; }
    /// Moves the run of `from` onto `to` (a pair BoardState::CanMove accepts), counts the move
    /// on a move-limited level and decides what it ends.
    MoveOutcome Move(int from, int to);
    /// Takes the last move back and gives its move back; nothing when there is none or the
    /// level is won.
    std::optional<HopUndo> Undo();
    bool CanUndo() const { return !undo_.empty() && verdict_ != Verdict::Won; }
    const std::vector<HopUndo>& UndoList() const { return undo_; }
    void ClearUndo() { undo_.clear(); }
    /// The board changed outside a move (a booster): what is left to play is asked again.
    void BoardChanged();
    /// Won by a booster or the developer's tools rather than by a move.
    void Win();

    // The verdicts.
    Verdict GetVerdict() const { return verdict_; }
    bool Won() const { return verdict_ == Verdict::Won; }
    /// No pair of columns can take a whole top run, and the board is not finished.
    bool NoMovesLeft() const { return noMoves_; }

    // The counter.
    /// Moves left on a move-limited level, seconds left on a timed one.
    double Counter() const { return counter_; }
    bool HasCounter() const;
    void AddMoves(int moves);
    void AddTime(double seconds);
    /// The level clock runs on a timed level until something ends it.
    bool ClockRunning() const;
    /// `seconds` of play off the clock; true when this ran it out. It never goes below 0.
    bool TickClock(double seconds);

    /// The level in progress as a saved game stores it.
    LevelSave ToSave(bool isUseHelp) const;

private:
    void Reset();
    void DecideAfterChange();

    Level level_;
    BoardState board_;
    std::vector<HopUndo> undo_;
    double counter_ = 0;
    Verdict verdict_ = Verdict::Playing;
    bool noMoves_ = false;
    bool inProgress_ = false;
    bool resumed_ = false;
};

}  // namespace boltwise
