// What the game's scenes ask of the ad controller. The scenes are handed one and never reach
// the controller's static entry points, so a scene can run on another controller, or on a
// stand-in that records what was asked of it.
#pragma once

#include <functional>
#include <string>

namespace boltwise {

class AdsPort {
public:
    using Callback = std::function<void()>;

    virtual ~AdsPort() = default;

    /// Every full-screen request ends in `callback`: when the ad closes or fails, or at once
    /// when none is shown. `placement` names the request in the ad's analytics and revenue.
    virtual void ShowAppOpen(Callback callback, const std::string& placement,
                             bool ignoreAdsInterval) = 0;
    virtual void ShowInterstitial(Callback callback, const std::string& placement,
                                  bool ignoreAdsInterval) = 0;
    /// `reward` runs only when the player earned the reward.
    virtual void ShowRewarded(Callback callback, Callback reward, const std::string& placement) = 0;

    /// The banner of rank `priority`, once the policy allows banners.
    virtual void ShowBannerAd(int priority) = 0;
    /// The collapsible banner when its interval and the policy allow it, else the plain one.
    virtual void ShowCollapsibleBanner() = 0;

    /// Whether a full-screen ad of any network is on screen.
    virtual bool IsAnAdShowing() const = 0;
    /// The policy's answer: false while banners are held back.
    virtual bool CanShowBanner() const = 0;
};

}  // namespace boltwise
