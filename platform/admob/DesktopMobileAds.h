// Google Mobile Ads on the desktop: house ads served through HouseAds, and a consent SDK that
// has nothing to ask.
#pragma once

#include <cstdint>

#include "platform/admob/GoogleMobileAds.h"
#include "platform/admob/HouseAds.h"
#include "platform/admob/UserMessagingPlatform.h"

namespace platform {

/// What a house impression pays, in micro-dollars.
struct DesktopAdMobRevenue {
    std::int64_t appOpenMicros = 800;
    std::int64_t interstitialMicros = 1500;
    std::int64_t rewardedMicros = 3000;
    std::int64_t bannerMicros = 100;
};

class DesktopMobileAds final : public MobileAds {
public:
    explicit DesktopMobileAds(HouseAds& houseAds, DesktopAdMobRevenue revenue = {});

    void Initialize(std::function<void()> onInitialized) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> onLoaded) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;

private:
    template <typename Ad, typename Concrete>
    void LoadFullScreen(const std::string& adUnitId, AdLoadCallback<Ad> onLoaded,
                        HouseAdFormat format, std::int64_t micros);

    HouseAds& houseAds_;
    DesktopAdMobRevenue revenue_;
};

/// The desktop has no consent to gather: updates succeed and ads may be requested.
class DesktopUserMessagingPlatform final : public UserMessagingPlatform {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    bool CanRequestAds() const override { return true; }
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;
};

}  // namespace platform
