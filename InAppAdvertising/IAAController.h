// The one game-facing façade of the ad library. Screens ask it for an ad by placement with a
// callback; it decides whether a full-screen ad may appear (policy, level, interval, consent),
// asks the networks in each format's priority order, and always ends a request in the
// callback. It also shows the return-to-game app-open ad, routes banner requests by rank,
// raises the loading shield and shows the "not ready" toast. The scenes reach it as their
// AdsPort; the static entry points, the library's API for its own callers, act on the
// world's controller through the same methods.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InAppAdvertising/AdFormat.h"
#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/AdsPort.h"
#include "InAppAdvertising/IConsent.h"
#include "InAppAdvertising/LoadingAdsShield.h"
#include "InAppAdvertising/RemoteADS.h"
#include "engine/Expected.h"
#include "engine/LifetimeToken.h"
#include "engine/Routine.h"

namespace engine {
class Device;
class KeyValueStore;
class Scheduler;
}  // namespace engine

namespace boltwise {

class AdsToast;
class BaseInAppAdvertisingConfig;

/// The four segments of activeNetwork, in their order there.
enum class AdSegment { AppOpen = 0, Interstitial = 1, Rewarded = 2, Banner = 3 };

class IAAController final : public AdsNetworkHost, public AdsPort {
public:
    using Callback = AdsPort::Callback;

    /// Marks a disabled entry of `activeNetwork`: e < 0 names network e + 100.
    static constexpr int ACTIVE_NUMBER = 100;
    /// The toast shown when no rewarded ad is ready.
    static constexpr const char* kAdsNotReady = "Ads Is Not Ready";

    struct Services {
        /// Its clock is the real-time clock; the banner routines run on it.
        engine::Scheduler& scheduler;
        engine::KeyValueStore& store;
        const engine::Device& device;
    };

    IAAController(Services services, BaseInAppAdvertisingConfig* baseConfig);
    ~IAAController() override;
    IAAController(const IAAController&) = delete;
    IAAController& operator=(const IAAController&) = delete;

    // ---- Set on the scene object ----
    /// The managers; a manager's position is its network index. Not owned.
    std::vector<AdsNetworkManager*> networks;
    /// Four segments of N entries: app-open, interstitial, rewarded, banner.
    std::vector<int> activeNetwork;
    BaseInAppAdvertisingConfig* baseConfig;
    bool drawDebugGUI = false;
    bool initializationOnStart = true;
    /// Seconds between raising the shield and showing the ad; <= 0: no wait.
    float delayShow = -10;
    /// Seconds before the shield drops after the ad; <= 0: no wait.
    float delayHide = -10;
    LoadingAdsShield loadingAdsShield;
    std::string adFormatAppOpen = "Open_Ad";
    std::string adFormatInterstitial = "Interstitial";
    std::string adFormatReward = "Rewarded_Video";
    std::string adFormatBanner = "Banner";
    std::string adFormatNative = "Native";
    /// One template per network kind, used when the network document creates a network.
    NetworkTemplate objADMAX;
    NetworkTemplate objADMOB;
    NetworkTemplate objVQADS;
    /// The shipped network document.
    std::string textAssetADSDefault;
    /// The toast of the current activity; none = no activity, no toast.
    AdsToast* toast = nullptr;
    /// Attaches / removes the ad debug table; none until the table exists.
    std::function<void(IAAController&)> attachDebugTable;
    std::function<void(IAAController&)> removeDebugTable;

    // ---- Run-time state ----
    double nextTimeShowAds = 0;
    double nextTimeShowBannerCollap = 0;
    bool tempShowBanner = false;
    int totalNetworkActive = 0;
    bool ignoreAdsReturn = false;
    bool CheckPriceVQADS = false;
    bool debugTableAttached = false;
    /// The placement of the last full-screen request a network took.
    std::string placementShown;

    /// While a full-screen ad is up, nextTimeShowAds holds this.
    static constexpr double kFloatMax = std::numeric_limits<float>::max();

    // ---- Process-wide ----
    /// The world's, set and cleared by the world.
    static IAAController* instance;
    static std::shared_ptr<IConsent> consent;
    static bool needInitializationConsent;
    static bool isInitialization;
    /// In price mode, the network chosen for the next interstitial (kVekraNetwork or
    /// kMaxNetwork).
    static std::string showInterNetwork;
    /// Forgets the consent provider and the start-up flags, as the world does when its
    /// controller goes, so that the next controller starts as in a fresh process.
    static void ResetProcessState();

    // Each static entry point acts on `instance`; with none, a query gives its answer for
    // "no ads" and a request ends at once in its callback.
    /// The callback runs when the ad closes or fails, or at once when none is shown.
    static void ShowAppOpenAds(Callback callback, const std::string& adsPosition,
                               bool ignoreAdsInterval);
    static void ShowInterstitialAds(Callback callback, const std::string& adsPosition,
                                    bool ignoreAdsInterval);
    /// `reward` runs only when the user earned the reward.
    static void ShowRewardAds(Callback callback, Callback reward, const std::string& adsPosition);
    static void ShowBanner(int priority);
    static void HideBanner();
    static void ShowBannerCollap();
    static bool CheckShowBannerCollap();
    static void DelayShowAdInterstitial();
    static bool IsEnableAds();
    static bool IsCanShowBanner();
    static bool IsAdsShowing();
    static std::optional<std::string> GetAdFormatString(AdFormat format);
    static void RegisterConsent(std::shared_ptr<IConsent> newConsent);
    static void InitializationConsentIfNeed();
    static bool CheckConsent();
    static void Initialization();
    static void ChangeInterstitialPriority();
    static bool ChangeBannerPriority();
    static void ShowLoadingShield();
    static void HideLoadingShield();
    static void IgnoreAdReturn2();

    // ---- On the controller object ----
    /// The component's start: initialise now when `initializationOnStart`.
    void Start();
    /// The app left (true) or returned to (false) the foreground.
    void OnApplicationPause(bool paused);
    /// Whether a network document may still be built: false (and logged) once the networks
    /// were initialised, when nothing of a document may change the running controller.
    bool TakesNetworkDocument() const;
    /// Installs networks built from the network document, then initialises. A document that
    /// arrives after the networks were initialised is ignored (logged): the running networks stay.
    void OverriderNetwork(std::vector<AdsNetworkManager*> newNetworks,
                          std::vector<int> newActiveNetwork);
    /// A fresh manager from the kind's template, owned by the controller. "ADMAX" and "ADMOB"
    /// have their own templates; any other name takes the Vekra one and turns on price mode.
    AdsNetworkManager* CreateNetWork(const std::string& platform);
    /// Parses the shipped document and keeps its text under "remote_ads". An invalid document
    /// is logged as one error and returned as such.
    engine::Expected<RemoteADS> GetDefaultADSConfig();
    void AddGUI();
    void RemoveGUI();
    void Message(const std::string& text);
    void ShowAdsComeback();
    /// Whether the collapsible banner's interval has passed and the policy allows it.
    bool CollapsibleBannerDue() const;

    // ---- AdsPort ----
    void ShowAppOpen(Callback callback, const std::string& placement,
                     bool ignoreAdsInterval) override;
    void ShowInterstitial(Callback callback, const std::string& placement,
                          bool ignoreAdsInterval) override;
    void ShowRewarded(Callback callback, Callback reward, const std::string& placement) override;
    void ShowBannerAd(int priority) override;
    void ShowCollapsibleBanner() override;
    bool IsAnAdShowing() const override;
    bool CanShowBanner() const override;

    // ---- AdsNetworkHost ----
    void OpenAds(Action show) override;
    void OpenAdsNoShield(Action show) override;
    void HideAds(Action action) override;
    void HideAdsAction() override;
    void IgnoreAdReturn() override;
    void DelayShowBannerCollap() override;
    void RequestBanner(int priority) override { ShowBannerAd(priority); }
    float GetTimeRequestInternet() override;
    std::string AdFormatText(AdFormat format) const override;
    BaseInAppAdvertisingConfig& Config() override { return *baseConfig; }
    const engine::Clock& GetClock() const override;
    const engine::Device& GetDevice() const override { return services_.device; }

    /// Seconds on the real-time clock.
    double Now() const;
    /// The placement the game gave the full-screen ad on screen; empty when none is up. Not
    /// every SDK is told it (AdMob and Vekra show without one), so the controller keeps the
    /// one of the request a network took.
    std::string PlacementOnScreen() const;

private:
    void Internal_Initialization();
    void InitializationNetwork();
    /// The enabled network of each entry of one segment of activeNetwork.
    std::vector<AdsNetworkManager*> EnabledInSegment(AdSegment segment) const;
    AdsNetworkManager* NetworkAt(int entry) const;
    AdsNetworkManager* NetworkNamed(const std::string& name) const;
    bool IsRussian() const;
    bool EnableAdsSafe() const;
    bool IntervalAllows(bool ignoreAdsInterval) const;
    /// Price mode: the network that earned more for interstitials takes the next one.
    void ChooseInterstitialNetwork();
    /// Price mode: whether Vekra's banners earned more than MAX's.
    bool VekraBannerPays() const;
    void DelayNextInterstitial();

    void HideBannerOn();
    /// A network took a full-screen request of `adsPosition`: the next interval waits for its
    /// close.
    void TakenBy(const std::string& adsPosition);

    engine::Routine ShowBannerRoutine(int priority);
    engine::Routine HideBannerRoutine();
    Callback Guarded(Callback action) const;

    Services services_;
    std::vector<std::unique_ptr<AdsNetworkManager>> createdNetworks_;
    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
