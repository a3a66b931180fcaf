// The Facebook SDK operations the game uses: initialise, activate the app, log app events.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

class FacebookSdk {
public:
    virtual ~FacebookSdk() = default;

    virtual bool IsInitialized() const = 0;
    /// `onInitComplete` runs once initialisation has finished, successfully or not; it may
    /// come from another thread.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(std::string_view eventName, std::optional<double> valueToSum) = 0;
};

}  // namespace platform
