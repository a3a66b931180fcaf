// The AdMob collapsible banner adapter.
#include "InAppAdvertising/networks/AdMob/AdMobBannerCollapAds.h"

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "engine/Device.h"

namespace boltwise {

namespace {
// Prepares a collapsible banner hidden, opens it on request and rebuilds it after use. Creation
// and requests replace the plain banner's steps, while the base class supplies the view, its
// common events and the delayed start. One opened view serves one showing.
bool IsRussianDevice(const AdsNetworkHost& host) {
    return host.GetDevice().Language() == "ru";
}
}  // namespace

AdMobBannerCollapAds::AdMobBannerCollapAds(AdMobNetworkManager& manager, std::string adUnitId,
                                           int rank)
    : AdMobBannerAds(manager, std::move(adUnitId), rank) {}

void AdMobBannerCollapAds::CreateBannerView() {
    // With a rank other than 0 no view is made, so ShowBannerCollap returns false.
    if (!Host().Config().IsInitializationBanner() || bannerPriority != 0) {
        return;
    }
    MakeView();
    if (bannerInstance) {
        bannerInstance->OnAdFullScreenContentClosed.Set(
            OnMainThread<>([this] { LoadNewBannerCollap(); }));
    }
    adStatus = AdsStatus::WAIT_LOADING;
    LoadAds();
}

void AdMobBannerCollapAds::SendRequest() {
    if (!bannerInstance) {
        return;
    }
    platform::AdRequest request;
    request.extras["collapsible"] = "bottom";
    bannerInstance->LoadAd(request);
    // Kept out of sight until ShowBannerCollap.
    bannerInstance->Hide();
}

bool AdMobBannerCollapAds::ShowBannerCollap() {
    if (!bannerInstance) {
        return false;
    }
    if (IsRussianDevice(Host())) {
        bannerInstance->Hide();
        return false;
    }
    bannerInstance->Show();
    showingCollap = true;
    Host().DelayShowBannerCollap();
    return true;
}

void AdMobBannerCollapAds::LoadNewBannerCollap() {
    // Cleared first, so that a manager ShowBanner set off by the request below does not call this
    // method again.
    showingCollap = false;
    DestroyView();
    PostDelayed([this] { CreateBannerView(); }, kCreateDelaySeconds, "CreateBannerView");
    Host().RequestBanner(bannerPriority);
}

}  // namespace boltwise
