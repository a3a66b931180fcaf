// The camera the board is shown by on a screen of a given shape: the board camera, refitted
// when a layout reaches past the screen. The front end draws and hit-tests through it, and
// the interface finds where a column lies under its own nodes through it.
#pragma once

#include "board/BoardCamera.h"

namespace boltwise {

class GameManager;

/// A column's round foot, around the column's position, which is the foot's middle.
inline constexpr float kColumnFootRadius = 0.62f;
inline constexpr float kColumnFootHeight = 0.16f;

/// Shares of the screen a refitted board may fill, across and up, and how far above the
/// middle (in shares of half the height) its middle goes: the band between the play screen's
/// top bar and its booster bar.
inline constexpr float kFitWidth = 0.96f;
inline constexpr float kFitHeight = 0.62f;
inline constexpr float kFitRaise = 0.12f;

/// The board camera on a screen `aspect` wide per unit of height, except that a board
/// reaching past the screen is widened and centred until it fits the band above, so a player
/// never faces columns out of sight. A board that fits is shown exactly as its camera sees it.
BoardCamera ShownCamera(const GameManager& game, float aspect);

}  // namespace boltwise
