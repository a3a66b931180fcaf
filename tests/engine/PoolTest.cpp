// Pool: reuse before making, reset on release, and bad releases caught without harm.
#include "engine/Pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

// The tests count factory and reset calls to tell a reused object from a new one, and compare
// pointers to see which object came back. The fixture's pool bumps made in its factory and resets
// in its reset action, which also puts a Nut back to its default values. The last test builds its
// own pool, whose factory yields null.
struct Nut {
    int colour = 0;
    bool shown = false;
};

class PoolTest : public ::testing::Test {
protected:
    int made = 0;
    int resets = 0;
    Pool<Nut> pool{[this] {
                       ++made;
                       return std::make_unique<Nut>();
                   },
                   [this](Nut& nut) {
                       ++resets;
                       nut = Nut{};
                   }};
};

TEST_F(PoolTest, MakesOnlyWhenEmptyAndHandsBackTheLastReleasedObjectReset) {
    Nut* a = pool.Get();
    Nut* b = pool.Get();
    ASSERT_NE(a, b);
    EXPECT_EQ(made, 2);
    a->colour = 5;
    a->shown = true;
    pool.Release(b);
    // Releasing a last puts it first in line: the next Get returns a, the one after returns b, and
    // the third finds the pool empty and makes object number 3.
    pool.Release(a);
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(pool.CountActive(), 0u);
    EXPECT_EQ(pool.CountInactive(), 2u);

    Nut* again = pool.Get();
    EXPECT_EQ(again, a);
    EXPECT_EQ(again->colour, 0);
    EXPECT_FALSE(again->shown);
    EXPECT_EQ(pool.Get(), b);
    pool.Get();
    EXPECT_EQ(made, 3);
    EXPECT_EQ(pool.CountActive(), 3u);
    EXPECT_EQ(pool.CountAll(), 3u);
}

TEST_F(PoolTest, PrewarmFillsThePoolAheadOfUse) {
    pool.Prewarm(4);
    EXPECT_EQ(made, 4);
    EXPECT_EQ(pool.CountInactive(), 4u);
    Nut* nut = pool.Get();
    // Prewarm tops up to a count of idle objects. Three are left after the Get, so one is made,
    // not four.
    pool.Prewarm(4);
    EXPECT_EQ(made, 5);
    pool.Release(nut);
    EXPECT_EQ(pool.CountInactive(), 5u);
    EXPECT_EQ(resets, 1);  // prewarmed objects are fresh, not reset
}

TEST_F(PoolTest, ReleasingTwiceOrAStrangersObjectIsCaughtAndChangesNothing) {
    Nut* nut = pool.Get();
    pool.Release(nut);
    Nut stranger;
#ifdef NDEBUG
    LogCapture log;
    pool.Release(nut);
    pool.Release(&stranger);
    pool.Release(nullptr);
    EXPECT_TRUE(log.Contains("released twice"));
    EXPECT_TRUE(log.Contains("did not hand out"));
#else
    // A death test runs its statement in a child process, so this pool stays untouched and the
    // checks after the #endif hold in both builds.
    EXPECT_DEATH(pool.Release(nut), "released twice");
    EXPECT_DEATH(pool.Release(&stranger), "did not hand out");
#endif
    EXPECT_EQ(pool.CountInactive(), 1u);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(pool.Get(), nut);
    EXPECT_NE(pool.Get(), nut);  // it was never queued twice
}

TEST(PoolWithoutObjects, FactoryThatMakesNothingGivesNullAndAnError) {
    LogCapture log;
    Pool<Nut> pool([] { return std::unique_ptr<Nut>(); });
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.CountAll(), 0u);
    EXPECT_TRUE(log.Contains("made no object"));
}

}  // namespace
}  // namespace engine
