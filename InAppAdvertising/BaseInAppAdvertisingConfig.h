// The ad policy: every question the controller and the adapters ask about whether and when
// ads may appear. The game's answers are in game_ads/InAppAdvertisingConfig.
#pragma once

#include <functional>

namespace boltwise {

class BaseInAppAdvertisingConfig {
public:
    virtual ~BaseInAppAdvertisingConfig() = default;

    /// Interstitials and app-open ads are allowed for this player.
    virtual bool IsEnableAds() = 0;
    /// Banner views are created at all.
    virtual bool IsInitializationBanner() = 0;
    /// Errors written to the ad debug table's log also go to Crashlytics.
    virtual bool EnableFirebaseDebug() = 0;
    /// Seconds between the end of one full-screen ad and the next interstitial or app-open ad.
    virtual float InterstitialAdsIntervalTime() = 0;
    /// Seconds before a load is retried when the device has no internet.
    virtual float GetTimeRequestInternet() = 0;
    /// Seconds between two collapsible banners.
    virtual float BannerCollapIntervalTime() = 0;
    virtual bool IsCanShowBanner() = 0;
    virtual bool CanShowBannerCollap() = 0;
    /// Lets a configuration attach or remove the debug table itself; the base does nothing.
    virtual void OnBeforeDrawDebugGUI(std::function<void()> addGUI, std::function<void()> hideGUI) {
        (void)addGUI;
        (void)hideGUI;
    }
};

}  // namespace boltwise
