// The Google Mobile Ads operations the AdMob network uses: initialisation, the SDK's
// main-thread executor, full-screen ads (app-open, interstitial, rewarded) and banner views.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace platform {

struct AdError {
    std::string message;
};

/// What one impression paid: micro-units of the currency (1,000,000 = one unit).
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

struct AdRequest {
    /// Network extras, e.g. "collapsible" = "bottom".
    std::map<std::string, std::string> extras;
};

struct AdSize {
    int width = 0;
    int height = 0;
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Bottom };

/// One subscriber per ad event, as the adapters use them. Set on the main thread; the SDK
/// may raise it from any thread, so the handler is copied out under a lock.
template <typename... Args>
class AdEventHandler {
public:
    void Set(std::function<void(Args...)> handler) {
        std::lock_guard lock(mutex_);
        handler_ = std::move(handler);
    }
    void Clear() { Set(nullptr); }
    /// False when nobody listens.
    bool Raise(Args... args) const {
        std::function<void(Args...)> handler;
        {
            std::lock_guard lock(mutex_);
            handler = handler_;
        }
        if (!handler) {
            return false;
        }
        handler(args...);
        return true;
    }

private:
    mutable std::mutex mutex_;
    std::function<void(Args...)> handler_;
};

/// The events every full-screen ad object raises once it is shown.
class FullScreenAd {
public:
    explicit FullScreenAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    /// Releases the SDK's resources; a destroyed ad raises nothing more.
    virtual void Destroy() = 0;

    AdEventHandler<> OnAdFullScreenContentClosed;
    AdEventHandler<const AdError&> OnAdFullScreenContentFailed;
    AdEventHandler<> OnAdClicked;
    AdEventHandler<const AdValue&> OnAdPaid;

private:
    std::string adUnitId_;
};

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    virtual void Show() = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    virtual void Show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
};

class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position)
        : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}
    virtual ~BannerView() = default;
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    AdEventHandler<> OnBannerAdLoaded;
    AdEventHandler<const AdError&> OnBannerAdLoadFailed;
    AdEventHandler<> OnAdClicked;
    AdEventHandler<const AdValue&> OnAdPaid;
    /// An opened collapsible banner was collapsed by the user.
    AdEventHandler<> OnAdFullScreenContentClosed;

private:
    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
};

/// A load completes with an ad, or with none and (usually) an error.
template <typename Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

using MainThreadAction = std::function<void()>;
using MainThreadExecutor = std::function<void(MainThreadAction)>;

class MobileAds {
public:
    /// The width argument that asks for the full width of the screen.
    static constexpr int kFullWidth = -1;

    virtual ~MobileAds() = default;

    virtual void Initialize(std::function<void()> onInitialized) = 0;

    virtual void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> onLoaded) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    AdLoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                AdLoadCallback<RewardedAd> onLoaded) = 0;

    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    /// The anchored adaptive banner size for portrait at the given width (or kFullWidth).
    virtual AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) const = 0;

    /// Asks the SDK to raise its ad events on the main thread (through the executor).
    void SetRaiseAdEventsOnMainThread(bool raise);
    bool RaiseAdEventsOnMainThread() const;

    /// The host's way onto its main thread; without one, actions run where they are posted.
    void SetMainThreadExecutor(MainThreadExecutor executor);
    /// The SDK's main-thread executor: the action runs at the main thread's next pass.
    void ExecuteOnMainThread(MainThreadAction action) const;

private:
    mutable std::mutex mutex_;
    bool raiseOnMainThread_ = false;
    MainThreadExecutor executor_;
};

/// The banner height Google's anchored adaptive size gives a portrait width in dp.
int AnchoredAdaptiveBannerHeight(int width);

}  // namespace platform
