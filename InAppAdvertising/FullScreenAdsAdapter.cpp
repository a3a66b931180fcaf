// Showing, closing and rewarding a full-screen ad slot.
#include "InAppAdvertising/FullScreenAdsAdapter.h"

#include <utility>

#include "InAppAdvertising/AdsNetworkHost.h"
#include "InAppAdvertising/IAATableGUI.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "engine/CurrentException.h"
#include "engine/Log.h"

namespace boltwise {

// Runs one full-screen ad from request to end. An accepted show stores the caller's callbacks and
// goes through the controller, which calls back to present the ad; the SDK side then reports
// through the Handle methods. Close and failure share the flag showOutstanding_, so whichever
// comes first ends the show, starts the reload and passes the close callback to the controller.
// Clicks and rewards leave that flag alone.
bool FullScreenAdsAdapter::ShowAds(Callback callback, const std::string& adsPosition) {
    return ShowAds(std::move(callback), nullptr, adsPosition);
}

bool FullScreenAdsAdapter::ShowAds(Callback callback, Callback reward,
                                   const std::string& adsPosition) {
    if (!CanShow()) {
        return false;
    }
    // Set before the ad is really up: the controller may delay the opening, and a second request
    // in that gap must already fail the default CanShow.
    adStatus = AdsStatus::SHOWING;
    showOutstanding_ = true;
    // A retry queued before the ad turned READY would reload the slot under the open ad.
    CancelQueuedLoad();
    // Replaced only once the show is accepted, so a refused request leaves the callbacks of a
    // running show in place.
    callbackOnShowAds = std::move(callback);
    // Closing does not clear this, so a reward reported after the close still runs. The next
    // accepted show overwrites it, with null when that show has no reward.
    rewardCallback = std::move(reward);
    logPlacement_ = adsPosition;
    OnShowAccepted(adsPosition);
    OpenAd(Guarded([this] {
        IAATableGUI::Log(LogLine("shown", logPlacement_));
        PresentAd();
    }));
    return true;
}

void FullScreenAdsAdapter::OpenAd(Callback show) {
    Host().OpenAds(std::move(show));
}

void FullScreenAdsAdapter::ReportHidden(Callback runCallback) {
    Host().HideAds(std::move(runCallback));
}

// The callback leaves the member now, not when the runner is called, so a new show accepted during
// the controller's hide delay cannot replace it.
FullScreenAdsAdapter::Callback FullScreenAdsAdapter::TakeCallbackRunner() {
    return [callback = std::exchange(callbackOnShowAds, nullptr)] {
        if (!callback) {
            return;
        }
        try {
            callback();
        } catch (...) {
            // A caller's failure must not stop the ad library from finishing the close.
            engine::Log::Error("IAA: show callback: " + engine::DescribeCurrentException());
        }
    };
}

void FullScreenAdsAdapter::HandleClosed(const std::string& adSource,
                                        const std::string& adUnitName) {
    if (!std::exchange(showOutstanding_, false)) {
        return;
    }
    adStatus = AdsStatus::HIDING;
    IAATableGUI::Log(LogLine("closed", logPlacement_));
    ReloadAfterShow();
    ReportHidden(TakeCallbackRunner());
    InAppAdvertisingEvent::OnAdsDisplay().RaiseWith([&] {
        AdContent content = MakeContent(EventPlacement());
        // The source and unit name passed in overwrite what MakeContent filled in, even when they
        // are empty.
        content.adSource = adSource;
        content.adUnitName = adUnitName;
        return content;
    });
}

void FullScreenAdsAdapter::HandleShowFailed(const std::string& networkErrorInfo,
                                            const std::string& mediationErrorInfo,
                                            const std::string& adSource,
                                            const std::string& adUnitName) {
    if (!std::exchange(showOutstanding_, false)) {
        return;
    }
    adStatus = AdsStatus::FAILED_TO_DISPLAY;
    // The log line names one error, the network's if there is one and otherwise the mediation's;
    // the event below carries both.
    IAATableGUI::LogError(
        LogLine("show failed", logPlacement_,
                networkErrorInfo.empty() ? mediationErrorInfo : networkErrorInfo));
    ReloadAfterShow();
    ReportHidden(TakeCallbackRunner());
    InAppAdvertisingEvent::OnAdsDisplayFail().RaiseWith([&] {
        return AdDisplayFailContent{adFormat,        adPlatform,         adSource,
                                    adUnitName,      mediationErrorInfo, networkErrorInfo,
                                    EventPlacement()};
    });
}

void FullScreenAdsAdapter::HandleClicked(const std::string& adSource,
                                         const std::string& adUnitName) {
    IAATableGUI::Log(LogLine("clicked", logPlacement_));
    InAppAdvertisingEvent::OnAdsClick().RaiseWith([&] {
        AdContent content = MakeContent(EventPlacement());
        content.adSource = adSource;
        content.adUnitName = adUnitName;
        return content;
    });
}

void FullScreenAdsAdapter::HandleRewardEarned(const std::string& adSource,
                                              const std::string& adUnitName) {
    IAATableGUI::LogSuccess(LogLine("earned", logPlacement_));
    // Emptied before it runs, so a repeated report pays nothing more, though the event below is
    // still raised for each report.
    if (Callback reward = std::exchange(rewardCallback, nullptr)) {
        try {
            reward();
        } catch (...) {
            // The reward action belongs to the game; its failure must not break the ad flow.
            engine::Log::Error("IAA: reward action: " + engine::DescribeCurrentException());
        }
    }
    InAppAdvertisingEvent::OnEarnReward().RaiseWith([&] {
        AdContent content = MakeContent(EventPlacement());
        // The event always carries the rewarded format's text, whatever format this adapter has.
        content.adFormat = Host().AdFormatText(AdFormat::Rewarded_Video);
        content.adSource = adSource;
        content.adUnitName = adUnitName;
        return content;
    });
}

}  // namespace boltwise
