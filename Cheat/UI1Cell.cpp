// The mask editor's cell.
#include "Cheat/UI1Cell.h"

namespace boltwise {

void UI1Cell::SwapCell() {
    SetValue(valueCell == 0 ? 1 : 0);
}

void UI1Cell::SetValue(int value) {
    valueCell = value != 0 ? 1 : 0;
    imgCell = valueCell == 1 ? kOnColor : engine::Color::White();
}

}  // namespace boltwise
