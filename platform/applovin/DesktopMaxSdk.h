// AppLovin MAX on the desktop: house interstitials, rewarded ads and a refreshing banner.
#pragma once

#include <map>
#include <set>

#include "platform/admob/HouseAds.h"
#include "platform/applovin/MaxSdk.h"

namespace platform {

struct DesktopMaxSettings {
    /// Revenue of one house impression, in dollars.
    double interstitialRevenue = 0.0015;
    double rewardedRevenue = 0.003;
    double bannerRevenue = 0.0001;
    // Wait between banner turns; the first turn comes after the house load latency instead.
    double bannerRefreshSeconds = 30;
    // Decides both IsTablet() and the banner size, which is fixed when the banner is created.
    bool tablet = false;
    /// Ad units that never fill, to see a floor waterfall step down on the desktop.
    std::set<std::string> noFillAdUnits;
};

class DesktopMaxSdk final : public MaxSdk {
public:
    explicit DesktopMaxSdk(HouseAds& houseAds, DesktopMaxSettings settings = {});

    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool hasUserConsent) override;
    bool IsTablet() const override { return settings_.tablet; }

    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            const MaxLocalExtra& value) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const MaxLocalExtra& value) override;
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const MaxLocalExtra& value) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    bool Initialized() const { return initialized_; }
    bool HasUserConsent() const { return hasUserConsent_; }

private:
    // Selects the loaded set, the event group, the revenue and the format name in Load and Show.
    enum class Kind { Interstitial, Rewarded };
    void Load(Kind kind, const std::string& adUnitId);
    void Show(Kind kind, const std::string& adUnitId, const std::string& placement);
    // The placement stays empty for load and banner events, as it is known only when a full-screen
    // ad is shown.
    MaxAdInfo Info(const std::string& adUnitId, const char* format, double revenue,
                   const std::string& placement = "") const;
    // Reschedules itself after each turn, so it should be started only through
    // StartBannerAutoRefresh.
    void RefreshBanner(const std::string& adUnitId);

    HouseAds& houseAds_;
    DesktopMaxSettings settings_;
    std::string sdkKey_;
    // Set from a HouseAds callback, not inside InitializeSdk itself.
    bool initialized_ = false;
    bool hasUserConsent_ = false;
    // Ad units loaded and not yet shown; a set, so repeated loads do not stack up.
    std::set<std::string> loadedInterstitials_;
    std::set<std::string> loadedRewarded_;
    struct BannerState {
        // Id from HouseAds, with 0 meaning not added yet.
        int houseId = 0;
        // Once true it stays true, since nothing stops the refresh.
        bool refreshing = false;
        bool visible = false;
    };
    // Entries are added by CreateBanner and never removed; the other banner calls look a unit up
    // and ignore unknown ones.
    std::map<std::string, BannerState> banners_;
};

}  // namespace platform
