// What network managers and their adapters may ask of the ad controller. IAAController
// implements it; a manager receives it when the controller installs the manager.
#pragma once

#include <functional>
#include <string>

#include "InAppAdvertising/AdFormat.h"

namespace engine {
class Clock;
class Device;
}  // namespace engine

namespace boltwise {

class BaseInAppAdvertisingConfig;

class AdsNetworkHost {
public:
    using Action = std::function<void()>;

    virtual ~AdsNetworkHost() = default;

    /// Raise the loading shield, then run `show` on the main thread (after the show delay).
    virtual void OpenAds(Action show) = 0;
    /// Run `show` at the dispatcher's next pass, without a shield.
    virtual void OpenAdsNoShield(Action show) = 0;
    /// A full-screen ad is gone: restart the interval, drop the shield, then run `action`
    /// (after the hide delay when a shield was up, else at the next pass).
    virtual void HideAds(Action action) = 0;
    /// Restart the interval and drop the shield now.
    virtual void HideAdsAction() = 0;
    /// The next return to the app shows no app-open ad (a banner or native ad was clicked).
    virtual void IgnoreAdReturn() = 0;
    /// No collapsible banner before the collapsible interval has passed again.
    virtual void DelayShowBannerCollap() = 0;
    /// The controller's own banner request (for a banner of rank 0 that just appeared).
    virtual void RequestBanner(int priority) = 0;
    /// Seconds before a load is retried without internet.
    virtual float GetTimeRequestInternet() = 0;
    /// The controller's text for a format ("Interstitial", ...).
    virtual std::string AdFormatText(AdFormat format) const = 0;

    virtual BaseInAppAdvertisingConfig& Config() = 0;
    virtual const engine::Clock& GetClock() const = 0;
    virtual const engine::Device& GetDevice() const = 0;
};

}  // namespace boltwise
