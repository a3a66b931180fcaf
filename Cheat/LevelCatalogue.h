// The generated level catalogue: dealing, solving and checking one level of it, and the
// record of the seed and generator version that regenerate it exactly.
#pragma once

#include <cstdint>
#include <string>

#include "Cheat/GameSolver.h"
#include "Cheat/LevelRecipe.h"
#include "engine/Expected.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "puzzle/StructManager.h"

namespace boltwise {

/// Bumped whenever a change to the generator would deal different levels from the same seed.
inline constexpr int kCatalogueGeneratorVersion = 1;

/// resources/catalogue.json: how the committed catalogue was made.
struct CatalogueManifest {
    std::string generator = "boltwise-tools generate-catalogue";
    int version = kCatalogueGeneratorVersion;
    std::int64_t seed = 0;
    int levels = kCatalogueLevels;
    int hardLevels = kCatalogueHardLevels;
};

BW_JSON_CHECKED_RECORD(CatalogueManifest, generator, version, seed, levels, hardLevels)

/// A level as generated, with the number of deals it took.
struct GeneratedLevel {
    Level level;
    int attempts = 0;
};

/// "Level" or "LevelHard".
const char* FolderName(CatalogueFolder folder);
/// "Level/Lv_12.txt": the file of a level under the resource root.
std::string CatalogueFile(CatalogueFolder folder, int number);

/// The random source of one level: a function of the catalogue seed, the level and `salt`
/// only, so that levels can be generated in any order and on any number of processes.
std::uint64_t LevelSeed(std::int64_t seed, CatalogueFolder folder, int number, int salt);

/// Deals the recipe's units at random into its filled columns, followed by its empty ones;
/// the colours are a random choice among the playable ones.
Level DealLevel(const LevelRecipe& recipe, engine::Random& random);

/// Deals and solves until a deal is solved within the node limit in the recipe's range of
/// moves; the level carries the solver's results. Fails after many deals in a row miss.
engine::Expected<GeneratedLevel> GenerateCatalogueLevel(CatalogueFolder folder, int number,
                                                        std::int64_t seed, int salt);

/// The seed of the solver that solves `level` for the catalogue. The solver's hashes can
/// collide, which changes its node count a little; seeding it from the layout alone makes
/// every figure in a level file reproducible from that file.
std::uint64_t SolverSeed(const Level& level);

/// The layout with its colours renamed in order of first appearance: equal for two levels
/// that differ only in the names of their colours, which play as the same puzzle.
std::string CanonicalKey(const Level& level);

}  // namespace boltwise
