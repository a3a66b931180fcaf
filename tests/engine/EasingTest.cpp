// Easing curves: exact ends, known values, and the symmetries Penner's curves obey.
#include "engine/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Casting the index covers every curve only while the enumerators run from 0 to kEaseCount - 1
    // without gaps.
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(EaseName(ease)));
        // The comparison is exact on purpose. A plain exponential formula such as 2^(10(t - 1))
        // gives about 0.001 at t = 0, so a tween using it would not start on its start value.
        EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
        // Times outside 0 to 1 are held at the nearer end, and NaN counts as the start, so a bad
        // time cannot spread into the animated value.
        EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
        EXPECT_EQ(Evaluate(ease, 7.0), 1.0);
        EXPECT_EQ(Evaluate(ease, std::nan("")), 0.0);
    }
}

TEST(Easing, KnownValues) {
    struct Case {
        Ease ease;
        double t;
        double expected;
    };
    // The values follow from the formulas by hand: InOutQuad at 0.25 is 2 * 0.25² = 0.125, and
    // InExpo at 0.5 is 2^-5 = 0.03125. Back and Elastic leave the range 0 to 1 between their ends,
    // so callers must accept results such as -0.0877 or 1.25.
    const Case cases[] = {
        {Ease::Linear, 0.3, 0.3},
        {Ease::InSine, 0.5, 1 - std::sqrt(0.5)},
        {Ease::OutSine, 0.5, std::sqrt(0.5)},
        {Ease::InOutSine, 0.25, (1 - std::sqrt(0.5)) / 2},
        {Ease::InQuad, 0.5, 0.25},
        {Ease::OutQuad, 0.5, 0.75},
        {Ease::InOutQuad, 0.25, 0.125},
        {Ease::InOutQuad, 0.75, 0.875},
        {Ease::InCubic, 0.5, 0.125},
        {Ease::InOutCubic, 0.25, 0.0625},
        {Ease::InQuart, 0.5, 0.0625},
        {Ease::InOutQuart, 0.25, 0.03125},
        {Ease::InQuint, 0.5, 0.03125},
        {Ease::InOutQuint, 0.25, 0.015625},
        {Ease::InExpo, 0.5, 0.03125},
        {Ease::OutExpo, 0.5, 0.96875},
        {Ease::InOutExpo, 0.25, 0.015625},
        {Ease::InCirc, 0.5, 1 - std::sqrt(0.75)},
        {Ease::OutCirc, 0.5, std::sqrt(0.75)},
        {Ease::InBack, 0.5, -0.0876975},
        {Ease::OutBack, 0.5, 1.0876975},
        {Ease::InOutBack, 0.5, 0.5},
        {Ease::OutElastic, 0.1, 1.25},
        {Ease::InElastic, 0.9, -0.25},
        {Ease::InOutElastic, 0.5, 0.5},
        {Ease::OutBounce, 0.5, 0.765625},
        {Ease::OutBounce, 1 / 2.75, 1.0},
        {Ease::InBounce, 0.5, 0.234375},
        {Ease::InOutBounce, 0.25, 0.1171875},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-7) << EaseName(c.ease) << " at " << c.t;
    }
}

TEST(Easing, OutIsInTurnedRoundAndInOutIsPointSymmetric) {
    struct Family {
        Ease in;
        Ease out;
        Ease inOut;
        bool inOutIsTwoHalvesOfIn;  // Back and Elastic tune their InOut with other constants
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        // This samples ten points from 0.05 to 0.95. The ends are left to the exact test above.
        for (double t = 0.05; t < 1; t += 0.1) {
            // Turning the curve round swaps both time and height: OutQuad at 0.5 is 1 - InQuad at
            // 0.5, or 1 - 0.25 = 0.75.
            EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-9)
                << EaseName(f.out) << " at " << t;
            // Points equally far from the middle add up to one, as with InOutQuad: 0.125 at 0.25
            // and 0.875 at 0.75.
            EXPECT_NEAR(Evaluate(f.inOut, t) + Evaluate(f.inOut, 1 - t), 1.0, 1e-9)
                << EaseName(f.inOut) << " at " << t;
            // The first half of InOut is In squeezed into half the time and half the height.
            if (f.inOutIsTwoHalvesOfIn) {
                // For example, InOutCubic at 0.25 is 0.0625, half of InCubic at 0.5, which is
                // 0.125.
                EXPECT_NEAR(Evaluate(f.inOut, t / 2), Evaluate(f.in, t) / 2, 1e-9)
                    << EaseName(f.inOut) << " at " << t / 2;
            }
        }
    }
}

TEST(Easing, NamesRoundTripAndUnknownNamesAreRefused) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        // This also fails if two curves share a name, since one lookup cannot return both, and if
        // a name is not found, since an empty optional equals no curve.
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    // The round trip would pass with any set of distinct names, so one spelling is pinned here.
    EXPECT_EQ(EaseName(Ease::OutBack), "OutBack");
    // The lookup is case-sensitive.
    EXPECT_FALSE(EaseFromName("outback").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
}

}  // namespace
}  // namespace engine
