// Tells a deferred callback whether the object that queued it still exists. SDK answers, HTTP
// replies and delayed retries arrive after their owner may have gone; the owner keeps a
// LifetimeToken as a member and hands out watches, which see the token's end.
#pragma once

#include <memory>
#include <utility>

namespace engine {

class LifetimeToken {
public:
    /// Held by a callback: alive while the token is. Checked on the thread that destroys the
    /// owner (the main thread), so a check cannot race the owner's end.
    class Watch {
    public:
        Watch() = default;
        bool IsAlive() const { return !state_.expired(); }
        explicit operator bool() const { return IsAlive(); }

    private:
        friend class LifetimeToken;
        explicit Watch(std::weak_ptr<const bool> state) : state_(std::move(state)) {}
        std::weak_ptr<const bool> state_;
    };

    LifetimeToken() = default;
    // An owner's copy is another owner: it gets a token of its own, and moving an owner
    // leaves callbacks of the old one dead.
    LifetimeToken(const LifetimeToken&) : LifetimeToken() {}
    LifetimeToken& operator=(const LifetimeToken&) { return *this; }

    Watch GetWatch() const { return Watch(state_); }

    /// `action`, made to do nothing once this token has ended.
    template <typename Action>
    auto Guard(Action action) const {
        return [watch = GetWatch(), action = std::move(action)](auto&&... args) mutable {
            if (watch) {
                action(std::forward<decltype(args)>(args)...);
            }
        };
    }

    /// Ends the token early: every watch reads dead from now on.
    void End() { state_.reset(); }

private:
    std::shared_ptr<const bool> state_ = std::make_shared<const bool>(true);
};

}  // namespace engine
