// The nut colours: twelve colours and the concealed look, indexed by the look's material handle
// (TypeHop order), each with the symbol the colour-blind option adds; and the colour science
// that keeps them apart (CIE Lab, CIEDE2000, simulated colour-vision deficiencies).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "board/NutColors.h"

namespace app {

/// An sRGB colour, 8 bits a channel: the board's own colour record.
using Rgb = boltwise::NutColor;

/// Shapes that read at 20 pixels and need no letters, except the concealed look's "?".
enum class NutSymbol : std::uint8_t {
    Disc,
    TriangleUp,
    Square,
    Star,
    Cross,
    Diamond,
    Heart,
    Plus,
    Ring,
    TriangleDown,
    Bars,
    Bowtie,
    Question,
};

struct NutLook {
    std::string_view name;
    Rgb color;
    NutSymbol symbol;
};

/// Twelve colours and the concealed look.
inline constexpr int kNutLookCount = boltwise::kNutColorCount;
/// The material handle of the concealed look.
inline constexpr int kConcealedLook = 12;

/// Every look in material order, in the game's colours or in the colour-blind set.
const std::array<NutLook, kNutLookCount>& NutLooks(bool colorBlind = false);
/// The look of a material handle; a handle outside the table shows as concealed rather than
/// reading past it, so a bad saved value can never show a wrong colour.
const NutLook& LookOf(int material, bool colorBlind = false);

/// A point of a symbol's outline in its unit box: x right, y up, both in -1..1.
struct SymbolPoint {
    float x = 0;
    float y = 0;
};
/// The symbol as a triangle list (every three points one triangle) in its unit box.
std::span<const SymbolPoint> SymbolTriangles(NutSymbol symbol);

// ---- colour science ----

struct Lab {
    double L = 0;
    double a = 0;
    double b = 0;
};

enum class Vision : std::uint8_t { Normal, Protanopia, Deuteranopia, Tritanopia };

/// sRGB to CIE Lab (D65).
Lab ToLab(Rgb color);
/// Linear-RGB values (0..1, gamma removed) to CIE Lab.
Lab LinearToLab(double r, double g, double b);
/// CIEDE2000 colour difference.
double DeltaE2000(Lab x, Lab y);
/// How a colour looks to a dichromat of the given kind (full severity), in Lab.
Lab SeenAs(Rgb color, Vision vision);
/// The smallest CIEDE2000 distance between two of `colors` as seen under `vision`.
double SmallestDistance(std::span<const Rgb> colors, Vision vision);

}  // namespace app
