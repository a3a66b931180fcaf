// AppLovin MAX on the desktop, as house ads.
#include "platform/applovin/DesktopMaxSdk.h"

namespace platform {

namespace {
// Plays MAX with house ads: a load waits out the house latency and ends in a loaded or failed
// event, and a show hands HouseAds a set of hooks that raise the matching MAX events.
// Interstitials and rewarded ads share Load and Show, each format with its own set of loaded ad
// units, and a show uses up the entry. Banners are kept by ad unit and refresh by scheduling their
// own next turn. Timers and hooks capture this object, so it must outlive those HouseAds still
// holds.
constexpr const char* kNetwork = "AppLovin MAX";
// Reported as the serving network in MaxAdInfo, while kNetwork labels the ad towards HouseAds.
constexpr const char* kHouseNetwork = "AppLovin House";
}  // namespace

DesktopMaxSdk::DesktopMaxSdk(HouseAds& houseAds, DesktopMaxSettings settings)
    : houseAds_(houseAds), settings_(std::move(settings)) {}

void DesktopMaxSdk::SetSdkKey(const std::string& sdkKey) {
    sdkKey_ = sdkKey;
}

void DesktopMaxSdk::InitializeSdk() {
    houseAds_.After(0, [this] {
        // Set before the event is raised, so a handler already sees Initialized() as true.
        initialized_ = true;
        OnSdkInitializedEvent.Raise(MaxSdkConfiguration{!sdkKey_.empty()});
    });
}

void DesktopMaxSdk::SetHasUserConsent(bool hasUserConsent) {
    // Only stored for HasUserConsent(); house ads load the same either way.
    hasUserConsent_ = hasUserConsent;
}

// Extra parameters steer the real SDK's auctions; house ads have none to steer.
void DesktopMaxSdk::SetExtraParameter(const std::string&, const std::string&) {}
void DesktopMaxSdk::SetInterstitialExtraParameter(const std::string&, const std::string&,
                                                  const std::string&) {}
void DesktopMaxSdk::SetInterstitialLocalExtraParameter(const std::string&, const std::string&,
                                                       const MaxLocalExtra&) {}
void DesktopMaxSdk::SetRewardedAdLocalExtraParameter(const std::string&, const std::string&,
                                                     const MaxLocalExtra&) {}
void DesktopMaxSdk::SetBannerLocalExtraParameter(const std::string&, const std::string&,
                                                 const MaxLocalExtra&) {}
void DesktopMaxSdk::SetBannerExtraParameter(const std::string&, const std::string&,
                                            const std::string&) {}
void DesktopMaxSdk::SetBannerBackgroundColor(const std::string&, MaxColor) {}

MaxAdInfo DesktopMaxSdk::Info(const std::string& adUnitId, const char* format, double revenue,
                              const std::string& placement) const {
    MaxAdInfo info;
    info.adUnitIdentifier = adUnitId;
    info.adFormat = format;
    info.networkName = kHouseNetwork;
    // House ads have no placement id of their own, so the ad unit id stands in.
    info.networkPlacement = adUnitId;
    info.placement = placement;
    info.revenue = revenue;
    return info;
}

void DesktopMaxSdk::Load(Kind kind, const std::string& adUnitId) {
    // The conditions are checked when the latency is over, not at the call, so a load requested
    // before initialisation completes can still fill.
    houseAds_.After(houseAds_.Settings().loadLatencySeconds, [this, kind, adUnitId] {
        const bool inter = kind == Kind::Interstitial;
        if (adUnitId.empty() || settings_.noFillAdUnits.contains(adUnitId) || !initialized_) {
            const MaxErrorInfo error{
                !initialized_ ? "SDK not initialised" : "No fill",
                adUnitId.empty() ? "the ad unit id is empty" : "no house ad for this ad unit"};
            (inter ? Interstitial.OnAdLoadFailedEvent : Rewarded.OnAdLoadFailedEvent)
                .Raise(adUnitId, error);
            return;
        }
        (inter ? loadedInterstitials_ : loadedRewarded_).insert(adUnitId);
        // The ad unit is already in the loaded set here, so a handler of the loaded event can show
        // it straight away. Loading a unit twice raises two events but leaves one entry, good for
        // one show.
        const auto info = inter ? Info(adUnitId, "INTER", settings_.interstitialRevenue)
                                : Info(adUnitId, "REWARDED", settings_.rewardedRevenue);
        (inter ? Interstitial.OnAdLoadedEvent : Rewarded.OnAdLoadedEvent).Raise(adUnitId, info);
    });
}

void DesktopMaxSdk::Show(Kind kind, const std::string& adUnitId, const std::string& placement) {
    const bool inter = kind == Kind::Interstitial;
    auto& loaded = inter ? loadedInterstitials_ : loadedRewarded_;
    // Built once and copied into each hook, so every event of this showing reports the same
    // revenue and placement.
    const auto info = inter ? Info(adUnitId, "INTER", settings_.interstitialRevenue, placement)
                            : Info(adUnitId, "REWARDED", settings_.rewardedRevenue, placement);
    auto& displayFailed =
        inter ? Interstitial.OnAdDisplayFailedEvent : Rewarded.OnAdDisplayFailedEvent;
    // Also the outcome of a second show without a new load in between.
    if (!loaded.contains(adUnitId)) {
        displayFailed.Raise(adUnitId, MaxErrorInfo{"Ad not ready", ""}, info);
        return;
    }
    HouseAdHooks hooks;
    // Revenue is tied to the ad appearing on screen, not to loading or closing it.
    hooks.onShown = [this, inter, adUnitId, info] {
        (inter ? Interstitial.OnAdRevenuePaidEvent : Rewarded.OnAdRevenuePaidEvent)
            .Raise(adUnitId, info);
    };
    // Interstitials leave the reward hook unset; a rewarded ad grants one "Reward".
    if (!inter) {
        hooks.onRewardEarned = [this, adUnitId, info] {
            Rewarded.OnAdReceivedRewardEvent.Raise(adUnitId, MaxReward{"Reward", 1}, info);
        };
    }
    hooks.onClicked = [this, inter, adUnitId, info] {
        (inter ? Interstitial.OnAdClickedEvent : Rewarded.OnAdClickedEvent).Raise(adUnitId, info);
    };
    hooks.onClosed = [this, inter, adUnitId, info] {
        (inter ? Interstitial.OnAdHiddenEvent : Rewarded.OnAdHiddenEvent).Raise(adUnitId, info);
    };
    hooks.onFailedToShow = [this, inter, adUnitId, info] {
        (inter ? Interstitial.OnAdDisplayFailedEvent : Rewarded.OnAdDisplayFailedEvent)
            .Raise(adUnitId, MaxErrorInfo{"The ad failed to show", ""}, info);
    };
    // The load is spent before Present is tried, so a refused show also needs a new load before
    // the next attempt.
    loaded.erase(adUnitId);
    // A false return is reported right here, while a failure after acceptance arrives through
    // onFailedToShow.
    if (!houseAds_.Present(kNetwork, inter ? HouseAdFormat::Interstitial : HouseAdFormat::Rewarded,
                           adUnitId, placement, std::move(hooks))) {
        displayFailed.Raise(adUnitId, MaxErrorInfo{"Another ad is already on screen", ""}, info);
    }
}

void DesktopMaxSdk::LoadInterstitial(const std::string& adUnitId) {
    Load(Kind::Interstitial, adUnitId);
}

void DesktopMaxSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
    Show(Kind::Interstitial, adUnitId, placement);
}

void DesktopMaxSdk::LoadRewardedAd(const std::string& adUnitId) {
    Load(Kind::Rewarded, adUnitId);
}

void DesktopMaxSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
    Show(Kind::Rewarded, adUnitId, placement);
}

void DesktopMaxSdk::CreateBanner(const std::string& adUnitId, MaxBannerPosition) {
    auto& state = banners_[adUnitId];
    // House id 0 marks a banner not yet added, so creating the same ad unit again changes nothing.
    if (state.houseId != 0) {
        return;
    }
    // Tablets get 728 by 90, phones 320 by 50.
    const int width = settings_.tablet ? 728 : 320;
    const int height = settings_.tablet ? 90 : 50;
    HouseBannerHooks hooks;
    hooks.onClicked = [this, adUnitId] {
        Banner.OnAdClickedEvent.Raise(adUnitId, Info(adUnitId, "BANNER", settings_.bannerRevenue));
    };
    state.houseId = houseAds_.AddBanner(kNetwork, adUnitId, width, height, false, std::move(hooks));
    // A new entry has visible false, so the banner starts hidden until ShowBanner is called.
    houseAds_.SetBannerVisible(state.houseId, state.visible);
}

void DesktopMaxSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    // Each call past this check would start another endless chain of timers; the refreshing flag
    // limits a banner to one. A unit without CreateBanner is ignored, and the request is not
    // remembered.
    if (it == banners_.end() || it->second.refreshing) {
        return;
    }
    it->second.refreshing = true;
    houseAds_.After(houseAds_.Settings().loadLatencySeconds,
                    [this, adUnitId] { RefreshBanner(adUnitId); });
}

void DesktopMaxSdk::RefreshBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) {
        return;
    }
    // A failed turn does not unload the banner, so an ad from an earlier turn stays loaded.
    if (adUnitId.empty() || settings_.noFillAdUnits.contains(adUnitId) || !initialized_) {
        Banner.OnAdLoadFailedEvent.Raise(adUnitId, MaxErrorInfo{"No fill", ""});
    } else {
        houseAds_.SetBannerLoaded(it->second.houseId, true);
        const auto info = Info(adUnitId, "BANNER", settings_.bannerRevenue);
        Banner.OnAdLoadedEvent.Raise(adUnitId, info);
        // Each filled turn counts as one impression: at the default 30 seconds and 0.0001 dollars,
        // about 0.0002 dollars a minute.
        Banner.OnAdRevenuePaidEvent.Raise(adUnitId, info);
    }
    // Scheduled after failures too, so a banner started before initialisation can fill on a later
    // turn.
    houseAds_.After(settings_.bannerRefreshSeconds, [this, adUnitId] { RefreshBanner(adUnitId); });
}

void DesktopMaxSdk::ShowBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) {
        it->second.visible = true;
        houseAds_.SetBannerVisible(it->second.houseId, true);
    }
}

void DesktopMaxSdk::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it != banners_.end()) {
        // Hiding affects visibility alone; the refresh chain keeps running and raising events.
        it->second.visible = false;
        houseAds_.SetBannerVisible(it->second.houseId, false);
    }
}

}  // namespace platform
