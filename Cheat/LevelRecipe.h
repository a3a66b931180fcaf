// The difficulty curve of the catalogue: what each level number is made of.
#pragma once

#include <climits>

#include "engine/Random.h"
#include "puzzle/StructManager.h"

namespace boltwise {

/// The two folders of the catalogue: the levels of the game and the developer's hard pool.
enum class CatalogueFolder { Level = 0, LevelHard = 1 };

inline constexpr int kCatalogueLevels = 5100;
inline constexpr int kCatalogueHardLevels = 2500;
/// Playable colours (BLUE2 … BLUE1) and the widest board the layout frames.
inline constexpr int kMaxColors = kPlayableColorCount;
inline constexpr int kMaxColumns = 14;

/// Seconds on the clock of a time level, and the spare moves of a move level.
inline constexpr int kTimeLevelSeconds = 90;
inline constexpr int kMoveLevelSpare = 3;

/// What one level is built from; the generator deals and solves until a deal fits.
struct LevelRecipe {
    int no = 0;
    TypeLevel typeLevel = TypeLevel::None;
    int colors = 0;
    int capacity = 4;
    int empties = 2;
    /// The accepted range of the optimal solution's length.
    int minMoves = 1;
    int maxMoves = INT_MAX;
};

/// The kind the home road shows for a level number (its markers for step, hidden, hard,
/// special and time levels); every other number is a plain level.
TypeLevel KindForNumber(int number);

/// The colour count the curve gives a plain level before its random spread.
double BaseColors(int number);

/// The recipe of one level. `random` supplies the spread around the curve; a creative layout
/// is chosen for a share of the plain levels.
LevelRecipe RecipeFor(CatalogueFolder folder, int number, engine::Random& random);

}  // namespace boltwise
