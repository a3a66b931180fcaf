// The AdMob app-open ad: expires four hours after its load; opened behind the shield only
// when the player returns to the game.
#pragma once

#include "InAppAdvertising/networks/AdMob/AdMobFullScreenAds.h"
#include "engine/Clock.h"

namespace boltwise {

class AdMobAppOpenAds final : public AdMobFullScreenAds<platform::AppOpenAd> {
public:
    static constexpr std::chrono::hours kLifetime{4};

    /// Starts the first load at once.
    AdMobAppOpenAds(AdMobNetworkManager& manager, std::string adUnitId);

    /// UTC time of the last successful load.
    engine::UtcSeconds appOpenAdLoadTime{};
    /// The placement as passed to the last show.
    std::string placement;

protected:
    void SendLoad(platform::AdLoadCallback<platform::AppOpenAd> onLoaded) override;
    void OnAdArrived() override;
    bool CanShow() override;
    void OnShowAccepted(const std::string& adsPosition) override;
    void OpenAd(Callback show) override;
    void PresentAd() override;
};

}  // namespace boltwise
