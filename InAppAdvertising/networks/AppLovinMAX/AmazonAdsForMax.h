// Amazon header bids for the MAX adapters: one bid per format before MAX loads, until the
// first bid of that format succeeds; the answer (or Amazon's error) rides on the MAX load.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "InAppAdvertising/AdsStatus.h"
#include "InAppAdvertising/LabelContent.h"
#include "InAppAdvertising/networks/MainThreadRelay.h"
#include "engine/Expected.h"
#include "platform/amazon/AmazonPublisherServices.h"
#include "platform/applovin/MaxSdk.h"

namespace boltwise {

/// Amazon's identifiers: configuration of the build, never code.
struct AmazonAdsIds {
    std::string appId;
    std::string bannerSlotId;
    std::string interstitialVideoSlotId;
    std::string rewardedVideoSlotId;
};

class AmazonAdsForMax {
public:
    /// Receives "amazon_ad_response" or "amazon_ad_error" and the object to attach to MAX.
    using BidCallback = std::function<void(const std::string& key, const platform::MaxLocalExtra&)>;

    /// `maxSdk` answers whether the device is a tablet.
    AmazonAdsForMax(platform::AmazonPublisherServices& amazon, const platform::MaxSdk& maxSdk,
                    AmazonAdsIds ids);
    ~AmazonAdsForMax();
    AmazonAdsForMax(const AmazonAdsForMax&) = delete;
    AmazonAdsForMax& operator=(const AmazonAdsForMax&) = delete;

    /// The world's, set and cleared by the world.
    static AmazonAdsForMax* instance;

    bool needLoadInterstitialAmazonAds = true;
    bool needLoadRewardAmazonAds = true;
    bool needLoadBannerAmazonAds = true;
    AdsStatus interstitialStatus = AdsStatus::NONE;
    AdsStatus rewardStatus = AdsStatus::NONE;
    AdsStatus bannerStatus = AdsStatus::NONE;

    /// Starts Amazon with the app id and MAX as mediator; a failure is logged as "Error Amazon",
    /// a warning when no app id was given, an error otherwise.
    void Initialization();
    /// Sends a bid; its answer reaches `callback` on the main thread. An error means the
    /// request could not be sent and the caller loads MAX without a bid.
    engine::Status LoadAmazonInterstitial(BidCallback callback);
    engine::Status LoadAmazonReward(BidCallback callback);
    engine::Status LoadAmazonBanner(BidCallback callback);
    void FillGUIContent(LabelContent& labelContent, int rowIndex) const;

    const AmazonAdsIds& Ids() const { return ids_; }

private:
    engine::Status Load(std::shared_ptr<platform::ApsAdRequest> request, AdsStatus& status,
                        bool& needLoad, BidCallback callback);

    platform::AmazonPublisherServices& amazon_;
    const platform::MaxSdk& maxSdk_;
    AmazonAdsIds ids_;
    MainThreadRelay relay_;
};

}  // namespace boltwise
