// A deferred callback and the owner that may be gone by the time it runs.
#include "engine/LifetimeToken.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Each test takes a watch or a guarded callback from a token, ends the token and checks what the
// survivor does. Where the token has to die in mid-test it sits in a std::optional, so reset()
// runs its destructor while the watch stays in scope.
TEST(LifetimeToken, AWatchSeesItsTokenEnd) {
    std::optional<engine::LifetimeToken> token{std::in_place};
    const engine::LifetimeToken::Watch watch = token->GetWatch();
    EXPECT_TRUE(watch.IsAlive());
    token.reset();
    EXPECT_FALSE(watch.IsAlive());
    // A watch made without a token counts as dead from the start.
    EXPECT_FALSE(engine::LifetimeToken::Watch{}.IsAlive());
}

TEST(LifetimeToken, AGuardedActionRunsOnlyWhileTheTokenLives) {
    std::optional<engine::LifetimeToken> token{std::in_place};
    int total = 0;
    std::function<void(int)> add = token->Guard([&total](int amount) { total += amount; });
    add(2);
    token.reset();
    // The wrapper outlives the token and swallows this call, so total stays at 2 instead of
    // reaching 7.
    add(5);
    EXPECT_EQ(total, 2);
}

TEST(LifetimeToken, ACopiedOwnerHasATokenOfItsOwn) {
    std::optional<engine::LifetimeToken> original{std::in_place};
    const engine::LifetimeToken copy = *original;
    const auto copyWatch = copy.GetWatch();
    const auto originalWatch = original->GetWatch();
    original.reset();
    EXPECT_FALSE(originalWatch.IsAlive());
    EXPECT_TRUE(copyWatch.IsAlive());
}

TEST(LifetimeToken, EndingEarlyKillsEveryWatch) {
    engine::LifetimeToken token;
    const auto watch = token.GetWatch();
    token.End();
    EXPECT_FALSE(watch.IsAlive());
}

}  // namespace
