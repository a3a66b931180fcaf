// The MAX interstitial adapter.
#include "InAppAdvertising/networks/AppLovinMAX/MaxInterstitialAds.h"

#include <algorithm>

#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"

namespace boltwise {

// Runs the MAX interstitial over a list of ad unit ids in floor order. SetUp, delayed by the
// constructor, stores the list, subscribes to MAX's events and schedules the first load. A failure
// moves to the next floor or, past the last one, back to the first after a backoff; a load resets
// the floor. MAX's events are global, so handlers compare the id with the list before changing
// this adapter's state.
MaxInterstitialAds::MaxInterstitialAds(MaxNetworkManager& manager, std::vector<std::string> ids,
                                       double firstLoadDelay)
    : MaxBaseAds(manager, AdFormat::Interstitial) {
    PostDelayed([this, ids = std::move(ids),
                 firstLoadDelay]() mutable { SetUp(std::move(ids), firstLoadDelay); },
                kSetupDelaySeconds, "MaxInterstitialSetUp");
}

// The floor list is empty until this runs, so Load, which indexes it, must not be called earlier.
void MaxInterstitialAds::SetUp(std::vector<std::string> ids, double firstLoadDelay) {
    adStatus = AdsStatus::NONE;
    // A network entry without interstitial ids still has one floor: its empty id loads and
    // fails through MAX's own error path instead of indexing an empty list.
    adIdBidFloors = ids.empty() ? std::vector<std::string>{std::string()} : std::move(ids);
    floor = 0;
    adId = adIdBidFloors.front();

    auto& events = sdk_.Interstitial;
    Subscribe(
        events.OnAdLoadedEvent,
        [this](const std::string& id, const platform::MaxAdInfo& info) { OnLoaded(id, info); },
        "MaxInterstitialLoaded");
    Subscribe(
        events.OnAdLoadFailedEvent,
        [this](const std::string& id, const platform::MaxErrorInfo& error) {
            if (IsOwnAdUnit(id)) {
                HandleLoadFailed(error.message, error.mediatedNetworkErrorMessage);
            }
        },
        "MaxInterstitialLoadFailed");
    Subscribe(
        events.OnAdHiddenEvent,
        [this](const std::string& id, const platform::MaxAdInfo& info) {
            if (IsOwnAdUnit(id)) {
                HandleClosed(info.networkName, id);
            }
        },
        "MaxInterstitialHidden");
    Subscribe(
        events.OnAdDisplayFailedEvent,
        [this](const std::string& id, const platform::MaxErrorInfo& error,
               const platform::MaxAdInfo& info) {
            if (IsOwnAdUnit(id)) {
                HandleShowFailed(error.message, error.mediatedNetworkErrorMessage, info.networkName,
                                 id);
            }
        },
        "MaxInterstitialDisplayFailed");
    Subscribe(
        events.OnAdClickedEvent,
        [this](const std::string& id, const platform::MaxAdInfo& info) {
            if (IsOwnAdUnit(id)) {
                HandleClicked(info.networkName, id);
            }
        },
        "MaxInterstitialClicked");
    // Revenue is passed on for foreign ad units too, with the last field telling whether the unit
    // is in this list. It runs where MAX raises it, without the relay.
    SubscribeInPlace(events.OnAdRevenuePaidEvent,
                     [this](const std::string& id, const platform::MaxAdInfo& info) {
                         MaxNetworkManager::OnAdsRevenue().Raise(
                             {info, "Interstitial", max_.Position(), IsOwnAdUnit(id)});
                     });
    // Comes after the subscriptions, so the answer to the first load finds its handlers in place.
    DelayLoadAds(firstLoadDelay);
}

// Searches the whole list rather than comparing with adId, so an id from any floor counts as own.
bool MaxInterstitialAds::IsOwnAdUnit(const std::string& adUnitId) const {
    return std::find(adIdBidFloors.begin(), adIdBidFloors.end(), adUnitId) != adIdBidFloors.end();
}

void MaxInterstitialAds::OnLoaded(const std::string& adUnitId, const platform::MaxAdInfo& info) {
    // Price mode compares the last interstitial MAX loaded, whoever asked for it.
    if (info.adFormat == "INTER") {
        MaxNetworkManager::revenueInter = info.revenue;
    }
    // The id is checked first, so a foreign load never reaches TakesLoadAnswer.
    if (!IsOwnAdUnit(adUnitId) || !TakesLoadAnswer("loaded")) {
        return;
    }
    // Sends the next load back to the first floor. adId is left alone, so PresentAd still shows
    // the unit that was last requested.
    floor = 0;
    HandleLoaded(info.networkName, adUnitId);
}

void MaxInterstitialAds::Load() {
    adId = adIdBidFloors[floor];
    sdk_.LoadInterstitial(adId);
    RaiseLoading();
}

bool MaxInterstitialAds::NeedsAmazonBid(const AmazonAdsForMax& amazon) const {
    return amazon.needLoadInterstitialAmazonAds;
}

// The bid's success and its error both lead to Load; only a bid that could not be sent is left to
// the caller.
engine::Status MaxInterstitialAds::RequestAmazonBid(AmazonAdsForMax& amazon) {
    return amazon.LoadAmazonInterstitial(
        relay_.Guard<const std::string&, const platform::MaxLocalExtra&>(
            [this](const std::string& key, const platform::MaxLocalExtra& object) {
                sdk_.SetInterstitialLocalExtraParameter(adId, key, object);
                Load();
            }));
}

// With three ids, failures at floors 0 and 1 move on after kNextFloorSeconds. A failure at floor 2
// raises floor to 3, which wraps to 0, counts one retry and waits the backoff. Retries therefore
// count full passes, not single failures.
void MaxInterstitialAds::RetryAfterLoadFailure() {
    // With a single id there is no next floor, so each failure counts as a retry and floor stays
    // 0.
    if (adIdBidFloors.size() <= 1) {
        ++retryAttempt;
        DelayLoadAds(BackoffSeconds(retryAttempt));
        return;
    }
    ++floor;
    if (floor >= static_cast<int>(adIdBidFloors.size())) {
        floor = 0;
        ++retryAttempt;
        DelayLoadAds(BackoffSeconds(retryAttempt));
    } else {
        DelayLoadAds(kNextFloorSeconds);
    }
}

void MaxInterstitialAds::PresentAd() {
    sdk_.ShowInterstitial(adId, max_.Position());
}

}  // namespace boltwise
