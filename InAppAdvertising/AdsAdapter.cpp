// The shared load and retry rules of every format adapter.
#include "InAppAdvertising/AdsAdapter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "InAppAdvertising/AdsLogLine.h"
#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/AdsNetworkManager.h"
#include "InAppAdvertising/IAATableGUI.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "engine/Device.h"
#include "engine/Log.h"

namespace boltwise {

// Drives one ad slot through its statuses: LoadAds moves it to LOADING and calls RequestLoad, and
// the SDK's answer returns through HandleLoaded, which makes it READY, or HandleLoadFailed, which
// arranges a retry. Retries go through DelayLoadAds, which queues the next LoadAds with the
// current loadTicket_ so that a later change of ticket cancels it. The status changes before the
// matching event is raised, so listeners see the slot in its new state. Queued actions are wrapped
// by Guarded and dropped once the adapter is gone.
AdsAdapter::AdsAdapter(AdsNetworkManager& manager, AdFormat format)
    : adPlatform(manager.adPlatform), manager_(manager), format_(format) {
    // Host() asserts when no host is attached, so an adapter built before AttachHost starts with
    // empty format text.
    adFormat = manager.HasHost() ? manager.Host().AdFormatText(format) : std::string();
}

double AdsAdapter::BackoffSeconds(int retryAttempt) {
    // The exponent is held between 0 and 6: attempt 3 waits 8 seconds, attempt 9 still 64, and
    // zero or a negative count gives 1.
    return std::pow(2.0, std::min(6, std::max(0, retryAttempt)));
}

std::string AdsAdapter::StatusCell() const {
    return AdsStatusName(adStatus) + " [" + std::to_string(loadingTime) + "]";
}

AdsNetworkHost& AdsAdapter::Host() const {
    return manager_.Host();
}

bool AdsAdapter::HasInternet() const {
    return Host().GetDevice().IsInternetReachable();
}

AdContent AdsAdapter::MakeContent(const std::string& placement) const {
    AdContent content;
    content.adFormat = adFormat;
    content.adPlatform = adPlatform;
    content.placement = placement;
    return content;
}

std::string AdsAdapter::LogLine(std::string_view what, std::string_view placement,
                                std::string_view detail) const {
    return adslog::Line(adPlatform, adslog::FormatName(format_), what, placement, detail);
}

AdContent AdsAdapter::LoadingContent() const {
    return MakeContent();
}

void AdsAdapter::LoadAds() {
    if (countLoadAttempts_) {
        // Counting comes before the status check, so calls ignored while LOADING or READY raise
        // the number too.
        ++loadingTime;
    }
    if (adStatus == AdsStatus::LOADING || adStatus == AdsStatus::READY) {
        return;
    }
    if (!HasInternet()) {
        // No request was sent, so retryAttempt stays as it is and no failure event goes out; time
        // spent offline does not lengthen the back-off.
        adStatus = AdsStatus::LOAD_FAILED;
        DelayLoadAds(Host().GetTimeRequestInternet());
        return;
    }
    // Set before RequestLoad, because an answer arriving during that call is accepted by default
    // only while LOADING.
    adStatus = AdsStatus::LOADING;
    IAATableGUI::Log(LogLine("load"));
    if (RaisesLoadingAtOnce()) {
        RaiseLoading();
    }
    RequestLoad();
}

void AdsAdapter::RaiseLoading() {
    InAppAdvertisingEvent::OnLoadingAds().RaiseWith([this] { return LoadingContent(); });
}

void AdsAdapter::DelayLoadAds(double seconds) {
    if (adStatus == AdsStatus::LOADING) {
        return;
    }
    adStatus = AdsStatus::WAIT_LOADING;
    PostDelayed(
        [this, ticket = loadTicket_] {
            // A load queued with ticket 3 does nothing if CancelQueuedLoad has since moved
            // loadTicket_ to 4.
            if (ticket == loadTicket_) {
                LoadAds();
            }
        },
        seconds, "LoadAds");
}

void AdsAdapter::RetryAfterLoadFailure() {
    // Raised before the wait is computed, so the first failure waits 2 seconds rather than 1.
    ++retryAttempt;
    DelayLoadAds(BackoffSeconds(retryAttempt));
}

bool AdsAdapter::TakesLoadAnswer(std::string_view answer) const {
    if (AwaitsLoadAnswer()) {
        return true;
    }
    engine::Log::Warning(adFormat + " " + adPlatform + ": load answer \"" + std::string(answer) +
                         "\" ignored while " + AdsStatusName(adStatus));
    return false;
}

bool AdsAdapter::HandleLoaded(const std::string& adSource, const std::string& adUnitName) {
    if (!TakesLoadAnswer("loaded")) {
        return false;
    }
    retryAttempt = 0;
    adStatus = AdsStatus::READY;
    // Adapters that take answers outside LOADING can arrive here with a retry still queued; it
    // must not call LoadAds later.
    CancelQueuedLoad();
    if (!countLoadAttempts_) {
        ++loadingTime;
    }
    IAATableGUI::LogSuccess(LogLine("loaded"));
    InAppAdvertisingEvent::OnAdsLoaded().RaiseWith([&] {
        AdContent content = MakeContent();
        content.adSource = adSource;
        content.adUnitName = adUnitName;
        return content;
    });
    return true;
}

bool AdsAdapter::HandleLoadFailed(const std::string& networkErrorInfo,
                                  const std::string& mediationErrorInfo) {
    if (!TakesLoadAnswer("failed")) {
        return false;
    }
    // Must come before the retry: DelayLoadAds returns at once while LOADING, and no new load
    // would be queued.
    adStatus = AdsStatus::LOAD_FAILED;
    RetryAfterLoadFailure();
    IAATableGUI::LogError(LogLine(
        "load failed", {}, networkErrorInfo.empty() ? mediationErrorInfo : networkErrorInfo));
    InAppAdvertisingEvent::OnAdsFailToLoad().RaiseWith([&] {
        return AdErrorContent{adFormat, adPlatform, mediationErrorInfo, networkErrorInfo};
    });
    return true;
}

AdsAdapter::Callback AdsAdapter::Guarded(Callback action) const {
    return lifetime_.Guard(std::move(action));
}

void AdsAdapter::Post(Callback action, std::string_view name) {
    MainThreadDispatcher::RunOnMainThread(Guarded(std::move(action)), name);
}

void AdsAdapter::PostDelayed(Callback action, double delay, std::string_view name) {
    MainThreadDispatcher::RunOnMainThread(Guarded(std::move(action)), delay, name);
}

}  // namespace boltwise
