// The schedule of the level road: which level numbers carry a reward chest, a new background
// or one of the special level kinds. The catalogue generator makes each level the kind its
// marker promises, and the home screen draws the same marker, so both read this one table.
#pragma once

namespace boltwise {

enum class LevelMarker { Plain, Chest, Background, Move, Hidden, Hard, Special, Time };

namespace level_markers {

constexpr bool Every(int level, int first, int period) {
    return level >= first && (level - first) % period == 0;
}

}  // namespace level_markers

/// The first rule that matches wins: a chest or a background always shows on a plain level,
/// even where a kind's period would fall on it too.
constexpr LevelMarker MarkerOfLevel(int level) {
    using level_markers::Every;
    if (Every(level, 5, 15)) {
        return LevelMarker::Chest;
    }
    if (Every(level, 15, 15)) {
        return LevelMarker::Background;
    }
    if (Every(level, 8, 20)) {
        return LevelMarker::Move;
    }
    if (Every(level, 13, 20)) {
        return LevelMarker::Hidden;
    }
    if (Every(level, 17, 5)) {
        return LevelMarker::Hard;
    }
    if (Every(level, 18, 20)) {
        return LevelMarker::Special;
    }
    if (Every(level, 23, 20)) {
        return LevelMarker::Time;
    }
    return LevelMarker::Plain;
}

}  // namespace boltwise
