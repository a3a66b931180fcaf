// Full-screen scenes: the theme backgrounds (a calm gradient with a faint pattern, so the
// board reads on top), the home and splash backdrops, and the house-ad creatives, which
// promote the game's own level kinds with a little board of nuts and bolts.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/art/SvgArt.h"
#include "app/art/SvgFamilies.h"

namespace app::art {
namespace {

// Draws whole scenes into an SvgDocument: theme backgrounds, home and splash backdrops, the logo,
// promotional pictures and skin previews. The public functions at the end pick a scene by name or
// number, and the helpers above them add shapes in painter's order, so a backdrop comes first and
// marks and twinkles last. Positions and sizes are fractions of the document or of the box passed
// in, which lets one scene serve many sizes. Nothing is kept between calls; scattered shapes draw
// their numbers from a small generator started with a fixed seed. The selectors that return false
// do so before drawing anything.
struct Scenery {
    std::string_view top;
    std::string_view bottom;
    std::string_view pattern;  // drawn faintly over the gradient
};

// A theme takes row theme % 12, so inserting or reordering rows recolours existing themes. Rows
// times kPatterns should stay equal to kThemeCount, 12 * 5 = 60, for each number to have its own
// pairing.
constexpr std::array<Scenery, 12> kSceneries = {{
    {"#9fb4ff", "#5d62d6", "#ffffff"},
    {"#8fe8d6", "#2f96a6", "#ffffff"},
    {"#ffd0a8", "#e4788e", "#fff4e0"},
    {"#a8e0ff", "#4a8ee0", "#ffffff"},
    {"#cfa8ff", "#6b48c8", "#fff0ff"},
    {"#c4ec98", "#3f9660", "#ffffe0"},
    {"#ffbcd6", "#c25a9c", "#ffffff"},
    {"#5a68c4", "#1e2462", "#bcc8ff"},
    {"#ffe6a8", "#d99a3c", "#ffffff"},
    {"#ffb4a2", "#d85a50", "#fff0e8"},
    {"#b4c2d6", "#52627c", "#ffffff"},
    {"#9af0ff", "#8266ec", "#ffffff"},
}};
// Also sizes the kLight table in ThemeScene, whose switch draws the last pattern in its default
// branch; a new pattern needs a change in all these places.
constexpr int kPatterns = 5;

// Corners start at 30 degrees and go on in steps of 60, which puts points at top and bottom and
// upright sides left and right. With r = 10 around the origin the first corner is (8.66, 5). The
// sub-path is closed, so two results can be joined into one path.
std::string Hexagon(double cx, double cy, double r) {
    std::string d;
    for (int i = 0; i < 6; ++i) {
        const double a = std::numbers::pi / 3 * i + std::numbers::pi / 6;
        d += (i == 0 ? "M" : "L") + SvgNumber(cx + r * std::cos(a)) + " " +
             SvgNumber(cy + r * std::sin(a)) + " ";
    }
    return d + "Z";
}

// Each stripe is a parallelogram whose bottom edge lies h further right than its top, a 45 degree
// slant, with a gap as wide as the stripe. step must be above 0 or the loop never ends.
void Stripes(SvgDocument& doc, std::string_view color, double step) {
    const double w = doc.Width();
    const double h = doc.Height();
    std::string d;
    // Starting at -h fills the lower left corner, since that stripe meets the bottom edge at x =
    // 0. A 400x800 document with step 40 gets 15 stripes, from x = -800 to 320.
    for (double x = -h; x < w; x += step * 2) {
        d += "M" + SvgNumber(x) + " 0 L" + SvgNumber(x + step) + " 0 L" + SvgNumber(x + step + h) +
             " " + SvgNumber(h) + " L" + SvgNumber(x + h) + " " + SvgNumber(h) + " Z ";
    }
    doc.Path(d, {std::string(color), 0.07});
}

void Bubbles(SvgDocument& doc, std::string_view color, unsigned seed) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double unit = std::max(w, h) / 14;
    unsigned state = seed | 1u;
    // A linear congruential generator that relies on unsigned wrap-around. Dropping the low 8 bits
    // of a 32-bit state leaves 24, and dividing by 2^24 gives a value from 0 up to but not
    // including 1.
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < 28; ++i) {
        // The radius runs from 0.3 to 1.4 units, a unit being a fourteenth of the longer side;
        // centres may lie near an edge, so some circles are cut off.
        const double r = unit * (0.3 + next() * 1.1);
        doc.Circle(next() * w, next() * h, r, {std::string(color), 0.05 + next() * 0.07});
    }
}

void Hills(SvgDocument& doc, std::string_view color) {
    const double w = doc.Width();
    const double h = doc.Height();
    for (int layer = 0; layer < 3; ++layer) {
        // Layers start at 72, 81 and 90 percent of the height and are drawn top to bottom, each
        // more opaque than the last: 0.08, 0.12, 0.16.
        const double base = h * (0.72 + 0.09 * layer);
        const double amp = h * 0.04;
        std::string d = "M0 " + SvgNumber(h) + " L0 " + SvgNumber(base);
        for (int i = 1; i <= 4; ++i) {
            const double x0 = w * (i - 1) / 4;
            const double x1 = w * i / 4;
            // The sign alternates along a layer to make crests and troughs, and adding the layer
            // number puts one layer's crests over the next one's troughs.
            const double dir = (i + layer) % 2 == 0 ? -1 : 1;
            // A quadratic curve reaches only half way to its control point, hence amp * 2. With h
            // = 1000 the first layer has its base at 720 and control points 80 away, so it swings
            // between 680 and 760.
            d += " Q" + SvgNumber((x0 + x1) / 2) + " " + SvgNumber(base + dir * amp * 2) + " " +
                 SvgNumber(x1) + " " + SvgNumber(base);
        }
        d += " L" + SvgNumber(w) + " " + SvgNumber(h) + " Z";
        doc.Path(d, {std::string(color), 0.08 + 0.04 * layer});
    }
}

void Nuts(SvgDocument& doc, std::string_view color) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double r = std::max(w, h) / 16;
    const double dx = r * 3.2;
    const double dy = r * 2.8;
    int row = 0;
    // Both loops run one radius past the far edges so that nuts cut by the border are still drawn.
    // Odd rows move half a column to the right, and the nut missing at their left would lie wholly
    // outside.
    for (double y = 0; y < h + r; y += dy, ++row) {
        for (double x = (row % 2) * dx / 2; x < w + r; x += dx) {
            Paint paint(std::string(color), 0.07);
            // Both hexagons wind the same way, so the default non-zero rule would fill the inner
            // one; even-odd leaves it as the hole.
            paint.evenOdd = true;
            doc.Path(Hexagon(x, y, r) + " " + Hexagon(x, y, r * 0.45), paint);
        }
    }
}

void Rays(SvgDocument& doc, std::string_view color) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double cx = w / 2;
    const double cy = h * 0.35;
    // The document's diagonal is longer than the distance from the centre to any corner, so the
    // wedges run past every edge.
    const double reach = std::hypot(w, h);
    std::string d;
    for (int i = 0; i < 16; ++i) {
        // Sixteen wedges of 11.25 degrees, each followed by a gap of the same width. They form one
        // path, so a single opacity applies to them all.
        const double a0 = 2 * std::numbers::pi * i / 16;
        const double a1 = a0 + std::numbers::pi / 16;
        d += "M" + SvgNumber(cx) + " " + SvgNumber(cy) + " L" +
             SvgNumber(cx + reach * std::cos(a0)) + " " + SvgNumber(cy + reach * std::sin(a0)) +
             " L" + SvgNumber(cx + reach * std::cos(a1)) + " " +
             SvgNumber(cy + reach * std::sin(a1)) + " Z ";
    }
    doc.Path(d, {std::string(color), 0.06});
}

// A bolt standing on a plate with a few hex nuts on it, for the promotional pictures.
void Bolt(SvgDocument& doc, double x, double base, double width,
          std::initializer_list<std::string_view> nuts) {
    // All parts scale from width: 100 gives a rod 18 wide, nuts 34 apart and a bolt 156.4 tall.
    // Callers size their bolts by this height of about 1.56 widths.
    const double rod = width * 0.18;
    const double nutH = width * 0.34;
    // Leaves room for four nuts: they reach 4.2 nut heights above base, while a fifth would reach
    // 5.2 and hide the rod's top.
    const double height = nutH * 4.6;
    doc.Rect(x - rod / 2, base - height, rod, height, rod / 2,
             {doc.Linear({{0.0, "#8a96aa"}, {0.5, "#eef2f8"}, {1.0, "#8a96aa"}}, 0, 0, 1, 0)});
    doc.Rect(x - width * 0.6, base - nutH * 0.2, width * 1.2, nutH * 0.4, nutH * 0.2,
             {std::string(kNavy.dark)});
    // The top of the plate. Nuts stack up from here, so the first colour in the list is the lowest
    // nut.
    double y = base - nutH * 0.2;
    for (std::string_view color : nuts) {
        y -= nutH;
        // A hex nut from the side: three faces, the middle one catching the light.
        const double left = x - width / 2;
        // Shorter than the pitch, which leaves a gap of 0.14 nut heights between nuts; the shadow
        // below drops 0.1 and so stays inside that gap.
        const double face = nutH * 0.86;
        const double r = nutH * 0.18;
        doc.Rect(left, y + nutH * 0.1, width, face, r, {std::string(kInk), 0.35});
        doc.Rect(left, y, width, face, r, {std::string(color)});
        // Shading is a translucent black and white layer over the flat colour, so the same stops
        // serve any nut colour. The close stops at 0.22 to 0.3 and 0.6 to 0.72 form the edges
        // between the faces.
        doc.Rect(left, y, width, face, r,
                 {doc.Linear({{0.0, "#000000", 0.3},
                              {0.22, "#000000", 0.05},
                              {0.3, kWhite, 0.35},
                              {0.6, kWhite, 0.1},
                              {0.72, "#000000", 0.05},
                              {1.0, "#000000", 0.32}},
                             0, 0, 1, 0)});
        doc.Rect(left + width * 0.04, y + face * 0.08, width * 0.92, face * 0.22, r * 0.6,
                 {std::string(kWhite), 0.3});
    }
}

void LittleBoard(SvgDocument& doc, double x, double y, double w, double h) {
    Panel(doc, x, y, w, h, kNavy, CornerRadius(std::min(w, h), 0.08, 24));
    // The first limit keeps the plates apart: each is 1.2 widths, at most 0.273 of w, and the
    // bolts stand 0.3 of w from each other. The second keeps a bolt, 1.564 widths tall, within 78
    // percent of h, so standing at 0.88 it stays below the panel's top edge.
    const double width = std::min(w / 4.4, h * 0.78 / 1.6);
    const double base = y + h * 0.88;
    Bolt(doc, x + w * 0.2, base, width, {"#ee5a52", "#ffcf3f", "#4a9df0"});
    Bolt(doc, x + w * 0.5, base, width, {"#4cc95a", "#ee5a52", "#ee5a52", "#9a6cf0"});
    Bolt(doc, x + w * 0.8, base, width, {"#4a9df0", "#ffcf3f"});
}

// Covers the whole document, so it has to be drawn before anything else in a scene.
void Backdrop(SvgDocument& doc, std::string_view top, std::string_view bottom) {
    doc.Rect(0, 0, doc.Width(), doc.Height(), 0, {doc.Linear({{0.0, top}, {1.0, bottom}})});
}

// A row of the level kinds' marks, each on its own coloured disc.
void KindRow(SvgDocument& doc, double x, double y, double w) {
    static constexpr std::array<std::pair<const Tone*, std::string_view>, 5> kinds = {
        {{&kRed, "flame"},
         {&kPurple, "lock"},
         {&kBlue, "bolt"},
         {&kTeal, "arrow_right"},
         {&kGold, "star"}}};
    // x is the row's left edge and y the discs' centre line. With w = 500 a step is 100 and a
    // radius 40, so centres fall at x + 50, x + 150 and so on, with gaps of 20.
    const double step = w / kinds.size();
    const double r = step * 0.4;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const double cx = x + step * (i + 0.5);
        RoundBody(doc, cx, y, r, *kinds[i].first);
        // The glyph box is centred across the disc but sits 0.05 r above its middle.
        Glyph(doc, kinds[i].second, cx - r * 0.55, y - r * 0.6, r * 1.1, kWhite,
              kinds[i].first->dark);
    }
}

// Twinkles scattered over the picture, the same ones for the same seed.
void Sparkles(SvgDocument& doc, unsigned seed, int count) {
    unsigned state = seed | 1u;
    const auto next = [&] {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < count; ++i) {
        // Each value is drawn in a statement of its own, which fixes the order x, y, radius;
        // swapping these lines would move every twinkle.
        const double cx = next() * doc.Width();
        const double cy = next() * doc.Height();
        const double r = doc.Short() * (0.01 + next() * 0.025);
        doc.Path(SparklePath(cx, cy, r), {std::string(kWhite), 0.8});
    }
}

// The game's own mark: a nut on a bolt inside a rounded tile.
void AppIcon(SvgDocument& doc, double x, double y, double size) {
    doc.Rect(x, y, size, size, size * 0.22,
             {doc.Linear({{0.0, kPurple.light}, {1.0, kPurple.dark}})});
    doc.Rect(x + size * 0.06, y + size * 0.05, size * 0.88, size * 0.4, size * 0.18,
             {std::string(kWhite), 0.18});
    // At half the tile's size the bolt is 0.78 of it tall, so standing at 0.86 it ends just under
    // the tile's top edge.
    Bolt(doc, x + size * 0.5, y + size * 0.86, size * 0.5, {"#ffcf3f", "#ee5a52"});
}

void Interstitial(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    Backdrop(doc, "#ffb86a", "#e8507a");
    Rays(doc, "#ffffff");
    LittleBoard(doc, w * 0.12, h * 0.2, w * 0.76, h * 0.42);
    KindRow(doc, w * 0.08, h * 0.72, w * 0.84);
    // The button spans 0.82 to 0.91 of the height. The glyph is sized from h too, so its left edge
    // is set back by half that size, 0.025 h, to centre it.
    ButtonBody(doc, w * 0.22, h * 0.82, w * 0.56, h * 0.09, kGreen, h * 0.03);
    Glyph(doc, "play", w * 0.5 - h * 0.025, h * 0.836, h * 0.05, kWhite, kGreen.dark);
    Sparkles(doc, 7, 14);
}

void Rewarded(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    Backdrop(doc, "#8fd0ff", "#6b48c8");
    Rays(doc, "#ffffff");
    const double s = std::min(w, h) * 0.6;
    // The glow fades to nothing at its own rim, so no edge shows, and it must come before the pile
    // that shares its centre.
    doc.Circle(w / 2, h * 0.4, s * 0.6,
               {doc.Radial({{0.0, "#fff6b0", 0.9}, {1.0, "#fff6b0", 0.0}})});
    Icon(doc, "gem_pile", w / 2 - s / 2, h * 0.4 - s / 2, s);
    KindRow(doc, w * 0.08, h * 0.72, w * 0.84);
    ButtonBody(doc, w * 0.22, h * 0.82, w * 0.56, h * 0.09, kYellow, h * 0.03);
    Glyph(doc, "gift", w * 0.5 - h * 0.025, h * 0.834, h * 0.05, kWhite, kYellow.dark);
    Sparkles(doc, 11, 16);
}

void Banner(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    doc.Rect(0, 0, w, h, CornerRadius(h, 0.2, 16),
             {doc.Linear({{0.0, "#6c74c9"}, {1.0, "#3a2f8a"}}, 0, 0, 1, 0)});
    // Apart from the row's limit of half the width, parts are sized by the height, with the icon
    // tied to the left end and the button to the right. At 1000x100 the icon covers 10 to 90, the
    // row 110 to 460 and the button 780 to 980.
    AppIcon(doc, h * 0.1, h * 0.1, h * 0.8);
    KindRow(doc, h * 1.1, h * 0.5, std::min(w * 0.5, h * 3.5));
    ButtonBody(doc, w - h * 2.2, h * 0.2, h * 2.0, h * 0.6, kGreen, h * 0.2);
    Glyph(doc, "play", w - h * 1.38, h * 0.29, h * 0.36, kWhite, kGreen.dark);
}

void NativeImage(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    Backdrop(doc, "#9fdcff", "#5d62d6");
    Bubbles(doc, "#ffffff", 3);
    static constexpr std::array<std::string_view, 4> kinds = {"clock", "lock", "weekly_streak",
                                                              "theme"};
    if (w < h * 1.4) {
        // A squarer box: the panel writes its headline and body over the lower part, so the
        // picture keeps to the upper part, the board and a level kind at each side of it.
        LittleBoard(doc, w * 0.22, h * 0.05, w * 0.56, h * 0.48);
        // At most 0.17 w, so the left icon ends by 0.20 w and the right one starts no earlier than
        // 0.80 w, clear of the board between 0.22 w and 0.78 w.
        const double s = std::min(w * 0.17, h * 0.2);
        Icon(doc, kinds[1], w * 0.03, h * 0.12, s);
        Icon(doc, kinds[3], w * 0.97 - s, h * 0.12, s);
        return;
    }
    LittleBoard(doc, w * 0.05, h * 0.1, w * 0.45, h * 0.8);
    // Capped by the column pitch of 0.2 w and kept under the row pitch of 0.4 h, so the four icons
    // do not overlap.
    const double s = std::min(w * 0.2, h * 0.36);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        // i % 2 is the column and i / 2 the row: icon 3 goes to (0.76 w, 0.52 h).
        Icon(doc, kinds[i], w * (0.56 + 0.2 * static_cast<double>(i % 2)),
             h * (0.12 + 0.4 * static_cast<double>(i / 2)), s);
    }
}

// An app-icon tile with one of the game's own marks on it.
void MarkTile(SvgDocument& doc, const Tone& tone, std::string_view icon) {
    const double size = doc.Short();
    const double x = (doc.Width() - size) / 2;
    const double y = (doc.Height() - size) / 2;
    doc.Rect(x, y, size, size, size * 0.22, {doc.Linear({{0.0, tone.light}, {1.0, tone.dark}})});
    // The same sheen proportions and corner as AppIcon, so the tiles match as a set.
    doc.Rect(x + size * 0.06, y + size * 0.05, size * 0.88, size * 0.4, size * 0.18,
             {std::string(kWhite), 0.18});
    Icon(doc, icon, x + size * 0.16, y + size * 0.16, size * 0.68);
}

// The weekly run's promise: a ladder of stars climbing to a chest.
void WeeklyImage(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    Backdrop(doc, "#ffd08a", "#e4607e");
    Rays(doc, "#ffffff");
    const double s = std::min(w * 0.14, h * 0.26);
    for (int i = 0; i < 4; ++i) {
        // Each star is 0.13 w further right and 0.14 h higher than the one before, ending at (0.45
        // w, 0.24 h) with the grey one. A star is at most 0.14 w wide, so the last ends before the
        // badge at 0.62 w.
        Icon(doc, i < 3 ? "star_gold" : "star_grey", w * (0.06 + 0.13 * i), h * (0.66 - 0.14 * i),
             s);
    }
    const double badge = std::min(w * 0.34, h * 0.8);
    Icon(doc, "weekly_run", w * 0.62, (h - badge) / 2, badge);
}

// Fresh themes: three backdrops fanned out like cards.
void ThemesImage(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    Backdrop(doc, "#b7a2ff", "#5d62d6");
    Bubbles(doc, "#ffffff", 9);
    const double cardH = h * 0.78;
    const double cardW = cardH * 0.6;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> cards = {
        {{"#8fe8d6", "#2f96a6"}, {"#ffd0a8", "#e4788e"}, {"#cfa8ff", "#6b48c8"}}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Centres are 0.9 of a card apart, so neighbours overlap a little and each later card lies
        // over the one before.
        const double cx = w * 0.5 + (static_cast<double>(i) - 1.0) * cardW * 0.9;
        const double angle = (static_cast<double>(i) - 1.0) * 10.0;
        // Cards turn by -10, 0 and 10 degrees about a point below their lower edge, which spreads
        // the tops outward. Every Group needs the EndGroup at the end of its pass, or the next
        // card would inherit the turn.
        doc.Group("rotate(" + SvgNumber(angle) + " " + SvgNumber(cx) + " " + SvgNumber(h * 0.95) +
                  ")");
        doc.Rect(cx - cardW / 2, h * 0.11, cardW, cardH, cardW * 0.1, {std::string(kWhite)});
        doc.Rect(cx - cardW / 2 + cardW * 0.06, h * 0.11 + cardW * 0.06, cardW * 0.88,
                 cardH - cardW * 0.12, cardW * 0.07,
                 {doc.Linear({{0.0, cards[i].first}, {1.0, cards[i].second}})});
        doc.EndGroup();
    }
    Icon(doc, "theme", w * 0.5 - h * 0.17, h * 0.3, h * 0.34);
}

// The small mark in a native ad's corner saying it is an ad: an "i" in a soft badge.
void AdMark(SvgDocument& doc) {
    const double s = doc.Short();
    doc.Rect((doc.Width() - s) / 2, (doc.Height() - s) / 2, s, s, s * 0.3,
             {std::string(kWhite), 0.85});
    Glyph(doc, "info", (doc.Width() - s * 0.7) / 2, (doc.Height() - s * 0.7) / 2, s * 0.7,
          kBlue.base);
}

}  // namespace

bool DrawNative(SvgDocument& doc, std::string_view name) {
    if (name == "house_icon_bolts") {
        AppIcon(doc, (doc.Width() - doc.Short()) / 2, (doc.Height() - doc.Short()) / 2,
                doc.Short());
    } else if (name == "house_icon_weekly") {
        MarkTile(doc, kOrange, "weekly_run");
    } else if (name == "house_icon_themes") {
        MarkTile(doc, kTeal, "theme");
    } else if (name == "house_image_bolts") {
        NativeImage(doc);
    } else if (name == "house_image_weekly") {
        WeeklyImage(doc);
    } else if (name == "house_image_themes") {
        ThemesImage(doc);
    } else if (name == "adchoices") {
        AdMark(doc);
    } else {
        return false;
    }
    return true;
}

bool ThemeScene(SvgDocument& doc, int theme) {
    if (theme < 0 || theme >= kThemeCount) {
        return false;
    }
    const Scenery& scenery = kSceneries[static_cast<std::size_t>(theme) % kSceneries.size()];
    // Theme 27 gets palette 3 and pattern 27 / 12 = 2, the nuts. For valid themes the quotient is
    // already 0 to 4; the remainder only matters if kThemeCount grows.
    const int pattern = (theme / static_cast<int>(kSceneries.size())) % kPatterns;
    // Themes sharing a palette differ in the light's direction as well as in their pattern.
    static constexpr std::array<std::array<double, 4>, kPatterns> kLight = {
        {{0, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 0, 1}, {0, -0.4, 0, 0.8}, {1, 0.2, 0, 0.8}}};
    // The four numbers are x1, y1, x2, y2 in the rectangle's own box and may lie outside 0..1:
    // pattern 3 starts at -0.4 and ends at 0.8, so the top edge is already a third of the way to
    // the lower colour.
    const auto& light = kLight[static_cast<std::size_t>(pattern)];
    doc.Rect(0, 0, doc.Width(), doc.Height(), 0,
             {doc.Linear({{0.0, scenery.top}, {1.0, scenery.bottom}}, light[0], light[1], light[2],
                         light[3])});
    switch (pattern) {
        case 0:
            // The theme number feeds the seed so that themes with bubbles differ in layout as well
            // as colour: theme 3 gives 23758.
            Bubbles(doc, scenery.pattern, static_cast<unsigned>(theme) * 7919u + 1u);
            break;
        case 1:
            Stripes(doc, scenery.pattern, std::max(doc.Width(), doc.Height()) / 20);
            break;
        case 2:
            Nuts(doc, scenery.pattern);
            break;
        case 3:
            Hills(doc, scenery.pattern);
            break;
        default:
            Rays(doc, scenery.pattern);
            break;
    }
    // A soft light from above keeps the middle, where the board sits, calm.
    doc.Ellipse(doc.Width() / 2, doc.Height() * 0.45, doc.Width() * 0.7, doc.Height() * 0.4,
                {doc.Radial({{0.0, kWhite, 0.16}, {1.0, kWhite, 0.0}})});
    return true;
}

bool DrawHouse(SvgDocument& doc, std::string_view name) {
    if (name == "interstitial") {
        Interstitial(doc);
    } else if (name == "rewarded") {
        Rewarded(doc);
    } else if (name == "banner") {
        Banner(doc);
    } else if (name == "native_icon") {
        // Placed at the corner without centring, so it fills the document exactly when that is
        // square.
        AppIcon(doc, 0, 0, doc.Short());
    } else if (name == "native_image") {
        NativeImage(doc);
    } else {
        return false;
    }
    return true;
}

bool DrawSkinGroup(SvgDocument& doc, std::string_view name) {
    const double w = doc.Width();
    const double h = doc.Height();
    // The plate then takes at most 0.744 of the width and the bolt 0.86 of the height, so from
    // 0.92 h it still fits below the top edge.
    const double width = std::min(w * 0.62, h * 0.55);
    if (name == "group_classic") {
        Bolt(doc, w / 2, h * 0.92, width, {"#8a96aa", "#b3b9c6", "#cfd7e3"});
    } else if (name == "group_candy") {
        Bolt(doc, w / 2, h * 0.92, width, {"#ff9ec4", "#9ef5e6", "#fff09a"});
    } else if (name == "group_gemstone") {
        Bolt(doc, w / 2, h * 0.92, width, {"#38b6f0", "#4cc95a", "#b65cf0"});
        Sparkles(doc, 13, 5);
    } else {
        return false;
    }
    return true;
}

bool DrawNutSkin(SvgDocument& doc, std::string_view name) {
    // "hops/N": skins 1..9 are the classic group, 10..18 candy, 19..27 gemstone, as the shop
    // and the board number them. Each skin's picture is a short stack in three colours of the
    // board's palette, picked by its place in the group, in its group's finish.
    const std::optional<int> skin = NumberAfter(name, "");
    // The empty prefix means the whole name must be the number. The test for a missing value comes
    // first, as the comparisons read it.
    if (!skin || *skin < 1 || *skin > 27) {
        return false;
    }
    static constexpr std::string_view kNuts[] = {"#0c76f0", "#e80e51", "#79b87f", "#ecc408",
                                                 "#e97e2a", "#d38db7", "#16c7f3", "#bae888",
                                                 "#027750", "#7e3e00", "#581db0", "#1c191a"};
    constexpr int kColours = static_cast<int>(std::size(kNuts));
    // Numbers start at 1, hence the subtraction: skin 14 gives 13, so group 1 and place 4.
    const int group = (*skin - 1) / 9;
    const int place = (*skin - 1) % 9;
    // Offsets 0, 5 and 10 differ modulo 12, so a stack never repeats a colour. Place 4 starts at
    // 16 and picks entries 4, 9 and 2.
    const auto nut = [&](int k) { return kNuts[(place * 4 + k * 5) % kColours]; };
    const double w = doc.Width();
    const double h = doc.Height();
    const double width = std::min(w * 0.58, h * 0.5);
    Bolt(doc, w / 2, h * 0.9, width, {nut(0), nut(1), nut(2)});
    // Finishes go over the finished stack; group 0 gets none and stays plain.
    if (group == 1) {
        // Candy: a glossy highlight over the stack.
        doc.Ellipse(w * 0.4, h * 0.45, width * 0.22, h * 0.28, {std::string(kWhite), 0.28});
    } else if (group == 2) {
        Sparkles(doc, static_cast<unsigned>(*skin) * 31u + 7u, 4);
    }
    return true;
}

void HomeBackdrop(SvgDocument& doc) {
    Backdrop(doc, "#a8c8ff", "#6b58d8");
    Bubbles(doc, "#ffffff", 5);
    Hills(doc, "#ffffff");
}

void SplashBackdrop(SvgDocument& doc) {
    Backdrop(doc, "#8a7cf0", "#3a2f8a");
    Nuts(doc, "#ffffff");
    // Drawn after the nuts so that it lightens them as well as the gradient, fading out at the
    // ellipse's edge.
    doc.Ellipse(doc.Width() / 2, doc.Height() * 0.4, doc.Width() * 0.6, doc.Height() * 0.3,
                {doc.Radial({{0.0, kWhite, 0.25}, {1.0, kWhite, 0.0}})});
}

void Logo(SvgDocument& doc) {
    const double w = doc.Width();
    const double h = doc.Height();
    // Only the tile is painted, so the area around it stays transparent. A 600x200 document gives
    // s = 180, placed at (210, 10).
    const double s = std::min(w * 0.5, h * 0.9);
    AppIcon(doc, (w - s) / 2, (h - s) / 2, s);
}

}  // namespace app::art
