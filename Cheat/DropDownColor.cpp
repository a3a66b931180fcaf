// The level editor's colour cell.
#include "Cheat/DropDownColor.h"

#include <algorithm>

#include "Cheat/UIGenMap.h"

namespace boltwise {

// Links a cell's chosen option with the slot code in the editor's grid, the two differing by one.
// Choose and ChangeColor send a choice to the editor, while SwapDropDown only displays a code.
const std::array<std::string_view, DropDownColor::kOptionCount>& DropDownColor::OptionNames() {
    static const std::array<std::string_view, kOptionCount> names{
        "NONESCREW", "NONECOLOR", "BLUE2",  "RED",   "GREEN1", "YELLOW", "BLACK", "ORANGE", "PINK",
        "BLUE3",     "GREEN2",    "GREEN3", "BROWN", "BLUE1",  "HIDDEN", "GNOEL", "MAX"};
    return names;
}

void DropDownColor::Init(int _indexScrew, int _indexColumn) {
    indexScrew = _indexScrew;
    indexColumn = _indexColumn;
}

void DropDownColor::ChangeColor() {
    if (genMap != nullptr) {
        // Option 3 is stored as code 2; option 0 gives -1.
        genMap->ChangeColor(indexScrew, indexColumn, dropdown - 1);
    }
}

void DropDownColor::SwapDropDown(int indexColor) {
    // Code 5 shows as option 6, and codes past the end stop at option 16.
    dropdown = indexColor == -2 ? 0 : std::clamp(indexColor + 1, 0, kOptionCount - 1);
}

void DropDownColor::Choose(int option) {
    if (option < 0 || option >= kOptionCount) {
        return;
    }
    dropdown = option;
    ChangeColor();
}

}  // namespace boltwise
