// Revenue totals, the threshold event and the events of each ad source.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "analytics/AdRevenueReporter.h"
#include "analytics/RemoteConfigControl.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Scheduler.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "platform/firebase/fake/FakeFirebaseApp.h"
#include "platform/firebase/fake/FakeFirebaseRemoteConfig.h"

namespace boltwise {
namespace {

using Analytics = platform::FakeFirebaseAnalytics;
using P = platform::AnalyticsParameter;
using AP = std::vector<P>;

// Runs AdRevenueReporter against recording fakes and checks what one ad payment sets off:
// analytics events, an Adjust revenue record and two running sums in the key-value store. Payments
// add up under "TaichiTroasCache" until they reach a threshold, at which point one summary event
// goes out and that sum starts again, while "Total_Revenue" keeps growing. The store and fakes
// belong to the fixture, so a second reporter built inside a test continues the same sums. The
// bidding list is static and outlives the fixture, so it has to be emptied after a test.
class AdRevenueReporterTest : public testing::Test {
protected:
    // One test fills this static list. Left in place, its entry would still count as a bidding
    // placement for tests that run later in the same process.
    void TearDown() override { RemoteConfigControl::IdsAdmobBidding.clear(); }

    // Copies the matching events in the order they were recorded. The copies stay usable after
    // analytics.Clear(), and an empty result means that the event was not sent.
    std::vector<Analytics::Event> Named(const std::string& name) const {
        std::vector<Analytics::Event> found;
        for (const auto& event : analytics.Events()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        return found;
    }

    Analytics analytics;
    platform::FakeAdjust adjust;
    // Members are built in declaration order, so the store has to be open before the reporter
    // below dereferences it.
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteKeyValueStore::OpenInMemory();
    // No configuration is passed here, so this reporter works with the default threshold of 0.01.
    // The unit id comes back as ad_unit_name for native ads.
    AdRevenueReporter reporter{analytics, adjust, *store, "ca-app-pub-5/native"};
};

TEST_F(AdRevenueReporterTest, AccumulatedRevenueCrossingTheThresholdIsReportedAndRestarts) {
    // AdMob amounts arrive in millionths: 4000 becomes 0.004, which is below 0.01 and so only
    // waits in the store.
    reporter.ReportAdMobPaid("Interstitial", 4000, "ca-app-pub-5/inter", "full_next_level");
    EXPECT_TRUE(Named("ad_revenue_with_threshold").empty());
    EXPECT_NEAR(store->GetFloat("TaichiTroasCache"), 0.004, 1e-12);

    // 0.004 + 0.007 = 0.011 passes 0.01. The event carries the whole sum, not just the payment
    // that crossed the line.
    reporter.ReportAdMobPaid("Interstitial", 7000, "ca-app-pub-5/inter", "full_next_level");
    const auto threshold = Named("ad_revenue_with_threshold");
    ASSERT_EQ(threshold.size(), 1u);
    ASSERT_EQ(threshold[0].parameters.size(), 3u);
    EXPECT_EQ(Analytics::Text(threshold[0], "ad_platform"), "admob");
    EXPECT_EQ(Analytics::Text(threshold[0], "currency"), "usd");
    // Number gives an optional, so a missing parameter turns into 0 and fails the comparison
    // instead of being dereferenced.
    EXPECT_NEAR(Analytics::Number(threshold[0], "value").value_or(0), 0.011, 1e-12);
    // The fallback of -1 tells a stored 0 from a missing key: restarting writes 0 and does not
    // delete the entry.
    EXPECT_EQ(store->GetFloat("TaichiTroasCache", -1), 0);
    EXPECT_NEAR(store->GetFloat("Total_Revenue"), 0.011, 1e-12);
    // The events for single impressions go out for each payment, whether or not the threshold was
    // reached.
    EXPECT_EQ(Named("paid_ad_impression").size(), 2u);
    EXPECT_EQ(Named("ad_impression").size(), 2u);
    // Adjust receives the latest payment alone, 0.007, not the accumulated 0.011.
    EXPECT_EQ(adjust.Revenues().back(),
              (platform::AdjustAdRevenue{"admob_sdk", 0.007, "usd", {}, {}, {}}));
}

TEST_F(AdRevenueReporterTest, ThresholdComesFromTheRemoteConfiguration) {
    EXPECT_DOUBLE_EQ(reporter.Threshold(), 0.01);  // the fixture's has no remote values
    platform::FakeFirebaseApp app;
    platform::FakeFirebaseRemoteConfig remote;
    engine::ManualClock clock;
    engine::Scheduler scheduler(clock);
    RemoteConfigControl control({app, remote, *store, scheduler, {}}, "", "");
    // The field is set directly, so the control needs neither a start nor a fetch. 0.5 is exact as
    // a float and compares cleanly once widened to double.
    control.taichi_threshold = 0.5f;
    AdRevenueReporter remoteReporter{analytics, adjust, *store, "ca-app-pub-5/native", &control};
    EXPECT_DOUBLE_EQ(remoteReporter.Threshold(), 0.5);
    // This call takes whole currency units, not millionths. Two payments make 0.4, under 0.5 but
    // far over the default 0.01, so silence here proves that the remote value is in use.
    remoteReporter.ReportVekraRevenue(0.2, "unit", "Banner", "id-1", "banner", "vq");
    remoteReporter.ReportVekraRevenue(0.2, "unit", "Banner", "id-1", "banner", "vq");
    EXPECT_TRUE(Named("ad_revenue_with_threshold").empty());
    // The third payment brings the sum to about 0.6 and triggers the single event. The tolerance
    // is needed because 0.2 has no exact binary form.
    remoteReporter.ReportVekraRevenue(0.2, "unit", "Banner", "id-1", "banner", "vq");
    ASSERT_EQ(Named("ad_revenue_with_threshold").size(), 1u);
    EXPECT_NEAR(Analytics::Number(Named("ad_revenue_with_threshold")[0], "value").value_or(0), 0.6,
                1e-12);
}

TEST_F(AdRevenueReporterTest, RevenueReachingTheThresholdExactlyIsReported) {
    // Sums exact in binary, so each case lands on the threshold or just short of it.
    const struct {
        const char* name;
        float remoteThreshold;  // 0: never fetched, the default 0.01
        std::vector<double> revenues;
        bool reported;
    } cases[] = {
        {"default threshold, reached in one", 0, {0.01}, true},
        {"default threshold, just short", 0, {std::nextafter(0.01, 0.0)}, false},
        {"remote threshold, reached in two", 0.5f, {0.25, 0.25}, true},
        {"remote threshold, just short", 0.5f, {0.25, 0.125, 0.0625}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share the fixture's fakes. Without this, the event of the first case would be
        // counted in the second, which expects none.
        analytics.Clear();
        // A case that falls short leaves its sum behind, and that would give the next case a head
        // start.
        store->DeleteKey("TaichiTroasCache");
        platform::FakeFirebaseApp app;
        platform::FakeFirebaseRemoteConfig remote;
        engine::ManualClock clock;
        engine::Scheduler scheduler(clock);
        // Declared before the reporter that points to it, so it is destroyed after that reporter
        // at the end of each round.
        std::optional<RemoteConfigControl> control;
        if (c.remoteThreshold > 0) {
            // The type is spelled out because emplace forwards its arguments and can't deduce one
            // from a bare braced list.
            control.emplace(RemoteConfigControl::Services{app, remote, *store, scheduler, {}}, "",
                            "");
            control->taichi_threshold = c.remoteThreshold;
        }
        // A null control selects the default threshold.
        AdRevenueReporter remoteReporter{analytics, adjust, *store, "ca-app-pub-5/native",
                                         control ? &*control : nullptr};
        for (double revenue : c.revenues) {
            remoteReporter.ReportVekraRevenue(revenue, "unit", "Banner", "id-1", "banner", "vq");
        }
        EXPECT_EQ(Named("ad_revenue_with_threshold").size(), c.reported ? 1u : 0u);
    }
}

TEST_F(AdRevenueReporterTest, ZeroRevenueFromTheMakersNetworkSendsOnlyRevAm) {
    // With no revenue, a single event is still sent, but neither sum is touched and Adjust hears
    // nothing.
    reporter.ReportVekraRevenue(0, "vq-unit", "Interstitial", "ad-7", "full_restart", "vekra");
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"rev_am"});
    // Comparing the whole list fixes the number, order and spelling of the parameters as well as
    // their values.
    EXPECT_EQ(analytics.Events()[0].parameters, (AP{{"ad_platform", std::string("VQAD")},
                                                    {"currency", std::string("usd")},
                                                    {"value", 0.0},
                                                    {"ad_unit_name", std::string("vq-unit")},
                                                    {"ad_network", std::string("vekra")},
                                                    {"ad_format", std::string("Interstitial")},
                                                    {"placement", std::string("full_restart")},
                                                    {"ad_id", std::string("ad-7")}}));
    // Checks for the key itself, since reading the sum would not tell a missing entry from a
    // stored 0.
    EXPECT_FALSE(store->HasKey("Total_Revenue"));
    EXPECT_FALSE(store->HasKey("TaichiTroasCache"));
    EXPECT_TRUE(adjust.Revenues().empty());
}

TEST_F(AdRevenueReporterTest, MaxImpressionOfAdMobCountsOnlyForBiddingPlacements) {
    RemoteConfigControl::IdsAdmobBidding = {"ca-app-pub-5/bid"};
    // The caller supplies the network names that count as AdMob; a network outside this list gets
    // its ad_impression whatever its placement.
    const std::vector<std::string> admobNames{"Google AdMob", "Google AdMob Native", "AdMob Native",
                                              "AdMob"};
    struct Case {
        const char* network;
        const char* networkPlacement;
        bool adImpression;
    };
    // The three rounds cover a network that isn't AdMob, AdMob with an unlisted placement, and
    // AdMob with a listed one. Only the middle one loses its ad_impression.
    for (const Case c : {Case{"AppLovin", "x", true}, Case{"AdMob", "ca-app-pub-5/other", false},
                         Case{"Google AdMob", "ca-app-pub-5/bid", true}}) {
        analytics.Clear();
        reporter.ReportMaxImpression(
            {0.001, "max-unit", c.network, c.networkPlacement, "Rewarded_Video", "ra_revive"},
            admobNames);
        const auto paid = Named("paid_ad_impression");
        // paid_ad_impression does not depend on the bidding list and is expected in each round.
        ASSERT_EQ(paid.size(), 1u) << c.network;
        EXPECT_EQ(Named("ad_impression").size(), c.adImpression ? 1u : 0u) << c.network;
        EXPECT_EQ(paid[0].parameters, (AP{{"ad_platform", std::string("ADMAX")},
                                          {"currency", std::string("usd")},
                                          {"value", 0.001},
                                          {"ad_unit_name", std::string("max-unit")},
                                          {"ad_nework", std::string(c.network)},
                                          {"ad_format", std::string("Rewarded_Video")},
                                          {"placement", std::string("ra_revive")},
                                          {"ad_id", std::string("")}}));
        // Adjust is told even when ad_impression is held back. Its currency is upper case here,
        // unlike the "usd" in the analytics event, and both are matched exactly.
        EXPECT_EQ(adjust.Revenues().back(),
                  (platform::AdjustAdRevenue{"applovin_max_sdk", 0.001, "USD", c.network,
                                             "max-unit", "ra_revive"}));
    }
}

TEST_F(AdRevenueReporterTest, NativeAdsReportTheConfiguredUnitAndTheirTag) {
    // 20000 millionths are 0.02, enough to pass the default threshold in one payment, hence the
    // threshold event checked at the end.
    reporter.ReportAdMobNativePaid(20000, "native_home");
    const auto impression = Named("ad_impression");
    ASSERT_EQ(impression.size(), 1u);
    EXPECT_EQ(impression[0].parameters, (AP{{"ad_platform", std::string("ADMOB")},
                                            {"currency", std::string("usd")},
                                            {"value", 0.02},
                                            {"ad_unit_name", std::string("ca-app-pub-5/native")},
                                            {"ad_format", std::string("Native")},
                                            {"placement", std::string("native_home")},
                                            {"ad_id", std::string("")}}));
    EXPECT_EQ(Named("ad_revenue_with_threshold").size(), 1u);
}

}  // namespace
}  // namespace boltwise
