// Turns the ad library's events into the "ad_track" analytics record.
#pragma once

#include <string>

#include "InAppAdvertising/AdContent.h"
#include "InAppAdvertising/AdDisplayFailContent.h"
#include "InAppAdvertising/AdErrorContent.h"

namespace boltwise {

class InAppAdvertisingUtility {
public:
    InAppAdvertisingUtility() = delete;

    /// "1" when the device reports internet reachability, "0" otherwise (or without a controller).
    static std::string GetStatusInternet();

    static void TrackingAdsRequest(const AdContent& content);
    static void TrackingAdsLoaded(const AdContent& content);
    static void TrackingAdsLoadFail(const AdErrorContent& content);
    static void TrackingAdsShow(const AdContent& content);
    static void TrackingAdsShowFail(const AdDisplayFailContent& content);
    static void TrackingAdsClick(const AdContent& content);
};

}  // namespace boltwise
