// The AdMob plain banner adapter.
#include "InAppAdvertising/networks/AdMob/AdMobBannerAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"

namespace boltwise {

// Runs one bottom banner view from delayed creation to destruction. The constructor queues
// CreateBannerView, which builds the view, subscribes its events and starts the first load;
// answers and clicks then come back on the main thread and go out as library events. ShowBanner
// and HideBanner merely toggle a view that exists, so before creation they have no effect.
AdMobBannerAds::AdMobBannerAds(AdMobNetworkManager& manager, std::string adUnitId, int rank)
    : BannerAdsAdapter(manager, rank),
      AdId(std::move(adUnitId)),
      sdk_(manager.Sdk()),
      admob_(manager) {
    // By the time this runs the object is fully built, so the virtual call reaches a subclass's
    // override.
    PostDelayed([this] { CreateBannerView(); }, kCreateDelaySeconds, "CreateBannerView");
}

AdMobBannerAds::~AdMobBannerAds() {
    DestroyView();
}

void AdMobBannerAds::MakeView() {
    const auto size =
        sdk_.GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(platform::MobileAds::kFullWidth);
    bannerInstance = sdk_.CreateBannerView(AdId, size, platform::AdPosition::Bottom);
    if (!bannerInstance) {
        return;
    }
    bannerInstance->OnBannerAdLoaded.Set(OnMainThread<>([this] { OnBannerLoaded(); }));
    bannerInstance->OnBannerAdLoadFailed.Set(OnMainThread<platform::AdError>(
        [this](platform::AdError error) { OnBannerLoadFailed(error.message); }));
    bannerInstance->OnAdClicked.Set(OnMainThread<>([this] { OnBannerClicked(); }));
    // Holds a copy of the revenue record instead of this, so it can run on whatever thread the SDK
    // uses; the placement is fixed when the view is made.
    bannerInstance->OnAdPaid.Set(
        [revenue = AdMobAdsRevenue{AdFormat::Banner, {}, AdId, RevenuePlacement()}](
            const platform::AdValue& value) {
            AdMobAdsRevenue paid = revenue;
            paid.adValue = value;
            AdMobNetworkManager::OnAdsRevenue().Raise(paid);
        });
}

void AdMobBannerAds::CreateBannerView() {
    if (!Host().Config().IsInitializationBanner()) {
        return;
    }
    MakeView();
    adStatus = AdsStatus::WAIT_LOADING;
    LoadAds();
    // Rank 0 asks for its banner itself; other ranks wait until ShowBanner is called with their
    // rank.
    if (bannerPriority == 0) {
        Host().RequestBanner(0);
    }
}

void AdMobBannerAds::DestroyView() {
    if (!bannerInstance) {
        return;
    }
    // Handlers go before Destroy so that a late SDK event finds none; the reset makes a second
    // call do nothing.
    bannerInstance->OnBannerAdLoaded.Clear();
    bannerInstance->OnBannerAdLoadFailed.Clear();
    bannerInstance->OnAdClicked.Clear();
    bannerInstance->OnAdPaid.Clear();
    bannerInstance->OnAdFullScreenContentClosed.Clear();
    bannerInstance->Destroy();
    bannerInstance.reset();
}

void AdMobBannerAds::SendRequest() {
    if (bannerInstance) {
        bannerInstance->LoadAd(platform::AdRequest{});
    }
}

void AdMobBannerAds::OnBannerLoaded() {
    HandleLoaded();
    InAppAdvertisingEvent::OnAdsDisplay().RaiseWith([this] { return MakeContent(); });
}

void AdMobBannerAds::OnBannerLoadFailed(const std::string& message) {
    HandleLoadFailed(message);
    InAppAdvertisingEvent::OnAdsDisplayFail().RaiseWith([&] {
        AdDisplayFailContent content;
        content.adFormat = adFormat;
        content.adPlatform = adPlatform;
        content.networkErrorInfo = message;
        return content;
    });
}

void AdMobBannerAds::OnBannerClicked() {
    InAppAdvertisingEvent::OnAdsClick().RaiseWith([this] { return MakeContent(); });
    Host().IgnoreAdReturn();
}

bool AdMobBannerAds::ShowBanner(int priority) {
    if (!bannerInstance) {
        return false;
    }
    // With rank 1, ShowBanner(1) shows the view, while ShowBanner(0) hides it and returns false.
    if (priority == bannerPriority) {
        bannerInstance->Show();
        return true;
    }
    bannerInstance->Hide();
    return false;
}

void AdMobBannerAds::HideBanner() {
    if (bannerInstance) {
        bannerInstance->Hide();
    }
}

}  // namespace boltwise
