// The AdMob network: Google Mobile Ads behind the common manager contract. The only network
// with a real app-open ad and collapsible banners.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdFormat.h"
#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/MulticastEvent.h"
#include "InAppAdvertising/NetworkNames.h"
#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "engine/LifetimeToken.h"
#include "platform/admob/GoogleMobileAds.h"

namespace boltwise {

class AdMobAppOpenAds;
class AdMobInterstitialAds;
class AdMobRewardAds;
class AdMobBannerAds;
class AdMobBannerCollapAds;

/// One paid impression as the AdMob SDK reports it (value in micro-units of the currency).
struct AdMobAdsRevenue {
    AdFormat format = AdFormat::Interstitial;
    platform::AdValue adValue;
    std::string adUnitId;
    std::string placement;
};
using OnAdMobAdsRevenue = MulticastEvent<AdMobAdsRevenue>;

class AdMobNetworkManager final : public AdsNetworkManager {
public:
    explicit AdMobNetworkManager(platform::MobileAds& sdk);
    ~AdMobNetworkManager() override;

    std::string m_AdIdInterstitial;
    std::string m_AdIdRewarded;
    std::string m_AdIdBanner;
    std::string m_AdIdBanner_Collapsible;
    std::string m_AdIdOpenApp;

    std::unique_ptr<AdMobAppOpenAds> appOpenAds;
    std::unique_ptr<AdMobInterstitialAds> interstitialAds;
    std::unique_ptr<AdMobRewardAds> rewardAds;
    std::unique_ptr<AdMobBannerAds> bannerAds;
    std::unique_ptr<AdMobBannerCollapAds> bannerCollapAds;

    bool isInitialization = false;
    /// A collapsible ad unit id is configured.
    bool canNewCollap = false;

    /// Raised where the SDK reports a paid impression, which may be another thread.
    static OnAdMobAdsRevenue& OnAdsRevenue();

    void Initialization() override;
    bool IsAdsShowing() override;
    bool ShowAppOpenAds(Callback callback, const std::string& adsPosition) override;
    bool ShowInterstitialAds(Callback callback, const std::string& adsPosition) override;
    bool ShowRewardsAds(Callback callback, Callback reward,
                        const std::string& adsPosition) override;
    bool ShowBanner(int priority) override;
    bool ShowBannerCollap() override;
    void HideBanner() override;
    void FillGUIContent(LabelContent& labelContent, int rowIndex) override;
    void GetIDsADS(const std::vector<std::string>& idInter, const std::string& idReward,
                   const std::string& idBanner, const std::string& idBannerCollap,
                   const std::string& idOpenAds, bool isADLot) override;
    std::string GetNameNetWork() const override { return kAdMobNetwork; }

    platform::MobileAds& Sdk() const { return sdk_; }
    /// Hands an action to the SDK's main-thread executor; adapters wrap their SDK callbacks
    /// with it.
    MainThreadRelay::Poster MainThreadPoster() const;

private:
    void CreateAdapters();

    platform::MobileAds& sdk_;
    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
