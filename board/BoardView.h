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
inline constexpr float kFitHeight = 0.53f;
inline constexpr float kFitRaise = 0.07f;
/// A nut's width across its flats, as the front end draws it.
inline constexpr float kNutWidth = 0.8f;
/// The share of the screen's width a nut is given at least, as long as the board still fits
/// the band: a wide late board is brought closer instead of leaving half the band empty.
inline constexpr float kMinNutShare = 56.0f / 540.0f;

/// The board camera on a screen `aspect` wide per unit of height, except that a board
/// reaching past the screen is widened and centred until it fits the band above, so a player
/// never faces columns out of sight, and a board whose nuts would be narrower than
/// kMinNutShare of the screen is brought closer, centred in the band, until they reach it or
/// the board fills the band. Any other board is shown exactly as its camera sees it.
BoardCamera ShownCamera(const GameManager& game, float aspect);

}  // namespace boltwise
