// The text grid of the ad debug table: one row per network, five cells each.
#pragma once

#include <string>
#include <vector>

namespace boltwise {

class LabelContent {
public:
    static constexpr int kColumns = 5;

    explicit LabelContent(int rows = 0) : cells_(rows, std::vector<std::string>(kColumns)) {}

    int Rows() const { return static_cast<int>(cells_.size()); }
    /// Grows the grid when the row is past its end; a column outside 0..4 is ignored.
    void Set(int row, int column, std::string text) {
        if (row < 0 || column < 0 || column >= kColumns) {
            return;
        }
        if (row >= Rows()) {
            cells_.resize(row + 1, std::vector<std::string>(kColumns));
        }
        cells_[row][column] = std::move(text);
    }
    const std::string& Get(int row, int column) const {
        static const std::string empty;
        if (row < 0 || row >= Rows() || column < 0 || column >= kColumns) {
            return empty;
        }
        return cells_[row][column];
    }

private:
    std::vector<std::vector<std::string>> cells_;
};

}  // namespace boltwise
