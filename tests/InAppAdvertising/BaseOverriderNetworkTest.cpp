// From the network document to managers and the controller's format table.
#include <gtest/gtest.h>

#include "InAppAdvertising/BaseOverriderNetwork.h"
#include "InAppAdvertising/NetworkBuilder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tests/InAppAdvertising/ControllerFixture.h"

namespace boltwise::testing {
namespace {

// Gives the controller factories for test managers in place of real networks, then lets each test
// feed a network document through the overrider and look at the managers and the table that come
// out.
class OverriderTest : public ControllerFixture {
protected:
    OverriderTest() {
        // Set before Start so that starting builds no networks. Each test supplies its own
        // document later.
        controller.initializationOnStart = false;
        // Returns a factory that runs only when an entry of its platform is built. It notes the
        // manager in created, in order of creation, while ownership passes to the caller, so those
        // pointers last only as long as the manager's owner keeps it.
        auto make = [this](const std::string& name) {
            return [this, name] {
                auto manager = std::make_unique<TestNetworkManager>(name);
                created.push_back(manager.get());
                return manager;
            };
        };
        controller.objADMOB = make("ADMOB");
        controller.objADMAX = make("ADMAX");
        controller.objVQADS = make("VQAD");
        controller.Start();
    }

    /// An entry with every format on.
    static std::string Entry(const std::string& platform, int bannerRank,
                             const std::string& extra = "") {
        // extra is appended right after the banner rank, so it has to begin with a comma, as in
        // ,"useInter":false.
        return R"({"adPlatform":")" + platform +
               R"(","idAdsInter":["ca-app-pub-0000000000000000/1000000001"],)" +
               R"("idAdsReward":"r","idBanner":"b","useInter":true,"useReward":true,)" +
               R"("useBanner":true,"useOpenADS":true,"prorityBanner":)" +
               std::to_string(bannerRank) + extra + "}";
    }
    // Takes one or more entries joined by commas and follows the normal path: default text, parsed
    // document, then managers. The ASSERT leaves only this helper, so tests check created before
    // they index it.
    void Build(const std::string& entries) {
        controller.textAssetADSDefault = R"({"remoteNetWorkAds":[)" + entries + "]}";
        auto document = controller.GetDefaultADSConfig();
        ASSERT_TRUE(document.ok()) << document.error();
        overrider.CreateNetWork(document.value());
    }

    BaseOverriderNetwork overrider{&controller};
    std::vector<TestNetworkManager*> created;
};

TEST_F(OverriderTest, BannerSegmentFollowsTheBannerPriorityOthersTheDocumentOrder) {
    Build(Entry("ADMAX", 1) + "," + Entry("ADMOB", 0) + "," + Entry("VQAD", 2));
    ASSERT_EQ(created.size(), 3u);
    // Four segments of three places, the banners last. ADMAX has index 0, ADMOB 1 and VQAD 2 from
    // the document; the banner ranks 1, 0 and 2 turn that into 1, 0, 2.
    EXPECT_EQ(controller.activeNetwork, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 0, 2}));
    EXPECT_EQ(created[1]->bannerPriority, 0);  // AdMob
    EXPECT_EQ(created[0]->bannerPriority, 1);  // MAX
    EXPECT_EQ(created[2]->bannerPriority, 2);  // Vekra
    // Switched on by the VQAD entry; a document without one leaves it off.
    EXPECT_TRUE(controller.CheckPriceVQADS);
    EXPECT_TRUE(IAAController::isInitialization);
    for (auto* network : created) {
        EXPECT_EQ(network->initializations, 1);
    }
    // The text that was accepted is also stored, word for word.
    EXPECT_EQ(store->GetString("remote_ads"), controller.textAssetADSDefault);
}

TEST_F(OverriderTest, DisabledFormatIsTheIndexMinusOneHundred) {
    Build(Entry("ADMAX", 1) + "," + Entry("ADMOB", 0, R"(,"useInter":false)") + "," +
          Entry("VQAD", 2));
    // Places 3 to 5 are the interstitial segment. ADMOB has index 1, so switching it off gives 1 -
    // 100 = -99, and it keeps its place between the others.
    EXPECT_EQ(std::vector<int>(controller.activeNetwork.begin() + 3,
                               controller.activeNetwork.begin() + 6),
              (std::vector<int>{0, -99, 2}));
    EXPECT_FALSE(created[1]->useInterstitialAds);
    EXPECT_TRUE(created[1]->useRewardsAds);
}

TEST_F(OverriderTest, UnknownPlatformIsSkippedAndTakesNoIndex) {
    // What a skipped entry holds does not matter, not even values of the wrong type.
    Build(Entry("admob", 0) + "," + Entry("ADMAX", 0) + "," + Entry("Unity", 0) + "," +
          R"({"adPlatform":"Unity","idAdsInter":"u1","prorityBanner":"first"},{"useInter":1},)" +
          Entry("ADMOB", 1));
    // Six entries give two managers. Platform names are case-sensitive, so "admob" is skipped like
    // "Unity" and the entry without a platform, and the two that remain get the indices 0 and 1.
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(controller.networks.size(), 2u);
    EXPECT_EQ(controller.networks[0]->GetNameNetWork(), "ADMAX");
    EXPECT_EQ(controller.networks[1]->GetNameNetWork(), "ADMOB");
    EXPECT_FALSE(controller.CheckPriceVQADS) << "a skipped entry creates no Vekra network";
}

TEST_F(OverriderTest, IdsReachTheirManager) {
    // No use switches are given, which lets the last check see their default. The three
    // interstitial ids must arrive in the order written.
    Build(R"({"adPlatform":"ADMAX","idAdsInter":["a","b","c"],"idAdsReward":"rw",)"
          R"("idBanner":"bn","idBannerCollap":"bc","idOpenAds":"op","isADLot":true})");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0]->idInter, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(created[0]->idReward, "rw");
    EXPECT_EQ(created[0]->idBanner, "bn");
    EXPECT_EQ(created[0]->idBannerCollap, "bc");
    EXPECT_EQ(created[0]->idOpenAds, "op");
    EXPECT_TRUE(created[0]->isADLot);
    EXPECT_FALSE(created[0]->useInterstitialAds) << "switches default to off";
}

TEST_F(OverriderTest, BadDocumentsBuildNothingAndSayWhyOnce) {
    struct Case {
        std::string text;
        const char* fragment;
    };
    // Each entry and each interstitial unit of MAX becomes an adapter loading ads; a fetched
    // document may be as long as its sender likes.
    std::string networks;
    // One entry more than the 32 allowed, so the limit itself is tested and not just some very
    // long list.
    for (int i = 0; i < 33; ++i) {
        networks += (i ? "," : "") + Entry("ADMOB", i);
    }
    std::string units;
    for (int i = 0; i < 17; ++i) {
        // The std::string is needed: without it the first + would try to add two character
        // pointers.
        units += std::string(i ? "," : "") + "\"u" + std::to_string(i) + "\"";
    }
    // Each text is paired with a part of the message it must cause. A missing idAdsInter and a
    // null one are both errors, while an empty list is accepted and the "yes" behind it is what
    // fails.
    const Case cases[] = {
        {R"({"remoteNetWorkAds":[)" + networks + "]}", "lists 33 networks; at most 32"},
        {R"({"remoteNetWorkAds":[{"adPlatform":"ADMAX","idAdsInter":[)" + units + "]}]}",
         "entry 0 (ADMAX): \"idAdsInter\" lists 17 ad units; at most 16"},
        {R"({"remoteNetWorkAds":[)", "not valid JSON"},
        {R"({"remoteNetWorkAds":[{"adPlatform":"ADMOB","useInter":true}]})", "idAdsInter"},
        {R"({"remoteNetWorkAds":[{"adPlatform":"ADMAX","idAdsInter":null}]})", "idAdsInter"},
        {R"({"remoteNetWorkAds":[{"adPlatform":"ADMAX","idAdsInter":[],"useInter":"yes"}]})",
         "entry 0 (ADMAX)"},
        {R"({"remoteNetWorkAds":{}})", "must be an array"},
        {R"([1,2])", "JSON object"},
    };
    for (const Case& c : cases) {
        // A new capture for each case makes the count below cover this document alone, so a second
        // error line for the same fault would fail.
        engine::LogCapture log;
        controller.textAssetADSDefault = c.text;
        auto document = controller.GetDefaultADSConfig();
        ASSERT_FALSE(document.ok()) << c.text;
        EXPECT_NE(document.error().find(c.fragment), std::string::npos) << document.error();
        EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << c.text;
        // A refused document must not be stored, or a broken text would be kept for later use.
        EXPECT_FALSE(store->HasKey("remote_ads"));
    }
    EXPECT_TRUE(created.empty());
}

TEST_F(OverriderTest, WithoutNetworksEveryRequestCallsBackAtOnce) {
    controller.textAssetADSDefault = "not json";
    ASSERT_FALSE(controller.GetDefaultADSConfig().ok());
    int calls = 0;
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    IAAController::ShowAppOpenAds([&] { ++calls; }, "Open_Ads", false);
    // The second callback is the reward. It must not run when no ad was shown, while the first one
    // still has to be called.
    IAAController::ShowRewardAds([&] { ++calls; }, [] { FAIL(); }, "ra_free_gem");
    IAAController::ShowBanner(0);
    IAAController::ShowBannerCollap();
    Frame();
    // Interstitial, app-open and reward each call back once. The two banner requests take no
    // callback and only have to cope with the lack of networks.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(toast.CurrentText(), "Ads Is Not Ready");
}

TEST_F(OverriderTest, ADocumentAfterInitialisationIsIgnored) {
    Build(Entry("ADMAX", 0));
    ASSERT_EQ(controller.networks.size(), 1u);
    engine::LogCapture log;
    // A second overrider on the same controller: the refusal must come from the controller's state
    // and not from the overrider having been used before.
    BaseOverriderNetwork late{&controller};
    auto document = ParseRemoteADS(R"({"remoteNetWorkAds":[)" + Entry("ADMOB", 0) + "]}");
    ASSERT_TRUE(document.ok());
    late.CreateNetWork(document.value());
    EXPECT_EQ(controller.networks.size(), 1u);
    EXPECT_EQ(controller.networks[0]->GetNameNetWork(), "ADMAX");
    EXPECT_EQ(controller.totalNetworkActive, 1);
    EXPECT_TRUE(log.Contains("ignored"));
}

TEST_F(OverriderTest, NothingOfALateDocumentReachesTheRunningController) {
    Build(Entry("ADMOB", 0));
    ASSERT_EQ(created.size(), 1u);
    TestNetworkManager& admob = *created[0];
    // Copies taken before the late document arrives, so the checks below compare values and not
    // references to the live table.
    const std::vector<int> active = controller.activeNetwork;
    const std::string storedText = store->GetString("remote_ads");
    engine::LogCapture log;

    // A Vekra entry would turn on price mode, where AdMob is never asked for interstitials.
    BaseOverriderNetwork late{&controller};
    auto document = ParseRemoteADS(R"({"remoteNetWorkAds":[)" + Entry("VQAD", 0) + "," +
                                   Entry("ADMAX", 1) + "]}");
    ASSERT_TRUE(document.ok());
    late.CreateNetWork(document.value());
    EXPECT_TRUE(log.Contains("ignored"));
    EXPECT_EQ(created.size(), 1u) << "no manager is made for a late document";
    EXPECT_TRUE(late.networks.empty());
    EXPECT_FALSE(controller.CheckPriceVQADS);
    EXPECT_EQ(controller.activeNetwork, active);
    EXPECT_EQ(store->GetString("remote_ads"), storedText);

    // Ends with a real request, because unchanged fields alone would not show that AdMob is still
    // used. The ad opens, closes and calls back once.
    Ready(admob, AdFormat::Interstitial);
    int calls = 0;
    IAAController::ShowInterstitialAds([&] { ++calls; }, "full_next_level", false);
    EXPECT_TRUE(admob.interstitialAds->IsShowing()) << "AdMob is still asked";
    OpenAndClose(admob, AdFormat::Interstitial);
    EXPECT_EQ(calls, 1);
}

TEST_F(OverriderTest, ShippedDocumentBuildsMaxAdMobAndVekra) {
    auto text = engine::ReadTextFile(std::string(BOLTWISE_SOURCE_DIR) +
                                     "/resources/ads/AdsNetworkDefault.json");
    ASSERT_TRUE(text.ok()) << text.error();
    controller.textAssetADSDefault = text.value();
    auto document = controller.GetDefaultADSConfig();
    ASSERT_TRUE(document.ok()) << document.error();
    overrider.CreateNetWork(document.value());
    ASSERT_EQ(created.size(), 3u);
    // Price mode asks for banner rank 0 or 1 only: MAX first, Vekra second, no AdMob banner.
    EXPECT_EQ(controller.activeNetwork,
              (std::vector<int>{0, 1, -98, 0, 1, 2, 0, 1, -98, 0, 2, -99}));
    // Ranks go to banners that are switched on: MAX gets 0 and Vekra 1. AdMob's is off, so its
    // index 1 becomes -99 at the end of the segment and its rank is -1. The -98 in two other
    // segments is Vekra's index 2 less one hundred.
    EXPECT_EQ(created[0]->bannerPriority, 0);
    EXPECT_EQ(created[2]->bannerPriority, 1);
    EXPECT_EQ(created[1]->bannerPriority, -1);
    EXPECT_EQ(created[1]->idBannerCollap.empty(), false);
    EXPECT_EQ(created[0]->idInter.size(), 3u) << "MAX walks three floors";
    EXPECT_TRUE(controller.CheckPriceVQADS);
}

TEST(NetworkBuilder, EnableSettersMoveEntriesByOneHundredOnlyOnce) {
    // The manager may be null here because the setters work on the numbers alone.
    AdsNetwork network{nullptr, 3, 3, 3, 3, 3, 3, 3, 3};
    // The setter changes the record it is given and hands it back, so the calls nest. The second
    // one must leave -97 alone and not go on to -197.
    NetworkBuilder::SetInterstitialEnable(NetworkBuilder::SetInterstitialEnable(network, false),
                                          false);
    EXPECT_EQ(network.interstitial, -97);
    // Enabling twice restores 3 and must not reach 103.
    NetworkBuilder::SetInterstitialEnable(network, true);
    NetworkBuilder::SetInterstitialEnable(network, true);
    EXPECT_EQ(network.interstitial, 3);
    // The inner call runs first and both act on the same record. A priority is stored as given,
    // without the shift by one hundred.
    NetworkBuilder::SetRewardPriority(NetworkBuilder::SetBannerEnable(network, false), 7);
    EXPECT_EQ(network.banner, -97);
    EXPECT_EQ(network.priorityReward, 7);
}

}  // namespace
}  // namespace boltwise::testing
