// The packed vial: one integer holding four bits per slot, the top slot in the highest used
// nibble, so that comparing two vials as integers is the canonical vial order. The search
// reads a vial's top and its runs straight from the word.
#pragma once

#include <bit>
#include <cstdint>

namespace boltwise::packed {

constexpr std::uint64_t kNibbleOnes = 0x1111111111111111ull;

constexpr std::uint64_t LowMask(int bits) {
    return bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
}

struct Top {
    int empty;
    int topcol;
    int topvol;
};

// Top of a packed vial: the highest non-zero nibble is the top unit.
[[gnu::always_inline]] inline Top TopOf(std::uint64_t word, int volume) {
    if (word == 0) {
        return Top{volume, 0, 0};
    }
    const int high = (63 - std::countl_zero(word)) >> 2;
    const int color = static_cast<int>((word >> (4 * high)) & 15);
    const std::uint64_t differs = (word ^ (color * kNibbleOnes)) & LowMask(4 * (high + 1));
    const int runEnd = differs == 0 ? -1 : (63 - std::countl_zero(differs)) >> 2;
    return Top{volume - 1 - high, color, high - runEnd};
}

inline int BlocksOf(std::uint64_t word) {
    int blocks = 0;
    int previous = -1;
    for (; word != 0; word >>= 4) {
        const int color = static_cast<int>(word & 15);
        if (color != previous) {
            ++blocks;
            previous = color;
        }
    }
    return blocks;
}

}  // namespace boltwise::packed
