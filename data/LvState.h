// The kind of marker the map and the home screen's level road show for a level number.
#pragma once

#include "puzzle/LevelMarkers.h"

namespace boltwise {

// The misspelt member is the name the stored data and the screens know it by.
enum class LvState {
    normal = 0,
    time = 1,
    special = 2,
    hidden = 3,
    step = 4,
    hard = 5,
    win = 6,
    chest = 7,
    backgroud = 8,
};

/// The look a level's number gives it on the road and on a flag, whatever the player has done.
constexpr LvState LvStateOfLevel(int level) {
    switch (MarkerOfLevel(level)) {
        case LevelMarker::Chest:
            return LvState::chest;
        case LevelMarker::Background:
            return LvState::backgroud;
        case LevelMarker::Move:
            return LvState::step;
        case LevelMarker::Hidden:
            return LvState::hidden;
        case LevelMarker::Hard:
            return LvState::hard;
        case LevelMarker::Special:
            return LvState::special;
        case LevelMarker::Time:
            return LvState::time;
        case LevelMarker::Plain:
            break;
    }
    return LvState::normal;
}

}  // namespace boltwise
