// The game's ad policy and its event subscriptions.
#include "game_ads/InAppAdvertisingConfig.h"

#include <memory>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "PerformanceTracker/Milestones.h"
#include "analytics/AdRevenueReporter.h"
#include "analytics/RemoteConfigControl.h"
#include "data/Database.h"
#include "game_ads/InAppAdvertisingUtility.h"
#include "platform/admob/GoogleMobileAds.h"
#include "platform/applovin/MaxSdk.h"

namespace boltwise {

namespace {
// Applies only when the policy was built with a null remote. With a remote, its ads_interval is
// used whatever its value.
constexpr float kIntervalWhenNeverFetched = 45;
}

// The four pointers are kept as given and not owned, so what they point to must outlive the
// policy. Nothing is subscribed here; the handlers start with OnEnable.
InAppAdvertisingConfig::InAppAdvertisingConfig(Database* record, const RemoteConfigControl* remote,
                                               AdRevenueReporter* revenueReporter,
                                               const Tracker* tracker)
    : record_(record), remote_(remote), revenueReporter_(revenueReporter), tracker_(tracker) {}

// The subscribed lambdas capture this, so they have to be gone before the members are. After an
// earlier OnDisable this does nothing.
InAppAdvertisingConfig::~InAppAdvertisingConfig() {
    OnDisable();
}

bool InAppAdvertisingConfig::IsEnableAds() {
    // Both sources are needed for an answer, so one missing is enough to allow ads, even if the
    // other is there.
    if (remote_ == nullptr || record_ == nullptr) {
        return true;
    }
    // The start level is inclusive: with level_start_ads at 3, a player at level 2 gets no ads and
    // one at level 3 does. A fullads_enable of 0 turns them off at every level.
    return remote_->fullads_enable != 0 && record_->database.level >= remote_->level_start_ads;
}

float InAppAdvertisingConfig::InterstitialAdsIntervalTime() {
    return remote_ ? static_cast<float>(remote_->ads_interval) : kIntervalWhenNeverFetched;
}

float InAppAdvertisingConfig::BannerCollapIntervalTime() {
    return static_cast<float>(remote_ ? remote_->banner_collap_interval : 30);
}

bool InAppAdvertisingConfig::CanShowBannerCollap() {
    // Level 4 is still refused and level 5 is the first allowed. Without a record the answer is
    // yes.
    return record_ == nullptr || record_->database.level > 4;
}

void InAppAdvertisingConfig::OnEnable() {
    // A second set of handlers would count every interstitial and reward twice and report each
    // impression's revenue twice.
    if (enabled_) {
        return;
    }
    enabled_ = true;
    auto& events = subscriptions_;
    events.push_back(InAppAdvertisingEvent::OnLoadingAds().Subscribe(
        &InAppAdvertisingUtility::TrackingAdsRequest));
    events.push_back(InAppAdvertisingEvent::OnAdsLoaded().Subscribe(
        &InAppAdvertisingUtility::TrackingAdsLoaded));
    events.push_back(InAppAdvertisingEvent::OnAdsFailToLoad().Subscribe(
        &InAppAdvertisingUtility::TrackingAdsLoadFail));
    // One handler does both steps, so the display is tracked before the interstitial count and its
    // milestone.
    events.push_back(
        InAppAdvertisingEvent::OnAdsDisplay().Subscribe([this](const AdContent& content) {
            InAppAdvertisingUtility::TrackingAdsShow(content);
            AdsInterstitialShowSuccess(content);
        }));
    events.push_back(InAppAdvertisingEvent::OnAdsDisplayFail().Subscribe(
        &InAppAdvertisingUtility::TrackingAdsShowFail));
    events.push_back(
        InAppAdvertisingEvent::OnAdsClick().Subscribe(&InAppAdvertisingUtility::TrackingAdsClick));
    events.push_back(InAppAdvertisingEvent::OnEarnReward().Subscribe(
        [this](const AdContent& content) { InAppAdvertisingEventOnOnEarnReward(content); }));
    events.push_back(InAppAdvertisingEvent::OnBannerChangeStatus().Subscribe(
        [this](const bool& shown) { OnBannerChangeStatus(shown); }));
    // The address of paid.adInfo is handed on for the length of this call only;
    // ImpressionSuccessEvent copies what it needs before it queues the report.
    events.push_back(MaxNetworkManager::OnAdsRevenue().Subscribe([this](const MaxAdsRevenue& paid) {
        ImpressionSuccessEvent(&paid.adInfo, paid.adFormat, paid.placement, paid.canPushAds);
    }));
    events.push_back(
        AdMobNetworkManager::OnAdsRevenue().Subscribe([this](const AdMobAdsRevenue& paid) {
            OnAdModPaid(paid.format, paid.adValue, paid.adUnitId, paid.placement);
        }));
    events.push_back(
        VekraNetworkManager::OnAdsRevenue().Subscribe([this](const VqAdsRevenue& paid) {
            ImpressionSuccessEventVq(paid.revenue, paid.adUnitName, paid.adFormat, paid.adId,
                                     paid.placement, paid.networkName);
        }));
}

void InAppAdvertisingConfig::OnDisable() {
    if (!enabled_) {
        return;
    }
    // Resetting the flag along with the list lets a later OnEnable subscribe afresh.
    enabled_ = false;
    subscriptions_.clear();
}

// The match is exact, including case. A format for which the controller has no text matches
// nothing, not even an empty adFormat.
bool InAppAdvertisingConfig::FormatIs(const std::string& adFormat, AdFormat format) {
    const auto text = IAAController::GetAdFormatString(format);
    return text && *text == adFormat;
}

void InAppAdvertisingConfig::AdsInterstitialShowSuccess(const AdContent& content) {
    // The display event is subscribed for all formats, so other formats are dropped here and don't
    // raise the interstitial count.
    if (!FormatIs(content.adFormat, AdFormat::Interstitial) || record_ == nullptr) {
        return;
    }
    // Counting comes before the tracker check, so the record's total grows even when no milestone
    // can be sent. The returned count is what the milestone is judged by.
    const int shown = record_->CountInterstitialShown();
    if (tracker_ != nullptr) {
        Milestones::OnInterstitialShown(*tracker_, shown);
    }
}

void InAppAdvertisingConfig::InAppAdvertisingEventOnOnEarnReward(const AdContent& content) {
    if (!FormatIs(content.adFormat, AdFormat::Rewarded_Video) || record_ == nullptr) {
        return;
    }
    // As with interstitials, the reward is counted with or without a tracker, and the new count
    // goes to the milestones.
    const int earned = record_->CountRewardEarned();
    if (tracker_ != nullptr) {
        Milestones::OnRewardEarned(*tracker_, earned);
    }
}

void InAppAdvertisingConfig::OnBannerChangeStatus(bool shown) {
    (void)shown;  // the game draws nothing of its own around the banner
}

// Revenue callbacks arrive on SDK threads; the totals in the store are read and written on the
// main thread only, so two impressions can never lose one another's revenue.
void InAppAdvertisingConfig::ImpressionSuccessEvent(const platform::MaxAdInfo* adInfo,
                                                    const std::string& adFormat,
                                                    const std::string& placement, bool canPushAds) {
    if (!canPushAds || adInfo == nullptr || revenueReporter_ == nullptr) {
        return;
    }
    // The fields are copied on the calling thread because adInfo may be gone by the time the
    // queued task runs.
    AdRevenueReporter::MaxImpression impression;
    impression.revenue = adInfo->revenue;
    impression.adUnitIdentifier = adInfo->adUnitIdentifier;
    impression.networkName = adInfo->networkName;
    impression.networkPlacement = adInfo->networkPlacement;
    impression.adFormat = adFormat;
    impression.placement = placement;
    // The task captures the reporter and copies of the data but not this, so it doesn't touch the
    // policy when it runs. The AdMob names are those at queueing time; a later change to the list
    // affects only later impressions. The reporter must still exist when the task runs.
    MainThreadDispatcher::RunOnMainThread(
        [reporter = revenueReporter_, impression, names = m_Network_AdMob] {
            reporter->ReportMaxImpression(impression, names);
        },
        "ImpressionSuccessEvent");
}

void InAppAdvertisingConfig::OnAdModPaid(AdFormat format, const platform::AdValue& adValue,
                                         const std::string& adUnitId,
                                         const std::string& placement) {
    // A format without text is still reported, with an empty format name, so its revenue is not
    // dropped.
    ImpressionSuccessEventAdmob(IAAController::GetAdFormatString(format).value_or(""), adValue,
                                adUnitId, placement);
}

void InAppAdvertisingConfig::ImpressionSuccessEventAdmob(const std::string& adFormat,
                                                         const platform::AdValue& adValue,
                                                         const std::string& adUnitId,
                                                         const std::string& placement) {
    if (revenueReporter_ == nullptr) {
        return;
    }
    // Only the amount is taken from adValue, still in micros: 2500 stands for 0.0025 of a currency
    // unit and reaches the reporter as 2500. The strings are captured by copy, since the
    // references belong to the caller.
    MainThreadDispatcher::RunOnMainThread(
        [reporter = revenueReporter_, adFormat, micros = adValue.valueMicros, adUnitId, placement] {
            reporter->ReportAdMobPaid(adFormat, micros, adUnitId, placement);
        },
        "ImpressionSuccessEventAdmob");
}

void InAppAdvertisingConfig::ImpressionSuccessEventVq(double revenue, const std::string& adUnitName,
                                                      const std::string& adFormat,
                                                      const std::string& adId,
                                                      const std::string& placement,
                                                      const std::string& networkName) {
    if (revenueReporter_ == nullptr) {
        return;
    }
    // Here the revenue is a plain amount and not micros, so it must not be scaled like the AdMob
    // value. Everything is captured by value for the later run on the main thread.
    MainThreadDispatcher::RunOnMainThread(
        [reporter = revenueReporter_, revenue, adUnitName, adFormat, adId, placement, networkName] {
            reporter->ReportVekraRevenue(revenue, adUnitName, adFormat, adId, placement,
                                         networkName);
        },
        "ImpressionSuccessEventVq");
}

}  // namespace boltwise
