// Random: the engine's range rules and reproducible sequences.
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

// Draws many values from seeded generators and checks them against the range rules: integers
// exclude the upper end, floats may reach it, and an empty range gives its minimum. Fixed seeds
// make each run repeat the same draws, so the coverage checks cannot fail by chance.
TEST(Random, IntegerRangesIncludeMinAndExcludeMax) {
    struct Case {
        int min;
        int max;
    };
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 6}, {0, 1000}, {-2147483647 - 1, 2147483647}};
    Random random(11);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 4000; ++i) {
            const int value = random.Range(c.min, c.max);
            ASSERT_GE(value, c.min);
            ASSERT_LT(value, c.max);
            seen.insert(value);
        }
        // The width is computed in long long because the last case spans the whole int range and
        // its difference would overflow an int. Only narrow ranges are checked for full coverage;
        // 4000 draws need not hit all 1000 values of {0, 1000}.
        if (c.max - static_cast<long long>(c.min) <= 8) {
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max - c.min))
                << "every value of [" << c.min << ", " << c.max << ") turns up";
        }
    }
}

TEST(Random, EmptyIntegerRangeGivesMin) {
    Random random;
    EXPECT_EQ(random.Range(4, 4), 4);
    EXPECT_EQ(random.Range(9, 2), 9);
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    Random random(3);
    // The two start at the opposite ends, so the first draws replace them.
    float lowest = 1;
    float highest = 0;
    for (int i = 0; i < 10000; ++i) {
        const float value = random.Range(0.0f, 1.0f);
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        const double unit = random.Unit();
        ASSERT_GE(unit, 0.0);
        ASSERT_LT(unit, 1.0);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    const float negative = random.Range(-3.0f, -1.0f);
    EXPECT_GE(negative, -3.0f);
    EXPECT_LE(negative, -1.0f);
}

TEST(Random, ASeedReproducesItsSequence) {
    auto draw = [](Random& random) {
        std::vector<long long> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(random.Range(0, 1000000));
            // Scaling by 1e6 and truncating lets float draws sit in the same integer list, so one
            // comparison covers both kinds in their interleaved order.
            values.push_back(static_cast<long long>(random.Range(0.0f, 1.0f) * 1e6f));
        }
        return values;
    };
    Random a(42);
    Random b(42);
    Random c(43);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.Seed(42);
    EXPECT_EQ(draw(a), first);
}

}  // namespace
}  // namespace engine
