// Row shapes for creative levels: how many columns stand in each row, front row first.
#pragma once

#include <vector>

#include "engine/Random.h"

namespace boltwise {

/// The most columns one row of a creative layout holds, so every row fits the board camera.
inline constexpr int kCreativeRowMax = 4;
/// The most rows a creative layout has; at five and six rows the layout picks its own camera.
inline constexpr int kCreativeRowsMax = 6;

/// A random split of `columns` into rows of 1..kCreativeRowMax columns, two to five rows
/// where the column count allows it.
std::vector<int> RandomCreativeRows(int columns, engine::Random& random);

/// True when `rows` places exactly `columns` columns in a shape the board layout frames.
bool IsPlaceableCreativeRows(const std::vector<int>& rows, int columns);

}  // namespace boltwise
