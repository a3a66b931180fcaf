// A two-state cell of the adventure mask editor: off (white) or on (green).
#pragma once

#include "engine/Math.h"

namespace boltwise {

class UI1Cell {
public:
    static constexpr engine::Color kOnColor{0, 1, 0, 1};

    int id = 0;
    /// The colour the cell's image is drawn in.
    engine::Color imgCell = engine::Color::White();
    int valueCell = 0;

    /// Flips the value and recolours the image to match.
    void SwapCell();
    /// Sets the value (any non-zero is on) and the colour that goes with it.
    void SetValue(int value);
};

}  // namespace boltwise
