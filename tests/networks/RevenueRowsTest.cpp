// Paid impressions of each network, from the fake SDK through the network the game built from
// its ad document and the game's ad configuration to the analytics rows and the Adjust revenue
// they become.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InAppAdvertising/IAAController.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/UIManager.h"
#include "data/PopupHide.h"
#include "data/RewardData.h"
#include "engine/Log.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/admob/fake/FakeMobileAds.h"
#include "platform/amazon/fake/FakeAmazonPublisherServices.h"
#include "platform/applovin/fake/FakeMaxSdk.h"
#include "platform/firebase/fake/FakeFirebaseAnalytics.h"
#include "platform/vekra/fake/FakeVekra.h"
#include "tests/support/SceneRig.h"

namespace boltwise::networks_test {
namespace {

using platform::FakeFirebaseAnalytics;
using testing::RigOptions;
using testing::SceneRig;

/// MAX, AdMob and Vekra, in that order, each serving interstitials and MAX and AdMob rewarded
/// ads; no banner or app-open ad gets in the way of the rows.
constexpr const char* kThreeNetworks = R"({"remoteNetWorkAds":[
    {"adPlatform":"ADMAX","idAdsInter":["max-a","max-b"],"idAdsReward":"max-reward",
     "idBanner":"","idBannerCollap":"","idOpenAds":"","useInter":true,"useReward":true,
     "useBanner":false,"useOpenADS":false,"prorityBanner":0,"isADLot":false},
    {"adPlatform":"ADMOB","idAdsInter":["ca-app-pub-7/1"],"idAdsReward":"ca-app-pub-7/2",
     "idBanner":"","idBannerCollap":"","idOpenAds":"","useInter":true,"useReward":true,
     "useBanner":false,"useOpenADS":false,"prorityBanner":1,"isADLot":false},
    {"adPlatform":"VQAD","idAdsInter":["vq-inter"],"idAdsReward":"","idBanner":"",
     "idBannerCollap":"","idOpenAds":"","useInter":true,"useReward":false,"useBanner":false,
     "useOpenADS":false,"prorityBanner":2,"isADLot":false}]})";

class RevenueRowsTest : public ::testing::Test {
protected:
    static RigOptions Options() {
        RigOptions options;
        options.adsDocument = kThreeNetworks;
        // Interstitials from the first level on, so the player's level holds none back.
        options.remoteValues = engine::Json{{"level_start_ads", 1}};
        return options;
    }

    void SetUp() override {
        rig.LaunchHome();
        analytics = &rig.Fakes().analytics;
        adjust = &rig.Fakes().adjust;
        admobSdk = &rig.Fakes().mobileAds;
        maxSdk = &rig.Fakes().max;
        vekraSdk = &rig.Fakes().vekra;
        // The networks come once Firebase has been ready a while; MAX answers its start then.
        ASSERT_TRUE(
            rig.RunUntil([&] { return rig.GetWorld().Controller().networks.size() == 3; }, 10))
            << "the game never built the document's networks";
        ASSERT_TRUE(maxSdk->CompleteInitialization());
        rig.Run(3);
        // MAX asks Amazon for a bid before each load; Amazon has none for this player.
        platform::FakeAmazonPublisherServices& amazon = rig.Fakes().amazon;
        for (int answered = 0; !amazon.PendingBids().empty() && answered < 10; ++answered) {
            ASSERT_TRUE(amazon.FailBid(amazon.PendingBids().front().slotId, "no fill"));
            rig.Run(0.1);
        }
        rig.Run(1);
    }

    void Frame() { rig.Frame(); }

    FakeFirebaseAnalytics::Event Only(const std::string& name) const {
        std::vector<FakeFirebaseAnalytics::Event> found;
        for (const auto& event : analytics->Events()) {
            if (event.name == name) {
                found.push_back(event);
            }
        }
        EXPECT_EQ(found.size(), 1u) << name;
        return found.empty() ? FakeFirebaseAnalytics::Event{} : found[0];
    }
    static std::string Text(const FakeFirebaseAnalytics::Event& event, const char* name) {
        return FakeFirebaseAnalytics::Text(event, name).value_or("<absent>");
    }
    static double Number(const FakeFirebaseAnalytics::Event& event, const char* name) {
        return FakeFirebaseAnalytics::Number(event, name).value_or(-1);
    }

    engine::LogCapture quiet;
    SceneRig rig{Options()};
    // The launch's fakes, once SetUp has launched.
    FakeFirebaseAnalytics* analytics = nullptr;
    platform::FakeAdjust* adjust = nullptr;
    platform::FakeMobileAds* admobSdk = nullptr;
    platform::FakeMaxSdk* maxSdk = nullptr;
    platform::FakeVekra* vekraSdk = nullptr;
};

TEST_F(RevenueRowsTest, AdMobRewardedPaidEventIsReportedInDollarsUnderThePlacementAsPassed) {
    ASSERT_TRUE(admobSdk->SucceedLoad(platform::FakeAdMobSlot::Rewarded));
    rig.Run(0.1);
    IAAController::ShowRewardAds(
        nullptr, [] {}, "ra_free_gem");
    // The show opens on the main thread a frame or more later.
    rig.Run(0.2);
    analytics->Clear();
    ASSERT_TRUE(admobSdk->Pay(platform::FakeAdMobSlot::Rewarded, 12000));
    Frame();
    const auto paid = Only("paid_ad_impression");
    EXPECT_EQ(Text(paid, "ad_platform"), "ADMOB");
    EXPECT_DOUBLE_EQ(Number(paid, "value"), 0.012);
    EXPECT_EQ(Text(paid, "ad_unit_name"), "ca-app-pub-7/2");
    EXPECT_EQ(Text(paid, "ad_format"), "Rewarded_Video");
    EXPECT_EQ(Text(paid, "placement"), "ra_free_gem");
    Only("ad_impression");
    ASSERT_EQ(adjust->Revenues().size(), 1u);
    EXPECT_EQ(adjust->Revenues()[0].source, "admob_sdk");
    EXPECT_DOUBLE_EQ(adjust->Revenues()[0].amount, 0.012);
}

TEST_F(RevenueRowsTest, MaxInterstitialImpressionIsReportedOnlyForItsOwnFloors) {
    ASSERT_TRUE(maxSdk->SucceedLoad(platform::FakeMaxFormat::Interstitial, 0.004));
    rig.Run(0.1);
    IAAController::ShowInterstitialAds(nullptr, "full_next_level", true);
    // The show opens on the main thread a frame or more later.
    rig.Run(0.2);
    analytics->Clear();
    ASSERT_TRUE(maxSdk->Pay(platform::FakeMaxFormat::Interstitial, 0.004, "Pangle"));
    Frame();
    const auto paid = Only("paid_ad_impression");
    EXPECT_EQ(Text(paid, "ad_platform"), "ADMAX");
    EXPECT_EQ(Text(paid, "ad_unit_name"), "max-a");
    EXPECT_EQ(Text(paid, "ad_nework"), "Pangle");
    EXPECT_EQ(Text(paid, "ad_format"), "Interstitial");
    EXPECT_EQ(Text(paid, "placement"), "full_next_level");
    EXPECT_DOUBLE_EQ(Number(paid, "value"), 0.004);
    Only("ad_impression");
    ASSERT_EQ(adjust->Revenues().size(), 1u);
    EXPECT_EQ(adjust->Revenues()[0].source, "applovin_max_sdk");

    analytics->Clear();
    maxSdk->Interstitial.OnAdRevenuePaidEvent.Raise(
        "elsewhere", {"elsewhere", "INTER", "Pangle", "", "", 0.004});
    Frame();
    EXPECT_TRUE(analytics->Events().empty()) << "an ad unit outside the floors is not reported";
}

TEST_F(RevenueRowsTest, VekraRevenueIsReportedAndAZeroOnlySendsItsOwnEvent) {
    ASSERT_TRUE(vekraSdk->SucceedLoad(platform::FakeVekraFormat::Interstitial, 0.002));
    rig.Run(0.1);
    IAAController::ShowInterstitialAds(nullptr, "full_restart", true);
    // The show opens on the main thread a frame or more later.
    rig.Run(0.2);
    analytics->Clear();
    ASSERT_TRUE(vekraSdk->Pay(platform::FakeVekraFormat::Interstitial, 0.002, "vq-inter", "imp-1",
                              "Liftoff"));
    Frame();
    const auto paid = Only("paid_ad_impression");
    EXPECT_EQ(Text(paid, "ad_platform"), "VQAD");
    EXPECT_EQ(Text(paid, "ad_network"), "Liftoff");
    EXPECT_EQ(Text(paid, "ad_format"), "Interstitial");
    EXPECT_EQ(Text(paid, "placement"), "full_restart");
    EXPECT_EQ(Text(paid, "ad_id"), "imp-1");
    ASSERT_EQ(adjust->Revenues().size(), 1u);
    EXPECT_EQ(adjust->Revenues()[0].source, "publisher_sdk");

    analytics->Clear();
    ASSERT_TRUE(
        vekraSdk->Pay(platform::FakeVekraFormat::Interstitial, 0, "vq-inter", "imp-2", "Liftoff"));
    Frame();
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"rev_am"});
    EXPECT_EQ(adjust->Revenues().size(), 1u);
}

// A chest doubled for an ad that was not ready at the first press: AdMob, not MAX, serves it
// once it loads, and the ad on screen is still the chest's.
TEST_F(RevenueRowsTest, AnAdLoadedAfterANotReadyPressIsShownUnderThePlacementAskedFor) {
    const int gems = rig.Record().diamond;
    rig.UI().popupRewardChest->ShowPopup(PopupHide::None, {{RewardType::Gem, 10, false}});
    rig.Run(PopupRewardChest::kShowRewardTime + PopupRewardChest::kClaimDelay +
            PopupRewardChest::kClaimTime + 0.1);
    ASSERT_TRUE(rig.Tap("PopupRewardChest/btnClaimx2").taken);
    rig.Run(0.5);
    EXPECT_FALSE(rig.GetWorld().Controller().IsAnAdShowing()) << "nothing was ready";
    rig.Run(20);
    ASSERT_TRUE(admobSdk->SucceedLoad(platform::FakeAdMobSlot::Rewarded));
    rig.Run(0.1);
    ASSERT_TRUE(rig.Tap("PopupRewardChest/btnClaimx2").taken);
    rig.Run(1);
    EXPECT_EQ(rig.GetWorld().Controller().PlacementOnScreen(), "ra_get_all_chest");
    ASSERT_TRUE(admobSdk->EarnReward());
    ASSERT_TRUE(admobSdk->Close(platform::FakeAdMobSlot::Rewarded));
    rig.Run(0.5);
    EXPECT_EQ(rig.GetWorld().Controller().PlacementOnScreen(), "");
    EXPECT_EQ(rig.Record().diamond, gems + 20) << "the doubled claim, credited at once";
}

}  // namespace
}  // namespace boltwise::networks_test
