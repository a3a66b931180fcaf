// The Vekra banner: loaded in the background, shown by rank, and loaded anew one second after
// every hide, whether the program or the SDK hid it.
#pragma once

#include <memory>

#include "InAppAdvertising/BannerAdsAdapter.h"
#include "InAppAdvertising/networks/Vekra/VekraAdsShowAbstract.h"
#include "InAppAdvertising/networks/Vekra/VekraBannerLoadAds.h"

namespace boltwise {

class VekraNetworkManager;

class VekraBannerAds final : public BannerAdsAdapter, public VekraAdsShowAbstract {
public:
    static constexpr double kReloadDelaySeconds = 1;
    /// Seconds the SDK keeps a shown banner up before it hides it itself.
    static constexpr int kShowSeconds = 30;

    /// Loads one second from now.
    VekraBannerAds(VekraNetworkManager& manager, int rank);

    /// The banner rank.
    int adPriority;
    std::unique_ptr<VekraBannerLoadAds> bannerLoadAbs;

    bool ShowBanner(int priority) override;
    void HideBanner() override;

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

private:
    VekraNetworkManager& vekra_;
};

}  // namespace boltwise
