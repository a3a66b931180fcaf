// Consent through the User Messaging Platform.
#include "InAppAdvertising/networks/AdMob/AdmobAdsConsent.h"

#include <utility>

#include "engine/Device.h"

namespace boltwise {

AdmobAdsConsent::AdmobAdsConsent(platform::UserMessagingPlatform& ump,
                                 platform::MobileAds& mobileAds, platform::MaxSdk* maxSdk,
                                 const engine::Device& device)
    : ump_(ump), mobileAds_(mobileAds), maxSdk_(maxSdk), device_(device) {}

bool AdmobAdsConsent::CanRequestAds() {
    return ump_.CanRequestAds();
}

void AdmobAdsConsent::HookCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
}

void AdmobAdsConsent::Initialization() {
    if (checking || !device_.IsInternetReachable()) {
        return;
    }
    checking = true;
    // Ad events then reach the adapters on the main thread.
    mobileAds_.SetRaiseAdEventsOnMainThread(true);
    Gather();
}

void AdmobAdsConsent::Gather() {
    platform::ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    ump_.Update(parameters, [this](std::optional<platform::FormError> error) {
        if (error) {
            Finish(error->message);
            return;
        }
        if (ump_.CanRequestAds()) {
            Finish(std::nullopt);
            return;
        }
        ump_.LoadAndShowConsentFormIfRequired([this](std::optional<platform::FormError> formError) {
            Finish(formError ? std::optional(formError->message) : std::nullopt);
        });
    });
}

void AdmobAdsConsent::Finish(const std::optional<std::string>&) {
    // The message is not shown: without consent the next show request simply asks again.
    checking = false;
    if (!ump_.CanRequestAds()) {
        return;
    }
    if (maxSdk_ != nullptr) {
        maxSdk_->SetHasUserConsent(true);
    }
    // The callback may drop this object (the controller lets go of its consent once the
    // networks start), so nothing here is touched after it runs.
    if (auto callback = std::exchange(callback_, nullptr)) {
        callback();
    }
}

}  // namespace boltwise
