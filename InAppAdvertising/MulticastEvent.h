// A process-wide event with any number of listeners. Listeners are added and removed on the
// main thread only; each addition returns the handle that removes it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace boltwise {

template <typename Arg>
class MulticastEvent {
public:
    using Handler = std::function<void(const Arg&)>;
    /// 0 is never a valid handle.
    using Handle = std::uint64_t;

    Handle Add(Handler handler) {
        if (!handler) {
            return 0;
        }
        const Handle handle = ++lastHandle_;
        listeners_.emplace_back(handle, std::move(handler));
        return handle;
    }

    bool Remove(Handle handle) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == handle) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool HasListeners() const { return !listeners_.empty(); }
    std::size_t ListenerCount() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

    /// Calls every listener in the order added. A listener may add or remove listeners; the
    /// change applies from the next raise.
    void Raise(const Arg& arg) const {
        if (listeners_.empty()) {
            return;
        }
        const auto snapshot = listeners_;
        for (const auto& [handle, handler] : snapshot) {
            handler(arg);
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
    std::vector<std::pair<Handle, Handler>> listeners_;
    Handle lastHandle_ = 0;
};

}  // namespace boltwise
