// Row shapes for creative levels.
#include "Cheat/CreativeLayout.h"

#include <algorithm>
#include <numeric>

namespace boltwise {

// Splits a column count into rows by drawing a row count, giving each row one column and adding
// the rest one at a time to random rows with space, and checks a given split against the same
// limits.
std::vector<int> RandomCreativeRows(int columns, engine::Random& random) {
    if (columns <= 0) {
        return {};
    }
    // Rounds up: 9 columns need (9 + 3) / 4 = 3 rows of at most 4.
    const int fewest = (columns + kCreativeRowMax - 1) / kCreativeRowMax;
    const int most = std::min(kCreativeRowsMax, columns);
    // Two to five rows read best; one row or six only when nothing else can hold the columns.
    const int low = std::clamp(2, fewest, most);
    const int high = std::clamp(5, low, most);
    const int count = random.Range(low, high + 1);

    std::vector<int> rows(static_cast<std::size_t>(count), 1);
    // Every row already holds one column, so only those beyond `count` are left to place.
    for (int left = columns - count; left > 0; --left) {
        std::vector<std::size_t> open;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (rows[r] < kCreativeRowMax) {
                open.push_back(r);
            }
        }
        ++rows[open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))]];
    }
    return rows;
}

bool IsPlaceableCreativeRows(const std::vector<int>& rows, int columns) {
    if (rows.empty() || static_cast<int>(rows.size()) > kCreativeRowsMax) {
        return false;
    }
    const bool rowsFit =
        std::all_of(rows.begin(), rows.end(), [](int r) { return r >= 1 && r <= kCreativeRowMax; });
    return rowsFit && std::accumulate(rows.begin(), rows.end(), 0) == columns;
}

}  // namespace boltwise
