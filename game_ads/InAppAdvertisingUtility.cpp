// The "ad_track" records of each ad step.
#include "game_ads/InAppAdvertisingUtility.h"

#include "InAppAdvertising/IAAController.h"
#include "PerformanceTracker/FeatureEvents.h"
#include "PerformanceTracker/TrackerManager.h"
#include "engine/Device.h"

namespace boltwise {

namespace {

using Action = Feature_AD_TRACK::ACTION_NAME;

// Fills the fields that all the ad steps share; the callers add what their step knows, and the
// rest keeps the record's defaults. The internet status is read while the record is built, so it
// describes that moment.
Feature_AD_TRACK Base(Action action, const std::string& adFormat, const std::string& adPlatform) {
    Feature_AD_TRACK record;
    record.action_name = action;
    record.ad_format = adFormat;
    record.ad_platform = adPlatform;
    record.status_internet = InAppAdvertisingUtility::GetStatusInternet();
    return record;
}

}  // namespace

std::string InAppAdvertisingUtility::GetStatusInternet() {
    const IAAController* controller = IAAController::instance;
    // The null check comes first and `&&` binds tighter than `?:`, so a missing controller gives
    // "0" without its device being touched.
    return controller != nullptr && controller->GetDevice().IsInternetReachable() ? "1" : "0";
}

// A request is logged with the shared fields alone, without a source, unit name or placement.
void InAppAdvertisingUtility::TrackingAdsRequest(const AdContent& content) {
    TrackerManager::LogEvent(Base(Action::_request, content.adFormat, content.adPlatform));
}

void InAppAdvertisingUtility::TrackingAdsLoaded(const AdContent& content) {
    Feature_AD_TRACK record = Base(Action::_load, content.adFormat, content.adPlatform);
    record.ad_source = content.adSource;
    record.ad_unit_name = content.adUnitName;
    TrackerManager::LogEvent(record);
}

// The mediation's error and the network's error stay in separate fields, so the two levels can be
// told apart in the analytics.
void InAppAdvertisingUtility::TrackingAdsLoadFail(const AdErrorContent& content) {
    Feature_AD_TRACK record = Base(Action::_load_fail, content.adFormat, content.adPlatform);
    record.mediation_error_info = content.mediationErrorInfo;
    record.network_error_info = content.networkErrorInfo;
    TrackerManager::LogEvent(record);
}

// Adds the placement, which the load record leaves out.
void InAppAdvertisingUtility::TrackingAdsShow(const AdContent& content) {
    Feature_AD_TRACK record = Base(Action::_show, content.adFormat, content.adPlatform);
    record.ad_source = content.adSource;
    record.ad_unit_name = content.adUnitName;
    record.placement = content.placement;
    TrackerManager::LogEvent(record);
}

// Combines the fields of a show with both error texts, so a failed display can be matched to its
// source, unit and placement.
void InAppAdvertisingUtility::TrackingAdsShowFail(const AdDisplayFailContent& content) {
    Feature_AD_TRACK record = Base(Action::_show_fail, content.adFormat, content.adPlatform);
    record.ad_source = content.adSource;
    record.ad_unit_name = content.adUnitName;
    record.mediation_error_info = content.mediationErrorInfo;
    record.network_error_info = content.networkErrorInfo;
    record.placement = content.placement;
    TrackerManager::LogEvent(record);
}

// Carries the same fields as a show, so clicks can be set against shows per placement.
void InAppAdvertisingUtility::TrackingAdsClick(const AdContent& content) {
    Feature_AD_TRACK record = Base(Action::_click, content.adFormat, content.adPlatform);
    record.ad_source = content.adSource;
    record.ad_unit_name = content.adUnitName;
    record.placement = content.placement;
    TrackerManager::LogEvent(record);
}

}  // namespace boltwise
