// Glyphs (one-colour symbols for buttons) and full-colour icons, each designed in a 100 × 100
// box. Glyph shapes are bold and simple so they still read at 20 px.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "app/art/SvgArt.h"

namespace app::art {
namespace {

// One piece of a glyph. GlyphParts builds these as brace lists, so field order matters: a list
// holding only a path leaves stroke at 0 and gives a filled shape. Glyph paints the parts in list
// order, so a later part lies over an earlier one.
struct Part {
    std::string d;
    double stroke = 0.0;  // 0: a filled shape (inner sub-paths cut holes); else a line this wide
};

// The same path as kHeartPath in SvgIcons.cpp. Change both together, or the one-colour heart and
// the full-colour heart will differ in shape.
const std::string kHeart =
    "M50 88 C20 66 8 50 8 33 C8 18 19 9 32 9 C40 9 46 13 50 20 C54 13 60 9 68 9 "
    "C81 9 92 18 92 33 C92 50 80 66 50 88 Z";

// Looks a name up by exact, case-sensitive match and returns its parts by value. An unknown name
// falls through to an empty vector, which Glyph takes as "no such glyph", so a new entry must hold
// at least one part.
std::vector<Part> GlyphParts(std::string_view name) {
    if (name == "plus") {
        return {{"M40 14h20v26h26v20h-26v26h-20v-26h-26v-20h26z"}};
    }
    if (name == "minus") {
        return {{"M14 40h72v20h-72z"}};
    }
    if (name == "close") {
        return {
            {"M22 8 L50 36 L78 8 L92 22 L64 50 L92 78 L78 92 L50 64 L22 92 L8 78 L36 50 "
             "L8 22 Z"}};
    }
    if (name == "pause") {
        return {{"M24 16h18v68h-18z M58 16h18v68h-18z"}};
    }
    if (name == "home") {
        return {{"M50 10 L92 46 L80 46 L80 88 L58 88 L58 64 L42 64 L42 88 L20 88 L20 46 L8 46 Z"}};
    }
    if (name == "arrow_left") {
        return {{"M10 50 L48 14 L48 34 L90 34 L90 66 L48 66 L48 86 Z"}};
    }
    if (name == "arrow_right") {
        return {{"M90 50 L52 14 L52 34 L10 34 L10 66 L52 66 L52 86 Z"}};
    }
    if (name == "bell") {
        return {{"M50 8 C68 8 76 22 76 40 L76 60 L88 74 L12 74 L24 60 L24 40 C24 22 32 8 50 8 Z"},
                {"M38 80 L62 80 C62 92 38 92 38 80 Z"}};
    }
    if (name == "info") {
        // The dot is one long arc from (50, 12) round to (49.9, 12), then closed. The 0.1 gap is
        // needed because SVG drops an arc whose start and end are the same point. With radius 10
        // the dot spans y 12 to 32, clear of the stem that starts at 40.
        return {{"M40 40h20v48h-20z M50 12 A10 10 0 1 1 49.9 12 Z"}};
    }
    if (name == "person") {
        return {{"M50 12 A19 19 0 1 1 49.9 12 Z"},
                {"M14 90 C14 64 30 56 50 56 C70 56 86 64 86 90 Z"}};
    }
    if (name == "bag") {
        return {{"M18 36 H82 L76 90 H24 Z"}, {"M36 40 V30 C36 12 64 12 64 30 V40", 9.0}};
    }
    if (name == "trophy") {
        return {{"M26 12 H74 V34 C74 52 62 62 50 62 C38 62 26 52 26 34 Z M44 60h12v14h-12z "
                 "M30 74 H70 V88 H30 Z"},
                {"M26 22 H14 C14 36 20 42 30 44 M74 22 H86 C86 36 80 42 70 44", 7.0}};
    }
    if (name == "play") {
        return {{"M30 14 L84 50 L30 86 Z"}};
    }
    if (name == "skip") {
        return {{"M10 18 L48 50 L10 82 Z M48 18 L86 50 L48 82 Z M84 18h8v64h-8z"}};
    }
    if (name == "calendar") {
        // The inner rectangle cuts the frame open, leaving 8 units at the sides and a 20-unit band
        // on top. The two rings are a separate part because they overlap that band between y 22
        // and 30; in the same path the even-odd rule would cut holes there.
        return {{"M12 22 H88 V88 H12 Z M20 42 H80 V80 H20 Z"},
                {"M26 48h14v11h-14z M43 48h14v11h-14z M60 48h14v11h-14z M26 63h14v11h-14z "
                 "M43 63h14v11h-14z"},
                {"M28 10h9v20h-9z M63 10h9v20h-9z"}};
    }
    if (name == "gift") {
        // The ribbon is the empty space between the blocks: x 45 to 55 and y 58 to 62.
        return {{"M12 40h33v18h-33z M55 40h33v18h-33z M18 62h27v28h-27z M55 62h27v28h-27z"},
                {"M50 38 C42 18 22 18 26 32 C28 38 40 40 50 38 Z M50 38 C58 18 78 18 74 32 "
                 "C72 38 60 40 50 38 Z"}};
    }
    if (name == "list") {
        return {
            {"M12 18h16v16h-16z M36 20h52v12h-52z M12 42h16v16h-16z M36 44h52v12h-52z "
             "M12 66h16v16h-16z M36 68h52v12h-52z"}};
    }
    if (name == "flag") {
        return {{"M18 8h10v86h-10z"}, {"M28 12 C44 4 60 22 84 12 L84 52 C60 62 44 44 28 52 Z"}};
    }
    if (name == "tick") {
        return {{"M8 52 L24 36 L42 54 L76 16 L92 32 L42 86 Z"}};
    }
    if (name == "lock") {
        return {{"M18 44 H82 V90 H18 Z M45 58 h10 v18 h-10z"},
                {"M31 46 V32 C31 8 69 8 69 32 V46", 11.0}};
    }
    if (name == "star") {
        return {{StarPath(50, 54, 46, 20)}};
    }
    if (name == "heart") {
        return {{kHeart}};
    }
    if (name == "bolt") {
        return {{"M58 4 L20 56 H46 L38 96 L80 40 H54 Z"}};
    }
    if (name == "undo") {
        // The line starts at x 34, inside the arrowhead whose back edge is at x 38, so no gap
        // shows at the join.
        return {{"M34 38 H60 C92 38 92 86 60 86 H40", 14.0}, {"M8 38 L38 12 L38 64 Z"}};
    }
    if (name == "shuffle") {
        return {{"M8 28 H26 C50 28 46 72 70 72 H76", 11.0},
                {"M8 72 H26 C50 72 46 28 70 28 H76", 11.0},
                {"M72 12 L96 28 L72 44 Z M72 56 L96 72 L72 88 Z"}};
    }
    if (name == "infinity") {
        return {
            {"M50 50 C40 30 14 30 14 50 C14 70 40 70 50 50 C60 30 86 30 86 50 C86 70 60 "
             "70 50 50 Z",
             11.0}};
    }
    if (name == "screw") {
        // Each slanted band runs from x 38 to 62 over a shaft from 40 to 60. Even-odd filling cuts
        // it out of the shaft and fills the 2 units beyond each side, which reads as a thread.
        return {{"M22 14 H78 L86 30 H14 Z"},
                {"M40 30 H60 V80 L50 94 L40 80 Z M38 44 L62 38 L62 46 L38 52 Z "
                 "M38 60 L62 54 L62 62 L38 68 Z"}};
    }
    if (name == "add_stick") {
        return {{"M8 8 H52 V26 H8 Z"},
                {"M20 30 H40 V82 L30 94 L20 82 Z M20 42 H40 V48 H20 Z M20 58 H40 V64 H20 Z"},
                {"M64 44h14v18h18v14h-18v18h-14v-18h-18v-14h18z"}};
    }
    if (name == "palette") {
        return {
            {"M50 8 C80 8 94 28 94 46 C94 62 82 66 72 62 C62 58 54 66 60 78 C64 88 56 94 46 "
             "94 C22 94 6 74 6 50 C6 26 24 8 50 8 Z M30 30 A7 7 0 1 1 29.9 30 Z "
             "M52 22 A7 7 0 1 1 51.9 22 Z M72 34 A7 7 0 1 1 71.9 34 Z "
             "M26 54 A7 7 0 1 1 25.9 54 Z"}};
    }
    if (name == "flame") {
        return {
            {"M50 6 C58 26 80 36 80 62 C80 82 66 94 50 94 C34 94 20 82 20 62 C20 46 30 38 "
             "36 26 C40 38 44 42 50 44 C54 32 54 20 50 6 Z"}};
    }
    return {};
}

}  // namespace

bool Glyph(SvgDocument& doc, std::string_view name, double x, double y, double size,
           std::string_view color, std::string_view outline) {
    const std::vector<Part> parts = GlyphParts(name);
    // Returning before Box means an unknown name leaves the document untouched, with no group to
    // close.
    if (parts.empty()) {
        return false;
    }
    doc.Box(x, y, size);
    if (!outline.empty()) {
        // Every outline is painted before any colour. Done part by part, the outline of a later
        // part would cover the colour of an earlier one.
        for (const Part& part : parts) {
            Paint paint;
            paint.stroke = std::string(outline);
            // A stroke is centred on its path, so 10 extra units show as 5 on each side: the bag's
            // handle, 9 wide, gets a 19-wide line beneath it. For a filled shape the inner 5 units
            // are covered by the colour pass.
            paint.strokeWidth = part.stroke > 0.0 ? part.stroke + 10.0 : 10.0;
            if (part.stroke <= 0.0) {
                paint.fill = std::string(outline);
            }
            doc.Path(part.d, paint);
        }
    }
    for (const Part& part : parts) {
        Paint paint;
        if (part.stroke > 0.0) {
            paint.stroke = std::string(color);
            paint.strokeWidth = part.stroke;
        } else {
            paint.fill = std::string(color);
            // Even-odd filling turns nested sub-paths into holes whichever way they are drawn, as
            // the keyhole in "lock" needs.
            paint.evenOdd = true;
        }
        doc.Path(part.d, paint);
    }
    doc.EndGroup();
    return true;
}

}  // namespace app::art
