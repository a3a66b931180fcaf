// One cell of the level editor's colour grid: a choice of the 17 nut colour names for one
// slot of one column of the selected row.
#pragma once

#include <array>
#include <string_view>

namespace boltwise {

class UIGenMap;

class DropDownColor {
public:
    /// The TypeHop names from NONESCREW (-2) to MAX (14), in value order.
    static constexpr int kOptionCount = 17;
    static const std::array<std::string_view, kOptionCount>& OptionNames();

    /// The chosen option: option v stands for slot code v - 1.
    int dropdown = 0;
    int indexScrew = 0;
    int indexColumn = 0;
    bool shown = false;
    UIGenMap* genMap = nullptr;

    void Init(int _indexScrew, int _indexColumn);
    /// The choice changed: its code goes into the editor's slot.
    void ChangeColor();
    /// Shows slot code `indexColor`; the missing-slot marker -2 shows as the first option.
    void SwapDropDown(int indexColor);
    /// A choice made in the panel: shown and stored.
    void Choose(int option);
};

}  // namespace boltwise
