// The maker's own network, Vekra, reached through the Java bridge: interstitials and a
// banner. Creating it puts the controller in price mode, which compares the revenue of the
// ads Vekra and MAX loaded last.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/MulticastEvent.h"
#include "InAppAdvertising/NetworkNames.h"
#include "platform/vekra/JavaBridge.h"

namespace boltwise {

class VekraInterstitialAds;
class VekraBannerAds;

/// One paid impression as Vekra reports it (revenue in dollars). `placement` is empty for
/// banners, which have none.
struct VqAdsRevenue {
    double revenue = 0;
    std::string adUnitName;
    std::string adFormat;
    std::string adId;
    std::string placement;
    std::string networkName;
};
using OnVqAdsRevenue = MulticastEvent<VqAdsRevenue>;

class VekraNetworkManager final : public AdsNetworkManager {
public:
    /// `templatePlatform` is the Vekra template's platform text (configuration); the network
    /// document does not change it.
    VekraNetworkManager(platform::JavaBridge& bridge, std::string templatePlatform);
    ~VekraNetworkManager() override;

    /// The current Android activity, taken at initialisation.
    std::shared_ptr<platform::JavaObject> activity;
    /// The SDK's entry class.
    std::string controller;
    std::shared_ptr<platform::JavaObject> vekraBannerAds;
    std::shared_ptr<platform::JavaObject> vekraInterAds;
    std::string idVQInter;
    std::string idVQBanner;

    std::unique_ptr<VekraInterstitialAds> interstitialAds;
    std::unique_ptr<VekraBannerAds> banner;
    bool isInitialization = false;

    /// Revenue of the interstitial and of the banner Vekra loaded last.
    static double revenueInter;
    static double revenueBanner;
    /// Raised where the SDK reports the revenue, which may be another thread.
    static OnVqAdsRevenue& OnAdsRevenue();

    void Initialization() override;
    bool IsAdsShowing() override;
    bool ShowAppOpenAds(Callback, const std::string&) override { return false; }
    bool ShowInterstitialAds(Callback callback, const std::string& adsPosition) override;
    bool ShowRewardsAds(Callback, Callback, const std::string&) override { return false; }
    bool ShowBanner(int priority) override;
    bool ShowBannerCollap() override { return false; }
    void HideBanner() override;
    void FillGUIContent(LabelContent& labelContent, int rowIndex) override;
    void GetIDsADS(const std::vector<std::string>& idInter, const std::string& idReward,
                   const std::string& idBanner, const std::string& idBannerCollap,
                   const std::string& idOpenAds, bool isADLot) override;
    std::string GetNameNetWork() const override { return kVekraNetwork; }
    double InterstitialRevenue() const override { return revenueInter; }
    double BannerRevenue() const override { return revenueBanner; }

    platform::JavaBridge& Bridge() const { return bridge_; }
    /// Calls a method of a plug-in object; a Java failure is logged and returned.
    engine::Status CallPlugin(const std::shared_ptr<platform::JavaObject>& plugin,
                              const std::string& method, const platform::JavaArgs& args);

private:
    std::shared_ptr<platform::JavaObject> NewPlugin(const char* className);

    platform::JavaBridge& bridge_;
};

}  // namespace boltwise
