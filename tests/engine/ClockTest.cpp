// Clocks: frame time under a time scale, and a manual clock whose UTC follows real time.
#include "engine/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace engine {
namespace {

using std::chrono::seconds;

TEST(Clock, FramesAddScaledTimeAndCountThemselves) {
    ManualClock clock;
    clock.BeginFrame(0.5);
    clock.SetTimeScale(2);
    clock.BeginFrame(0.25);
    EXPECT_EQ(clock.DeltaTime(), 0.5);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0.25);
    EXPECT_EQ(clock.Time(), 1.0);
    clock.SetTimeScale(-3);  // no running backwards
    EXPECT_EQ(clock.TimeScale(), 0);
    clock.BeginFrame(-1);
    EXPECT_EQ(clock.UnscaledDeltaTime(), 0);
    EXPECT_EQ(clock.Time(), 1.0);
    EXPECT_EQ(clock.FrameCount(), 3u);

    clock.SetTimeScale(1);
    clock.BeginFrame(std::nan(""));  // a broken frame costs nothing later
    clock.SetTimeScale(std::nan(""));
    EXPECT_EQ(clock.TimeScale(), 0);
    EXPECT_EQ(clock.Time(), 1.0);
}

TEST(ManualClock, UtcMovesWithRealTimeInWholeSeconds) {
    const UtcSeconds start{seconds(1'700'000'000)};
    ManualClock clock(start);
    clock.Advance(1.75);
    EXPECT_EQ(clock.RealtimeSinceStartup(), 1.75);
    EXPECT_EQ(clock.UtcNow(), start + seconds(1));
    clock.Advance(0.25);
    EXPECT_EQ(clock.UtcNow(), start + seconds(2));
    clock.Advance(-10);  // real time never goes back
    EXPECT_EQ(clock.RealtimeSinceStartup(), 2.0);
    EXPECT_EQ(clock.Time(), 0);  // frame time moves only through BeginFrame
}

TEST(ManualClock, SettingTheWallClockMovesUtcButNotRealTime) {
    ManualClock clock(UtcSeconds{seconds(1000)});
    clock.Advance(10.5);
    clock.SetUtcNow(UtcSeconds{seconds(500)});  // the player turned the device clock back
    EXPECT_EQ(clock.UtcNow(), UtcSeconds{seconds(500)});
    EXPECT_EQ(clock.RealtimeSinceStartup(), 10.5);
    clock.Advance(3);
    EXPECT_EQ(clock.UtcNow(), UtcSeconds{seconds(503)});
}

}  // namespace
}  // namespace engine
