// A listener's hold on an event: the listener stays subscribed while the Subscription lives,
// so an object that keeps its subscriptions as members can never be called after it is gone.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    /// `cancel` ends the subscription; it runs once, when this is reset or destroyed.
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~Subscription() { Reset(); }

    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }

    /// Unsubscribes now; a second call does nothing.
    void Reset() {
        if (auto cancel = std::exchange(cancel_, nullptr)) {
            cancel();
        }
    }
    bool IsActive() const { return static_cast<bool>(cancel_); }

private:
    std::function<void()> cancel_;
};

}  // namespace engine
