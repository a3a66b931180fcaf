// The ranges the rules keep the player record's counters in. A record from an older build, a
// hand edit or a damaged store may hold any int there; the game reads such a value as the
// nearest one the rules could have made, so that no screen shows -7 hearts and no Play asks
// for a level the catalogue does not have.
#pragma once

#include <string>
#include <vector>

namespace boltwise {

struct GameData;

/// Brings every counter and index of `record` that lies outside its range to the nearest end
/// of it, leaving every value the rules allow exactly as it is. One line per value changed,
/// naming it as the record's problems do ("\"countHeart\": -7 is out of range (0 to 5); it
/// reads as 0").
std::vector<std::string> BoundRecordCounters(GameData& record);

}  // namespace boltwise
