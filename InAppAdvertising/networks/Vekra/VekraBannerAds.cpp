// The Vekra banner adapter.
#include "InAppAdvertising/networks/Vekra/VekraBannerAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"

namespace boltwise {

// Keeps a Vekra banner loaded and shows it when its own rank is asked for. RequestLoad passes to
// the loader, whose answers return through OnLoadSucceeded and OnLoadFailed. Show and hide go to
// the plug-in object, and a hide or a failed display schedules the next load. Failed loads are
// spaced by the loader's `retryAttempt`, which is raised here and reset by the loader.
VekraBannerAds::VekraBannerAds(VekraNetworkManager& manager, int rank)
    : BannerAdsAdapter(manager, rank), adPriority(rank), vekra_(manager) {
    // Vekra's banner loads like its interstitial, so its count is of attempts.
    countLoadAttempts_ = true;
    adStatus = AdsStatus::NONE;
    // The loader must exist before a load is due, since RequestLoad uses it without a null test.
    bannerLoadAbs = std::make_unique<VekraBannerLoadAds>(manager, *this);
    DelayLoadAds(1);
}

void VekraBannerAds::RequestLoad() {
    bannerLoadAbs->Load();
}

void VekraBannerAds::RetryAfterLoadFailure() {
    // Raised before the delay is worked out, so the first failure waits BackoffSeconds(1), the
    // second BackoffSeconds(2).
    ++bannerLoadAbs->retryAttempt;
    DelayLoadAds(BackoffSeconds(bannerLoadAbs->retryAttempt));
}

// The result goes back to the loader: false, for a load that was not awaited, keeps its retry
// count.
bool VekraBannerAds::OnLoadSucceeded() {
    return HandleLoaded();
}

void VekraBannerAds::OnLoadFailed() {
    HandleLoadFailed("");
}

bool VekraBannerAds::ShowBanner(int priority) {
    // A request for another rank takes this banner down: with `adPriority` 2, ShowBanner(1) hides
    // it, schedules a reload and returns false.
    if (priority != adPriority) {
        HideBanner();
        return false;
    }
    auto shown = vekra_.CallPlugin(vekra_.vekraBannerAds, "show",
                                   {vekra_.activity, kShowSeconds, NewShowListener("")});
    if (!shown) {
        // A refused call takes the same path as a display failure from the SDK, but later, so the
        // caller still gets true for a matching rank.
        Post([this] { OnAdFailedToDisplayEvent(); }, "VekraAdFailedToDisplay");
    }
    return true;
}

void VekraBannerAds::HideBanner() {
    (void)vekra_.CallPlugin(vekra_.vekraBannerAds, "hide", {});
    // The reload is scheduled whether or not the plug-in accepted the hide.
    DelayLoadAds(kReloadDelaySeconds);
}

void VekraBannerAds::OnAdClicked() {
    Host().IgnoreAdReturn();
    InAppAdvertisingEvent::OnAdsClick().RaiseWith([this] { return MakeContent(); });
}

void VekraBannerAds::OnHiddenEvent() {
    adStatus = AdsStatus::HIDING;
    DelayLoadAds(kReloadDelaySeconds);
    // No shield is up for a banner, so this restarts the interstitial interval.
    Host().HideAds(nullptr);
    InAppAdvertisingEvent::OnAdsDisplay().RaiseWith([this] { return MakeContent(); });
}

void VekraBannerAds::OnAdFailedToDisplayEvent() {
    adStatus = AdsStatus::FAILED_TO_DISPLAY;
    DelayLoadAds(kReloadDelaySeconds);
    Host().HideAds(nullptr);
    InAppAdvertisingEvent::OnAdsDisplayFail().RaiseWith([this] {
        AdDisplayFailContent content;
        content.adFormat = adFormat;
        content.adPlatform = adPlatform;
        return content;
    });
}

// May run off the main thread, so it builds the event from its arguments alone and reads no
// member. The unnamed placement is dropped and an empty one reported.
void VekraBannerAds::OnAdRevenuePaidEvent(const std::string& adUnit, const std::string& adId,
                                          const std::string& networkName, double revenue,
                                          const std::string&) {
    VekraNetworkManager::OnAdsRevenue().Raise({revenue, adUnit, "Banner", adId, "", networkName});
}

}  // namespace boltwise
