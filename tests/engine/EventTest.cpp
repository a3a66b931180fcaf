// Event listeners and the Subscription that holds one.
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

TEST(Event, ListenersRunInTheOrderAdded) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Add ties the listener to no holder, so it stays for both this raise and any later one.
    event.Add([&](int value) { calls.push_back("a" + std::to_string(value)); });
    event.Add([&](int value) { calls.push_back("b" + std::to_string(value)); });
    event.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, AnEmptyHandlerIsRefused) {
    engine::Event<int> event;
    // Zero is the id that stands for no listener, so a caller can tell a refusal from a real
    // registration.
    EXPECT_EQ(event.Add(nullptr), 0u);
    EXPECT_FALSE(event.Subscribe(nullptr).IsActive());
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, ASubscriptionEndsWithItsHolder) {
    engine::Event<int> event;
    int calls = 0;
    {
        // The subscription needs a name: an unnamed temporary would be destroyed at the end of
        // this statement and take the listener with it.
        const engine::Subscription subscription = event.Subscribe([&](int) { ++calls; });
        event.Raise(1);
        EXPECT_EQ(event.ListenerCount(), 1u);
    }
    event.Raise(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(event.HasListeners());
}

TEST(Event, AMovedSubscriptionUnsubscribesOnce) {
    engine::Event<int> event;
    int calls = 0;
    engine::Subscription kept;
    {
        engine::Subscription first = event.Subscribe([&](int) { ++calls; });
        // The moved-from object is destroyed at the end of this block and must no longer remove
        // the listener, which now belongs to kept.
        kept = std::move(first);
    }
    event.Raise(1);
    EXPECT_EQ(calls, 1);
    kept.Reset();
    // A second Reset finds nothing to end and does no harm.
    kept.Reset();
    event.Raise(2);
    EXPECT_EQ(calls, 1);
}

TEST(Event, ReassigningASubscriptionDropsTheOldListener) {
    engine::Event<int> event;
    std::vector<int> seen;
    engine::Subscription subscription = event.Subscribe([&](int v) { seen.push_back(v); });
    // The right side runs first, so the new listener is added before the assignment removes the
    // old one.
    subscription = event.Subscribe([&](int v) { seen.push_back(-v); });
    event.Raise(3);
    EXPECT_EQ(seen, (std::vector<int>{-3}));
}

TEST(Event, ASubscriptionMayOutliveItsEvent) {
    engine::Subscription subscription;
    {
        engine::Event<int> event;
        subscription = event.Subscribe([](int) {});
    }
    // The event is already destroyed here, so ending the subscription must not reach into it.
    subscription.Reset();
    EXPECT_FALSE(subscription.IsActive());
}

TEST(Event, ChangesMadeWhileRaisingApplyFromTheNextRaise) {
    engine::Event<int> event;
    int added = 0;
    // The optional lets the handler end its own subscription from inside the call.
    std::optional<engine::Subscription> self;
    self = event.Subscribe([&](int) {
        // The first raise adds this listener without calling it, and the handler removes itself.
        // The second raise therefore runs only the added listener, giving added = 1 and one
        // listener left.
        event.Add([&](int) { ++added; });
        self.reset();
    });
    event.Raise(1);
    EXPECT_EQ(added, 0);
    event.Raise(2);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(Event, RaiseWithBuildsTheArgumentOnlyForListeners) {
    engine::Event<const std::string&> event;
    int builds = 0;
    auto build = [&] {
        ++builds;
        return std::string("x");
    };
    event.RaiseWith(build);
    EXPECT_EQ(builds, 0);
    const engine::Subscription subscription = event.Subscribe([](const std::string&) {});
    // The first RaiseWith found no listener and never called build; this one has a listener and
    // calls it exactly once.
    event.RaiseWith(build);
    EXPECT_EQ(builds, 1);
}

}  // namespace
