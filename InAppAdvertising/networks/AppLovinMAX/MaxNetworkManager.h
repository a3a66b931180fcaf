// The AppLovin MAX network: interstitials over a list of floor ad units, rewarded ads and a
// banner, each asking Amazon for a header bid first. App-open requests get an interstitial.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/MulticastEvent.h"
#include "InAppAdvertising/NetworkNames.h"
#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "engine/Subscription.h"
#include "platform/applovin/MaxSdk.h"

namespace boltwise {

class AmazonAdsForMax;
class MaxInterstitialAds;
class MaxRewardAds;
class MaxBannerAds;

/// One paid impression as MAX reports it; the game reports it only when `canPushAds`.
struct MaxAdsRevenue {
    platform::MaxAdInfo adInfo;
    std::string adFormat;
    std::string placement;
    bool canPushAds = false;
};
using OnMaxAdsRevenue = MulticastEvent<MaxAdsRevenue>;

class MaxNetworkManager final : public AdsNetworkManager {
public:
    static constexpr double kSlotModeFirstLoadDelay = 5;
    static constexpr double kFirstLoadDelay = 1;

    /// `maxSdkKey` is configuration; `amazon` may be none (no header bidding).
    MaxNetworkManager(platform::MaxSdk& sdk, AmazonAdsForMax* amazon, std::string maxSdkKey);
    ~MaxNetworkManager() override;

    std::string m_MaxSdkKey;
    std::vector<std::string> m_AndroidInterstitialAdUnitId;
    std::string m_AndroidRewardedAdUnitId;
    std::string m_AndroidBannerAdUnitId;

    std::unique_ptr<MaxInterstitialAds> interstitialAds;
    std::unique_ptr<MaxRewardAds> rewardAds;
    std::unique_ptr<MaxBannerAds> banner;

    bool isInitialization = false;
    /// Slot mode: the MAX SDK is initialised by someone else.
    bool isADSlot = false;

    /// Raised where MAX reports the revenue, which may be another thread.
    static OnMaxAdsRevenue& OnAdsRevenue();
    /// Every MAX interstitial ad unit id, filled only by entries with two or more.
    static std::vector<std::string> fullIdAdInters;
    /// Revenue of the interstitial and of the banner MAX loaded last.
    static double revenueInter;
    static double revenueBanner;

    void Initialization() override;
    bool IsAdsShowing() override;
    bool ShowAppOpenAds(Callback callback, const std::string& adsPosition) override;
    bool ShowInterstitialAds(Callback callback, const std::string& adsPosition) override;
    bool ShowRewardsAds(Callback callback, Callback reward,
                        const std::string& adsPosition) override;
    bool ShowBanner(int priority) override;
    bool ShowBannerCollap() override { return false; }
    void HideBanner() override;
    void FillGUIContent(LabelContent& labelContent, int rowIndex) override;
    void GetIDsADS(const std::vector<std::string>& idInter, const std::string& idReward,
                   const std::string& idBanner, const std::string& idBannerCollap,
                   const std::string& idOpenAds, bool isADLot) override;
    std::string GetNameNetWork() const override { return kMaxNetwork; }
    double InterstitialRevenue() const override { return revenueInter; }
    double BannerRevenue() const override { return revenueBanner; }

    platform::MaxSdk& Sdk() const { return sdk_; }
    AmazonAdsForMax* Amazon() const { return amazon_; }

    /// The placement of the last full-screen show, shared by the interstitial and the
    /// rewarded adapter. Revenue callbacks read it from the SDK's thread, hence the lock.
    std::string Position() const;
    void SetPosition(std::string position);

private:
    void CreateAdapters(double interstitialFirstLoadDelay);
    void OnSdkInitialized();

    platform::MaxSdk& sdk_;
    AmazonAdsForMax* amazon_;
    engine::Subscription sdkInitialized_;
    MainThreadRelay relay_;
    mutable std::mutex positionMutex_;
    std::string position_;
};

}  // namespace boltwise
