// The AdMob rewarded adapter.
#include "InAppAdvertising/networks/AdMob/AdMobRewardAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"

namespace boltwise {

// Supplies the rewarded steps to the shared full-screen adapter: requesting the ad, noting the
// placement, opening it and presenting it. The placement has to be noted before presenting,
// because the paid-impression record is built from it.
AdMobRewardAds::AdMobRewardAds(AdMobNetworkManager& manager, std::string adUnitId)
    : AdMobFullScreenAds(manager, AdFormat::Rewarded_Video, std::move(adUnitId)) {
    // SendLoad is virtual, so its override here is out of reach while the base constructor runs.
    LoadAds();
}

void AdMobRewardAds::SendLoad(platform::AdLoadCallback<platform::RewardedAd> onLoaded) {
    sdk_.LoadRewardedAd(id, platform::AdRequest{}, std::move(onLoaded));
}

void AdMobRewardAds::OnShowAccepted(const std::string& adsPosition) {
    position = adsPosition + "_admob";
    placement = adsPosition;
}

void AdMobRewardAds::OpenAd(Callback show) {
    Host().OpenAdsNoShield(std::move(show));
}

void AdMobRewardAds::PresentAd() {
    if (instance) {
        WatchPaid({AdFormat::Rewarded_Video, {}, id, placement});
        instance->Show(OnMainThread<platform::AdReward>(
            [this](const platform::AdReward&) { HandleRewardEarned(); }));
    }
}

}  // namespace boltwise
