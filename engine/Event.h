// An event with any number of listeners. Listeners may be added and removed from any thread
// and the event raised from any thread: the listener list is copied under a lock and the
// handlers run outside it, so a handler may subscribe or unsubscribe without deadlock (the
// change applies from the next raise).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/Subscription.h"

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    /// 0 is never a valid handle.
    using Handle = std::uint64_t;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Returns the handle that removes the handler; 0 (and nothing added) for an empty one.
    Handle Add(Handler handler) {
        if (!handler) {
            return 0;
        }
        std::lock_guard lock(listeners_->mutex);
        const Handle handle = ++listeners_->lastHandle;
        listeners_->entries.emplace_back(handle, std::move(handler));
        return handle;
    }

    /// Adds the handler for as long as the returned Subscription lives. The Subscription may
    /// outlive the event: it then has nothing left to remove.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const Handle handle = Add(std::move(handler));
        if (handle == 0) {
            return {};
        }
        return Subscription([weak = std::weak_ptr<Listeners>(listeners_), handle] {
            if (auto listeners = weak.lock()) {
                listeners->Remove(handle);
            }
        });
    }

    bool Remove(Handle handle) { return listeners_->Remove(handle); }

    std::size_t ListenerCount() const {
        std::lock_guard lock(listeners_->mutex);
        return listeners_->entries.size();
    }
    bool HasListeners() const { return ListenerCount() != 0; }
    void Clear() {
        std::lock_guard lock(listeners_->mutex);
        listeners_->entries.clear();
    }

    /// Calls every listener in the order added.
    void Raise(Args... args) const {
        std::vector<std::pair<Handle, Handler>> snapshot;
        {
            std::lock_guard lock(listeners_->mutex);
            if (listeners_->entries.empty()) {
                return;
            }
            snapshot = listeners_->entries;
        }
        for (const auto& entry : snapshot) {
            entry.second(args...);
        }
    }

    /// Builds the argument only when somebody listens.
    template <typename Build>
    void RaiseWith(Build&& build) const {
        if (HasListeners()) {
            Raise(std::forward<Build>(build)());
        }
    }

private:
    struct Listeners {
        std::mutex mutex;
        std::vector<std::pair<Handle, Handler>> entries;
        Handle lastHandle = 0;

        bool Remove(Handle handle) {
            std::lock_guard lock(mutex);
            return std::erase_if(
                       entries, [handle](const auto& entry) { return entry.first == handle; }) != 0;
        }
    };

    // Shared so that a Subscription can tell whether the event is still there.
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace engine
