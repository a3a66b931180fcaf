// The ad debug table over the networks of the shipped document on the fake SDKs: its rows,
// the interval cell, the log and the ids it shows.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InAppAdvertising/BaseOverriderNetwork.h"
#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/IAATableGUI.h"
#include "InAppAdvertising/networks/AdMob/AdMobNetworkManager.h"
#include "InAppAdvertising/networks/AppLovinMAX/MaxNetworkManager.h"
#include "InAppAdvertising/networks/Vekra/VekraNetworkManager.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "game/World.h"
#include "tests/support/TestAdsPolicy.h"

namespace boltwise {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The fixture starts the controller without its networks, parses the shipped document through it
// and lets BaseOverriderNetwork create the networks, so the table reads real configuration. Tests
// then build a table and check its cells, or write to the log and raise revenue events. The log,
// the table-exists flag and the report hook are static and shared by all tests, so the lifetime of
// each table matters and many checks sit in an inner scope.
class IAATableGUITest : public ::testing::Test {
protected:
    IAATableGUITest() {
        // Must be off before Start, because the networks are created only later, from the parsed
        // document.
        controller.initializationOnStart = false;
        controller.Start();
        auto text = engine::ReadTextFile(std::string(BOLTWISE_SOURCE_DIR) +
                                         "/resources/ads/AdsNetworkDefault.json");
        // A constructor cannot use ASSERT macros, which return from the function. A failed step is
        // therefore recorded and the next one goes on with an empty document or is skipped.
        EXPECT_TRUE(text.ok()) << text.error();
        document = text.ok() ? text.value() : std::string();
        controller.textAssetADSDefault = document;
        auto parsed = controller.GetDefaultADSConfig();
        EXPECT_TRUE(parsed.ok()) << parsed.error();
        if (parsed.ok()) {
            overrider.CreateNetWork(parsed.value());
        }
    }
    // Tests store lambdas here that capture their own locals by reference, so a hook left in place
    // would dangle once the test body ends.
    ~IAATableGUITest() override { IAATableGUI::reportNonFatal = nullptr; }

    static WorldOptions Options() {
        WorldOptions options;
        options.amazonIds = {"aps-app", "aps-banner", "aps-inter", "aps-reward"};
        options.maxSdkKey = "max-sdk-key-0123456789abcdef";
        options.adsPolicy = [](World&) { return std::make_unique<testsupport::TestAdsPolicy>(); };
        return options;
    }

    // Declared before the world, so it is built first and destroyed last and spans the world's
    // start and teardown.
    engine::LogCapture quiet;
    std::unique_ptr<World> world = World::WithFakes(Options());
    IAAController& controller = world->Controller();
    BaseOverriderNetwork overrider{&controller};
    std::string document;
};

TEST_F(IAATableGUITest, ListsTheThreeNetworksAndAmazonWithTheButtonsOnRowSix) {
    IAATableGUI table(controller);
    table.Refresh();
    EXPECT_EQ(table.numRows, 4);
    // Four network rows put the buttons on row 6, and the height below is the same 6 rows of 60,
    // that is 360.
    EXPECT_EQ(table.ButtonRow(), 6);
    std::vector<std::string> names;
    for (int row = 0; row < table.numRows; ++row) {
        names.push_back(table.labelContent.Get(row, 0));
    }
    EXPECT_THAT(names, ElementsAre("ADMAX", "ADMOB", "VQAD", "Amazon"));
    EXPECT_THAT(IAATableGUI::Header(), ElementsAre("Network", "Open", "Inter", "Reward", "Banner"));
    EXPECT_FLOAT_EQ(table.TableHeight(), 6 * 60);
}

TEST_F(IAATableGUITest, NoIdIsShownWhole) {
    IAATableGUI table(controller);
    const auto ids = table.ShownIds();
    ASSERT_FALSE(ids.empty());
    std::vector<std::string> networks;
    for (const IAAShownId& id : ids) {
        // Takes a name only where it differs from the last one, giving one name per run of ids. A
        // network whose ids were split into two runs would appear twice and fail the match.
        if (networks.empty() || networks.back() != id.network) {
            networks.push_back(id.network);
        }
    }
    EXPECT_THAT(networks, ElementsAre("ADMAX", "ADMOB", "VQAD"));
    // Every id of the document: none may appear in full in any shown text.
    for (const char* secret :
         {"b7e2c41f09d35a68", "9a3f5e1c07b2d846", "ca-app-pub-9304507593828393/3178640259",
          "vq-house-inter-01", "max-sdk-key-0123456789abcdef"}) {
        // Proves that the text searched for really is in the document or is the SDK key. Without
        // this, a changed document would let the check below pass while testing nothing.
        ASSERT_THAT(document + "max-sdk-key-0123456789abcdef", HasSubstr(secret));
        for (const IAAShownId& id : ids) {
            EXPECT_THAT(id.id, ::testing::Not(HasSubstr(secret))) << id.network << " " << id.what;
        }
    }
    const auto open = std::find_if(ids.begin(), ids.end(), [](const IAAShownId& id) {
        return id.network == "ADMOB" && id.what == "open";
    });
    ASSERT_NE(open, ids.end());
    EXPECT_EQ(open->id, "ca-app...0259");
}

TEST(IAATableGUICutId, ShowsAtMostAThirdOfAShortIdAndTheEndsOfALongOne) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // Up to 20 characters a third is kept, rounded down: 2 / 3 = 0, 6 / 3 = 2, 20 / 3 = 6. From 21
    // on the first 6 and the last 4 are shown, so 10 of 21.
    for (const Case c : {Case{"", "..."}, Case{"ab", "..."}, Case{"abcdef", "ab..."},
                         Case{"0123456789abcdefghij", "012345..."},
                         Case{"0123456789abcdefghijk", "012345...hijk"}}) {
        EXPECT_EQ(IAATableGUI::CutId(c.id), c.shown) << c.id;
    }
}

TEST_F(IAATableGUITest, TheIntervalCellCountsDownAndIsEmptyWhileAnAdIsUp) {
    IAATableGUI table(controller);
    // Nothing steps the manual clock in this test, so one reading serves all the cases.
    const double now = controller.GetClock().RealtimeSinceStartup();
    struct Case {
        double next;
        const char* cell;
    };
    // A time equal to now is already Ready, while 0.004 s left is not and prints as 0.00.
    // Somewhere between 999.75 and 1000.5 s the cell goes blank, and kFloatMax, which stands for
    // an ad on screen, falls in that range.
    for (const Case c : {Case{0, "Ready"}, Case{now, "Ready"}, Case{now + 12.5, "12.50"},
                         Case{now + 0.004, "0.00"}, Case{now + 999.75, "999.75"},
                         Case{now + 1000.5, ""}, Case{IAAController::kFloatMax, ""}}) {
        controller.nextTimeShowAds = c.next;
        EXPECT_EQ(table.IntervalCell(), c.cell) << c.next - now;
    }
    table.PressInterval();
    // Zero lies in the past, so pressing the cell ends the wait for the next interstitial.
    EXPECT_EQ(controller.nextTimeShowAds, 0);
    EXPECT_EQ(table.IntervalCell(), "Ready");
}

TEST_F(IAATableGUITest, TheLogKeepsEntriesOnlyWhileATableExistsAndErrorsAlwaysReachCrashlytics) {
    std::vector<std::string> reported;
    IAATableGUI::reportNonFatal = [&](const std::string& message) { reported.push_back(message); };
    IAATableGUI::Log("before");
    // No table exists yet, so nothing is kept, but the error must still reach the report hook.
    IAATableGUI::LogError("lost load");
    EXPECT_TRUE(IAATableGUI::logContainer.empty());
    {
        IAATableGUI table(controller);
        IAATableGUI::Log("asked");
        IAATableGUI::LogSuccess("loaded");
        IAATableGUI::LogError("failed");
        ASSERT_EQ(IAATableGUI::logContainer.size(), 3u);
        EXPECT_EQ(IAATableGUI::logContainer[0].content, "+ asked");
        EXPECT_EQ(IAATableGUI::logContainer[1].type, IAALogType::Success);
        EXPECT_EQ(IAATableGUI::logContainer[2].type, IAALogType::Error);
        EXPECT_EQ(IAATableGUI::logContainer[2].content, "+ failed");
        EXPECT_FLOAT_EQ(table.LogEntryHeight({std::string(64, 'x'), IAALogType::Normal}), 60);
        // 65 characters still fit on one line of 60, and the 66th starts a second line, doubling
        // the height.
        EXPECT_FLOAT_EQ(table.LogEntryHeight({std::string(65, 'x'), IAALogType::Normal}), 60);
        EXPECT_FLOAT_EQ(table.LogEntryHeight({std::string(66, 'x'), IAALogType::Normal}), 120);
    }
    EXPECT_FALSE(IAATableGUI::IAATableExits);
    // Normal and success lines are not reported, and the reported text lacks the "+ " that the log
    // puts in front.
    EXPECT_THAT(reported, ElementsAre("lost load", "failed"));
}

// Collects the log's texts in order and checks on the way that each entry is a success, so callers
// compare only the wording.
std::vector<std::string> LogTexts() {
    std::vector<std::string> texts;
    for (const IAALog& entry : IAATableGUI::logContainer) {
        EXPECT_EQ(entry.type, IAALogType::Success) << entry.content;
        texts.push_back(entry.content);
    }
    return texts;
}

void RaiseEveryNetworksRevenue() {
    AdMobAdsRevenue admob;
    admob.format = AdFormat::Rewarded_Video;
    // The amount is in millionths of the currency: 4500 / 1,000,000 = 0.0045, the figure expected
    // in the log.
    admob.adValue = {4500, "EUR"};
    admob.placement = "ra_undo";
    AdMobNetworkManager::OnAdsRevenue().Raise(admob);
    platform::MaxAdInfo info;
    info.revenue = 0.0021;
    MaxNetworkManager::OnAdsRevenue().Raise({info, "Interstitial", "full_next_level", true});
    // Another app ad unit's impression, which MAX reports to every listener.
    MaxNetworkManager::OnAdsRevenue().Raise({info, "Interstitial", "elsewhere", false});
    VekraNetworkManager::OnAdsRevenue().Raise({0.0009, "unit", "Banner", "id", "banner", "vq"});
}

TEST_F(IAATableGUITest, RevenueFromAnSdkThreadIsLoggedOnTheMainThreadWhileATableExists) {
    // Raised with no table around, so even a dispatcher pass afterwards must leave the log empty.
    RaiseEveryNetworksRevenue();
    world->Dispatcher().RunDueActions();
    EXPECT_TRUE(IAATableGUI::logContainer.empty());
    {
        IAATableGUI table(controller);
        std::thread sdk(RaiseEveryNetworksRevenue);
        // Joining first means that every event has been raised before the log is checked. It can
        // then be empty only because the lines wait for a pass on the main thread.
        sdk.join();
        EXPECT_TRUE(IAATableGUI::logContainer.empty()) << "written from the SDK's thread";
        world->Dispatcher().RunDueActions();
        EXPECT_THAT(LogTexts(), ElementsAre("+ admob reward paid 0.0045 EUR (ra_undo)",
                                            "+ max inter paid 0.0021 USD (full_next_level)",
                                            "+ vekra banner paid 0.0009 USD (banner)"));
    }
    // The table is gone by now and must have taken its subscriptions with it, or a later event
    // would call into a destroyed object.
    EXPECT_FALSE(AdMobNetworkManager::OnAdsRevenue().HasListeners());
    EXPECT_FALSE(MaxNetworkManager::OnAdsRevenue().HasListeners());
}

TEST_F(IAATableGUITest, AnIdQuotedInAnSdkMessageIsCutInTheLogAndInTheReport) {
    std::vector<std::string> reported;
    IAATableGUI::reportNonFatal = [&](const std::string& message) { reported.push_back(message); };
    IAATableGUI table(controller);
    const std::string id = "ca-app-pub-9304507593828393/3178640259";
    // The id stands once in the middle and once at the end, so cutting only the first occurrence
    // would fail.
    IAATableGUI::LogError("admob open load failed: " + id + " has no fill; " + id);
    const std::string shown = "admob open load failed: ca-app...0259 has no fill; ca-app...0259";
    ASSERT_EQ(IAATableGUI::logContainer.size(), 1u);
    EXPECT_EQ(IAATableGUI::logContainer[0].content, "+ " + shown);
    EXPECT_THAT(reported, ElementsAre(shown));
}

}  // namespace
}  // namespace boltwise
