// The network document that ships with the game, built by the overrider into the three real
// networks over the fake SDKs: with its Vekra entry it runs in price mode, and price mode must
// show whichever of Vekra and MAX earned more with its last loaded ad, for every format it
// decides.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "InAppAdvertising/BaseOverriderNetwork.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/InAppAdvertisingEvent.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "game/World.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/vekra/fake/FakeVekra.h"
#include "tests/networks/NetworkFixture.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeAdMobSlot;
using platform::FakeMaxFormat;
using platform::FakeVekraFormat;

// Turns the shipped JSON into running networks and checks which of them gets to show. The
// constructor reads the text, hands it to the controller to parse, and passes the result to the
// overrider, which creates the networks; pumping frames then brings out their first load requests.
// The price tests answer those requests with chosen revenues, ask the controller for an ad and
// compare show counts in the fakes. Amazon bids are answered along the way, because MAX's first
// loads wait for them.
class ShippedDocument : public ::testing::Test {
protected:
    ShippedDocument() {
        admobSdk.SetAutoInitialize(true);
        maxSdk.SetAutoInitialize(true);
        // Switched off before Start, so that the networks come from the document handed to the
        // overrider below.
        controller.initializationOnStart = false;
        controller.Start();
        auto text = engine::ReadTextFile(std::string(BOLTWISE_SOURCE_DIR) +
                                         "/resources/ads/AdsNetworkDefault.json");
        // GoogleTest's fatal assertions can't be used in a constructor, so failures are recorded
        // here and the ok() checks keep value() from being called on an error.
        EXPECT_TRUE(text.ok()) << text.error();
        controller.textAssetADSDefault = text.ok() ? text.value() : std::string();
        auto document = controller.GetDefaultADSConfig();
        EXPECT_TRUE(document.ok()) << document.error();
        if (document.ok()) {
            overrider.CreateNetWork(document.value());
        }
        // Every first load is asked for within three seconds (MAX's after its Amazon bid).
        Pump(3);
    }

    /// Frames of 1/64 s; Amazon answers every bid at once.
    void Pump(double seconds) {
        // The step is exact in binary, so the loop runs a whole number of frames: 0.25 s gives 16
        // and 3 s gives 192.
        for (double t = 0; t < seconds; t += 1.0 / 64) {
            // Answering comes before the step, so a bid requested during one frame is answered at
            // the start of the next. One requested in the last frame stays open until the next
            // Pump.
            for (const auto& bid : aps.PendingBids()) {
                aps.SucceedBid(bid.slotId);
            }
            scheduler.Step(clock, 1.0 / 64);
        }
    }

    /// The world's networks over its fakes, with a policy that lets every ad through.
    static WorldOptions Options() {
        WorldOptions options;
        options.amazonIds = {"aps-app", "aps-banner", "aps-inter", "aps-reward"};
        options.maxSdkKey = "key";
        options.adsPolicy = [](World&) { return std::make_unique<testsupport::TestAdsPolicy>(); };
        return options;
    }

    engine::LogCapture quiet;
    // Has to be declared before the references and the overrider, which are initialised from it in
    // declaration order.
    std::unique_ptr<World> world = World::WithFakes(Options());
    engine::ManualClock& clock = world->ManualClock();
    engine::Scheduler& scheduler = world->Scheduler();
    platform::FakeMobileAds& admobSdk = world->Fakes().mobileAds;
    platform::FakeMaxSdk& maxSdk = world->Fakes().max;
    platform::FakeAmazonPublisherServices& aps = world->Fakes().amazon;
    platform::FakeVekra& vekraFake = world->Fakes().vekra;
    IAAController& controller = world->Controller();
    BaseOverriderNetwork overrider{&controller};
};

// One price case: the revenue each SDK reports with its loaded ad, and whether Vekra is expected
// to win. The name becomes part of the test's name, so it must be unique and free of spaces and
// punctuation.
struct Earnings {
    const char* name;
    double vekra;
    double max;
    bool vekraShows;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const Earnings& e, std::ostream* out) {
    *out << e.name;
}

// Kept apart from the plain fixture so that the tests which need no prices run once instead of
// once per case.
class ShippedDocumentPriceMode : public ShippedDocument,
                                 public ::testing::WithParamInterface<Earnings> {};

TEST_F(ShippedDocument, RunsInPriceMode) {
    ASSERT_EQ(controller.networks.size(), 3u);
    EXPECT_TRUE(controller.CheckPriceVQADS);
}

TEST_F(ShippedDocument, ASecondCopyArrivingLateChangesNothing) {
    // A copy, because the list is static and a second creation could overwrite it in place. The
    // size check keeps the later comparison from passing on two empty lists.
    const std::vector<std::string> floors = MaxNetworkManager::fullIdAdInters;
    ASSERT_EQ(floors.size(), 3u);
    BaseOverriderNetwork late{&controller};
    late.CreateNetWork(controller.GetDefaultADSConfig().value());
    EXPECT_EQ(MaxNetworkManager::fullIdAdInters, floors);
    EXPECT_EQ(controller.networks.size(), 3u);
    // The late overrider must not have built networks of its own, even ones the controller
    // ignores.
    EXPECT_TRUE(late.networks.empty());
}

TEST_P(ShippedDocumentPriceMode, ShowsTheInterstitialThatEarnedMore) {
    const Earnings& e = GetParam();
    // AdMob gets a ready ad too, so its zero show count below means it was passed over and not
    // that it had nothing to show.
    ASSERT_TRUE(admobSdk.SucceedLoad(FakeAdMobSlot::Interstitial));
    ASSERT_TRUE(maxSdk.SucceedLoad(FakeMaxFormat::Interstitial, e.max));
    ASSERT_TRUE(vekraFake.SucceedLoad(FakeVekraFormat::Interstitial, e.vekra));
    Pump(0.25);
    int calls = 0;
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    Pump(0.25);
    // At 0.005 against 0.001 Vekra must show once and MAX not at all; swapping the prices swaps
    // the counts.
    EXPECT_EQ(vekraFake.ShowCount(FakeVekraFormat::Interstitial), e.vekraShows ? 1u : 0u);
    EXPECT_EQ(maxSdk.CountCalls("ShowInterstitial"), e.vekraShows ? 0u : 1u);
    EXPECT_EQ(admobSdk.CountCalls("InterstitialAd.Show"), 0u) << "AdMob is never asked";
    // The winner's ad has to be closed before the callback count is read, and asking the expected
    // fake to hide also confirms that its ad was open.
    ASSERT_TRUE(e.vekraShows ? vekraFake.Hide(FakeVekraFormat::Interstitial)
                             : maxSdk.Hide(FakeMaxFormat::Interstitial));
    Pump(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_P(ShippedDocumentPriceMode, ShowsTheBannerThatEarnedMore) {
    const Earnings& e = GetParam();
    ASSERT_TRUE(maxSdk.SucceedLoad(FakeMaxFormat::Banner, e.max));
    ASSERT_TRUE(vekraFake.SucceedLoad(FakeVekraFormat::Banner, e.vekra));
    Pump(0.25);
    // Counted before the request, so that the difference below covers just the shows that
    // ShowBanner causes.
    const std::size_t vekraShows = vekraFake.ShowCount(FakeVekraFormat::Banner);
    IAAController::ShowBanner(0);
    Pump(0.25);
    EXPECT_EQ(vekraFake.ShowCount(FakeVekraFormat::Banner) - vekraShows, e.vekraShows ? 1u : 0u);
    EXPECT_EQ(maxSdk.IsBannerShown(), !e.vekraShows);
    EXPECT_EQ(admobSdk.CountCalls("BannerView.Show"), 0u);
}

// The equal case, 0.002 against 0.002, fixes the tie: Vekra has to earn strictly more, otherwise
// MAX shows.
INSTANTIATE_TEST_SUITE_P(Earnings, ShippedDocumentPriceMode,
                         ::testing::Values(Earnings{"VekraEarnedMore", 0.005, 0.001, true},
                                           Earnings{"MaxEarnedMore", 0.001, 0.005, false},
                                           Earnings{"BothTheSame", 0.002, 0.002, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boltwise::networks_test
