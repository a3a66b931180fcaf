// The play controller's own constants: store keys, the texts it shows, and the fixed numbers of
// its layout, intro and move rules that are not scene values. Shared by its source files.
#pragma once

namespace boltwise::game_manager {

inline constexpr const char* kLevelSaveKey = "level_save";
/// Where a "level_save" that cannot be read is kept, so that nothing the player had is lost.
inline constexpr const char* kUnreadableLevelSaveKey = "level_save_unreadable";
inline constexpr const char* kNoMoveText = "NO MORE POSSIBLE MOVES.";
inline constexpr const char* kUndoOverText = "Undo is over";
inline constexpr const char* kContainerLimitedText = "Container Limited";
inline constexpr const char* kUseBooster = "use_booster";
inline constexpr double kFloatingTextDelay = 0.8;

// Layout: columns stand a little below the slot heights' origin.
inline constexpr float kStickY = -0.3f;
// Lift: low columns lift to one fixed height, taller ones a slot above their third slot.
inline constexpr float kLiftBase = 1.45f;
// Camera: the height of a column's picture per slot, and the smallest size.
inline constexpr float kCameraHeightPerSlot = 0.3864f;
/// The column distance of boards laid out in rows of five or more (13 columns and up).
inline constexpr float kWideRowPitch = 1.5f;
inline constexpr float kCameraHeightBase = 2;
inline constexpr float kMinCameraSize = 5;

// Intro: the pause before and between layers, the grow time, the pause before the drop, and
// how fast a nut drops into place.
inline constexpr double kIntroLayerPause = 0.4;
inline constexpr double kIntroGrowSeconds = 0.2;
inline constexpr double kIntroDropDelay = 0.2;
inline constexpr float kIntroDropSpeed = 8;
inline constexpr double kIntroSettlePerLayer = 0.2;
inline constexpr double kResumedWinDelay = 0.5;

// Moves: scale-up of a nut lifted while the intro still grows it; the wait before the
// no-move message (the landing, then a beat) and before the panel.
inline constexpr double kLiftGrowSeconds = 0.2;
inline constexpr double kNoMoveMessageAfterLanding = 1.0 + 0.2;
inline constexpr double kNoMovePanelDelay = 0.2;
inline constexpr double kWinSequenceDelay = 1.5;
inline constexpr double kShowWinDelay = 1.0;

// Early-level aids: the markers up to level 4, the no-move panel from level 4, the other
// panels from level 7 and the added-column panels from level 12.
inline constexpr int kLastMarkerLevel = 4;
/// A refused move's shake of the nut in hand: its length, its swings and how wide they go.
inline constexpr double kRefuseShakeSeconds = 0.24;
inline constexpr float kRefuseShakeSwings = 3;
inline constexpr float kRefuseShakeWidth = 0.12f;
inline constexpr int kFirstNoMovePanelLevel = 4;
inline constexpr int kFirstOtherPanelLevel = 7;
inline constexpr int kFirstAddedColumnPanelLevel = 12;

}  // namespace boltwise::game_manager
