// Seeded random levels for the solver's tests and benchmarks: every colour fills one column,
// the nuts of the filled columns are shuffled together, and empty columns follow.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Random.h"
#include "puzzle/StructManager.h"

namespace boltwise::testlevels {

inline Level RandomLevel(int colors, std::uint64_t seed, int capacity = 4, int empties = 2) {
    engine::Random random(seed);
    std::vector<int> nuts;
    for (int c = 1; c <= colors; ++c) {
        nuts.insert(nuts.end(), capacity, c);
    }
    for (int m = static_cast<int>(nuts.size()) - 1; m > 0; --m) {
        std::swap(nuts[m], nuts[random.Range(0, m + 1)]);
    }
    Level level;
    level.no = static_cast<int>(seed % 100000);
    for (int c = 0; c < colors; ++c) {
        level.data.push_back(
            Data{{nuts.begin() + c * capacity, nuts.begin() + (c + 1) * capacity}});
    }
    for (int e = 0; e < empties; ++e) {
        level.data.push_back(Data{std::vector<int>(capacity, 0)});
    }
    return level;
}

/// Level from columns written bottom slot first.
inline Level LevelOf(std::vector<std::vector<int>> columns) {
    Level level;
    for (auto& stick : columns) {
        level.data.push_back(Data{std::move(stick)});
    }
    return level;
}

}  // namespace boltwise::testlevels
