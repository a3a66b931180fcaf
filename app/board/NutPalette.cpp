/*
 * Builds the fixed tables of looks and symbol shapes, and measures how far apart colours appear.
 * The look tables are put together at compile time by pairing names and symbols with each colour
 * set by position. Symbol shapes are triangle lists assembled from a few drawing helpers on first
 * request, then kept for the rest of the run. On the colour side, 8-bit channels are made linear,
 * optionally passed through a vision matrix, turned into Lab, and compared pair by pair.
 */
#include "app/board/NutPalette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace app {
namespace {

constexpr double kPi = std::numbers::pi;

// The names and symbols belong to the colours whatever set paints them.
constexpr std::array<std::pair<std::string_view, NutSymbol>, kNutLookCount> kNames{{
    {"blue", NutSymbol::Disc},
    {"red", NutSymbol::TriangleUp},
    {"green", NutSymbol::Square},
    {"yellow", NutSymbol::Star},
    {"black", NutSymbol::Cross},
    {"orange", NutSymbol::Diamond},
    {"pink", NutSymbol::Heart},
    {"sky", NutSymbol::Plus},
    {"lime", NutSymbol::Ring},
    {"teal", NutSymbol::TriangleDown},
    {"brown", NutSymbol::Bars},
    {"violet", NutSymbol::Bowtie},
    {"concealed", NutSymbol::Question},
}};

// Row i of the names is joined to colour i, so both must keep the same order. Moving a row in only
// one of them gives a material the wrong name and symbol.
constexpr std::array<NutLook, kNutLookCount> MakeLooks(const boltwise::NutColorSet& colors) {
    std::array<NutLook, kNutLookCount> looks{};
    for (std::size_t i = 0; i < looks.size(); ++i) {
        looks[i] = {kNames[i].first, colors[i], kNames[i].second};
    }
    return looks;
}

constexpr std::array<NutLook, kNutLookCount> kLooks = MakeLooks(boltwise::kNutColors);
constexpr std::array<NutLook, kNutLookCount> kColorBlindLooks =
    MakeLooks(boltwise::kColorBlindNutColors);

// ---- symbols ----

using Triangles = std::vector<SymbolPoint>;

void AddTri(Triangles& out, SymbolPoint a, SymbolPoint b, SymbolPoint c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

void AddRect(Triangles& out, float x0, float y0, float x1, float y1) {
    AddTri(out, {x0, y0}, {x1, y0}, {x1, y1});
    AddTri(out, {x0, y0}, {x1, y1}, {x0, y1});
}

/// A convex polygon as a fan.
void AddFan(Triangles& out, const std::vector<SymbolPoint>& ring) {
    // Writing the test as i + 1 < size, not i < size - 1, keeps an empty ring from wrapping the
    // unsigned count. Fewer than three points add nothing; the 16-point disc gives 14 triangles.
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        AddTri(out, ring[0], ring[i], ring[i + 1]);
    }
}

// The points run counter-clockwise from angle `start`, in radians, and the first is not repeated
// at the end. AddFan relies on that, since a repeated point would only add an empty triangle.
std::vector<SymbolPoint> Circle(float cx, float cy, float r, int sides, float start = 0) {
    std::vector<SymbolPoint> ring;
    for (int i = 0; i < sides; ++i) {
        const double a = start + 2 * kPi * i / sides;
        ring.push_back(
            {cx + r * static_cast<float>(std::cos(a)), cy + r * static_cast<float>(std::sin(a))});
    }
    return ring;
}

/// A band between two radii from angle a0 to a1 (radians, counter-clockwise).
void AddArc(Triangles& out, float cx, float cy, float r0, float r1, double a0, double a1,
            int steps) {
    for (int i = 0; i < steps; ++i) {
        // The end angle of one step comes from the same formula as the start of the next, so
        // neighbouring pieces share their edge and leave no crack.
        const double t0 = a0 + (a1 - a0) * i / steps;
        const double t1 = a0 + (a1 - a0) * (i + 1) / steps;
        auto at = [&](double a, float r) {
            return SymbolPoint{cx + r * static_cast<float>(std::cos(a)),
                               cy + r * static_cast<float>(std::sin(a))};
        };
        const SymbolPoint p0 = at(t0, r0), p1 = at(t0, r1), p2 = at(t1, r1), p3 = at(t1, r0);
        AddTri(out, p0, p1, p2);
        AddTri(out, p0, p2, p3);
    }
}

/// A thick straight stroke from a to b.
void AddStroke(Triangles& out, SymbolPoint a, SymbolPoint b, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // The floor keeps the division below finite when a and b coincide; all four corners then fall
    // on one point and the stroke covers no area.
    const float len = std::max(std::hypot(dx, dy), 1e-6f);
    // The direction turned a quarter to the left, scaled to half the width. For the cross's first
    // stroke dx and dy are 1.5 and len is about 2.12, so the offset is about (-0.16, 0.16), and
    // the corners stay inside the unit box.
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    const SymbolPoint p0{a.x + nx, a.y + ny}, p1{b.x + nx, b.y + ny}, p2{b.x - nx, b.y - ny},
        p3{a.x - nx, a.y - ny};
    AddTri(out, p0, p1, p2);
    AddTri(out, p0, p2, p3);
}

Triangles MakeSymbol(NutSymbol symbol) {
    Triangles out;
    switch (symbol) {
        case NutSymbol::Disc:
            AddFan(out, Circle(0, 0, 0.8f, 16));
            break;
        case NutSymbol::TriangleUp:
            AddTri(out, {-0.9f, -0.7f}, {0.9f, -0.7f}, {0, 0.85f});
            break;
        case NutSymbol::TriangleDown:
            AddTri(out, {-0.9f, 0.7f}, {0, -0.85f}, {0.9f, 0.7f});
            break;
        case NutSymbol::Square:
            AddRect(out, -0.7f, -0.7f, 0.7f, 0.7f);
            break;
        case NutSymbol::Diamond:
            AddFan(out, {{0, -0.95f}, {0.8f, 0}, {0, 0.95f}, {-0.8f, 0}});
            break;
        case NutSymbol::Star: {
            // Five points and an inner pentagon; every point a triangle on the pentagon.
            const auto outer = Circle(0, 0, 0.98f, 5, kPi / 2);
            // Turned by 36 degrees, so that each inner corner sits midway between two tips.
            const auto inner = Circle(0, 0, 0.42f, 5, kPi / 2 + kPi / 5);
            AddFan(out, inner);
            for (int i = 0; i < 5; ++i) {
                // Adding 4 modulo 5 steps back one corner without going negative. For i = 0 the
                // tip at 90 degrees stands on inner[4] at 54 degrees and inner[0] at 126.
                AddTri(out, inner[(i + 4) % 5], inner[i], outer[i]);
            }
            break;
        }
        case NutSymbol::Cross:
            AddStroke(out, {-0.75f, -0.75f}, {0.75f, 0.75f}, 0.45f);
            AddStroke(out, {-0.75f, 0.75f}, {0.75f, -0.75f}, 0.45f);
            break;
        case NutSymbol::Plus:
            AddRect(out, -0.9f, -0.24f, 0.9f, 0.24f);
            // The upright is two pieces that stop at the crossbar's edges, so the middle is
            // covered just once.
            AddRect(out, -0.24f, -0.9f, 0.24f, -0.24f);
            AddRect(out, -0.24f, 0.24f, 0.24f, 0.9f);
            break;
        case NutSymbol::Heart: {
            // Two round lobes on a point.
            AddFan(out, Circle(-0.4f, 0.3f, 0.45f, 12));
            AddFan(out, Circle(0.4f, 0.3f, 0.45f, 12));
            // This four-sided piece fills the notch between the lobes and draws the point. It must
            // stay convex, because AddFan spreads from its first corner.
            AddFan(out, {{-0.82f, 0.15f}, {0, -0.9f}, {0.82f, 0.15f}, {0, 0.45f}});
            break;
        }
        case NutSymbol::Ring:
            AddArc(out, 0, 0, 0.45f, 0.85f, 0, 2 * kPi, 16);
            break;
        case NutSymbol::Bars:
            AddRect(out, -0.85f, 0.15f, 0.85f, 0.6f);
            AddRect(out, -0.85f, -0.6f, 0.85f, -0.15f);
            break;
        case NutSymbol::Bowtie:
            AddTri(out, {-0.9f, -0.75f}, {0.05f, 0}, {-0.9f, 0.75f});
            AddTri(out, {0.9f, -0.75f}, {0.9f, 0.75f}, {-0.05f, 0});
            break;
        case NutSymbol::Question:
            // The hook: an arc over the top, a stroke down to the stem, and the dot.
            AddArc(out, 0, 0.38f, 0.26f, 0.56f, -kPi / 4, kPi, 10);
            // Starts at the middle of the band where the arc ends: at -45 degrees and radius 0.41
            // that is about (0.29, 0.09).
            AddStroke(out, {0.29f, 0.1f}, {0, -0.2f}, 0.3f);
            AddRect(out, -0.15f, -0.42f, 0.15f, -0.15f);
            AddRect(out, -0.16f, -0.95f, 0.16f, -0.63f);
            break;
    }
    return out;
}

const std::array<Triangles, kNutLookCount>& SymbolTable() {
    // Filled once, on the first call. The symbol's number is its index, so the enum must run from
    // 0 without gaps and have as many values as there are looks.
    static const std::array<Triangles, kNutLookCount> table = [] {
        std::array<Triangles, kNutLookCount> t;
        for (int i = 0; i < kNutLookCount; ++i) {
            t[i] = MakeSymbol(static_cast<NutSymbol>(i));
        }
        return t;
    }();
    return table;
}

// ---- colour science ----

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    // The sRGB curve is straight near black and a power above it. Channel 10 (0.0392) takes the
    // straight part and gives about 0.0030; channel 11 (0.0431) takes the power.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

double HueDegrees(double b, double a) {
    // A pure grey has no hue; 0 stands in for it, and DeltaE2000 counts on that when it averages
    // hues.
    if (a == 0 && b == 0) {
        return 0;
    }
    const double h = std::atan2(b, a) * 180.0 / kPi;
    // Moves atan2's -180..180 into 0..360: b = -1 with a = 0 gives -90, returned as 270.
    return h < 0 ? h + 360 : h;
}

// Machado, Oliveira and Fernandes (2009), severity 1, applied to linear RGB.
constexpr double kProtan[3][3] = {{0.152286, 1.052583, -0.204868},
                                  {0.114503, 0.786281, 0.099216},
                                  {-0.003882, -0.048116, 1.051998}};
constexpr double kDeutan[3][3] = {{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}};
constexpr double kTritan[3][3] = {{1.255528, -0.076749, -0.178779},
                                  {-0.078411, 0.930809, 0.147602},
                                  {0.004733, 0.691367, 0.303900}};

}  // namespace

const std::array<NutLook, kNutLookCount>& NutLooks(bool colorBlind) {
    return colorBlind ? kColorBlindLooks : kLooks;
}

const NutLook& LookOf(int material, bool colorBlind) {
    const auto& looks = NutLooks(colorBlind);
    // The range is tested while the handle is still signed; -1 turned into an index first would be
    // a huge number.
    if (material < 0 || material >= kNutLookCount) {
        return looks[kConcealedLook];
    }
    return looks[static_cast<std::size_t>(material)];
}

// The span looks into the static table, so it stays valid after the call and callers need not copy
// it.
std::span<const SymbolPoint> SymbolTriangles(NutSymbol symbol) {
    const auto& table = SymbolTable();
    return table[static_cast<std::size_t>(symbol)];
}

Lab LinearToLab(double r, double g, double b) {
    const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    auto f = [](double t) {
        // The cube root is too steep near zero, so a line takes over there. Both give about 0.207
        // at the join, and t = 0 gives 16/116, which makes L exactly 0.
        return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16) / 116;
    };
    // Each divisor is the sum of its matrix row above, so white (1, 1, 1) becomes 1 on all three
    // axes and gives L = 100 with a and b at 0.
    const double fx = f(x / 0.95047), fy = f(y / 1.0), fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

Lab ToLab(Rgb color) {
    return LinearToLab(Linear(color.r), Linear(color.g), Linear(color.b));
}

Lab SeenAs(Rgb color, Vision vision) {
    const double rgb[3] = {Linear(color.r), Linear(color.g), Linear(color.b)};
    const double(*m)[3] = nullptr;
    switch (vision) {
        case Vision::Normal:
            return LinearToLab(rgb[0], rgb[1], rgb[2]);
        case Vision::Protanopia:
            m = kProtan;
            break;
        case Vision::Deuteranopia:
            m = kDeutan;
            break;
        case Vision::Tritanopia:
            m = kTritan;
            break;
    }
    double out[3];
    for (int row = 0; row < 3; ++row) {
        // The rows of each matrix add up to about 1, so greys come through nearly unchanged.
        const double v = m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2];
        // The matrices have negative and above-one entries, so results can leave the range: full
        // red gives a blue of -0.0039 under kProtan and a red of 1.26 under kTritan.
        out[row] = std::clamp(v, 0.0, 1.0);
    }
    return LinearToLab(out[0], out[1], out[2]);
}

double DeltaE2000(Lab x, Lab y) {
    const double c1 = std::hypot(x.a, x.b), c2 = std::hypot(y.a, y.b);
    const double cMean = (c1 + c2) / 2;
    const double c7 = std::pow(cMean, 7);
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    // Stretches a by up to half for near-greys and hardly at all for strong colours; chroma and
    // hue below must use these stretched values.
    const double a1 = (1 + g) * x.a, a2 = (1 + g) * y.a;
    const double c1p = std::hypot(a1, x.b), c2p = std::hypot(a2, y.b);
    const double h1p = HueDegrees(x.b, a1), h2p = HueDegrees(y.b, a2);
    const double dL = y.L - x.L, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        // Takes the short way round the hue circle: from 350 to 10 the plain difference is -340,
        // which becomes 20.
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lMean = (x.L + y.L) / 2, cpMean = (c1p + c2p) / 2;
    // If either colour is grey its hue is 0, so the plain sum is already the other one's hue and
    // must not be halved.
    double hMean = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180) {
            hMean = (h1p + h2p) / 2;
        } else {
            // Hues over 180 apart are averaged across the 0 mark: 300 and 20 give (320 + 360) / 2
            // = 340, not 160.
            hMean = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) +
                     0.24 * std::cos(Radians(2 * hMean)) + 0.32 * std::cos(Radians(3 * hMean + 6)) -
                     0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cp7 = std::pow(cpMean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sc = 1 + 0.045 * cpMean;
    const double sh = 1 + 0.015 * cpMean * t;
    // Zero or negative, and strongest for vivid colours around hue 275, where chroma and hue
    // differences are not independent.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double SmallestDistance(std::span<const Rgb> colors, Vision vision) {
    // With fewer than two colours no pair is compared and infinity is returned; a repeated colour
    // brings the result to 0.
    double best = INFINITY;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const Lab a = SeenAs(colors[i], vision);
        for (std::size_t j = i + 1; j < colors.size(); ++j) {
            best = std::min(best, DeltaE2000(a, SeenAs(colors[j], vision)));
        }
    }
    return best;
}

}  // namespace app
