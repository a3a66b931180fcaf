// The solver's readable node form: a node is a list of vials, each its colours from the top
// slot down. The packed search works on words instead; this form is for checking it.
#pragma once

#include <cstdint>
#include <vector>

namespace boltwise {

/// One vial of a state: colours from the top slot (index 0) down; 0 is empty.
struct TVial {
    std::vector<int> colors;
    /// Index of the vial in the starting layout; travels with the vial when vials reorder.
    std::uint8_t pos = 0;
};

struct TVialTopInfo {
    int empty = 0;
    int topcol = 0;
    int topvol = 0;
};

struct TMoveInfo {
    std::uint8_t srcvial = 0;
    std::uint8_t dstvial = 0;
    bool merged = false;
};

/// Summary of a vial's top: empty slots, top colour and length of the top run.
TVialTopInfo GetTopInfo(const TVial& vial);
/// Maximal runs of one colour in the vial (0 when empty).
int VialBlocks(const TVial& vial);
int NodeBlocks(const std::vector<TVial>& vials);
/// Canonical vial order: lexicographic on colours from the top slot; empties first.
bool Compare(const TVial& a, const TVial& b);
void SortNode(std::vector<TVial>& vials);
/// Same colours in every slot of every vial (positions ignored).
bool EqualQ(const std::vector<TVial>& a, const std::vector<TVial>& b);

}  // namespace boltwise
