// Google Mobile Ads and its consent SDK for tests: every call is recorded, and loads, shows,
// clicks, rewards and payments happen when the test says, on another thread if it asks.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "platform/admob/GoogleMobileAds.h"
#include "platform/admob/UserMessagingPlatform.h"

namespace platform {

enum class FakeAdMobSlot { AppOpen, Interstitial, Rewarded, Banner, CollapsibleBanner };

template <typename Base>
class FakeFullScreenAd;

class FakeMobileAds final : public MobileAds {
public:
    FakeMobileAds();
    ~FakeMobileAds() override;

    void Initialize(std::function<void()> onInitialized) override;
    void LoadAppOpenAd(const std::string& adUnitId, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> onLoaded) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> onLoaded) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> onLoaded) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    AdSize GetPortraitAnchoredAdaptiveBannerAdSizeWithWidth(int width) const override;

    // --- scripting -------------------------------------------------------------------------
    /// Initialize completes at once instead of waiting for CompleteInitialization.
    void SetAutoInitialize(bool autoInitialize);
    bool CompleteInitialization();
    /// Callbacks run on a fresh thread (joined before the call returns).
    void SetDeliverOnOtherThread(bool otherThread);

    std::size_t PendingLoads(FakeAdMobSlot slot) const;
    /// Completes the oldest pending load of the slot; false when none is pending.
    bool SucceedLoad(FakeAdMobSlot slot);
    bool FailLoad(FakeAdMobSlot slot, const std::string& message);
    /// Completes a full-screen load with neither an ad nor an error.
    bool FailLoadWithoutError(FakeAdMobSlot slot);
    /// Answers the slot's last answered load a second time, as a misbehaving SDK would: a late
    /// answer the program no longer waits for. False when the slot has had no answer yet.
    bool RaiseLateLoad(FakeAdMobSlot slot, bool ok, const std::string& message = "");

    /// Act on the ad of the slot that was last shown (full-screen) or is alive (banners).
    bool Close(FakeAdMobSlot slot);
    bool FailShow(FakeAdMobSlot slot, const std::string& message);
    bool Click(FakeAdMobSlot slot);
    bool Pay(FakeAdMobSlot slot, std::int64_t valueMicros, const std::string& currency = "USD");
    bool EarnReward();
    /// The user collapses the open collapsible banner.
    bool Collapse();

    bool IsBannerVisible(FakeAdMobSlot slot) const;
    /// Every SDK call in order, e.g. "LoadInterstitialAd ca-app-pub-1/2".
    std::vector<std::string> Calls() const;
    std::size_t CountCalls(const std::string& prefix) const;

    class View;

private:
    struct PendingLoad {
        FakeAdMobSlot slot;
        std::string adUnitId;
        std::function<void(bool ok, std::optional<AdError>)> complete;
    };

    void Record(std::string call);
    void Deliver(std::function<void()> callback);
    bool CompleteLoad(FakeAdMobSlot slot, bool ok, std::optional<AdError> error);
    std::shared_ptr<FullScreenAd> ShownAd(FakeAdMobSlot slot) const;
    std::shared_ptr<View> LiveView(FakeAdMobSlot slot) const;

    template <typename Base>
    friend class FakeFullScreenAd;
    friend class View;
    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
    std::deque<PendingLoad> pending_;
    std::function<void(bool ok, std::optional<AdError>)> lastAnswered_[5];
    std::function<void()> onInitialized_;
    bool autoInitialize_ = false;
    bool otherThread_ = false;
    std::shared_ptr<FullScreenAd> shown_[3];
    std::function<void(const AdReward&)> rewardCallback_;
    std::vector<std::weak_ptr<View>> views_;
};

/// The consent SDK for tests: updates and the form complete when the test says.
class FakeUserMessagingPlatform final : public UserMessagingPlatform {
public:
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) override;
    bool CanRequestAds() const override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;

    void SetCanRequestAds(bool can);
    /// Update and the form complete at once, without error; the form grants consent.
    void SetAutoComplete(bool autoComplete);
    bool CompleteUpdate(std::optional<std::string> error = std::nullopt);
    /// Dismisses the form; grantConsent says whether the user agreed.
    bool CompleteForm(bool grantConsent, std::optional<std::string> error = std::nullopt);

    int UpdateCount() const;
    int FormCount() const;
    std::optional<ConsentRequestParameters> LastParameters() const;

private:
    mutable std::mutex mutex_;
    bool canRequestAds_ = false;
    bool autoComplete_ = false;
    ConsentCallback pendingUpdate_;
    ConsentCallback pendingForm_;
    int updates_ = 0;
    int forms_ = 0;
    std::optional<ConsentRequestParameters> lastParameters_;
};

}  // namespace platform
