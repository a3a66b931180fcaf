/*
 * Ties a native ad slot to the visibility of a UI node and reports what happens in it. A per-frame
 * update compares the node's state with `listening_`; on a change it either subscribes to the
 * holder's events and requests an ad, or drops the subscriptions. The events then become
 * "ad_track" records and revenue reports. Textures pass through two steps: a request remembers the
 * current ones, and the next successful load destroys them. A null holder is accepted throughout
 * and leaves the slot idle.
 */
#include "game_ads/NativeController.h"

#include "InAppAdvertising/AdFormat.h"
#include "InAppAdvertising/IAAController.h"
#include "PerformanceTracker/FeatureEvents.h"
#include "PerformanceTracker/TrackerManager.h"
#include "analytics/AdRevenueReporter.h"
#include "engine/ui/Node.h"
#include "game_ads/InAppAdvertisingUtility.h"

namespace boltwise {

namespace {

using Action = Feature_AD_TRACK::ACTION_NAME;

// The reference is emptied after the destroy, so a second load without a new request finds nothing
// to destroy twice.
void Release(platform::NativeTextureRef& texture) {
    if (texture) {
        texture->Destroy();
        texture.reset();
    }
}

}  // namespace

NativeController::NativeController(platform::NativeAdHolder* adHolder,
                                   const engine::ui::Node& object, AdRevenueReporter& reporter,
                                   engine::Scheduler& scheduler)
    : adHolder(adHolder),
      curDisplayHandler(adHolder != nullptr ? &adHolder->CurrentDisplayHandler() : nullptr),
      adUnitID(adHolder != nullptr ? adHolder->AdUnitId() : std::string{}),
      object_(object),
      reporter_(reporter) {
    update_ = scheduler.AddUpdate([this](double) { Update(); }, this);
}

NativeController::~NativeController() {
    // The scheduled update captures `this` and must not run once the object is gone.
    update_.Cancel();
}

void NativeController::Start() {
    if (adHolder == nullptr) {
        return;
    }
    adHolder->displayHandler.ClearImages();
    if (adHolder->UsesExtraFormats()) {
        adHolder->landscapeHandler.ClearImages();
        adHolder->portraitHandler.ClearImages();
        adHolder->nonMediaHandler.ClearImages();
    }
}

void NativeController::Update() {
    const bool active = object_.ActiveInHierarchy();
    // Only a change of state acts; frames in which the node stays shown or hidden do nothing.
    if (active && !listening_) {
        OnEnable();
    } else if (!active && listening_) {
        OnDisable();
    }
}

void NativeController::OnEnable() {
    // Set even without a holder, so Update does not call this again each frame.
    listening_ = true;
    if (adHolder == nullptr) {
        return;
    }
    // Subscribed before RequestAd, so events raised during that call are already heard.
    onRequest_ = adHolder->onAdRequest.Subscribe([this] { OnAdRequest(); });
    onLoaded_ = adHolder->onAdLoaded.Subscribe([this] { OnAdLoaded(); });
    onFailed_ = adHolder->onAdFailed.Subscribe([this](std::string e) { OnAdFailed(e); });
    onClicked_ = adHolder->onAdClicked.Subscribe([this] { OnAdClicked(); });
    onPaid_ = adHolder->onAdPaid.Subscribe([this](platform::NativeAdValue v) { OnAdPaid(v); });
    // The package loads an ad whenever its slot comes on screen.
    adHolder->RequestAd();
}

void NativeController::OnDisable() {
    listening_ = false;
    onRequest_ = {};
    onLoaded_ = {};
    onFailed_ = {};
    onClicked_ = {};
    onPaid_ = {};
}

void NativeController::Hide() {
    if (adHolder != nullptr) {
        adHolder->Hide();
    }
}

void NativeController::Unhide() {
    if (adHolder != nullptr) {
        adHolder->Unhide();
    }
}

void NativeController::TrackAd(Action action) const {
    Feature_AD_TRACK record;
    record.action_name = action;
    record.ad_format = IAAController::GetAdFormatString(AdFormat::Native).value_or("Native");
    record.ad_platform = "ADMOB";
    record.status_internet = InAppAdvertisingUtility::GetStatusInternet();
    TrackerManager::LogEvent(record);
}

void NativeController::OnAdRequest() {
    // A request made before the previous one loaded replaces what it remembered: those
    // pictures are still the ones on screen.
    if (curDisplayHandler != nullptr) {
        prevLoadedAdIconTex = curDisplayHandler->icon;
        prevLoadedBigImgTex = curDisplayHandler->bigImage;
        prevLoadedAdChoicesTex = curDisplayHandler->adChoices;
    }
    TrackAd(Action::_request);
}

void NativeController::OnAdLoaded() {
    // Only now has the new ad replaced the old pictures. After a failed load they stay remembered
    // and undestroyed.
    Release(prevLoadedAdIconTex);
    Release(prevLoadedBigImgTex);
    Release(prevLoadedAdChoicesTex);
    TrackAd(Action::_load);
    // A loaded ad counts as shown at once, so each load logs two records.
    TrackAd(Action::_show);
    if (onAdShown && adHolder != nullptr && adHolder->Ad() != nullptr) {
        onAdShown(*adHolder->Ad());
    }
}

void NativeController::OnAdFailed(const std::string&) {
    TrackAd(Action::_load_fail);
}

void NativeController::OnAdClicked() {
    IAAController::IgnoreAdReturn2();
    TrackAd(Action::_click);
}

void NativeController::OnAdPaid(const platform::NativeAdValue& value) {
    reporter_.ReportAdMobNativePaid(value.valueMicros, adHolder != nullptr ? adHolder->Tag() : "");
}

}  // namespace boltwise
