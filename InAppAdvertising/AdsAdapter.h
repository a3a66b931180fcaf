// The common part of every format adapter: one ad slot with its status, its load count and
// the load / retry rules that every network shares.
//
// A network's adapter derives from FullScreenAdsAdapter or BannerAdsAdapter, implements
// RequestLoad() (send the SDK's load request) and reports the SDK's answers on the main
// thread through the Handle* operations. Re-post SDK callbacks from other threads with
// Post() first; Post/PostDelayed drop the action when the adapter is gone by then.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "InAppAdvertising/AdContent.h"
#include "InAppAdvertising/AdFormat.h"
#include "InAppAdvertising/AdsStatus.h"
#include "engine/LifetimeToken.h"

namespace boltwise {

class AdsNetworkHost;
class AdsNetworkManager;

class AdsAdapter {
public:
    using Callback = std::function<void()>;

    /// Takes the manager's platform and the controller's text for the format.
    AdsAdapter(AdsNetworkManager& manager, AdFormat format);
    virtual ~AdsAdapter() = default;
    AdsAdapter(const AdsAdapter&) = delete;
    AdsAdapter& operator=(const AdsAdapter&) = delete;

    AdsStatus adStatus = AdsStatus::NONE;
    /// Load attempts (banners: successful loads), shown in the debug table.
    int loadingTime = 0;
    /// Consecutive failed loads.
    int retryAttempt = 0;
    std::string adPlatform;
    /// The controller's text for this adapter's format.
    std::string adFormat;

    /// Counts the attempt; ignored while LOADING or READY; without internet retries after the
    /// controller's wait; otherwise LOADING, onLoadingAds and the SDK request.
    virtual void LoadAds();
    /// Ignored while LOADING; otherwise WAIT_LOADING and LoadAds after `seconds`, unless the
    /// slot turns READY or SHOWING first, which cancels the queued load.
    virtual void DelayLoadAds(double seconds);

    /// The wait after the n-th consecutive failure: 2, 4, 8, 16, 32, then 64 seconds.
    static double BackoffSeconds(int retryAttempt);
    /// The debug-table cell: "{status} [{loadingTime}]".
    std::string StatusCell() const;

protected:
    /// Sends the load request to the SDK. The status is already LOADING.
    virtual void RequestLoad() = 0;
    /// The record of onLoadingAds (format and platform; a network may add its ad unit id).
    virtual AdContent LoadingContent() const;
    /// Whether onLoadingAds goes out as soon as LoadAds starts a load. MAX raises it only once
    /// MAX itself is asked, which may wait for an Amazon bid.
    virtual bool RaisesLoadingAtOnce() const { return true; }
    void RaiseLoading();
    /// After a failed load: the back-off of BackoffSeconds. Networks with other rules override.
    virtual void RetryAfterLoadFailure();

    /// Whether a load answer arriving now answers a load this slot is waiting for. By
    /// default only while LOADING: an answer to a load given up on, or one the SDK raises for
    /// this ad unit unasked, must not turn a waiting or showing slot READY or LOAD_FAILED.
    /// Banners their SDK refreshes by itself take answers at any time.
    virtual bool AwaitsLoadAnswer() const { return adStatus == AdsStatus::LOADING; }
    /// True when a load answer may be taken now; otherwise logs it as ignored.
    bool TakesLoadAnswer(std::string_view answer) const;

    /// The SDK delivered an ad: retry count cleared, READY, onAdsLoaded. False, and nothing
    /// changes, when no load was awaited.
    bool HandleLoaded(const std::string& adSource = {}, const std::string& adUnitName = {});
    /// The SDK reported a failed load: LOAD_FAILED, retry rule, onAdsFailToLoad. False, and
    /// nothing changes, when no load was awaited.
    bool HandleLoadFailed(const std::string& networkErrorInfo,
                          const std::string& mediationErrorInfo = {});
    /// The debug table's line for this slot: "<network> <format> <what> (<placement>): <detail>".
    std::string LogLine(std::string_view what, std::string_view placement = {},
                        std::string_view detail = {}) const;

    /// Drops any load DelayLoadAds has queued: a slot with an ad has nothing to retry.
    void CancelQueuedLoad() { ++loadTicket_; }

    bool HasInternet() const;
    AdsNetworkHost& Host() const;
    AdsNetworkManager& Manager() const { return manager_; }
    AdContent MakeContent(const std::string& placement = {}) const;

    /// Queues on the main-thread dispatcher; the action is dropped if this adapter is gone.
    void Post(Callback action, std::string_view name);
    void PostDelayed(Callback action, double delay, std::string_view name);
    /// Wraps an action so it does nothing once this adapter is gone.
    Callback Guarded(Callback action) const;

    /// Banners count successful loads in `loadingTime` rather than attempts.
    bool countLoadAttempts_ = true;

private:
    AdsNetworkManager& manager_;
    AdFormat format_;
    engine::LifetimeToken lifetime_;
    /// Queued loads carry the ticket current when they were queued; one that no longer
    /// matches was cancelled.
    unsigned loadTicket_ = 0;
};

}  // namespace boltwise
