// Ad revenue: running totals, the threshold event, and the impression events and Adjust
// revenue of each ad source. These go straight to Firebase, without waiting for readiness.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace platform {
class Adjust;
class FirebaseAnalytics;
}  // namespace platform

namespace boltwise {

class RemoteConfigControl;

class AdRevenueReporter {
public:
    static constexpr const char* kTotalRevenueKey = "Total_Revenue";
    static constexpr const char* kTaichiTroasCacheKey = "TaichiTroasCache";

    /// An AppLovin MAX impression as its SDK reports it (revenue in US dollars).
    struct MaxImpression {
        double revenue = 0;
        std::string adUnitIdentifier;
        std::string networkName;
        std::string networkPlacement;
        std::string adFormat;
        std::string placement;
    };

    /// `nativeAdUnitId`: the AdMob native ad unit id of the build. `remote`, when given, holds
    /// the threshold and outlives the reporter; without it the threshold is the default.
    AdRevenueReporter(platform::FirebaseAnalytics& analytics, platform::Adjust& adjust,
                      engine::KeyValueStore& store, std::string nativeAdUnitId,
                      const RemoteConfigControl* remote = nullptr);

    /// `admobNetworkNames`: the names under which MAX reports impressions that AdMob served.
    void ReportMaxImpression(const MaxImpression& impression,
                             std::span<const std::string> admobNetworkNames);
    /// AdMob reports its paid events in micro-units of US dollars.
    void ReportAdMobPaid(std::string_view adFormat, std::int64_t valueMicros,
                         std::string_view adUnitId, std::string_view placement);
    void ReportAdMobNativePaid(std::int64_t valueMicros, std::string_view tag);
    /// The maker's own network, revenue in US dollars; 0 or less only sends "rev_am".
    void ReportVekraRevenue(double revenue, std::string_view adUnitName, std::string_view adFormat,
                            std::string_view adId, std::string_view placement,
                            std::string_view networkName);

    /// `taichi_threshold` of the remote configuration, 0.01 when there is none.
    double Threshold() const;

private:
    enum class ThresholdStyle { Max, AdMob };
    /// Adds r to the totals and sends the threshold event when the cache reaches it.
    void Accumulate(double revenue, ThresholdStyle style);

    platform::FirebaseAnalytics& analytics_;
    platform::Adjust& adjust_;
    engine::KeyValueStore& store_;
    std::string nativeAdUnitId_;
    const RemoteConfigControl* remote_;
};

}  // namespace boltwise
