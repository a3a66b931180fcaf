// The AppLovin MAX operations the MAX network uses: key and initialisation, extra parameters,
// interstitials, rewarded ads and the banner, consent, and the SDK's global per-format events.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace platform {

/// What MAX reports about an impression or a loaded ad.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    /// "INTER", "REWARDED" or "BANNER".
    std::string adFormat;
    /// The network that served the ad under mediation.
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    double revenue = 0;
};

struct MaxErrorInfo {
    std::string message;
    /// The mediated network's own message.
    std::string mediatedNetworkErrorMessage;
};

struct MaxReward {
    std::string label;
    int amount = 0;
};

struct MaxSdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

/// An object from another SDK (an Amazon bid or its error) that MAX hands to the bidder.
struct MaxLocalExtra {
    std::string className;
    std::string content;
    bool operator==(const MaxLocalExtra&) const = default;
};

struct MaxColor {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    bool operator==(const MaxColor&) const = default;
};

enum class MaxBannerPosition { BottomCenter };

/// A multicast SDK event: subscribed on the main thread, raised from the SDK's own threads.
template <typename... Args>
using MaxEvent = engine::Event<Args...>;

using MaxAdEvent = MaxEvent<const std::string&, const MaxAdInfo&>;
using MaxErrorEvent = MaxEvent<const std::string&, const MaxErrorInfo&>;
using MaxDisplayErrorEvent = MaxEvent<const std::string&, const MaxErrorInfo&, const MaxAdInfo&>;
using MaxRewardEvent = MaxEvent<const std::string&, const MaxReward&, const MaxAdInfo&>;

struct MaxInterstitialEvents {
    MaxAdEvent OnAdLoadedEvent;
    MaxErrorEvent OnAdLoadFailedEvent;
    MaxDisplayErrorEvent OnAdDisplayFailedEvent;
    MaxAdEvent OnAdHiddenEvent;
    MaxAdEvent OnAdClickedEvent;
    MaxAdEvent OnAdRevenuePaidEvent;
};

struct MaxRewardedEvents {
    MaxAdEvent OnAdLoadedEvent;
    MaxErrorEvent OnAdLoadFailedEvent;
    MaxDisplayErrorEvent OnAdDisplayFailedEvent;
    MaxAdEvent OnAdHiddenEvent;
    MaxRewardEvent OnAdReceivedRewardEvent;
    MaxAdEvent OnAdClickedEvent;
    MaxAdEvent OnAdRevenuePaidEvent;
};

struct MaxBannerEvents {
    MaxAdEvent OnAdLoadedEvent;
    MaxErrorEvent OnAdLoadFailedEvent;
    MaxAdEvent OnAdClickedEvent;
    MaxAdEvent OnAdRevenuePaidEvent;
};

class MaxSdk {
public:
    virtual ~MaxSdk() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetHasUserConsent(bool hasUserConsent) = 0;
    virtual bool IsTablet() const = 0;

    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    virtual void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                               const std::string& value) = 0;
    virtual void SetInterstitialLocalExtraParameter(const std::string& adUnitId,
                                                    const std::string& key,
                                                    const MaxLocalExtra& value) = 0;
    virtual void SetRewardedAdLocalExtraParameter(const std::string& adUnitId,
                                                  const std::string& key,
                                                  const MaxLocalExtra& value) = 0;
    virtual void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                              const MaxLocalExtra& value) = 0;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) = 0;
    virtual void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                         const std::string& value) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) = 0;
    virtual void StartBannerAutoRefresh(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

    MaxEvent<const MaxSdkConfiguration&> OnSdkInitializedEvent;
    MaxInterstitialEvents Interstitial;
    MaxRewardedEvents Rewarded;
    MaxBannerEvents Banner;
};

}  // namespace platform
