// The contract every ad network manager fulfils for the controller, and the helpers the
// three networks share.
//
// Building a network on this framework:
//  - Derive a manager from AdsNetworkManager and its format adapters from
//    FullScreenAdsAdapter / BannerAdsAdapter (see those headers).
//  - The controller installs a manager with AttachHost() before Initialization(); from then
//    on Host() gives OpenAds/HideAds/..., the policy (Config()), the clock and the device.
//  - Registration seam: the controller builds managers from the network document through
//    one template per kind, IAAController::objADMOB / objADMAX / objVQADS, each a
//    NetworkTemplate (a factory returning a fresh manager). The composition root binds them
//    to the desktop SDKs, tests and the ads tool bind them to the fake SDKs.
//  - Price mode reads InterstitialRevenue() / BannerRevenue() of the "VQAD" and "ADMAX"
//    managers: override them with the network's process-wide revenueInter / revenueBanner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InAppAdvertising/AdFormat.h"
#include "InAppAdvertising/LabelContent.h"

namespace boltwise {

class AdsAdapter;
class AdsNetworkHost;
class FullScreenAdsAdapter;

class AdsNetworkManager {
public:
    using Callback = std::function<void()>;

    explicit AdsNetworkManager(std::string platform = {}) : adPlatform(std::move(platform)) {}
    virtual ~AdsNetworkManager() = default;
    AdsNetworkManager(const AdsNetworkManager&) = delete;
    AdsNetworkManager& operator=(const AdsNetworkManager&) = delete;

    /// "ADMOB", "ADMAX" or "VQAD" (or the Vekra template's own text).
    std::string adPlatform;
    bool useAppOpenAds = false;
    bool useInterstitialAds = false;
    bool useRewardsAds = false;
    /// The network's rank in the banner order; -1 = no banner.
    int bannerPriority = -1;

    /// Once only: start the SDK and create one adapter per enabled format.
    virtual void Initialization() = 0;
    /// Any of its full-screen adapters is SHOWING.
    virtual bool IsAdsShowing() = 0;
    /// True when an ad was started; false otherwise (after Tracking when the adapter exists).
    virtual bool ShowAppOpenAds(Callback callback, const std::string& adsPosition) = 0;
    virtual bool ShowInterstitialAds(Callback callback, const std::string& adsPosition) = 0;
    virtual bool ShowRewardsAds(Callback callback, Callback reward,
                                const std::string& adsPosition) = 0;
    /// Shows its banner if its rank equals `priority`, else hides it; true when shown.
    virtual bool ShowBanner(int priority) = 0;
    virtual bool ShowBannerCollap() = 0;
    virtual void HideBanner() = 0;
    /// Writes its row of the debug table.
    virtual void FillGUIContent(LabelContent& labelContent, int rowIndex) = 0;
    /// Takes its ad unit ids from the network document.
    virtual void GetIDsADS(const std::vector<std::string>& idInter, const std::string& idReward,
                           const std::string& idBanner, const std::string& idBannerCollap,
                           const std::string& idOpenAds, bool isADLot) = 0;
    virtual std::string GetNameNetWork() const = 0;

    /// Revenue of the interstitial / banner this network loaded last (MAX and Vekra).
    virtual double InterstitialRevenue() const { return 0; }
    virtual double BannerRevenue() const { return 0; }

    /// Reports a show request for a format that is not ready ("ad_not_ready").
    void Tracking(const std::string& adFormat, const std::string& placement);

    void AttachHost(AdsNetworkHost& host) { host_ = &host; }
    bool HasHost() const { return host_ != nullptr; }
    /// Only valid once the controller has installed the manager.
    AdsNetworkHost& Host() const;

protected:
    /// The common show path: false without the adapter; true when it starts the ad;
    /// otherwise Tracking under the format's text and false.
    bool ShowFullScreen(FullScreenAdsAdapter* adapter, AdFormat format, Callback callback,
                        Callback reward, const std::string& adsPosition);
    /// "{status} [{loadingTime}]", or empty text without an adapter.
    static std::string Cell(const AdsAdapter* adapter);

private:
    AdsNetworkHost* host_ = nullptr;
};

/// A manager template: makes a fresh, uninitialised manager of one network kind.
using NetworkTemplate = std::function<std::unique_ptr<AdsNetworkManager>()>;

}  // namespace boltwise
