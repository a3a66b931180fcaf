// The AppLovin MAX operations the MAX network uses: key and initialisation, extra parameters,
// interstitials, rewarded ads and the banner, consent, and the SDK's global per-format events.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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

/// A multicast SDK event. Subscribing happens on the main thread; the SDK raises it from its
/// own threads, so handlers are copied out under a lock and run outside it.
template <typename... Args>
class MaxEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.emplace_back(++lastId_, std::move(handler));
        return lastId_;
    }
    void Remove(int id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<int, Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& [id, handler] : handlers) {
            if (handler) {
                handler(args...);
            }
        }
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::pair<int, Handler>> handlers_;
    int lastId_ = 0;
};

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
