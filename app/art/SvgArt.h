// The shared look of the interface's pictures: one palette and the few shapes every family is
// built from (soft panels, glossy buttons, white glyphs), so the screens read as one game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/art/SvgDocument.h"

namespace app::art {

/// A colour in three lightnesses: highlight, body and the shaded edge.
struct Tone {
    std::string_view light;
    std::string_view base;
    std::string_view dark;
};

inline constexpr std::string_view kInk = "#3a2f6b";  // outlines and dark glyphs
inline constexpr std::string_view kWhite = "#ffffff";
inline constexpr Tone kGreen{"#8ff08f", "#4cc95a", "#2b8f3e"};
inline constexpr Tone kBlue{"#8fd0ff", "#4a9df0", "#2a63b8"};
inline constexpr Tone kRed{"#ff9a8c", "#ee5a52", "#b02f38"};
inline constexpr Tone kYellow{"#ffe27a", "#ffb524", "#c27408"};
inline constexpr Tone kOrange{"#ffc27a", "#ff9433", "#c85d16"};
inline constexpr Tone kPurple{"#cfb0ff", "#9a6cf0", "#5f3db8"};
inline constexpr Tone kGrey{"#d4d9e2", "#9aa2b3", "#636b7d"};
inline constexpr Tone kPink{"#ffa8c4", "#ff5c8a", "#c42f62"};
inline constexpr Tone kTeal{"#9ef5e6", "#3fd0c0", "#1f8f8a"};
inline constexpr Tone kGold{"#fff1a8", "#ffc83d", "#c7861a"};
inline constexpr Tone kSilver{"#ffffff", "#cfd7e3", "#8a96aa"};
inline constexpr Tone kBronze{"#ffd0a8", "#e0925a", "#9c5a2c"};
inline constexpr Tone kCream{"#ffffff", "#fff6e6", "#e8d3b4"};
inline constexpr Tone kNavy{"#6c74c9", "#454c9e", "#2b2f6e"};

/// The corner radius of a panel of this size: grows with the short side up to a cap, so a
/// stretched panel keeps the same corners.
double CornerRadius(double shortSide, double fraction = 0.2, double cap = 28.0);

/// A soft panel: a darker rim, a light vertical gradient and a faint top sheen.
void Panel(SvgDocument& doc, double x, double y, double w, double h, const Tone& tone,
           double radius);
/// A glossy button body: a darker bottom edge, a gradient face and a shine on its top half.
void ButtonBody(SvgDocument& doc, double x, double y, double w, double h, const Tone& tone,
                double radius);
/// A round button body, for the icon buttons.
void RoundBody(SvgDocument& doc, double cx, double cy, double r, const Tone& tone);

/// A soft round glow over the whole document, `color` at its centre fading to nothing.
void Glow(SvgDocument& doc, std::string_view color, double strength);
/// A ribbon banner with folded tails over the whole document (its words come from a label).
void Ribbon(SvgDocument& doc, const Tone& tone);
/// A pennant on a short pole with a white glyph on it, centred in the document.
void Pennant(SvgDocument& doc, const Tone& tone, std::string_view glyph);

/// A progress bar's track (no fill tone) or its glossy fill, a pill over the whole document.
void Bar(SvgDocument& doc, const Tone* fill);

/// Draws the glyph `name` in the 100 × 100 design box mapped onto (x, y, size), in `color`
/// with an optional darker outline; false when there is no glyph of that name.
bool Glyph(SvgDocument& doc, std::string_view name, double x, double y, double size,
           std::string_view color, std::string_view outline = {});

/// A full-colour icon (gem, heart, clock, ...) in the square (x, y, size); false when unknown.
bool Icon(SvgDocument& doc, std::string_view name, double x, double y, double size);

/// The number that is all of `id` after `prefix` ("league/cup_" + "3"), if there is one.
std::optional<int> NumberAfter(std::string_view id, std::string_view prefix);

/// A fill with the pictures' ink outline of `width` units (of a 100-unit box).
Paint Outlined(std::string fill, double width);

/// A five-pointed star's outline, point up.
std::string StarPath(double cx, double cy, double outer, double inner);
/// A four-pointed twinkle with curved sides.
std::string SparklePath(double cx, double cy, double r);
/// A white twinkle.
void Sparkle(SvgDocument& doc, double cx, double cy, double r);

/// A small deterministic hash of text, for picking variations from an id.
unsigned Hash(std::string_view text);

}  // namespace app::art
