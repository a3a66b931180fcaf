// The Vekra interstitial adapter.
#include "InAppAdvertising/networks/Vekra/VekraInterstitialAds.h"

#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"

namespace boltwise {

// Connects the full-screen slot logic of the base adapter to the Vekra plug-in. Requests go out
// through the loader and the plug-in's show call, and results come back through the event
// overrides, which hand them to the base's Handle methods. The constructor creates the loader
// before it schedules the first load, because RequestLoad dereferences it.
VekraInterstitialAds::VekraInterstitialAds(VekraNetworkManager& manager)
    : FullScreenAdsAdapter(manager, AdFormat::Interstitial), vekra_(manager) {
    adStatus = AdsStatus::NONE;
    interLoadAbs = std::make_unique<VekraInterstitialLoadAds>(manager, *this);
    DelayLoadAds(1);
}

void VekraInterstitialAds::RequestLoad() {
    interLoadAbs->Load();
}

void VekraInterstitialAds::RetryAfterLoadFailure() {
    // Counted before the delay is worked out, so the wait already takes this failure into account.
    ++interLoadAbs->retryAttempt;
    DelayLoadAds(BackoffSeconds(interLoadAbs->retryAttempt));
}

bool VekraInterstitialAds::OnLoadSucceeded() {
    return HandleLoaded();
}

void VekraInterstitialAds::OnLoadFailed() {
    HandleLoadFailed("");
}

void VekraInterstitialAds::PresentAd() {
    auto shown = vekra_.CallPlugin(vekra_.vekraInterAds, "show",
                                   {vekra_.activity, NewShowListener(position)});
    if (!shown) {
        // The SDK never got the ad: report it as a failed display so the caller's callback
        // still runs and the slot reloads.
        Post([this] { OnAdFailedToDisplayEvent(); }, "VekraAdFailedToDisplay");
    }
}

void VekraInterstitialAds::OnAdFailedToDisplayEvent() {
    HandleShowFailed("");
}

void VekraInterstitialAds::OnHiddenEvent() {
    HandleClosed();
}

void VekraInterstitialAds::OnAdClicked() {
    HandleClicked();
}

void VekraInterstitialAds::OnAdRevenuePaidEvent(const std::string& adUnit, const std::string& adId,
                                                const std::string& networkName, double revenue,
                                                const std::string& placement) {
    // The braces fill VqAdsRevenue by position, so this order must follow its fields: placement
    // comes before networkName there, while the callback's parameters have them the other way
    // round.
    VekraNetworkManager::OnAdsRevenue().Raise(
        {revenue, adUnit, "Interstitial", adId, placement, networkName});
}

}  // namespace boltwise
