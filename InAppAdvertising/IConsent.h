// The user-consent step that must allow ads before any network is initialised.
#pragma once

#include <functional>

namespace boltwise {

class IConsent {
public:
    virtual ~IConsent() = default;
    virtual bool CanRequestAds() = 0;
    /// Starts gathering consent (does nothing while a procedure is already running).
    virtual void Initialization() = 0;
    /// The single callback to run once ads may be requested; replaces an earlier one.
    virtual void HookCallback(std::function<void()> callback) = 0;
};

}  // namespace boltwise
