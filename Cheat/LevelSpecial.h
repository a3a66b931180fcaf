// Imported level packs: a stage of puzzles, each a list of tubes of colour numbers.
#pragma once

#include <string>
#include <vector>

#include "engine/Json.h"

namespace boltwise {

struct LevelSpecial {
    std::string puzzle_id;
    std::vector<std::vector<int>> tubes;
    // Solutions shipped with the pack; the importers do not use them.
    std::vector<std::vector<int>> steps;
};

BW_JSON_CHECKED_RECORD(LevelSpecial, puzzle_id, tubes, steps)

struct Root {
    std::string stage_id;
    std::vector<LevelSpecial> levels;
};

BW_JSON_CHECKED_RECORD(Root, stage_id, levels)

}  // namespace boltwise
