// One row of the design report: what the solver found for one level of the catalogue.
#pragma once

#include "engine/Json.h"

namespace boltwise {

struct LevelDesignNew {
    int level = 0;
    int column = 0;
    int typeLevel = 0;
    int nodesGenerated = 0;
    int optimalMoves = 0;
};

BW_JSON_CHECKED_RECORD(LevelDesignNew, level, column, typeLevel, nodesGenerated, optimalMoves)

}  // namespace boltwise
