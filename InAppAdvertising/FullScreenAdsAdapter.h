// The status machine of a full-screen adapter (app-open, interstitial, rewarded): a ready ad
// is shown on request, the caller's callback runs exactly once when it closes or fails, and
// the slot reloads after every use.
//
// A network's adapter implements RequestLoad() and PresentAd(), and picks its differences by
// overriding: OpenAd (shield or not), ReloadAfterShow (at once or after a delay),
// ReportHidden (HideAds with the callback runner, or HideAdsAction then the callback),
// OnShowAccepted / EventPlacement (placement suffixes) and CanShow (expiry).
#pragma once

#include <string>

#include "InAppAdvertising/AdsAdapter.h"

namespace boltwise {

class FullScreenAdsAdapter : public AdsAdapter {
public:
    using AdsAdapter::AdsAdapter;

    /// Placement of the current show, as the events carry it.
    std::string position;
    /// The controller's close callback while the ad is up.
    Callback callbackOnShowAds;
    /// The game's reward action (rewarded ads).
    Callback rewardCallback;

    /// False and nothing changes unless an ad is ready; otherwise SHOWING, keeps the
    /// callbacks, asks the controller to open the ad and answers true.
    bool ShowAds(Callback callback, const std::string& adsPosition);
    bool ShowAds(Callback callback, Callback reward, const std::string& adsPosition);

    /// A show was accepted and has neither closed nor failed yet.
    bool IsShowing() const { return showOutstanding_; }

protected:
    /// Hands the loaded ad to the SDK to present.
    virtual void PresentAd() = 0;
    /// Whether a show may start now; READY by default.
    virtual bool CanShow() { return adStatus == AdsStatus::READY; }
    /// How the controller opens the ad; the shielded path by default.
    virtual void OpenAd(Callback show);
    /// The reload after a close or a failed show; at once by default.
    virtual void ReloadAfterShow() { LoadAds(); }
    /// Tells the controller the ad is gone; it runs `runCallback` after its hide delay.
    virtual void ReportHidden(Callback runCallback);
    /// Records the placement of an accepted show.
    virtual void OnShowAccepted(const std::string& adsPosition) { position = adsPosition; }
    virtual std::string EventPlacement() const { return position; }

    /// The ad closed. Ignored unless a show is outstanding, so a repeated close cannot run a
    /// callback twice; the status is not consulted, so nothing the load side did meanwhile can
    /// keep the callback from running.
    void HandleClosed(const std::string& adSource = {}, const std::string& adUnitName = {});
    /// The ad failed to show. Ignored unless a show is outstanding.
    void HandleShowFailed(const std::string& networkErrorInfo,
                          const std::string& mediationErrorInfo = {},
                          const std::string& adSource = {}, const std::string& adUnitName = {});
    void HandleClicked(const std::string& adSource = {}, const std::string& adUnitName = {});
    /// Runs the reward action once and forgets it, then onEarnReward.
    void HandleRewardEarned(const std::string& adSource = {}, const std::string& adUnitName = {});

    /// Takes the kept callback out and returns an action that runs it once, swallowing what
    /// it throws.
    Callback TakeCallbackRunner();

private:
    /// Set when a show is accepted, cleared by its close or its failure, whichever comes first.
    bool showOutstanding_ = false;
    /// The placement the show was asked for, as the debug table's lines name it (a network's
    /// events may carry it with a suffix, or keep it elsewhere).
    std::string logPlacement_;
};

}  // namespace boltwise
