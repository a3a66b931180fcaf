// How the board is lit and coloured right now: each nut material's base colour and glow, and
// whether the developer's key light and its soft shadows are on. The default is the shipped
// look, so a renderer nobody tunes draws exactly the palette's nuts under the board's light.
#pragma once

#include <array>

#include "app/board/NutPalette.h"

namespace app {

/// One nut material as drawn: its colour, and the light it gives off (black for none).
struct MaterialLook {
    Rgb base;
    Rgb glow;

    friend bool operator==(const MaterialLook&, const MaterialLook&) = default;
};

struct BoardLook {
    /// By material handle, TypeHop order, the concealed look last.
    std::array<MaterialLook, kNutLookCount> materials;
    /// A key light from the upper front left over the board's own light.
    bool extraLight = false;
    /// Soft shadows of that light; a light that is off casts none.
    bool softShadows = false;

    /// The palette's colours (or the colour-blind set's), no glow, no extra light.
    static BoardLook Default(bool colorBlind = false) {
        BoardLook look;
        for (int i = 0; i < kNutLookCount; ++i) {
            look.materials[static_cast<std::size_t>(i)] = {
                NutLooks(colorBlind)[static_cast<std::size_t>(i)].color, Rgb{}};
        }
        return look;
    }
    /// The look of a material handle; like the palette, a handle outside the table reads as
    /// the concealed look.
    const MaterialLook& Of(int material) const {
        if (material < 0 || material >= kNutLookCount) {
            return materials[kConcealedLook];
        }
        return materials[static_cast<std::size_t>(material)];
    }
    bool ShadowsShown() const { return extraLight && softShadows; }

    friend bool operator==(const BoardLook&, const BoardLook&) = default;
};

}  // namespace app
