// The generated level catalogue.
#include "Cheat/LevelCatalogue.h"

#include <algorithm>
#include <numeric>

#include "Cheat/CreativeLayout.h"
#include "engine/Random.h"

namespace boltwise {
namespace {

// Enough for the rarest recipe (six colours, one spare column: about one deal in five).
constexpr int kMaxDeals = 500;

// A column that starts full of one colour is already done: a wasted column, not a puzzle.
bool HasDoneColumn(const Level& level, int capacity) {
    // The zero test on the first slot keeps the empty spare columns from counting as done. Each
    // dealt column has exactly `capacity` slots, so a count equal to it means one colour fills the
    // column.
    return std::any_of(level.data.begin(), level.data.end(), [capacity](const Data& column) {
        return column.stick.front() != 0 && std::count(column.stick.begin(), column.stick.end(),
                                                       column.stick.front()) == capacity;
    });
}

}  // namespace

const char* FolderName(CatalogueFolder folder) {
    return folder == CatalogueFolder::Level ? "Level" : "LevelHard";
}

std::string CatalogueFile(CatalogueFolder folder, int number) {
    return std::string(FolderName(folder)) + "/Lv_" + std::to_string(number) + ".txt";
}

// Mixes after each input instead of xoring them all together first; otherwise swapped values, such
// as number 1 with salt 2 and number 2 with salt 1, would cancel to the same seed.
std::uint64_t LevelSeed(std::int64_t seed, CatalogueFolder folder, int number, int salt) {
    std::uint64_t x = engine::Mix64(static_cast<std::uint64_t>(seed));
    x = engine::Mix64(x ^ static_cast<std::uint64_t>(folder));
    x = engine::Mix64(x ^ static_cast<std::uint64_t>(number));
    return engine::Mix64(x ^ static_cast<std::uint64_t>(salt));
}

Level DealLevel(const LevelRecipe& recipe, engine::Random& random) {
    // Codes start at 1 because 0 marks an empty slot. Both shuffles here are Fisher-Yates: Range
    // excludes its upper bound, so `i + 1` lets an element stay where it is and never reaches past
    // it.
    std::vector<int> palette(kMaxColors);
    std::iota(palette.begin(), palette.end(), 1);
    for (int i = kMaxColors - 1; i > 0; --i) {
        std::swap(palette[static_cast<std::size_t>(i)],
                  palette[static_cast<std::size_t>(random.Range(0, i + 1))]);
    }
    std::vector<int> units;
    // Takes the first `colors` entries of the shuffled palette, one full column of units for each.
    // `colors` must not exceed kMaxColors, or the index would leave the palette.
    for (int c = 0; c < recipe.colors; ++c) {
        units.insert(units.end(), static_cast<std::size_t>(recipe.capacity),
                     palette[static_cast<std::size_t>(c)]);
    }
    for (int i = static_cast<int>(units.size()) - 1; i > 0; --i) {
        std::swap(units[static_cast<std::size_t>(i)],
                  units[static_cast<std::size_t>(random.Range(0, i + 1))]);
    }

    Level level;
    level.no = recipe.no;
    level.typeLevel = recipe.typeLevel;
    const auto capacity = static_cast<std::size_t>(recipe.capacity);
    for (int c = 0; c < recipe.colors; ++c) {
        // Cuts the shuffled units into consecutive slices: at capacity 4, column 2 gets units 8 to
        // 11.
        const auto from = units.begin() + static_cast<std::ptrdiff_t>(c * recipe.capacity);
        level.data.push_back(Data{std::vector<int>(from, from + recipe.capacity)});
    }
    for (int e = 0; e < recipe.empties; ++e) {
        level.data.push_back(Data{std::vector<int>(capacity, 0)});
    }
    // Needs the final column count, so it follows both loops. Its draws come from the same random
    // stream as the deal.
    if (recipe.typeLevel == TypeLevel::CreativeLevel) {
        level.sortStick = RandomCreativeRows(static_cast<int>(level.data.size()), random);
    }
    return level;
}

std::uint64_t SolverSeed(const Level& level) {
    std::uint64_t hash = 0xCBF29CE484222325ull;  // FNV-1a over the slots, column by column
    for (const auto& column : level.data) {
        for (int code : column.stick) {
            hash = (hash ^ static_cast<std::uint64_t>(code + 1)) * 0x100000001B3ull;
        }
        // Marks the end of a column, so that the same codes divided differently, such as {1,2},{3}
        // and {1},{2,3}, feed different sequences into the hash.
        hash = (hash ^ 0xFFu) * 0x100000001B3ull;
    }
    return engine::Mix64(hash);
}

engine::Expected<GeneratedLevel> GenerateCatalogueLevel(CatalogueFolder folder, int number,
                                                        std::int64_t seed, int salt) {
    // One stream supplies the recipe and then every deal, so each retry continues where the last
    // deal stopped. Adding, removing or reordering a draw changes the levels that a given seed
    // produces.
    engine::Random random(LevelSeed(seed, folder, number, salt));
    const LevelRecipe recipe = RecipeFor(folder, number, random);
    for (int attempt = 1; attempt <= kMaxDeals; ++attempt) {
        Level level = DealLevel(recipe, random);
        // Rejects the deal before paying for a solve; it still uses up one of the kMaxDeals
        // attempts.
        if (HasDoneColumn(level, recipe.capacity)) {
            continue;
        }
        // A new solver for each deal keeps earlier attempts from influencing the result.
        GameSolver solver(SolverSeed(level));
        auto solved = solver.Solve(level);
        // An error from the solver ends generation at once, unlike an unsuitable outcome, which
        // only leads to another deal.
        if (!solved) {
            return engine::Error{CatalogueFile(folder, number) + ": " + solved.error()};
        }
        // The outcome is tested first so that optimalMoves is read only for a solved deal. Both
        // limits are inclusive: with a maximum of 30, a 30-move solution passes and a 31-move one
        // is dealt again.
        if (solved->outcome != SolveOutcome::Solved || *solved->optimalMoves < recipe.minMoves ||
            *solved->optimalMoves > recipe.maxMoves) {
            continue;  // unsolvable, too big for the node limit, or off the curve: deal again
        }
        level.nodesGenerated = *solved->nodesGenerated;
        level.optimalMoves = *solved->optimalMoves;
        level.step = solved->step;
        if (level.typeLevel == TypeLevel::Time) {
            level.valueMode = kTimeLevelSeconds;
        } else if (level.typeLevel == TypeLevel::Move) {
            // The allowance follows from the optimum just found: 18 optimal moves give a limit of
            // 21.
            level.valueMode = level.optimalMoves + kMoveLevelSpare;
        }
        return GeneratedLevel{std::move(level), attempt};
    }
    return engine::Error{CatalogueFile(folder, number) + ": no deal of " +
                         std::to_string(recipe.colors) + " colours, capacity " +
                         std::to_string(recipe.capacity) + " and " +
                         std::to_string(recipe.empties) + " empty columns solved within " +
                         std::to_string(kMaxDeals) + " tries"};
}

// Columns {5,5,2} and {2,5,0} give "1,1,2,|2,1,0,|": 5 is met first and becomes 1, 2 becomes 2,
// and empty slots stay 0. Column order is kept, so rearranging the columns can change the key.
std::string CanonicalKey(const Level& level) {
    std::vector<int> names;
    std::string key;
    for (const auto& column : level.data) {
        for (int code : column.stick) {
            int name = 0;
            if (code != 0) {
                auto it = std::find(names.begin(), names.end(), code);
                if (it == names.end()) {
                    names.push_back(code);
                    // push_back may reallocate and invalidate the old iterator, so it is pointed
                    // at the new last element.
                    it = std::prev(names.end());
                }
                name = static_cast<int>(it - names.begin()) + 1;
            }
            key += std::to_string(name);
            key += ',';
        }
        key += '|';
    }
    return key;
}

}  // namespace boltwise
