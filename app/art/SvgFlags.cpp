// Country flags for the league's players, drawn as simple stylised cards from their code:
// bands, crosses, discs and stars, no emblems. A code we have no design for still gets a
// distinct invented card made from its letters, so no player shows a hole.
#include <cmath>
#include <numbers>
#include <string>

#include "app/art/SvgArt.h"
#include "app/art/SvgFamilies.h"

namespace app::art {
namespace {

// Paints a 3:2 card for a two-letter code: DrawFlag checks the code, fits the card into the
// document and wraps it in a FlagCard, Country picks the design by comparing the code, and Finish
// adds a sheen and a rim on top. Designs use fractions of the card, so one set of numbers serves
// different sizes. Nothing clips or erases, so a design paints its field first and its details
// after, and the order of calls within a branch matters. A code that matches no branch goes to
// Invented, which derives colours and layout from a hash of the letters.
constexpr std::string_view kFlagRed = "#d93a3a";
constexpr std::string_view kFlagBlue = "#2a4fa8";
constexpr std::string_view kFlagSky = "#6cb4ee";
constexpr std::string_view kFlagGreen = "#1f9a4a";
constexpr std::string_view kFlagYellow = "#ffcc2e";
constexpr std::string_view kFlagWhite = "#fbfbfb";
constexpr std::string_view kFlagBlack = "#262626";
constexpr std::string_view kFlagOrange = "#f28c28";

// Draws in flag units: (0, 0) to (1, 1) over the card, corners rounded where a shape meets one.
class FlagCard {
public:
    // Corners round off at 12 percent of the shorter side, which is 12 on a 150 by 100 card. The
    // card keeps a reference to the document, so the document must outlive it.
    FlagCard(SvgDocument& doc, double x, double y, double w, double h)
        : doc_(doc), x_(x), y_(y), w_(w), h_(h), r_(std::min(w, h) * 0.12) {}

    // A corner is rounded only when the area touches both card edges that meet there, so inner
    // edges stay square and neighbouring bands fit together. Nothing clips to the card, so the
    // area has to follow the card's outline itself.
    void Area(double x0, double y0, double x1, double y1, std::string_view color) {
        const double left = x_ + x0 * w_;
        const double top = y_ + y0 * h_;
        const double right = x_ + x1 * w_;
        const double bottom = y_ + y1 * h_;
        const auto corner = [&](bool atX, bool atY) { return atX && atY ? r_ : 0.0; };
        const double tl = corner(x0 <= 0.0, y0 <= 0.0);
        const double tr = corner(x1 >= 1.0, y0 <= 0.0);
        const double br = corner(x1 >= 1.0, y1 >= 1.0);
        const double bl = corner(x0 <= 0.0, y1 >= 1.0);
        // The outline runs clockwise from the top left, and a square corner skips its arc. On a
        // 150 by 100 card at the origin, Area(0, 0, 0.26, 1) gives M12 0 H39 V100 H12, an arc to 0
        // 88, V12 and an arc back to 12 0.
        std::string d = "M" + N(left + tl) + " " + N(top) + " H" + N(right - tr);
        if (tr > 0) {
            d += " A" + N(tr) + " " + N(tr) + " 0 0 1 " + N(right) + " " + N(top + tr);
        }
        d += " V" + N(bottom - br);
        if (br > 0) {
            d += " A" + N(br) + " " + N(br) + " 0 0 1 " + N(right - br) + " " + N(bottom);
        }
        d += " H" + N(left + bl);
        if (bl > 0) {
            d += " A" + N(bl) + " " + N(bl) + " 0 0 1 " + N(left) + " " + N(bottom - bl);
        }
        d += " V" + N(top + tl);
        if (tl > 0) {
            d += " A" + N(tl) + " " + N(tl) + " 0 0 1 " + N(left + tl) + " " + N(top);
        }
        doc_.Path(d + " Z", {std::string(color)});
    }

    void HBands(std::initializer_list<std::string_view> colors) {
        double y = 0;
        const double step = 1.0 / static_cast<double>(colors.size());
        for (std::string_view color : colors) {
            // The extra 0.002 lets neighbouring bands overlap and hides the hairline between them.
            // It also makes up for rounding in the summed steps, so the last band reaches 1, where
            // min holds it, and gets its rounded corners.
            Area(0, y, 1, std::min(1.0, y + step + 0.002), color);
            y += step;
        }
    }
    void VBands(std::initializer_list<std::string_view> colors) {
        double x = 0;
        const double step = 1.0 / static_cast<double>(colors.size());
        for (std::string_view color : colors) {
            Area(x, 0, std::min(1.0, x + step + 0.002), 1, color);
            x += step;
        }
    }
    void Disc(double cx, double cy, double r, std::string_view color) {
        // The radius is a fraction of the height on both axes, so the disc stays round on a card
        // that is wider than tall.
        doc_.Circle(x_ + cx * w_, y_ + cy * h_, r * h_, {std::string(color)});
    }
    void Star(double cx, double cy, double r, std::string_view color) {
        std::string d;
        for (int i = 0; i < 10; ++i) {
            const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
            // Ten points at 36 degree steps, starting straight up, alternate between the tip
            // radius and 0.42 of it. With r of 0.3 and a height of 100 that is 30 and 12.6.
            const double radius = (i % 2 == 0 ? r : r * 0.42) * h_;
            d += (i == 0 ? "M" : "L") + N(x_ + cx * w_ + radius * std::cos(angle)) + " " +
                 N(y_ + cy * h_ + radius * std::sin(angle)) + " ";
        }
        doc_.Path(d + "Z", {std::string(color)});
    }
    // A crescent opening to the right: a disc with a disc of the field colour over it.
    void Crescent(double cx, double cy, double r, std::string_view color, std::string_view field) {
        Disc(cx, cy, r, color);
        // The shift is measured in heights, like the radius, so it is converted to a fraction of
        // the width. With r of 0.26 on a 150 by 100 card it is 0.055 of the width, about 8.3
        // units. The second disc hides whatever is under it, so the field must be the colour
        // already there.
        Disc(cx + r * 0.32 * h_ / w_, cy - r * 0.05, r * 0.82, field);
    }
    void NordicCross(std::string_view color, double thickness) {
        Area(0, 0.5 - thickness / 2, 1, 0.5 + thickness / 2, color);
        // Converts the thickness into a fraction of the width so that both bars are equally thick:
        // 0.2 on a 150 by 100 card is 20 high, and 0.133 of 150 is 20 wide.
        const double across = thickness * h_ / w_;
        Area(0.36 - across / 2, 0, 0.36 + across / 2, 1, color);
    }
    void CentredCross(std::string_view color, double thickness) {
        Area(0, 0.5 - thickness / 2, 1, 0.5 + thickness / 2, color);
        const double across = thickness * h_ / w_;
        Area(0.5 - across / 2, 0, 0.5 + across / 2, 1, color);
    }
    // A triangle from the hoist reaching `depth` of the width.
    void Hoist(double depth, std::string_view color) {
        // The triangle's sharp corners are pulled in far enough to stay within the card's rounded
        // ones. The corner arc crosses its diagonal at about 0.293 of the radius from each edge,
        // and 0.3 just clears that.
        const double inset = r_ * 0.3;
        doc_.Path("M" + N(x_ + inset) + " " + N(y_ + inset) + " L" + N(x_ + depth * w_) + " " +
                      N(y_ + h_ / 2) + " L" + N(x_ + inset) + " " + N(y_ + h_ - inset) + " Z",
                  {std::string(color)});
    }
    // A closed polygon in flag units, filled, or outlined `stroke` (of the height) wide.
    void Polygon(std::initializer_list<std::pair<double, double>> points, std::string_view color,
                 double stroke = 0.0) {
        std::string d;
        for (const auto& [px, py] : points) {
            d += (d.empty() ? "M" : " L") + N(x_ + px * w_) + " " + N(y_ + py * h_);
        }
        Paint paint;
        // An outline leaves the fill empty, which is written as none, so what lies inside still
        // shows.
        if (stroke > 0.0) {
            paint.stroke = std::string(color);
            paint.strokeWidth = stroke * h_;
        } else {
            paint.fill = std::string(color);
        }
        doc_.Path(d + " Z", paint);
    }
    void Diagonals(std::string_view color, double thickness) {
        Paint paint;
        paint.stroke = std::string(color);
        paint.strokeWidth = thickness * h_;
        paint.roundJoins = false;
        const double inset = r_ * 0.35;
        doc_.Path("M" + N(x_ + inset) + " " + N(y_ + inset) + " L" + N(x_ + w_ - inset) + " " +
                      N(y_ + h_ - inset) + " M" + N(x_ + w_ - inset) + " " + N(y_ + inset) + " L" +
                      N(x_ + inset) + " " + N(y_ + h_ - inset),
                  paint);
    }
    // Must come after the design, since the sheen and the rim lie over it. The rim's paint has no
    // fill, so only its line is drawn, and never thinner than 1: a height of 100 gives 3.5, a
    // height of 20 gives 1.
    void Finish() {
        doc_.Rect(x_ + w_ * 0.04, y_ + h_ * 0.04, w_ * 0.92, h_ * 0.38, r_ * 0.8,
                  {doc_.Linear({{0.0, kWhite, 0.35}, {1.0, kWhite, 0.0}})});
        Paint rim;
        rim.stroke = "#000000";
        rim.strokeOpacity = 0.25;
        rim.strokeWidth = std::max(1.0, h_ * 0.035);
        doc_.Rect(x_, y_, w_, h_, r_, rim);
    }

private:
    static std::string N(double v) { return SvgNumber(v); }

    SvgDocument& doc_;
    double x_, y_, w_, h_, r_;
};

void Stripes(FlagCard& f, int count, std::string_view a, std::string_view b) {
    for (int i = 0; i < count; ++i) {
        // Each edge is worked out from i, not summed, so rounding does not build up over many
        // stripes. Even stripes take a, so an odd count begins and ends with it.
        f.Area(0, static_cast<double>(i) / count, 1, static_cast<double>(i + 1) / count + 0.002,
               i % 2 == 0 ? a : b);
    }
}

// A small union-style canton: a blue field with a white and red cross.
void UnionCanton(FlagCard& f, double w, double h) {
    f.Area(0, 0, w, h, kFlagBlue);
    // White bars go down before the narrower red ones, which leaves a white edge on both sides.
    // The fractions are of the canton: at 0.48 by 0.5 on a 150 by 100 card the white bars come out
    // 12 and about 11.5 thick.
    f.Area(0, h * 0.38, w, h * 0.62, kFlagWhite);
    f.Area(w * 0.42, 0, w * 0.58, h, kFlagWhite);
    f.Area(0, h * 0.44, w, h * 0.56, kFlagRed);
    f.Area(w * 0.46, 0, w * 0.54, h, kFlagRed);
}

// An invented card for a code without its own design: two colours and a motif from its letters.
void Invented(FlagCard& f, std::string_view code) {
    static constexpr std::string_view colors[] = {kFlagRed,    kFlagBlue,   kFlagGreen, kFlagSky,
                                                  kFlagYellow, kFlagOrange, kFlagBlack};
    const unsigned hash = Hash(code);
    // The hash is read as digits in bases 7, 7, 4 and 2, so each choice has a digit of its own. A
    // hash of 500 gives 3 and 1, sky and blue, then 2, the triangle layout, then 0, a white star.
    // Changing the order or number of the colours would change the cards.
    const std::string_view a = colors[hash % 7];
    std::string_view b = colors[(hash / 7) % 7];
    // Two equal colours would make the triangle or the cross vanish into the field.
    if (b == a) {
        b = kFlagWhite;
    }
    switch ((hash / 49) % 4) {
        case 0:
            f.HBands({a, kFlagWhite, b});
            break;
        case 1:
            f.VBands({a, kFlagWhite, b});
            break;
        case 2:
            f.Area(0, 0, 1, 1, a);
            f.Hoist(0.45, b);
            break;
        default:
            f.Area(0, 0, 1, 1, a);
            f.NordicCross(b, 0.2);
            break;
    }
    f.Star(0.5, 0.5, 0.18, (hash / 196) % 2 == 0 ? kFlagWhite : kFlagYellow);
}

// Exactly one branch runs, and it first covers the whole card, since nothing has been painted
// before it.
void Country(FlagCard& f, std::string_view code) {
    const auto is = [&](std::string_view c) { return code == c; };
    if (is("fr")) {
        f.VBands({kFlagBlue, kFlagWhite, kFlagRed});
    } else if (is("it")) {
        f.VBands({kFlagGreen, kFlagWhite, kFlagRed});
    } else if (is("ie")) {
        f.VBands({kFlagGreen, kFlagWhite, kFlagOrange});
    } else if (is("be")) {
        f.VBands({kFlagBlack, kFlagYellow, kFlagRed});
    } else if (is("ro")) {
        f.VBands({kFlagBlue, kFlagYellow, kFlagRed});
    } else if (is("pe")) {
        f.VBands({kFlagRed, kFlagWhite, kFlagRed});
    } else if (is("ng")) {
        f.VBands({kFlagGreen, kFlagWhite, kFlagGreen});
    } else if (is("mx")) {
        f.VBands({kFlagGreen, kFlagWhite, kFlagRed});
        f.Disc(0.5, 0.5, 0.12, "#8a5a2a");
    } else if (is("ca")) {
        f.Area(0, 0, 1, 1, kFlagWhite);
        f.Area(0, 0, 0.26, 1, kFlagRed);
        f.Area(0.74, 0, 1, 1, kFlagRed);
        f.Star(0.5, 0.52, 0.26, kFlagRed);
    } else if (is("ch")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Area(0.32, 0.42, 0.68, 0.58, kFlagWhite);
        f.Area(0.44, 0.22, 0.56, 0.78, kFlagWhite);
    } else if (is("de")) {
        f.HBands({kFlagBlack, kFlagRed, kFlagYellow});
    } else if (is("nl")) {
        f.HBands({kFlagRed, kFlagWhite, kFlagBlue});
    } else if (is("ru")) {
        f.HBands({kFlagWhite, kFlagBlue, kFlagRed});
    } else if (is("at")) {
        f.HBands({kFlagRed, kFlagWhite, kFlagRed});
    } else if (is("hu")) {
        f.HBands({kFlagRed, kFlagWhite, kFlagGreen});
    } else if (is("bg")) {
        f.HBands({kFlagWhite, kFlagGreen, kFlagRed});
    } else if (is("ua")) {
        f.HBands({kFlagBlue, kFlagYellow});
    } else if (is("id")) {
        f.HBands({kFlagRed, kFlagWhite});
    } else if (is("pl")) {
        f.HBands({kFlagWhite, kFlagRed});
    } else if (is("co")) {
        // One half and two quarters, which HBands cannot give because it splits evenly.
        f.Area(0, 0, 1, 0.5, kFlagYellow);
        f.Area(0, 0.5, 1, 0.75, kFlagBlue);
        f.Area(0, 0.75, 1, 1, kFlagRed);
    } else if (is("ve")) {
        f.HBands({kFlagYellow, kFlagBlue, kFlagRed});
        for (int i = 0; i < 7; ++i) {
            // Angles from 1.2 to 1.8 pi have a negative sine, so the seven stars arch upwards: the
            // middle one sits at (0.5, 0.34) and the two ends at about 0.46 of the height.
            const double a = std::numbers::pi * (1.2 + 0.1 * i);
            f.Star(0.5 + 0.18 * std::cos(a), 0.62 + 0.28 * std::sin(a), 0.045, kFlagWhite);
        }
    } else if (is("ar")) {
        f.HBands({kFlagSky, kFlagWhite, kFlagSky});
        f.Disc(0.5, 0.5, 0.11, kFlagYellow);
    } else if (is("sk")) {
        f.HBands({kFlagWhite, kFlagBlue, kFlagRed});
        f.Area(0.22, 0.26, 0.4, 0.72, kFlagWhite);
        f.Area(0.24, 0.28, 0.38, 0.7, kFlagRed);
    } else if (is("cz")) {
        f.HBands({kFlagWhite, kFlagRed});
        f.Hoist(0.48, kFlagBlue);
    } else if (is("ae")) {
        f.HBands({kFlagGreen, kFlagWhite, kFlagBlack});
        f.Area(0, 0, 0.26, 1, kFlagRed);
    } else if (is("eg")) {
        f.HBands({kFlagRed, kFlagWhite, kFlagBlack});
        f.Disc(0.5, 0.5, 0.09, "#c9a227");
    } else if (is("th")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        // Nested bands take the place of five separate ones: red, white, blue, white and red stay
        // visible in sixths of 1, 1, 2, 1 and 1, with no seams to hide.
        f.Area(0, 1.0 / 6, 1, 5.0 / 6, kFlagWhite);
        f.Area(0, 2.0 / 6, 1, 4.0 / 6, kFlagBlue);
    } else if (is("in")) {
        f.HBands({kFlagOrange, kFlagWhite, kFlagGreen});
        f.Disc(0.5, 0.5, 0.12, kFlagBlue);
        f.Disc(0.5, 0.5, 0.08, kFlagWhite);
    } else if (is("jp")) {
        f.Area(0, 0, 1, 1, kFlagWhite);
        f.Disc(0.5, 0.5, 0.3, kFlagRed);
    } else if (is("kr")) {
        f.Area(0, 0, 1, 1, kFlagWhite);
        f.Disc(0.5, 0.5, 0.25, kFlagRed);
        f.Area(0.37, 0.5, 0.63, 0.75, kFlagWhite);
        f.Disc(0.5, 0.56, 0.2, kFlagBlue);
        // Red goes last so that the overlap of the two smaller discs, from 0.36 to 0.64 of the
        // height, reads as red and the blue shows below it.
        f.Disc(0.5, 0.44, 0.2, kFlagRed);
        f.Area(0.12, 0.18, 0.22, 0.28, kFlagBlack);
        f.Area(0.78, 0.72, 0.88, 0.82, kFlagBlack);
        f.Area(0.78, 0.18, 0.88, 0.28, kFlagBlack);
        f.Area(0.12, 0.72, 0.22, 0.82, kFlagBlack);
    } else if (is("cn")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Star(0.18, 0.3, 0.16, kFlagYellow);
        f.Star(0.36, 0.12, 0.05, kFlagYellow);
        f.Star(0.42, 0.25, 0.05, kFlagYellow);
        f.Star(0.42, 0.42, 0.05, kFlagYellow);
        f.Star(0.36, 0.55, 0.05, kFlagYellow);
    } else if (is("vn")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Star(0.5, 0.53, 0.3, kFlagYellow);
    } else if (is("hk")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        for (int i = 0; i < 5; ++i) {
            const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / 5;
            f.Disc(0.5 + 0.1 * std::cos(a), 0.5 + 0.16 * std::sin(a), 0.1, kFlagWhite);
        }
        f.Disc(0.5, 0.5, 0.05, kFlagRed);
    } else if (is("tr")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Crescent(0.38, 0.5, 0.26, kFlagWhite, kFlagRed);
        f.Star(0.58, 0.5, 0.1, kFlagWhite);
    } else if (is("pk")) {
        f.Area(0, 0, 1, 1, kFlagGreen);
        f.Area(0, 0, 0.25, 1, kFlagWhite);
        f.Crescent(0.6, 0.52, 0.27, kFlagWhite, kFlagGreen);
        f.Star(0.74, 0.4, 0.08, kFlagWhite);
    } else if (is("sg")) {
        f.HBands({kFlagRed, kFlagWhite});
        f.Crescent(0.2, 0.25, 0.19, kFlagWhite, kFlagRed);
        f.Star(0.34, 0.14, 0.06, kFlagWhite);
        f.Star(0.44, 0.22, 0.06, kFlagWhite);
        f.Star(0.34, 0.34, 0.06, kFlagWhite);
        f.Star(0.44, 0.38, 0.06, kFlagWhite);
    } else if (is("bd")) {
        f.Area(0, 0, 1, 1, "#006a4e");
        f.Disc(0.45, 0.5, 0.3, kFlagRed);
    } else if (is("sa")) {
        f.Area(0, 0, 1, 1, "#0a7a3e");
        f.Area(0.2, 0.62, 0.8, 0.68, kFlagWhite);
        f.Area(0.22, 0.3, 0.78, 0.42, kFlagWhite);
    } else if (is("ma")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Star(0.5, 0.52, 0.3, "#1f7a3a");
        f.Star(0.5, 0.52, 0.2, kFlagRed);
    } else if (is("my")) {
        Stripes(f, 10, kFlagRed, kFlagWhite);
        f.Area(0, 0, 0.5, 0.6, kFlagBlue);
        f.Crescent(0.2, 0.3, 0.2, kFlagYellow, kFlagBlue);
        f.Star(0.36, 0.3, 0.12, kFlagYellow);
    } else if (is("ph")) {
        f.HBands({kFlagBlue, kFlagRed});
        f.Hoist(0.45, kFlagWhite);
        f.Disc(0.15, 0.5, 0.1, kFlagYellow);
    } else if (is("ke")) {
        f.HBands({kFlagBlack, kFlagWhite, kFlagGreen});
        // The white band runs from 0.333 to 0.667, so this narrower red one leaves a white line on
        // each side.
        f.Area(0, 0.4, 1, 0.6, kFlagRed);
        f.Disc(0.5, 0.5, 0.24, kFlagRed);
        f.Disc(0.5, 0.5, 0.14, kFlagBlack);
    } else if (is("za")) {
        f.HBands({kFlagRed, kFlagBlue});
        f.Area(0, 0.36, 1, 0.64, kFlagWhite);
        f.Area(0, 0.42, 1, 0.58, kFlagGreen);
        f.Hoist(0.4, kFlagYellow);
        f.Hoist(0.34, kFlagBlack);
    } else if (is("cl")) {
        f.HBands({kFlagWhite, kFlagRed});
        f.Area(0, 0, 0.34, 0.5, kFlagBlue);
        f.Star(0.17, 0.25, 0.14, kFlagWhite);
    } else if (is("uy")) {
        Stripes(f, 9, kFlagWhite, kFlagSky);
        f.Area(0, 0, 0.4, 5.0 / 9, kFlagWhite);
        f.Disc(0.2, 0.28, 0.16, kFlagYellow);
    } else if (is("br")) {
        f.Area(0, 0, 1, 1, "#1f9a4a");
        f.Polygon({{0.08, 0.5}, {0.5, 0.1}, {0.92, 0.5}, {0.5, 0.9}}, kFlagYellow);
        f.Disc(0.5, 0.5, 0.22, kFlagBlue);
        f.Area(0.36, 0.47, 0.64, 0.53, kFlagWhite);
    } else if (is("us")) {
        Stripes(f, 7, kFlagRed, kFlagWhite);
        // Four of the seven stripes high, so the blue field ends exactly on a stripe edge.
        f.Area(0, 0, 0.44, 4.0 / 7, kFlagBlue);
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 4; ++col) {
                f.Star(0.07 + col * 0.1, 0.11 + row * 0.17, 0.055, kFlagWhite);
            }
        }
    } else if (is("gb")) {
        f.Area(0, 0, 1, 1, kFlagBlue);
        // The diagonals come first so that the upright cross covers their middle, and white comes
        // before the narrower red each time, which leaves white edges.
        f.Diagonals(kFlagWhite, 0.2);
        f.Diagonals(kFlagRed, 0.07);
        f.CentredCross(kFlagWhite, 0.32);
        f.CentredCross(kFlagRed, 0.18);
    } else if (is("au") || is("nz")) {
        f.Area(0, 0, 1, 1, kFlagBlue);
        UnionCanton(f, 0.48, 0.5);
        // Both codes share the field, the canton and the places of these four stars; the colour
        // tells them apart, along with one more star below the canton for au.
        const std::string_view star = is("au") ? kFlagWhite : kFlagRed;
        f.Star(0.74, 0.22, 0.09, star);
        f.Star(0.64, 0.52, 0.09, star);
        f.Star(0.86, 0.46, 0.09, star);
        f.Star(0.74, 0.8, 0.09, star);
        if (is("au")) {
            f.Star(0.24, 0.76, 0.13, kFlagWhite);
        }
    } else if (is("il")) {
        f.Area(0, 0, 1, 1, kFlagWhite);
        f.Area(0, 0.1, 1, 0.22, kFlagBlue);
        f.Area(0, 0.78, 1, 0.9, kFlagBlue);
        // The six-pointed star as two triangle outlines.
        f.Polygon({{0.5, 0.3}, {0.59, 0.6}, {0.41, 0.6}}, kFlagBlue, 0.04);
        f.Polygon({{0.5, 0.7}, {0.59, 0.4}, {0.41, 0.4}}, kFlagBlue, 0.04);
    } else if (is("gr")) {
        Stripes(f, 9, kFlagBlue, kFlagWhite);
        f.Area(0, 0, 0.38, 5.0 / 9, kFlagBlue);
        f.Area(0, 2.0 / 9, 0.38, 3.0 / 9, kFlagWhite);
        f.Area(0.15, 0, 0.23, 5.0 / 9, kFlagWhite);
    } else if (is("se")) {
        f.Area(0, 0, 1, 1, "#2a6fb8");
        f.NordicCross(kFlagYellow, 0.2);
    } else if (is("no")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.NordicCross(kFlagWhite, 0.28);
        f.NordicCross(kFlagBlue, 0.14);
    } else if (is("dk")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.NordicCross(kFlagWhite, 0.18);
    } else if (is("fi")) {
        f.Area(0, 0, 1, 1, kFlagWhite);
        f.NordicCross(kFlagBlue, 0.22);
    } else if (is("es")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Area(0, 0.25, 1, 0.75, kFlagYellow);
    } else if (is("pt")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Area(0, 0, 0.4, 1, "#1a7a3a");
        f.Disc(0.4, 0.5, 0.2, kFlagYellow);
        f.Disc(0.4, 0.5, 0.12, kFlagRed);
    } else if (is("tw")) {
        f.Area(0, 0, 1, 1, kFlagRed);
        f.Area(0, 0, 0.5, 0.5, kFlagBlue);
        f.Star(0.25, 0.25, 0.16, kFlagWhite);
    } else if (is("lk")) {
        f.Area(0, 0, 1, 1, kFlagYellow);
        // The yellow field stays visible as a border around the three panels and as the gap
        // between 0.3 and 0.34.
        f.Area(0.06, 0.08, 0.18, 0.92, "#1f7a4a");
        f.Area(0.18, 0.08, 0.3, 0.92, kFlagOrange);
        f.Area(0.34, 0.08, 0.94, 0.92, "#8a1c2a");
    } else {
        Invented(f, code);
    }
}

bool IsCountryCode(std::string_view name) {
    // The length is tested first, so both characters exist when they are read. Capitals are
    // refused: fr passes, FR does not.
    return name.size() == 2 && name[0] >= 'a' && name[0] <= 'z' && name[1] >= 'a' && name[1] <= 'z';
}

}  // namespace

bool DrawFlag(SvgDocument& doc, std::string_view name) {
    if (!IsCountryCode(name)) {
        return false;
    }
    // Flags keep their 3:2 card inside whatever box the node gives them.
    double w = doc.Width();
    // The full width is tried first. A 300 by 100 document would need a height of 200, so the
    // height is held to 100, the width becomes 150, and 75 stays free on each side.
    double h = w * 2.0 / 3.0;
    if (h > doc.Height()) {
        h = doc.Height();
        w = h * 1.5;
    }
    FlagCard card(doc, (doc.Width() - w) / 2, (doc.Height() - h) / 2, w, h);
    Country(card, name);
    card.Finish();
    // True for any two lower-case letters, since Invented covers the codes that have no branch.
    return true;
}

}  // namespace app::art
