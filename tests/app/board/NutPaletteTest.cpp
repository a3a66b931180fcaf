// The nut palette: its colour science against published reference values, and the twelve
// colours and the concealed look kept apart for normal vision and every dichromacy, with a
// symbol each.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "app/board/NutPalette.h"
#include "puzzle/StructManager.h"

namespace app {
namespace {

std::vector<Rgb> PaletteColours(bool colorBlind = false) {
    std::vector<Rgb> out;
    for (const NutLook& look : NutLooks(colorBlind)) {
        out.push_back(look.color);
    }
    return out;
}

TEST(NutPalette, DeltaE2000MatchesThePublishedTestPairs) {
    struct Pair {
        Lab a;
        Lab b;
        double expected;
    };
    // Sharma, Wu and Dalal's test data for CIEDE2000: hue differences near the blue turn,
    // a pair across the hue angle's wrap, one of large difference and one of the greens.
    const Pair pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 3.1571, -77.2803}, {50, 0, -82.7485}, 2.8615},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const Pair& p : pairs) {
        EXPECT_NEAR(DeltaE2000(p.a, p.b), p.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(p.b, p.a), p.expected, 1e-4) << "the distance is symmetric";
    }
    EXPECT_EQ(DeltaE2000({40, 10, -20}, {40, 10, -20}), 0);
}

TEST(NutPalette, LabOfThePrimariesAndBlackAndWhite) {
    const Lab red = ToLab({255, 0, 0});
    EXPECT_NEAR(red.L, 53.24, 0.01);
    EXPECT_NEAR(red.a, 80.09, 0.01);
    EXPECT_NEAR(red.b, 67.20, 0.01);
    EXPECT_NEAR(ToLab({255, 255, 255}).L, 100, 0.01);
    EXPECT_NEAR(ToLab({255, 255, 255}).a, 0, 0.01);
    EXPECT_NEAR(ToLab({0, 0, 0}).L, 0, 1e-9);
    // Greys stay grey for a dichromat; red and green, the protanope's pair, come together.
    const Lab grey = SeenAs({128, 128, 128}, Vision::Deuteranopia);
    EXPECT_NEAR(grey.a, 0, 1.5);
    EXPECT_NEAR(grey.b, 0, 1.5);
    const double normal = DeltaE2000(ToLab({200, 60, 40}), ToLab({90, 140, 40}));
    const double protan = DeltaE2000(SeenAs({200, 60, 40}, Vision::Protanopia),
                                     SeenAs({90, 140, 40}, Vision::Protanopia));
    EXPECT_LT(protan, normal / 2);
}

TEST(NutPalette, EveryPairOfEachSetStaysApartForEveryKindOfVision) {
    // The floors hold for the colours as given here, before the board's shading; the board's
    // own test measures them again as drawn.
    struct Set {
        bool colorBlind;
        double floor;
    };
    for (const Set set : {Set{false, 10.0}, Set{true, 12.0}}) {
        const std::vector<Rgb> colours = PaletteColours(set.colorBlind);
        for (const Vision vision :
             {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia}) {
            EXPECT_GE(SmallestDistance(colours, vision), set.floor)
                << (set.colorBlind ? "colour-blind set" : "game's set") << ", vision "
                << static_cast<int>(vision);
        }
    }
}

TEST(NutPalette, TheSimulationSeparatesWhatEachDichromacyMerges) {
    // A pair one kind of colour blindness confuses comes together under its simulation and
    // stays apart under a kind that confuses other colours, which a swapped matrix would not
    // keep: red-green pairs stay apart for the tritanope, a blue-teal pair for the protanope.
    struct Case {
        Rgb a;
        Rgb b;
        Vision merges;
        Vision keepsApart;
    };
    const Case cases[] = {
        {{200, 60, 40}, {90, 140, 40}, Vision::Protanopia, Vision::Tritanopia},
        {{180, 90, 60}, {120, 120, 60}, Vision::Deuteranopia, Vision::Tritanopia},
        {{60, 120, 200}, {70, 160, 150}, Vision::Tritanopia, Vision::Protanopia},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.merges));
        const double normal = DeltaE2000(ToLab(c.a), ToLab(c.b));
        EXPECT_LT(DeltaE2000(SeenAs(c.a, c.merges), SeenAs(c.b, c.merges)), normal / 2);
        EXPECT_GT(DeltaE2000(SeenAs(c.a, c.keepsApart), SeenAs(c.b, c.keepsApart)), normal / 2);
    }
}

TEST(NutPalette, TheColourBlindSetKeepsTheNamesSymbolsAndChangesEveryColour) {
    for (int i = 0; i < kNutLookCount; ++i) {
        EXPECT_EQ(LookOf(i, true).name, LookOf(i).name);
        EXPECT_EQ(LookOf(i, true).symbol, LookOf(i).symbol);
        EXPECT_NE(LookOf(i, true).color, LookOf(i).color) << LookOf(i).name;
    }
    EXPECT_EQ(&LookOf(kNutLookCount, true), &LookOf(kConcealedLook, true));
}

TEST(NutPalette, LightnessSpreadsFromDarkToPale) {
    double lo = 100, hi = 0;
    for (const NutLook& look : NutLooks()) {
        lo = std::min(lo, ToLab(look.color).L);
        hi = std::max(hi, ToLab(look.color).L);
    }
    EXPECT_LT(lo, 20);
    EXPECT_GT(hi, 80);
}

TEST(NutPalette, LooksFollowTheColourOrderAndABadHandleShowsConcealed) {
    EXPECT_EQ(kConcealedLook, static_cast<int>(boltwise::TypeHop::HIDDEN));
    EXPECT_EQ(kNutLookCount, boltwise::kPlayableColorCount + 1);
    EXPECT_EQ(LookOf(static_cast<int>(boltwise::TypeHop::RED)).name, "red");
    EXPECT_EQ(LookOf(static_cast<int>(boltwise::TypeHop::BLACK)).name, "black");
    EXPECT_EQ(LookOf(kConcealedLook).symbol, NutSymbol::Question);
    EXPECT_EQ(&LookOf(-1), &LookOf(kConcealedLook));
    EXPECT_EQ(&LookOf(kNutLookCount), &LookOf(kConcealedLook));
}

TEST(NutPalette, SymbolsAreDistinctFilledShapesInsideTheirBox) {
    std::set<NutSymbol> seen;
    for (const NutLook& look : NutLooks()) {
        SCOPED_TRACE(std::string(look.name));
        EXPECT_TRUE(seen.insert(look.symbol).second) << "two colours share a symbol";
        const auto points = SymbolTriangles(look.symbol);
        ASSERT_EQ(points.size() % 3, 0u);
        ASSERT_FALSE(points.empty());
        double area = 0;
        for (std::size_t i = 0; i < points.size(); i += 3) {
            const SymbolPoint a = points[i], b = points[i + 1], c = points[i + 2];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            for (const SymbolPoint p : {a, b, c}) {
                EXPECT_LE(std::abs(p.x), 1.0f);
                EXPECT_LE(std::abs(p.y), 1.0f);
            }
        }
        // Large enough to read at a nut's size, never a solid box that hides the nut.
        EXPECT_GT(area, 0.5);
        EXPECT_LT(area, 3.2);
    }
}

}  // namespace
}  // namespace app
