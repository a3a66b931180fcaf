// The shapes every family of pictures is built from.
#include "app/art/SvgArt.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace app::art {

// Scales the radius with the short side but keeps it from 1 to `cap`. With fraction 0.3 and cap
// 24, a side of 60 gives 18, 100 gives 24 and 2 gives 1. `cap` must be at least 1, as std::clamp
// is undefined when its bounds cross.
double CornerRadius(double shortSide, double fraction, double cap) {
    return std::clamp(shortSide * fraction, 1.0, cap);
}

// Layers a dark slab, a lighter face inset by the rim, and a fading white sheen. The face stops a
// further 0.6 rim short at the bottom, which leaves a thicker lip there: at 200x100 the rim is 4
// and the lip 6.4.
void Panel(SvgDocument& doc, double x, double y, double w, double h, const Tone& tone,
           double radius) {
    const double rim = std::clamp(std::min(w, h) * 0.04, 1.0, 5.0);
    doc.Rect(x, y, w, h, radius, {std::string(tone.dark)});
    doc.Rect(x + rim, y + rim, w - 2 * rim, h - 2 * rim - rim * 0.6, radius - rim,
             {doc.Linear({{0.0, tone.light}, {0.35, tone.base}, {1.0, tone.base}})});
    // The cap keeps the sheen a strip near the top on tall panels; it takes effect above a height
    // of about 133.
    const double sheen = std::min(h * 0.3, 40.0);
    doc.Rect(x + rim * 2, y + rim * 1.6, w - 4 * rim, sheen, std::max(0.0, radius - rim * 2),
             {doc.Linear({{0.0, kWhite, 0.55}, {1.0, kWhite, 0.0}})});
}

// Drawn back to front: faint ink shadow, dark body, face, gloss. The face ends `edge` higher than
// its rim alone would need, so the dark body shows below it as the button's thickness. At 200x60,
// edge is 6 and rim 2.1, so the face ends at 51.9, the body at 58.95 and the shadow at 60.
void ButtonBody(SvgDocument& doc, double x, double y, double w, double h, const Tone& tone,
                double radius) {
    const double edge = std::clamp(h * 0.1, 1.0, 8.0);
    const double rim = std::clamp(std::min(w, h) * 0.035, 1.0, 3.0);
    doc.Rect(x, y, w, h, radius, {std::string(kInk), 0.25});
    doc.Rect(x, y, w, h - rim * 0.5, radius, {std::string(tone.dark)});
    doc.Rect(x + rim, y + rim, w - 2 * rim, h - edge - 2 * rim, radius - rim,
             {doc.Linear({{0.0, tone.light}, {0.55, tone.base}, {1.0, tone.base}})});
    const double faceH = h - edge - 2 * rim;
    // The gloss is inset 12% of the face height on each side, and 8% from the top, and covers 42%
    // of that height.
    doc.Rect(x + rim + faceH * 0.12, y + rim + faceH * 0.08, w - 2 * rim - faceH * 0.24,
             faceH * 0.42, std::max(0.0, radius - rim - faceH * 0.08),
             {doc.Linear({{0.0, kWhite, 0.6}, {1.0, kWhite, 0.08}})});
}

// The face is smaller than the dark disc and shifted up, so the rim is thin above and thick below:
// for r = 50 it shows 0.5 at the top and 5.5 at the bottom. The shadow is shrunk by as much as it
// is lowered, so its lowest point is exactly cy + r and nothing spills outside the radius.
void RoundBody(SvgDocument& doc, double cx, double cy, double r, const Tone& tone) {
    const double edge = r * 0.1;
    const double rim = std::max(1.0, r * 0.06);
    doc.Circle(cx, cy + edge * 0.3, r - edge * 0.3, {std::string(kInk), 0.25});
    doc.Circle(cx, cy, r - edge * 0.5, {std::string(tone.dark)});
    doc.Circle(cx, cy - edge * 0.5, r - edge * 0.5 - rim,
               {doc.Linear({{0.0, tone.light}, {0.6, tone.base}, {1.0, tone.base}})});
    doc.Ellipse(cx, cy - r * 0.42, r * 0.62, r * 0.32,
                {doc.Linear({{0.0, kWhite, 0.55}, {1.0, kWhite, 0.05}})});
}

Paint Outlined(std::string fill, double width) {
    Paint paint;
    paint.fill = std::move(fill);
    paint.stroke = std::string(kInk);
    paint.strokeWidth = width;
    return paint;
}

// Accepts one to three digits directly after the prefix and nothing else, so "league/cup_3" with
// prefix "league/cup_" gives 3, while an empty, signed or longer tail gives no value. The length
// limit caps the result at 999, so the sum below cannot overflow.
std::optional<int> NumberAfter(std::string_view id, std::string_view prefix) {
    if (!id.starts_with(prefix) || id.size() == prefix.size() || id.size() > prefix.size() + 3) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : id.substr(prefix.size())) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// A glowing round spot, white so the node's colour tints it.
void Glow(SvgDocument& doc, std::string_view color, double strength) {
    // The ellipse fills the whole document, and the opacity falls to half at 45% of the way out
    // and to zero at the rim, so no edge shows. Strength 0.8 runs 0.8, 0.4, 0.
    doc.Ellipse(
        doc.Width() / 2, doc.Height() / 2, doc.Width() / 2, doc.Height() / 2,
        {doc.Radial({{0.0, color, strength}, {0.45, color, strength * 0.5}, {1.0, color, 0.0}})});
}

// A ribbon with folded tails, for banners whose words the node's label carries.
void Ribbon(SvgDocument& doc, const Tone& tone) {
    const double w = doc.Width();
    const double h = doc.Height();
    // Limited by both sides, so the tails neither swallow a narrow ribbon nor grow too long on a
    // flat one.
    const double tail = std::min(w * 0.12, h * 0.6);
    const double top = h * 0.12;
    const double bottom = h * 0.88;
    // Each tail hangs lower than the body and has a notch cut halfway up its outer end. At 400x100
    // the tail is 48: it spans y 24 to 98, with the notch tip at x 24, y 61. It runs inward to 1.4
    // tails, while the body starts at one, so the two overlap and no gap opens between them.
    const std::string left = "M0 " + SvgNumber(top + h * 0.12) + " L" + SvgNumber(tail * 1.4) +
                             " " + SvgNumber(top + h * 0.12) + " L" + SvgNumber(tail * 1.4) + " " +
                             SvgNumber(bottom + h * 0.1) + " L0 " + SvgNumber(bottom + h * 0.1) +
                             " L" + SvgNumber(tail * 0.5) + " " +
                             SvgNumber((top + bottom) / 2 + h * 0.11) + " Z";
    const std::string right =
        "M" + SvgNumber(w) + " " + SvgNumber(top + h * 0.12) + " L" + SvgNumber(w - tail * 1.4) +
        " " + SvgNumber(top + h * 0.12) + " L" + SvgNumber(w - tail * 1.4) + " " +
        SvgNumber(bottom + h * 0.1) + " L" + SvgNumber(w) + " " + SvgNumber(bottom + h * 0.1) +
        " L" + SvgNumber(w - tail * 0.5) + " " + SvgNumber((top + bottom) / 2 + h * 0.11) + " Z";
    // The tails go first so that the body covers their inner ends.
    doc.Path(left, {std::string(tone.dark)});
    doc.Path(right, {std::string(tone.dark)});
    ButtonBody(doc, tail, top, w - 2 * tail, bottom - top, tone, (bottom - top) * 0.25);
}

// A pennant on a short pole, one colour per level kind.
void Pennant(SvgDocument& doc, const Tone& tone, std::string_view glyph) {
    const double w = doc.Width();
    const double h = doc.Height();
    const double s = std::min(w, h);
    const double x0 = (w - s) / 2;
    const double y0 = (h - s) / 2;
    // Centres the pennant in the largest square that fits. Shapes up to EndGroup use fixed numbers
    // that do not depend on the document's size.
    doc.Box(x0, y0, s);
    doc.Rect(16, 6, 9, 90, 4, {std::string(kInk)});
    doc.Path("M24 10 H88 L74 34 L88 58 H24 Z", {std::string(tone.dark)});
    // Slightly smaller than the dark flag beneath it, which stays visible as a border.
    doc.Path("M24 13 H82 L70 34 L82 54 H24 Z", {doc.Linear({{0.0, tone.light}, {1.0, tone.base}})});
    doc.Circle(20.5, 6, 6, {std::string(kGold.base)});
    doc.EndGroup();
    if (!glyph.empty()) {
        // Drawn after the group has ended, so it needs document coordinates: at 200x100, s is 100
        // and x0 is 50, which puts it at 84, 16 with size 34.
        Glyph(doc, glyph, x0 + s * 0.34, y0 + s * 0.16, s * 0.34, kWhite, tone.dark);
    }
}

// A progress track or its fill: a pill, the fill glossy.
void Bar(SvgDocument& doc, const Tone* fill) {
    const double w = doc.Width();
    const double h = doc.Height();
    // A null `fill` selects the empty track. Either form spans the whole document, so progress is
    // not worked out here.
    if (fill == nullptr) {
        doc.Rect(0, 0, w, h, h / 2, {std::string(kNavy.dark), 0.85});
        doc.Rect(h * 0.08, h * 0.12, w - h * 0.16, h * 0.8, h * 0.4,
                 {doc.Linear({{0.0, "#1d1f45", 0.9}, {1.0, kNavy.base, 0.9}})});
        return;
    }
    doc.Rect(0, 0, w, h, h / 2, {std::string(fill->dark)});
    doc.Rect(h * 0.06, h * 0.06, w - h * 0.12, h * 0.78, h * 0.4,
             {doc.Linear({{0.0, fill->light}, {0.5, fill->base}, {1.0, fill->base}})});
    // A fill narrower than half its height would give the highlight a negative width: 10 wide and
    // 30 high comes to -5, held at 0.
    doc.Rect(h * 0.25, h * 0.14, std::max(0.0, w - h * 0.5), h * 0.22, h * 0.11,
             {std::string(kWhite), 0.45});
}

// Walks ten points 36 degrees apart, even ones on the outer radius and odd ones on the inner.
// Starting at minus 90 degrees puts the first tip straight up, at cy - outer, because y grows
// downwards in SVG.
std::string StarPath(double cx, double cy, double outer, double inner) {
    std::string d;
    for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double r = i % 2 == 0 ? outer : inner;
        d += (i == 0 ? "M" : "L") + SvgNumber(cx + r * std::cos(angle)) + " " +
             SvgNumber(cy + r * std::sin(angle)) + " ";
    }
    return d + "Z";
}

// Joins four tips at distance r with quadratic curves that all use the centre as control point,
// which bends the sides inwards. Midway between the top and right tips the curve passes only r/4
// right of and r/4 above the centre.
std::string SparklePath(double cx, double cy, double r) {
    const auto n = [](double v) { return SvgNumber(v); };
    return "M" + n(cx) + " " + n(cy - r) + " Q" + n(cx) + " " + n(cy) + " " + n(cx + r) + " " +
           n(cy) + " Q" + n(cx) + " " + n(cy) + " " + n(cx) + " " + n(cy + r) + " Q" + n(cx) + " " +
           n(cy) + " " + n(cx - r) + " " + n(cy) + " Q" + n(cx) + " " + n(cy) + " " + n(cx) + " " +
           n(cy - r) + " Z";
}

void Sparkle(SvgDocument& doc, double cx, double cy, double r) {
    doc.Path(SparklePath(cx, cy, r), {std::string(kWhite)});
}

// 32-bit FNV-1a, which gives the same value for the same text on every run, unlike what std::hash
// promises. Multiplication wraps, which is well defined for unsigned. Empty text returns the
// starting value.
unsigned Hash(std::string_view text) {
    unsigned hash = 2166136261u;
    for (char c : text) {
        // Without this cast, bytes above 127 would be sign-extended where char is signed, and the
        // hash would differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace app::art
