// The solver's readable node form: vials as colour lists, the order that makes a node
// canonical and the run counts the search is layered on.
#include "Cheat/SolverVial.h"

#include <algorithm>

namespace boltwise {

// Relies on colours resting at the bottom, so an empty bottom slot means an empty vial. {0, 2, 2,
// 1} gives 1 empty slot, top colour 2 and a run of 2.
TVialTopInfo GetTopInfo(const TVial& vial) {
    const int volume = static_cast<int>(vial.colors.size());
    if (volume == 0 || vial.colors[volume - 1] == 0) {
        return TVialTopInfo{volume, 0, 0};
    }
    TVialTopInfo info;
    // Needs no bounds check: the bottom slot is known to hold a colour by now.
    while (vial.colors[info.empty] == 0) {
        ++info.empty;
    }
    info.topcol = vial.colors[info.empty];
    for (int k = info.empty; k < volume && vial.colors[k] == info.topcol; ++k) {
        ++info.topvol;
    }
    return info;
}

int VialBlocks(const TVial& vial) {
    const int volume = static_cast<int>(vial.colors.size());
    if (volume == 0 || vial.colors[volume - 1] == 0) {
        return 0;
    }
    int blocks = 1;
    for (int k = 0; k + 1 < volume; ++k) {
        if (vial.colors[k] != vial.colors[k + 1]) {
            ++blocks;
        }
    }
    // The step from empty slots to the first colour was counted as a change too. {0, 0, 2, 1}
    // reaches 3 and is corrected to 2.
    return vial.colors[0] == 0 ? blocks - 1 : blocks;
}

int NodeBlocks(const std::vector<TVial>& vials) {
    int blocks = 0;
    for (const auto& vial : vials) {
        blocks += VialBlocks(vial);
    }
    return blocks;
}

bool Compare(const TVial& a, const TVial& b) {
    return a.colors < b.colors;
}

void SortNode(std::vector<TVial>& vials) {
    std::sort(vials.begin(), vials.end(), Compare);
}

// Compares vial by vial in the given order, so both nodes must be sorted first if equal states are
// to match.
bool EqualQ(const std::vector<TVial>& a, const std::vector<TVial>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t v = 0; v < a.size(); ++v) {
        if (a[v].colors != b[v].colors) {
            return false;
        }
    }
    return true;
}

}  // namespace boltwise
