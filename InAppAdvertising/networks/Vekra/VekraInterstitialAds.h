// The Vekra interstitial: shown behind the loading shield, reloaded one second after each use.
#pragma once

#include <memory>

#include "InAppAdvertising/FullScreenAdsAdapter.h"
#include "InAppAdvertising/networks/Vekra/VekraAdsShowAbstract.h"
#include "InAppAdvertising/networks/Vekra/VekraInterstitialLoadAds.h"

namespace boltwise {

// One object is both the full-screen slot and the receiver of the SDK's load and show events, so
// the loader it owns is given a reference back to it.
class VekraNetworkManager;

class VekraInterstitialAds final : public FullScreenAdsAdapter, public VekraAdsShowAbstract {
public:
    static constexpr double kReloadDelaySeconds = 1;

    /// Loads one second from now.
    explicit VekraInterstitialAds(VekraNetworkManager& manager);

    // Its retryAttempt is raised by RetryAfterLoadFailure and sets the wait before the next
    // attempt.
    std::unique_ptr<VekraInterstitialLoadAds> interLoadAbs;

    bool OnLoadSucceeded() override;
    void OnLoadFailed() override;
    void OnAdFailedToDisplayEvent() override;
    void OnHiddenEvent() override;
    void OnAdClicked() override;
    void OnAdRevenuePaidEvent(const std::string& adUnit, const std::string& adId,
                              const std::string& networkName, double revenue,
                              const std::string& placement) override;

protected:
    void RequestLoad() override;
    void RetryAfterLoadFailure() override;
    // A fixed wait, unlike the one after a failed load, which depends on the attempt count.
    void ReloadAfterShow() override { DelayLoadAds(kReloadDelaySeconds); }
    void PresentAd() override;

private:
    // The manager by its concrete type, for the plug-in object, the activity and CallPlugin; it
    // must outlive this adapter.
    VekraNetworkManager& vekra_;
};

}  // namespace boltwise
