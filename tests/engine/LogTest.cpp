// The log: captures see what was logged while they lived, by level, and nest.
#include "engine/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(Log, CaptureSortsLinesByLevelAndNestedCapturesRestoreTheOuterOne) {
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Error("inside");
        EXPECT_THAT(inner.Texts(LogLevel::Error), ElementsAre("inside"));
    }
    Log::Warning("after");
    Log::Error("broken");
    EXPECT_THAT(outer.Texts(LogLevel::Info), ElementsAre("before"));
    EXPECT_THAT(outer.Texts(LogLevel::Warning), ElementsAre("after"));
    EXPECT_THAT(outer.Texts(LogLevel::Error), ElementsAre("broken"));
    EXPECT_TRUE(outer.Contains("rok"));
    EXPECT_FALSE(outer.Contains("inside"));
}

}  // namespace
}  // namespace engine
