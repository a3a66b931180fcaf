// Amazon header bidding in front of MAX.
#include "InAppAdvertising/networks/AppLovinMAX/AmazonAdsForMax.h"

#include "engine/Log.h"

namespace boltwise {

// Requests Amazon bids for three ad formats and hands each answer to the caller's callback as a
// key and an object for the MAX load. The three public load methods differ only in the request
// they create and the members they pass on; Load does the sending and keeps the format's status
// and need flag up to date. Answers come back through the relay, so these members change on the
// main thread. Initialization has to succeed before MAX is named as the mediator.
AmazonAdsForMax* AmazonAdsForMax::instance = nullptr;

AmazonAdsForMax::AmazonAdsForMax(platform::AmazonPublisherServices& amazon,
                                 const platform::MaxSdk& maxSdk, AmazonAdsIds ids)
    : amazon_(amazon), maxSdk_(maxSdk), ids_(std::move(ids)) {}

AmazonAdsForMax::~AmazonAdsForMax() = default;

void AmazonAdsForMax::Initialization() {
    if (auto status = amazon_.Initialize(ids_.appId); !status) {
        // The line itself is the one the debug log is searched for; the cause follows it. A
        // build given no Amazon app id (the desktop's) runs without bids by design: that is
        // worth a warning, not an error.
        if (ids_.appId.empty()) {
            engine::Log::Warning("Error Amazon");
        } else {
            engine::Log::Error("Error Amazon");
        }
        engine::Log::Warning("Amazon: " + status.error());
        return;
    }
    amazon_.SetMediationNetwork(platform::ApsMediationNetwork::MaxMediation);
}

engine::Status AmazonAdsForMax::LoadAmazonInterstitial(BidCallback callback) {
    return Load(amazon_.CreateVideoRequest(320, 480, ids_.interstitialVideoSlotId),
                interstitialStatus, needLoadInterstitialAmazonAds, std::move(callback));
}

engine::Status AmazonAdsForMax::LoadAmazonReward(BidCallback callback) {
    return Load(amazon_.CreateVideoRequest(320, 480, ids_.rewardedVideoSlotId), rewardStatus,
                needLoadRewardAmazonAds, std::move(callback));
}

// Tablets ask for a 728x90 banner, other devices for 320x50.
engine::Status AmazonAdsForMax::LoadAmazonBanner(BidCallback callback) {
    const bool tablet = maxSdk_.IsTablet();
    return Load(
        amazon_.CreateBannerRequest(tablet ? 728 : 320, tablet ? 90 : 50, ids_.bannerSlotId),
        bannerStatus, needLoadBannerAmazonAds, std::move(callback));
}

// Both references are kept by the answer handlers after this returns, so they must name members of
// this object, never locals.
engine::Status AmazonAdsForMax::Load(std::shared_ptr<platform::ApsAdRequest> request,
                                     AdsStatus& status, bool& needLoad, BidCallback callback) {
    // The status stays as it was and the callback does not run; the returned error is the caller's
    // only signal.
    if (!request) {
        return engine::Error{"Amazon made no bid request"};
    }
    status = AdsStatus::LOADING;
    auto onSuccess = relay_.Wrap<platform::ApsAdResponse>(
        MainThreadRelay::Dispatcher("AmazonBidSuccess"),
        [&status, &needLoad, callback, request](const platform::ApsAdResponse& response) {
            status = AdsStatus::READY;
            // Cleared before the callback runs, so a caller checking the flag from there already
            // sees that no further bid is needed. A failed bid leaves it set.
            needLoad = false;
            if (callback) {
                callback("amazon_ad_response", response.ToMaxLocalExtra());
            }
            request->Dispose();
        });
    auto onFailure = relay_.Wrap<platform::ApsAdError>(
        MainThreadRelay::Dispatcher("AmazonBidFailure"),
        [&status, callback, request](const platform::ApsAdError& error) {
            status = AdsStatus::LOAD_FAILED;
            if (callback) {
                callback("amazon_ad_error", error.errorObject);
            }
            // Disposed last, after the callback has used the error object; the captured pointer
            // keeps the request alive until then.
            request->Dispose();
        });
    auto sent = request->LoadAd(std::move(onSuccess), std::move(onFailure));
    // An unsent request is settled here without running the callback, so the caller must act on
    // the returned error.
    if (!sent) {
        status = AdsStatus::LOAD_FAILED;
        request->Dispose();
    }
    return sent;
}

void AmazonAdsForMax::FillGUIContent(LabelContent& labelContent, int rowIndex) const {
    labelContent.Set(rowIndex, 0, "Amazon");
    labelContent.Set(rowIndex, 1, "");
    labelContent.Set(rowIndex, 2, AdsStatusName(interstitialStatus));
    labelContent.Set(rowIndex, 3, AdsStatusName(rewardStatus));
    labelContent.Set(rowIndex, 4, AdsStatusName(bannerStatus));
}

}  // namespace boltwise
