// Gathering consent before the ad networks start.
#include "game_ads/AdmobAdsConsent.h"

#include <utility>

#include "InAppAdvertising/MainThreadDispatcher.h"
#include "engine/Device.h"
#include "platform/admob/GoogleMobileAds.h"
#include "platform/applovin/MaxSdk.h"

namespace boltwise {

bool AdmobAdsConsent::CanRequestAds() {
    return services_.ump.CanRequestAds();
}

void AdmobAdsConsent::HookCallback(std::function<void()> callback) {
    hooked_ = std::move(callback);
}

namespace {

/// The consent SDK may answer on its own thread, after this object is gone: the step runs on
/// the main thread, and only while the object lives.
platform::ConsentCallback OnMainThread(
    engine::LifetimeToken::Watch alive,
    std::function<void(std::optional<platform::FormError>)> step) {
    return [alive = std::move(alive),
            step = std::move(step)](std::optional<platform::FormError> error) {
        MainThreadDispatcher::RunOnMainThread(
            [alive, step, error] {
                if (alive) {
                    step(error);
                }
            },
            "AdmobAdsConsent");
    };
}

}  // namespace

void AdmobAdsConsent::Initialization() {
    if (checking || !services_.device.IsInternetReachable()) {
        return;
    }
    checking = true;
    services_.mobileAds.SetRaiseAdEventsOnMainThread(true);
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    parameters.debugGeography = std::nullopt;
    services_.ump.Update(parameters, OnMainThread(lifetime_.GetWatch(),
                                                  [this](std::optional<platform::FormError> error) {
                                                      AfterUpdate(error);
                                                  }));
}

void AdmobAdsConsent::AfterUpdate(std::optional<platform::FormError> error) {
    if (error || CanRequestAds()) {
        Finish(error);
        return;
    }
    services_.ump.LoadAndShowConsentFormIfRequired(
        OnMainThread(lifetime_.GetWatch(),
                     [this](std::optional<platform::FormError> formError) { Finish(formError); }));
}

void AdmobAdsConsent::Finish(std::optional<platform::FormError> error) {
    (void)error;  // the message is not shown; the next ad request simply tries again
    checking = false;
    if (!CanRequestAds()) {
        return;
    }
    if (services_.maxSdk != nullptr) {
        services_.maxSdk->SetHasUserConsent(true);
    }
    // The hooked callback may drop this object (the controller forgets its consent once the
    // networks start), so nothing of this object is touched after it.
    if (auto callback = std::exchange(hooked_, nullptr)) {
        callback();
    }
}

}  // namespace boltwise
