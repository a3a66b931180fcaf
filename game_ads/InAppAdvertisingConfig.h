// The game's ad policy: its answers come from the remote values and the player's record, and
// while it is active it turns the ad events into analytics, milestones and revenue reports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "InAppAdvertising/AdFormat.h"
#include "InAppAdvertising/BaseInAppAdvertisingConfig.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "engine/Subscription.h"

namespace platform {
struct AdValue;
struct MaxAdInfo;
}  // namespace platform

namespace boltwise {

class AdRevenueReporter;
class RemoteConfigControl;
class Tracker;
class Database;

class InAppAdvertisingConfig final : public BaseInAppAdvertisingConfig {
public:
    /// Reads the level from `record` and the switches from `remote`, counts the shown
    /// interstitials and earned rewards through `record` and sends their milestones to
    /// `tracker`.
    /// Any of them may be null: without the record or the remote values the policy answers as
    /// described below, without the reporter impressions are not reported, and without the
    /// tracker no milestone is sent.
    InAppAdvertisingConfig(Database* record, const RemoteConfigControl* remote,
                           AdRevenueReporter* revenueReporter = nullptr,
                           const Tracker* tracker = nullptr);
    ~InAppAdvertisingConfig() override;
    InAppAdvertisingConfig(const InAppAdvertisingConfig&) = delete;
    InAppAdvertisingConfig& operator=(const InAppAdvertisingConfig&) = delete;

    /// The names under which AppLovin MAX reports impressions that AdMob served.
    std::vector<std::string> m_Network_AdMob = {"Google AdMob", "Google AdMob Native",
                                                "AdMob Native", "AdMob"};

    // Policy. Without the remote configuration or the player record the answer that cannot be
    // computed counts as "allowed", as the controller treats a failing policy.
    bool IsEnableAds() override;
    bool IsInitializationBanner() override { return true; }
    bool EnableFirebaseDebug() override { return true; }
    /// "ads_interval"; 45, its local default, without the remote configuration.
    float InterstitialAdsIntervalTime() override;
    float GetTimeRequestInternet() override { return 15; }
    /// `banner_collap_interval` of the remote configuration component (30).
    float BannerCollapIntervalTime() override;
    bool IsCanShowBanner() override { return true; }
    /// The player's level is above 4.
    bool CanShowBannerCollap() override;

    /// Subscribes the handlers to the ad events (the asset became active); idempotent.
    void OnEnable();
    /// Removes exactly the handlers OnEnable added.
    void OnDisable();
    bool IsEnabled() const { return enabled_; }

    // Event handlers.
    void AdsInterstitialShowSuccess(const AdContent& content);
    void InAppAdvertisingEventOnOnEarnReward(const AdContent& content);
    void OnBannerChangeStatus(bool shown);

    /// MAX revenue: nothing unless `canPushAds` and there is impression data. May be called
    /// from an SDK thread; the report itself is made on the main thread.
    void ImpressionSuccessEvent(const platform::MaxAdInfo* adInfo, const std::string& adFormat,
                                const std::string& placement, bool canPushAds);
    /// AdMob revenue: the format turned into the controller's text, then reported.
    void OnAdModPaid(AdFormat format, const platform::AdValue& adValue, const std::string& adUnitId,
                     const std::string& placement);
    void ImpressionSuccessEventAdmob(const std::string& adFormat, const platform::AdValue& adValue,
                                     const std::string& adUnitId, const std::string& placement);
    /// Vekra revenue, in US dollars.
    void ImpressionSuccessEventVq(double revenue, const std::string& adUnitName,
                                  const std::string& adFormat, const std::string& adId,
                                  const std::string& placement, const std::string& networkName);

private:
    static bool FormatIs(const std::string& adFormat, AdFormat format);

    Database* record_;
    const RemoteConfigControl* remote_;
    AdRevenueReporter* revenueReporter_;
    const Tracker* tracker_;
    bool enabled_ = false;
    /// The eight ad events and the three networks' revenue events, while enabled.
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace boltwise
