// The MAX rewarded adapter.
#include "InAppAdvertising/networks/AppLovinMAX/MaxRewardAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"

namespace boltwise {

// Runs a single rewarded ad unit through MAX. The constructor subscribes to the rewarded events
// before it schedules the first load, so each answer finds a receiver. Apart from revenue, the
// events go to the Handle methods inherited from the base class. A load is either sent directly by
// Load or preceded by RequestAmazonBid, whose callback ends in the same Load. For a show, OpenAd
// passes the callback to the host and PresentAd makes the MAX call.
MaxRewardAds::MaxRewardAds(MaxNetworkManager& manager, std::string adUnitId)
    : MaxBaseAds(manager, AdFormat::Rewarded_Video) {
    adId = std::move(adUnitId);
    adStatus = AdsStatus::NONE;
    // Without a floor list nothing is screened: every rewarded callback is this adapter's.
    auto& events = sdk_.Rewarded;
    Subscribe(
        events.OnAdLoadedEvent,
        [this](const std::string& id, const platform::MaxAdInfo& info) {
            HandleLoaded(info.networkName, id);
        },
        "MaxRewardLoaded");
    Subscribe(
        events.OnAdLoadFailedEvent,
        [this](const std::string&, const platform::MaxErrorInfo& error) {
            HandleLoadFailed(error.message, error.mediatedNetworkErrorMessage);
        },
        "MaxRewardLoadFailed");
    Subscribe(
        events.OnAdDisplayFailedEvent,
        [this](const std::string& id, const platform::MaxErrorInfo& error,
               const platform::MaxAdInfo& info) {
            HandleShowFailed(error.message, error.mediatedNetworkErrorMessage, info.networkName,
                             id);
        },
        "MaxRewardDisplayFailed");
    Subscribe(
        events.OnAdHiddenEvent,
        [this](const std::string& id, const platform::MaxAdInfo& info) {
            HandleClosed(info.networkName, id);
        },
        "MaxRewardHidden");
    // This is the one subscription here that passes a delay, so a hidden event reported within
    // 0.05 s of the reward can be handled before it.
    Subscribe(
        events.OnAdReceivedRewardEvent,
        [this](const std::string& id, const platform::MaxReward&, const platform::MaxAdInfo& info) {
            HandleRewardEarned(info.networkName, id);
        },
        "MaxRewardReceived", kRewardDelaySeconds);
    // Runs on the thread MAX reports from, without a hop to the main thread. It therefore reads
    // the placement through the locked Position() and touches no adapter state.
    SubscribeInPlace(events.OnAdRevenuePaidEvent, [this](const std::string&,
                                                         const platform::MaxAdInfo& info) {
        MaxNetworkManager::OnAdsRevenue().Raise({info, "Rewarded_Video", max_.Position(), true});
    });
    Subscribe(
        events.OnAdClickedEvent,
        [this](const std::string& id, const platform::MaxAdInfo& info) {
            HandleClicked(info.networkName, id);
        },
        "MaxRewardClicked");
    DelayLoadAds(MaxNetworkManager::kFirstLoadDelay);
}

void MaxRewardAds::Load() {
    sdk_.LoadRewardedAd(adId);
    RaiseLoading();
}

bool MaxRewardAds::NeedsAmazonBid(const AmazonAdsForMax& amazon) const {
    return amazon.needLoadRewardAmazonAds;
}

engine::Status MaxRewardAds::RequestAmazonBid(AmazonAdsForMax& amazon) {
    // Guard drops the bid if this adapter has been destroyed meanwhile, but does not change
    // threads.
    return amazon.LoadAmazonReward(relay_.Guard<const std::string&, const platform::MaxLocalExtra&>(
        [this](const std::string& key, const platform::MaxLocalExtra& object) {
            // The bid must be attached before Load, or the request would go out without it.
            sdk_.SetRewardedAdLocalExtraParameter(adId, key, object);
            Load();
        }));
}

void MaxRewardAds::OpenAd(Callback show) {
    Host().OpenAdsNoShield(std::move(show));
}

void MaxRewardAds::PresentAd() {
    // Uses the same stored position that the revenue handler reads, so MAX and the revenue event
    // are given the same placement unless another show replaces it in between.
    sdk_.ShowRewardedAd(adId, max_.Position());
}

}  // namespace boltwise
