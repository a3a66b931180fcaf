// The difficulty curve of the catalogue.
#include "Cheat/LevelRecipe.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "puzzle/LevelMarkers.h"

namespace boltwise {
namespace {

// Colours of a plain level along the level numbers; straight lines between these points.
constexpr std::array<std::pair<int, double>, 7> kCurve{{
    {1, 2.0},
    {2, 3.0},
    {10, 4.0},
    {50, 6.0},
    {200, 7.5},
    {1000, 9.5},
    {5100, 10.5},
}};

// Plain levels stay below the ceiling so that hard levels always have colours to add.
constexpr int kPlainColorsMax = 11;
constexpr int kMoveLevelColorsMax = 7;
constexpr int kTimeLevelColorsMax = 8;
constexpr int kHiddenLevelColorsMax = 9;
// A time level must be playable in its 90 seconds.
constexpr int kTimeLevelMovesMax = 30;
// Percentage of the plain levels from level 20 on that get a creative layout.
constexpr int kCreativeShare = 30;
// Percentage of the big plain boards that get a third empty column.
constexpr int kThirdSpareShare = 30;

int Spread(int number, engine::Random& random) {
    if (number <= 10) {
        return 0;
    }
    const int draw = random.Range(0, 4);
    return draw == 0 ? -1 : draw == 3 ? 1 : 0;
}

int CurveColors(int number, engine::Random& random) {
    return static_cast<int>(std::lround(BaseColors(number))) + Spread(number, random);
}

void PlainShape(LevelRecipe& recipe, int number, engine::Random& random) {
    recipe.colors = std::clamp(recipe.colors, 3, kPlainColorsMax);
    if (number >= 60) {
        const int draw = random.Range(0, 100);
        if (draw < 5) {
            recipe.capacity = 3;
            recipe.colors += 1;
        } else if (draw < 12) {
            recipe.capacity = 5;
            recipe.colors -= 1;
        } else if (draw < 15 && number >= 300) {
            recipe.capacity = 6;
            recipe.colors -= 2;
        }
    }
    recipe.colors = std::clamp(recipe.colors, 3, kMaxColors);
    // Big plain boards sometimes get a third spare column; hard levels never do.
    if (number > 200 && recipe.colors >= 8 && recipe.colors + 3 <= kMaxColumns &&
        random.Range(0, 100) < kThirdSpareShare) {
        recipe.empties = 3;
    }
}

void HardShape(LevelRecipe& recipe, int number, int base, engine::Random& random) {
    recipe.typeLevel = TypeLevel::Hard;
    if (number >= 200 && random.Range(0, 4) == 0) {
        recipe.capacity = 5;
        recipe.colors = base + 1;
    } else {
        recipe.colors = base + 2;
    }
    recipe.colors = std::clamp(recipe.colors, 4, kMaxColors);
    // Small boards are made hard by taking a spare column away instead.
    recipe.empties = recipe.colors <= 6 ? 1 : 2;
}

void SpecialShape(LevelRecipe& recipe, int number, int base, engine::Random& random) {
    const int draw = random.Range(0, number < 100 ? 2 : 3);
    if (draw == 0) {
        recipe.capacity = 3;
        recipe.colors = base + 2;
    } else if (draw == 1) {
        recipe.capacity = 5;
        recipe.colors = base - 1;
    } else {
        recipe.capacity = 6;
        recipe.colors = base - 2;
    }
    recipe.colors = std::clamp(recipe.colors, 3, kMaxColors);
}

}  // namespace

TypeLevel KindForNumber(int number) {
    switch (MarkerOfLevel(number)) {
        case LevelMarker::Move:
            return TypeLevel::Move;
        case LevelMarker::Hidden:
            return TypeLevel::Hiden;
        case LevelMarker::Hard:
            return TypeLevel::Hard;
        case LevelMarker::Special:
            return TypeLevel::SpecialLevel;
        case LevelMarker::Time:
            return TypeLevel::Time;
        case LevelMarker::Plain:
        case LevelMarker::Chest:
        case LevelMarker::Background:
            break;  // reward chests and new backgrounds mark plain levels
    }
    return TypeLevel::None;
}

double BaseColors(int number) {
    if (number <= kCurve.front().first) {
        return kCurve.front().second;
    }
    for (std::size_t i = 1; i < kCurve.size(); ++i) {
        const auto [x1, y1] = kCurve[i];
        if (number <= x1) {
            const auto [x0, y0] = kCurve[i - 1];
            return y0 + (y1 - y0) * (number - x0) / static_cast<double>(x1 - x0);
        }
    }
    return kCurve.back().second;
}

LevelRecipe RecipeFor(CatalogueFolder folder, int number, engine::Random& random) {
    LevelRecipe recipe;
    recipe.no = number;
    const int base = CurveColors(number, random);

    if (folder == CatalogueFolder::LevelHard) {
        HardShape(recipe, number, std::max(base, 4), random);
        recipe.empties = 2;
        recipe.minMoves = recipe.colors;
        return recipe;
    }
    if (number == 1) {
        // The first lesson: two colours and one spare column, sorted in a few moves.
        recipe.colors = 2;
        recipe.empties = 1;
        recipe.minMoves = 3;
        recipe.maxMoves = 5;
        return recipe;
    }

    recipe.typeLevel = KindForNumber(number);
    recipe.colors = base;
    switch (recipe.typeLevel) {
        case TypeLevel::Hard:
            HardShape(recipe, number, base, random);
            break;
        case TypeLevel::SpecialLevel:
            SpecialShape(recipe, number, base, random);
            break;
        case TypeLevel::Hiden:
            recipe.colors = std::clamp(base, 3, kHiddenLevelColorsMax);
            break;
        case TypeLevel::Time:
            recipe.colors = std::clamp(base, 3, kTimeLevelColorsMax);
            recipe.maxMoves = kTimeLevelMovesMax;
            break;
        case TypeLevel::Move:
            recipe.colors = std::clamp(base, 3, kMoveLevelColorsMax);
            break;
        default:
            PlainShape(recipe, number, random);
            if (number >= 20 && random.Range(0, 100) < kCreativeShare) {
                recipe.typeLevel = TypeLevel::CreativeLevel;
            }
            break;
    }
    recipe.minMoves = recipe.colors;
    return recipe;
}

}  // namespace boltwise
