// The AdMob app-open adapter.
#include "InAppAdvertising/networks/AdMob/AdMobAppOpenAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"

namespace boltwise {

// Loads an app-open ad ahead, stamps its arrival time, and on a show request tests that age before
// the placement picks how the ad opens and is reported.
AdMobAppOpenAds::AdMobAppOpenAds(AdMobNetworkManager& manager, std::string adUnitId)
    : AdMobFullScreenAds(manager, AdFormat::Open_Ad, std::move(adUnitId)) {
    LoadAds();
}

void AdMobAppOpenAds::SendLoad(platform::AdLoadCallback<platform::AppOpenAd> onLoaded) {
    sdk_.LoadAppOpenAd(id, platform::AdRequest{}, std::move(onLoaded));
}

void AdMobAppOpenAds::OnAdArrived() {
    appOpenAdLoadTime = Host().GetClock().UtcNow();
}

// Exactly four hours counts as expired: at 3 h 59 min the ad still shows, at 4 h it is refused.
bool AdMobAppOpenAds::CanShow() {
    if (adStatus != AdsStatus::READY) {
        return false;
    }
    if (Host().GetClock().UtcNow() - appOpenAdLoadTime < kLifetime) {
        return true;
    }
    // The expiry is only noticed here: the stale ad is dropped and a fresh one requested.
    adStatus = AdsStatus::NONE;
    LoadAds();
    return false;
}

// For "return_game", position becomes "return_game_openads_admob" while placement stays bare,
// since OpenAd compares it and PresentAd reports it.
void AdMobAppOpenAds::OnShowAccepted(const std::string& adsPosition) {
    position = adsPosition + "_openads_admob";
    placement = adsPosition;
}

void AdMobAppOpenAds::OpenAd(Callback show) {
    if (placement == "return_game") {
        Host().OpenAds(std::move(show));
    } else {
        Host().OpenAdsNoShield(std::move(show));
    }
}

void AdMobAppOpenAds::PresentAd() {
    if (instance) {
        WatchPaid({AdFormat::Open_Ad, {}, id, placement});
        instance->Show();
    }
}

}  // namespace boltwise
