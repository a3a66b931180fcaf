// Hands SDK callbacks from whatever thread the SDK uses to the main thread, and drops them
// there once their receiver is gone. Handlers are wrapped on the main thread when the
// receiver subscribes; the SDK thread touches nothing but the wrapped copy.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "InAppAdvertising/MainThreadDispatcher.h"
#include "engine/LifetimeToken.h"

namespace boltwise {

class MainThreadRelay {
public:
    using Poster = std::function<void(std::function<void()>)>;

    MainThreadRelay() = default;
    MainThreadRelay(const MainThreadRelay&) = delete;
    MainThreadRelay& operator=(const MainThreadRelay&) = delete;

    /// Posts through the ad library's dispatcher, at its next pass or `delay` seconds later.
    static Poster Dispatcher(std::string name, double delay = 0) {
        return [name = std::move(name), delay](std::function<void()> action) {
            if (delay > 0) {
                MainThreadDispatcher::RunOnMainThread(std::move(action), delay, name);
            } else {
                MainThreadDispatcher::RunOnMainThread(std::move(action), name);
            }
        };
    }

    /// A callable for the SDK: its arguments are copied and `handler` runs with them on the
    /// main thread through `post`, unless this relay has been destroyed by then.
    template <typename... Args, typename Handler>
    std::function<void(Args...)> Wrap(Poster post, Handler handler) const {
        return [post = std::move(post), alive = lifetime_.GetWatch(),
                handler = std::move(handler)](Args... args) {
            post([alive, handler, args...]() mutable {
                if (alive) {
                    handler(std::move(args)...);
                }
            });
        };
    }

    /// A callable for the main thread that does nothing once this relay has been destroyed.
    template <typename... Args, typename Handler>
    std::function<void(Args...)> Guard(Handler handler) const {
        return [alive = lifetime_.GetWatch(), handler = std::move(handler)](Args... args) {
            if (alive) {
                handler(std::forward<Args>(args)...);
            }
        };
    }

private:
    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
