// AppLovin MAX for tests: every call is recorded, and loads, shows, clicks, rewards and
// revenue happen when the test says, on another thread if it asks.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/applovin/MaxSdk.h"

namespace platform {

enum class FakeMaxFormat { Interstitial, Rewarded, Banner };

class FakeMaxSdk final : public MaxSdk {
public:
    void SetSdkKey(const std::string& sdkKey) override;
    void InitializeSdk() override;
    void SetHasUserConsent(bool hasUserConsent) override;
    bool IsTablet() const override;

    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void SetInterstitialExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) override;
    void SetInterstitialLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                            const MaxLocalExtra& value) override;
    void SetRewardedAdLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const MaxLocalExtra& value) override;
    void SetBannerLocalExtraParameter(const std::string& adUnitId, const std::string& key,
                                      const MaxLocalExtra& value) override;

    void LoadInterstitial(const std::string& adUnitId) override;
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;
    void LoadRewardedAd(const std::string& adUnitId) override;
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

    void CreateBanner(const std::string& adUnitId, MaxBannerPosition position) override;
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                 const std::string& value) override;
    void SetBannerBackgroundColor(const std::string& adUnitId, MaxColor color) override;
    void StartBannerAutoRefresh(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // --- scripting -------------------------------------------------------------------------
    void SetAutoInitialize(bool autoInitialize);
    bool CompleteInitialization();
    void SetDeliverOnOtherThread(bool otherThread);
    void SetTablet(bool tablet);

    /// Ad unit ids of the loads not yet answered, oldest first. A banner counts as pending
    /// from the start of its automatic refresh until its first answer.
    std::vector<std::string> PendingLoads(FakeMaxFormat format) const;
    /// Answers the oldest pending load of the format; false when none is pending.
    bool SucceedLoad(FakeMaxFormat format, double revenue = 0,
                     const std::string& networkName = "AppLovin");
    bool FailLoad(FakeMaxFormat format, const std::string& message,
                  const std::string& mediatedMessage = "");
    /// Raises a loaded event for any ad unit, as MAX's global callbacks do.
    void RaiseLoaded(FakeMaxFormat format, const MaxAdInfo& info);
    /// Raises a load-failed event for any ad unit, pending or not.
    void RaiseLoadFailed(FakeMaxFormat format, const std::string& adUnitId,
                         const MaxErrorInfo& error);
    /// A late or unasked answer for the ad unit the format last asked for, leaving the pending
    /// loads as they are; false when the format never asked for one.
    bool RaiseLateLoad(FakeMaxFormat format, bool ok, double revenue = 0,
                       const std::string& message = "");
    /// A banner refresh after the first one: loaded again (or failed) at any time.
    bool RefreshBanner(bool ok, double revenue = 0, const std::string& message = "");

    /// Act on the ad of the format that was last shown (the banner: the one created).
    bool Hide(FakeMaxFormat format);
    bool FailDisplay(FakeMaxFormat format, const std::string& message,
                     const std::string& mediatedMessage = "");
    bool Click(FakeMaxFormat format);
    bool ReceiveReward();
    bool Pay(FakeMaxFormat format, double revenue, const std::string& networkName = "AppLovin",
             const std::string& networkPlacement = "");

    std::vector<std::string> Calls() const;
    std::size_t CountCalls(const std::string& prefix) const;
    bool HasUserConsent() const;
    std::optional<std::string> ExtraParameter(const std::string& key) const;
    /// The local extra last attached to the ad unit under the key.
    std::optional<MaxLocalExtra> LocalExtra(const std::string& adUnitId,
                                            const std::string& key) const;
    bool IsBannerShown() const;

private:
    struct Shown {
        std::string adUnitId;
        std::string placement;
        std::string networkName = "AppLovin";
    };

    void Record(std::string call);
    void Deliver(std::function<void()> callback);
    /// Calls `raise` with the event set of the format (events every format has).
    template <typename Raise>
    void RaiseOn(FakeMaxFormat format, Raise raise);
    MaxAdInfo InfoFor(FakeMaxFormat format, const std::string& adUnitId, double revenue,
                      const std::string& networkName, const std::string& placement = "") const;
    std::optional<Shown> ShownOf(FakeMaxFormat format) const;

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::deque<std::string> pending_[3];
    std::string lastRequested_[3];
    std::optional<Shown> shown_[2];
    std::string bannerId_;
    bool bannerShown_ = false;
    bool autoInitialize_ = false;
    bool initializePending_ = false;
    bool otherThread_ = false;
    bool tablet_ = false;
    bool consent_ = false;
    std::map<std::string, std::string> extras_;
    std::map<std::pair<std::string, std::string>, MaxLocalExtra> localExtras_;
};

}  // namespace platform
