// The kind of marker the map and the home screen's level road show for a level number.
#pragma once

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

}  // namespace boltwise
