// A native panel's controller between the package's holder and the game's analytics and
// revenue: listening only while the panel is shown, and the previous ad's pictures freed once
// the next one is there.
#include <gtest/gtest.h>

#include "engine/ui/Node.h"
#include "game_ads/NativeController.h"
#include "platform/nativeads/fake/FakeNativeAds.h"
#include "tests/game_ads/GameAdsFixture.h"

namespace boltwise::testing {
namespace {

// The holder and the panel belong to the test, which plays the part of the package and the screen.
// Frames drive the controller: one that finds the panel shown starts listening and asks for an ad.
class NativeControllerTest : public GameAdsTest {
protected:
    // Joins each step with its internet status, as in "_load_fail/0", so one list comparison
    // checks the order and the status together. The format and platform are checked on the way, so
    // every call also verifies those.
    std::vector<std::string> Actions() const {
        std::vector<std::string> actions;
        for (const auto& event : Named("ad_track")) {
            EXPECT_EQ(Text(event, "ad_format"), "Native");
            EXPECT_EQ(Text(event, "ad_platform"), "ADMOB");
            actions.push_back(Text(event, "action_name") + "/" + Text(event, "status_internet"));
        }
        return actions;
    }

    platform::FakeNativeAds& package = world->Fakes().nativeAds;
    // Declared before the controller, which keeps a pointer to it and must be destroyed first.
    platform::NativeAdHolder holder{package, "ca-app-pub-5/native", "native_home"};
    engine::ui::Node panel{"nativeController"};
    NativeController native{&holder, panel, world->Reporter(), scheduler};
};

// With the extra formats on, the holder has four layouts in use, and Start() must empty the icon
// and ad-choices pictures of each one. A controller with no holder must also get through Start()
// and a frame, and it still counts as listening.
TEST_F(NativeControllerTest, PlaceholdersAreClearedAtStartOnEveryLayoutInUse) {
    platform::NativeAdHolder extra(package, "u", "t", /*useExtraFormats=*/true);
    for (auto* handler : {&extra.displayHandler, &extra.landscapeHandler, &extra.portraitHandler,
                          &extra.nonMediaHandler}) {
        handler->icon = std::make_shared<platform::NativeTexture>("placeholder");
        handler->adChoices = std::make_shared<platform::NativeTexture>("placeholder");
    }
    NativeController controller(&extra, panel, world->Reporter(), scheduler);
    controller.Start();
    for (auto* handler : {&extra.displayHandler, &extra.landscapeHandler, &extra.portraitHandler,
                          &extra.nonMediaHandler}) {
        EXPECT_FALSE(handler->icon);
        EXPECT_FALSE(handler->adChoices);
    }
    NativeController none(nullptr, panel, world->Reporter(), scheduler);
    none.Start();
    Frame();
    EXPECT_TRUE(none.IsListening());
}

// Follows one panel through hidden, shown and hidden again. Only the middle part may leave
// ad_track steps, though the holder is asked for ads in all three.
TEST_F(NativeControllerTest, EventsBecomeAdTrackStepsWhileThePanelIsShown) {
    // Hidden before the first frame, so the controller has no chance to start listening.
    panel.SetActive(false);
    Frame();
    holder.RequestAd();
    ASSERT_TRUE(package.Deliver(holder, platform::FakeNativeAds::SampleAd(1)));
    EXPECT_TRUE(Actions().empty()) << "a hidden panel reports nothing";

    panel.SetActive(true);
    Frame();
    // Showing the panel asks for an ad; the answer and everything after it is reported.
    ASSERT_EQ(package.Pending().size(), 1u);
    // Offline only for the failure. The expected list then has a single "/0", which shows that the
    // status is taken when each step happens.
    device.SetInternetReachable(false);
    ASSERT_TRUE(package.Fail(holder, "no fill"));
    device.SetInternetReachable(true);
    std::string drawn;
    native.onAdShown = [&](const platform::NativeAdContent& ad) { drawn = ad.headline; };
    holder.RequestAd();
    ASSERT_TRUE(package.Deliver(holder, platform::FakeNativeAds::SampleAd(2)));
    EXPECT_EQ(drawn, "Headline 2");
    // Reset first, so that the true value below can only come from the click.
    controller.ignoreAdsReturn = false;
    ASSERT_TRUE(holder.Click());
    EXPECT_TRUE(controller.ignoreAdsReturn) << "coming back from the click shows no app-open ad";
    // Showing the panel makes the first request and the test makes the second. One delivery gives
    // both _load and _show, in that order.
    const std::vector<std::string> expected{"_request/1", "_load_fail/0", "_request/1",
                                            "_load/1",    "_show/1",      "_click/1"};
    EXPECT_EQ(Actions(), expected);

    panel.SetActive(false);
    Frame();
    // Cleared after the hiding frame, so the list is empty only if the next request goes unheard.
    analytics.Clear();
    holder.RequestAd();
    EXPECT_TRUE(Actions().empty());
}

// The amount is in millionths: 25000 reaches Adjust as 0.025. No frame is run after the payment,
// so the report has to be made directly. The placement is the tag given to the holder.
TEST_F(NativeControllerTest, PaidEventsReportAdMobNativeRevenueUnderTheHoldersTag) {
    Frame();
    ASSERT_TRUE(package.Deliver(holder, platform::FakeNativeAds::SampleAd(1)));
    package.Pay(holder, 25000);
    const auto paid = Named("paid_ad_impression");
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(Text(paid[0], "ad_format"), "Native");
    EXPECT_EQ(Text(paid[0], "ad_unit_name"), "ca-app-pub-5/native");
    EXPECT_EQ(Text(paid[0], "placement"), "native_home");
    ASSERT_EQ(adjust.Revenues().size(), 1u);
    EXPECT_DOUBLE_EQ(adjust.Revenues()[0].amount, 0.025);
}

// Each request remembers the pictures on display, and the next load destroys the remembered ones.
// The second request overwrites what the first remembered, so icon_b and image_b are destroyed by
// the load while the first ad's pictures are left alone.
TEST_F(NativeControllerTest, OnlyThePicturesRememberedAtTheLastRequestAreFreedOnLoad) {
    Frame();
    ASSERT_TRUE(package.Deliver(holder, platform::FakeNativeAds::SampleAd(1)));
    // The copy shares ownership of the textures, so they can still be examined after the handler
    // has moved on.
    const auto first = holder.displayHandler;
    holder.RequestAd();
    // The handler shows other pictures before the second request (a load this controller
    // did not see), so the second request remembers those instead.
    auto& handler = holder.displayHandler;
    handler.icon = std::make_shared<platform::NativeTexture>("icon_b");
    handler.bigImage = std::make_shared<platform::NativeTexture>("image_b");
    // With no ad-choices picture to remember, the load must cope with an empty pointer.
    handler.adChoices = nullptr;
    const auto second = handler;
    holder.RequestAd();
    ASSERT_TRUE(package.Deliver(holder, platform::FakeNativeAds::SampleAd(3)));

    EXPECT_FALSE(first.icon->IsDestroyed());
    EXPECT_FALSE(first.bigImage->IsDestroyed());
    EXPECT_FALSE(first.adChoices->IsDestroyed());
    EXPECT_TRUE(second.icon->IsDestroyed());
    EXPECT_TRUE(second.bigImage->IsDestroyed());
    EXPECT_FALSE(holder.displayHandler.icon->IsDestroyed()) << "the new ad's own pictures";
    // The remembered pointers are emptied after the load, so the next one cannot destroy the same
    // textures again.
    EXPECT_FALSE(native.prevLoadedAdIconTex);
    EXPECT_FALSE(native.prevLoadedBigImgTex);
}

}  // namespace
}  // namespace boltwise::testing
