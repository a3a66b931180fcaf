// The nut colours the board is painted in, TypeHop order with the concealed look last: the
// game's own set, and the set the colour-blind option paints instead. One table for the
// renderer and the developer's colour editor alike.
#pragma once

#include <array>
#include <cstdint>

namespace boltwise {

struct NutColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    friend bool operator==(NutColor, NutColor) = default;
};

/// Twelve colours and the concealed look.
inline constexpr int kNutColorCount = 13;
using NutColorSet = std::array<NutColor, kNutColorCount>;

// Both sets are measured as the board draws them, on the lit front face of a nut at rest: a
// face turned to the camera shows about two thirds of the colour's channel values, which
// squeezes lightness and chroma alike, so the sets were searched with that shading applied.
// The game's set keeps every name's hue and clears a CIEDE2000 distance of 10 between any
// two faces for normal vision and for each of the three dichromacies; lightness runs from
// near black to pale lime, the cue every kind of colour blindness keeps. The concealed look
// is a dark unpainted slate, away from the themes' pale skies, sands and greys.
inline constexpr NutColorSet kNutColors{{
    {0x0f, 0x8c, 0xfe},  // blue
    {0xeb, 0x00, 0x4f},  // red
    {0x83, 0xc0, 0x87},  // green
    {0xff, 0xda, 0x15},  // yellow
    {0x07, 0x10, 0x20},  // black
    {0xdd, 0x87, 0x34},  // orange
    {0xbe, 0xa0, 0xb7},  // pink
    {0x1c, 0xdc, 0xff},  // sky
    {0xb4, 0xf8, 0x97},  // lime
    {0x00, 0x80, 0x5b},  // teal
    {0x6f, 0x3c, 0x00},  // brown
    {0x63, 0x20, 0xb6},  // violet
    {0x3f, 0x49, 0x6a},  // concealed
}};

// The colour-blind set gives up some of the names' hues for distance: at least 12 between
// any two faces in all four views. Wide steps of lightness do much of the work, from a
// near-black and a deep brown up to a pale pink and a pale mint, since lightness survives
// every dichromacy; the concealed look is a greyed lavender between the dark and the pale
// colours, and wears its "?" in both sets.
inline constexpr NutColorSet kColorBlindNutColors{{
    {0x0b, 0x06, 0xff},  // blue
    {0xcf, 0x34, 0x07},  // red
    {0x96, 0xb2, 0x82},  // green
    {0xec, 0xff, 0x15},  // yellow
    {0x01, 0x03, 0x11},  // black
    {0xf4, 0x92, 0x02},  // orange
    {0xff, 0xd4, 0xe7},  // pink
    {0x4b, 0xbc, 0xff},  // sky
    {0xc9, 0xff, 0xb6},  // lime
    {0x4b, 0x6c, 0x5b},  // teal
    {0x5b, 0x0d, 0x01},  // brown
    {0x42, 0x0d, 0x65},  // violet
    {0x7d, 0x71, 0x99},  // concealed
}};

inline const NutColorSet& NutColors(bool colorBlind) {
    return colorBlind ? kColorBlindNutColors : kNutColors;
}

}  // namespace boltwise
