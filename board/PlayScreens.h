// What the play controller asks of the interface: the screen manager, the play screen and the
// level-kind banner. The interface sits above the board, so the board talks to it through
// this and the screen manager answers.
#pragma once

#include <string_view>

#include "puzzle/StructManager.h"

namespace boltwise {

class PlayScreens {
public:
    virtual ~PlayScreens() = default;

    // Screen manager.
    /// No undo running, the board ready, no popup up.
    virtual bool CanClickHop() const = 0;
    virtual bool InitDone() const = 0;
    virtual void SetInitDone(bool done) = 0;
    /// The shuffle-colour booster waits for a column to be picked.
    virtual bool IsItemShuffleSelecting() const = 0;
    /// The input mask that swallows every tap.
    virtual void SetMaskShown(bool shown) = 0;
    /// A floating message at the messages' place, fading after `timeDelay` seconds.
    virtual void ShowText(std::string_view text, double timeDelay) = 0;
    /// Advances the level-1 hand hint on a tap of the board.
    virtual void ButtonGuide() = 0;
    /// Shows the level-1 hand hint when the player is on level 1.
    virtual void CheckTutorial() = 0;
    /// A road level was won and the record's level raised: what the win gives goes into the
    /// record now (the caller commits), before anything of the win is shown.
    virtual void EarnWin(int wonLevel) = 0;
    /// The win sequence: victory panel, interstitial, home.
    virtual void ShowNextStep() = 0;
    virtual void ShowUIHome() = 0;
    virtual void ShowUIPlay() = 0;
    /// Both background pictures show `sprite`.
    virtual void SetBackground(std::string_view sprite) = 0;

    // Play screen.
    /// Its contents for the current level (counter, level number, booster buttons).
    virtual void ShowPlayContents() = 0;
    /// The counter as the level's session holds it.
    virtual void ShowCounter() = 0;
    /// The popup of a level whose moves or time ran out (`typeLevel` says which), unless it is
    /// already open.
    virtual void ShowOutOfCounter(TypeLevel typeLevel) = 0;
    virtual void ShowNoMove(int index) = 0;
    virtual void HideNoMove() = 0;
    virtual void UpdateUIBtnRollback() = 0;
    virtual void UpdateUIBtnAddStick() = 0;
    virtual void UpdateUIBtnShufferColor() = 0;

    // Level-kind banner.
    virtual void ShowBar(TypeLevel typeLevel) = 0;
};

}  // namespace boltwise
