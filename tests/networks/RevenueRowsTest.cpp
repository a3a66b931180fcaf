// Paid impressions of each network, from the fake SDK through the network and the game's ad
// configuration to the analytics rows and the Adjust revenue they become.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "game/World.h"
#include "game_ads/InAppAdvertisingConfig.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "platform/vekra/fake/FakeVekra.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeFirebaseAnalytics;

// Drives a paid impression end to end: a fake SDK completes a load, the controller's static entry
// points show the ad, the fake reports a payment, and the test reads the rows left in the
// analytics and Adjust fakes. The fixture builds the world first, then points its controller at
// three network managers held here as members. Frames are stepped between those stages so that
// work queued for the scheduler gets done. Analytics is cleared after the show, but Adjust never
// is, so its count covers the whole test.
class RevenueRowsTest : public ::testing::Test {
protected:
    // The ids and the network list have to be in place before Start, and both SDK fakes are set to
    // initialise by themselves. The tests assert a successful load as their first step, so the
    // three simulated seconds at the end must leave a request pending for the formats they use.
    RevenueRowsTest() {
        admobSdk.SetAutoInitialize(true);
        maxSdk.SetAutoInitialize(true);
        admob.GetIDsADS({"ca-app-pub-7/1"}, "ca-app-pub-7/2", "", "", "", false);
        max.GetIDsADS({"max-a", "max-b"}, "max-reward", "", "", "", false);
        vekra.GetIDsADS({"vq-inter"}, "", "", "", "", false);
        controller.networks = {&max, &admob, &vekra};
        controller.activeNetwork = {-100, -99, -98, 0, 1, 2, 1, 0, -98, -100, -99, -98};
        controller.Start();
        config.OnEnable();
        Run(3);
    }

    // A step of 1/64 s is exact in binary, so adding up frames brings in no rounding: three
    // seconds are 192 steps.
    void Frame() { scheduler.Step(clock, 1.0 / 64); }
    void Run(double seconds) { scheduler.StepFor(clock, seconds, 1.0 / 64); }

    // Fails the test without stopping it unless exactly one event has the name. With none it
    // returns an empty event, so later reads give the fallback values below instead of indexing an
    // empty vector; with duplicates it returns the first.
    FakeFirebaseAnalytics::Event Only(const std::string& name) const {
        std::vector<FakeFirebaseAnalytics::Event> found;
        for (const auto& event : analytics.Events()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? FakeFirebaseAnalytics::Event{} : found[0];
    }
    // The marker keeps a missing parameter apart from one that was sent as an empty text.
    static std::string Text(const FakeFirebaseAnalytics::Event& event, const char* name) {
        return FakeFirebaseAnalytics::Text(event, name).value_or("<absent>");
    }
    // No payment in these tests is negative, so -1 can't pass for a reported zero or a real
    // amount.
    static double Number(const FakeFirebaseAnalytics::Event& event, const char* name) {
        return FakeFirebaseAnalytics::Number(event, name).value_or(-1);
    }

    engine::LogCapture quiet;
    /// The game's policy without a record or remote values, so nothing holds an ad back.
    static WorldOptions Options() {
        WorldOptions options;
        // The policy gets the world's own reporter, which ties the rows it writes to the analytics
        // fake read by the tests.
        options.adsPolicy = [](World& world) {
            return std::make_unique<InAppAdvertisingConfig>(nullptr, nullptr, &world.Reporter());
        };
        return options;
    }

    // Members are initialised in declaration order, so the world must stay above the references
    // and networks that are taken from it. In reverse, the networks are destroyed while the fakes
    // they refer to still exist.
    std::unique_ptr<World> world = World::WithFakes(Options());
    engine::ManualClock& clock = world->ManualClock();
    engine::Scheduler& scheduler = world->Scheduler();
    FakeFirebaseAnalytics& analytics = world->Fakes().analytics;
    platform::FakeAdjust& adjust = world->Fakes().adjust;
    InAppAdvertisingConfig& config = world->AdsConfig();
    IAAController& controller = world->Controller();

    platform::FakeMobileAds& admobSdk = world->Fakes().mobileAds;
    platform::FakeMaxSdk& maxSdk = world->Fakes().max;
    platform::FakeJavaBridge& bridge = world->Fakes().javaBridge;
    platform::FakeVekra& vekraSdk = world->Fakes().vekra;
    AdMobNetworkManager admob{admobSdk};
    MaxNetworkManager max{maxSdk, nullptr, "key"};
    VekraNetworkManager vekra{bridge, "VEKRA"};
};

TEST_F(RevenueRowsTest, AdMobRewardedPaidEventIsReportedInDollarsUnderThePlacementAsPassed) {
    ASSERT_TRUE(admobSdk.SucceedLoad(platform::FakeAdMobSlot::Rewarded));
    Frame();
    IAAController::ShowRewardAds(
        nullptr, [] {}, "ra_free_gem");
    Frame();
    analytics.Clear();
    // AdMob states paid values in millionths of the currency unit: 12000 / 1,000,000 = 0.012, the
    // amount expected in both the row and Adjust.
    ASSERT_TRUE(admobSdk.Pay(platform::FakeAdMobSlot::Rewarded, 12000));
    Frame();
    const auto paid = Only("paid_ad_impression");
    EXPECT_EQ(Text(paid, "ad_platform"), "ADMOB");
    EXPECT_DOUBLE_EQ(Number(paid, "value"), 0.012);
    EXPECT_EQ(Text(paid, "ad_unit_name"), "ca-app-pub-7/2");
    EXPECT_EQ(Text(paid, "ad_format"), "Rewarded_Video");
    EXPECT_EQ(Text(paid, "placement"), "ra_free_gem");
    // Called for its check alone: the same payment must also give exactly one of these.
    Only("ad_impression");
    ASSERT_EQ(adjust.Revenues().size(), 1u);
    EXPECT_EQ(adjust.Revenues()[0].source, "admob_sdk");
    EXPECT_DOUBLE_EQ(adjust.Revenues()[0].amount, 0.012);
}

TEST_F(RevenueRowsTest, MaxInterstitialImpressionIsReportedOnlyForItsOwnFloors) {
    ASSERT_TRUE(maxSdk.SucceedLoad(platform::FakeMaxFormat::Interstitial, 0.004));
    Frame();
    IAAController::ShowInterstitialAds(nullptr, "full_next_level", true);
    Frame();
    analytics.Clear();
    // MAX reports whole currency units, so 0.004 has to arrive unscaled, unlike AdMob's amount.
    ASSERT_TRUE(maxSdk.Pay(platform::FakeMaxFormat::Interstitial, 0.004, "Pangle"));
    Frame();
    const auto paid = Only("paid_ad_impression");
    EXPECT_EQ(Text(paid, "ad_platform"), "ADMAX");
    EXPECT_EQ(Text(paid, "ad_unit_name"), "max-a");
    EXPECT_EQ(Text(paid, "ad_nework"), "Pangle");
    EXPECT_EQ(Text(paid, "ad_format"), "Interstitial");
    EXPECT_EQ(Text(paid, "placement"), "full_next_level");
    EXPECT_DOUBLE_EQ(Number(paid, "value"), 0.004);
    Only("ad_impression");
    ASSERT_EQ(adjust.Revenues().size(), 1u);
    EXPECT_EQ(adjust.Revenues()[0].source, "applovin_max_sdk");

    analytics.Clear();
    // Raised on the event itself so that the unit id can be one that is neither max-a nor max-b.
    maxSdk.Interstitial.OnAdRevenuePaidEvent.Raise("elsewhere",
                                                   {"elsewhere", "INTER", "Pangle", "", "", 0.004});
    // Without this frame the emptiness check could pass merely because the row was still queued.
    Frame();
    EXPECT_TRUE(analytics.Events().empty()) << "an ad unit outside the floors is not reported";
}

TEST_F(RevenueRowsTest, VekraRevenueIsReportedAndAZeroOnlySendsItsOwnEvent) {
    ASSERT_TRUE(vekraSdk.SucceedLoad(platform::FakeVekraFormat::Interstitial, 0.002));
    Frame();
    IAAController::ShowInterstitialAds(nullptr, "full_restart", true);
    Frame();
    analytics.Clear();
    ASSERT_TRUE(vekraSdk.Pay(platform::FakeVekraFormat::Interstitial, 0.002, "vq-inter", "imp-1",
                             "Liftoff"));
    Frame();
    const auto paid = Only("paid_ad_impression");
    EXPECT_EQ(Text(paid, "ad_platform"), "VQAD");
    EXPECT_EQ(Text(paid, "ad_network"), "Liftoff");
    EXPECT_EQ(Text(paid, "ad_format"), "Interstitial");
    EXPECT_EQ(Text(paid, "placement"), "full_restart");
    EXPECT_EQ(Text(paid, "ad_id"), "imp-1");
    ASSERT_EQ(adjust.Revenues().size(), 1u);
    EXPECT_EQ(adjust.Revenues()[0].source, "publisher_sdk");

    analytics.Clear();
    // The zero payment follows a normal one on the same shown ad, so the missing rows come from
    // the amount and not from the setup.
    ASSERT_TRUE(
        vekraSdk.Pay(platform::FakeVekraFormat::Interstitial, 0, "vq-inter", "imp-2", "Liftoff"));
    Frame();
    // Comparing the whole list rules out both impression rows as well as any other event.
    EXPECT_EQ(analytics.EventNames(), std::vector<std::string>{"rev_am"});
    // Still the one entry from the 0.002 payment, as the zero adds nothing.
    EXPECT_EQ(adjust.Revenues().size(), 1u);
}

}  // namespace
}  // namespace boltwise::networks_test
