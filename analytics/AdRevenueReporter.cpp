// Revenue reporting per ad source. Parameter names are what the analytics back end expects,
// including the MAX and AdMob rows' "ad_nework".
#include "analytics/AdRevenueReporter.h"

#include <algorithm>
#include <vector>

#include "analytics/RemoteConfigControl.h"
#include "engine/KeyValueStore.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/FirebaseAnalytics.h"

namespace boltwise {
namespace {

using Params = std::vector<platform::AnalyticsParameter>;

platform::AnalyticsParameter Text(const char* name, std::string_view value) {
    return {name, std::string(value)};
}

platform::AnalyticsParameter Value(double value) {
    return {"value", value};
}

// Divides as double so fractions of a cent survive: 1,234 micros become 0.001234 dollars.
double MicrosToUsd(std::int64_t micros) {
    return static_cast<double>(micros) / 1'000'000.0;
}

// Exact, case-sensitive match; an empty list contains nothing.
bool Contains(std::span<const std::string> list, std::string_view value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

AdRevenueReporter::AdRevenueReporter(platform::FirebaseAnalytics& analytics,
                                     platform::Adjust& adjust, engine::KeyValueStore& store,
                                     std::string nativeAdUnitId, const RemoteConfigControl* remote)
    : analytics_(analytics),
      adjust_(adjust),
      store_(store),
      nativeAdUnitId_(std::move(nativeAdUnitId)),
      remote_(remote) {}

// Read from the configuration on each call instead of being copied at construction, so a threshold
// fetched later applies from the next impression.
double AdRevenueReporter::Threshold() const {
    return remote_ != nullptr ? static_cast<double>(remote_->taichi_threshold) : 0.01;
}

// Keeps two sums in the store: the total, which only gets added to here, and the cache, which
// starts again after each threshold event. With a threshold of 0.01 and 0.007 cached, a revenue of
// 0.005 gives 0.012, which is sent as the value, and the cache returns to 0. The whole sum is
// sent, so no remainder carries over.
void AdRevenueReporter::Accumulate(double revenue, ThresholdStyle style) {
    store_.SetFloat(kTotalRevenueKey, store_.GetFloat(kTotalRevenueKey, 0) + revenue);
    double accumulated = store_.GetFloat(kTaichiTroasCacheKey, 0) + revenue;
    if (accumulated >= Threshold()) {
        Params parameters;
        // The Max style sends the event without an "ad_platform" row.
        if (style == ThresholdStyle::AdMob) {
            parameters.push_back(Text("ad_platform", "admob"));
        }
        parameters.push_back(Text("currency", "usd"));
        parameters.push_back(Value(accumulated));
        analytics_.LogEvent("ad_revenue_with_threshold", parameters);
        accumulated = 0;
    }
    // Written on both paths, as the grown sum or as 0 after an event. Without the 0, the next
    // impression would send the same revenue again.
    store_.SetFloat(kTaichiTroasCacheKey, accumulated);
}

void AdRevenueReporter::ReportMaxImpression(const MaxImpression& impression,
                                            std::span<const std::string> admobNetworkNames) {
    const double revenue = impression.revenue;
    // Comes before the AdMob check below, so the totals include impressions that "ad_impression"
    // leaves out.
    Accumulate(revenue, ThresholdStyle::Max);
    const Params parameters{
        Text("ad_platform", "ADMAX"),
        Text("currency", "usd"),
        Value(revenue),
        Text("ad_unit_name", impression.adUnitIdentifier),
        Text("ad_nework", impression.networkName),
        Text("ad_format", impression.adFormat),
        Text("placement", impression.placement),
        Text("ad_id", ""),
    };
    analytics_.LogEvent("paid_ad_impression", parameters);
    // AdMob reports its own impressions, so one served through MAX counts here only when it
    // was a bidding placement.
    const bool servedByAdMob = Contains(admobNetworkNames, impression.networkName);
    // A network outside `admobNetworkNames` sends both events. One inside it sends both only if
    // its placement is in IdsAdmobBidding, otherwise just "paid_ad_impression". That list is
    // static and stays empty until RemoteConfigControl fills it, so before then impressions served
    // by AdMob get the single event.
    if (!servedByAdMob ||
        Contains(RemoteConfigControl::IdsAdmobBidding, impression.networkPlacement)) {
        analytics_.LogEvent("ad_impression", parameters);
    }
    // Adjust gets the revenue whichever way the check above went.
    adjust_.TrackAdRevenue({"applovin_max_sdk", revenue, "USD", impression.networkName,
                            impression.adUnitIdentifier, impression.placement});
}

void AdRevenueReporter::ReportAdMobPaid(std::string_view adFormat, std::int64_t valueMicros,
                                        std::string_view adUnitId, std::string_view placement) {
    // Converted once here, so the totals, both events and Adjust work with the same dollar amount:
    // 2,500,000 micros are 2.5.
    const double revenue = MicrosToUsd(valueMicros);
    Accumulate(revenue, ThresholdStyle::AdMob);
    const Params parameters{
        Text("ad_platform", "ADMOB"),   Text("currency", "usd"), Value(revenue),
        Text("ad_unit_name", adUnitId), Text("ad_nework", ""),   Text("ad_format", adFormat),
        Text("placement", placement),   Text("ad_id", ""),
    };
    analytics_.LogEvent("paid_ad_impression", parameters);
    analytics_.LogEvent("ad_impression", parameters);
    // The three empty optionals stand where the MAX report passes network, ad unit and placement;
    // Adjust gets only source, amount and currency here.
    adjust_.TrackAdRevenue({"admob_sdk", revenue, "usd", std::nullopt, std::nullopt, std::nullopt});
}

// Works like ReportAdMobPaid, but the ad unit is the one given at construction, the format is
// fixed to "Native", and `tag` goes out as the placement. There is no "ad_nework" row.
void AdRevenueReporter::ReportAdMobNativePaid(std::int64_t valueMicros, std::string_view tag) {
    const double revenue = MicrosToUsd(valueMicros);
    Accumulate(revenue, ThresholdStyle::AdMob);
    const Params parameters{
        Text("ad_platform", "ADMOB"),
        Text("currency", "usd"),
        Value(revenue),
        Text("ad_unit_name", nativeAdUnitId_),
        Text("ad_format", "Native"),
        Text("placement", tag),
        Text("ad_id", ""),
    };
    analytics_.LogEvent("paid_ad_impression", parameters);
    analytics_.LogEvent("ad_impression", parameters);
    adjust_.TrackAdRevenue({"admob_sdk", revenue, "usd", std::nullopt, std::nullopt, std::nullopt});
}

// The revenue is already in dollars, so it must not pass through MicrosToUsd. The parameters are
// built before the check because "rev_am" carries the same rows as the impression events.
void AdRevenueReporter::ReportVekraRevenue(double revenue, std::string_view adUnitName,
                                           std::string_view adFormat, std::string_view adId,
                                           std::string_view placement,
                                           std::string_view networkName) {
    const Params parameters{
        Text("ad_platform", "VQAD"),
        Text("currency", "usd"),
        Value(revenue),
        Text("ad_unit_name", adUnitName),
        Text("ad_network", networkName),
        Text("ad_format", adFormat),
        Text("placement", placement),
        Text("ad_id", adId),
    };
    // Returns before Accumulate, so a zero or negative amount changes neither the stored totals
    // nor what Adjust receives.
    if (revenue <= 0) {
        analytics_.LogEvent("rev_am", parameters);
        return;
    }
    Accumulate(revenue, ThresholdStyle::AdMob);
    analytics_.LogEvent("paid_ad_impression", parameters);
    analytics_.LogEvent("ad_impression", parameters);
    adjust_.TrackAdRevenue(
        {"publisher_sdk", revenue, "usd", std::nullopt, std::nullopt, std::nullopt});
}

}  // namespace boltwise
