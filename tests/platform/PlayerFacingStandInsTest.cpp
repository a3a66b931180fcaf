// The stand-ins a player meets outside the board: the reminder schedule kept on disk, the
// review and web requests recorded for the front end, and native ads served into a holder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "engine/Clock.h"
#include "engine/Resources.h"
#include "platform/nativeads/DesktopNativeAds.h"
#include "platform/nativeads/fake/FakeNativeAds.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/review/DesktopInAppReview.h"
#include "platform/review/fake/FakeInAppReview.h"
#include "platform/web/DesktopWebBrowser.h"

namespace platform {
namespace {

using namespace std::chrono;

class ScheduleFileTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("bw_schedule_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Builds a new object over the same file, with the device two hours ahead of UTC. Destroy the
    // previous one first, as the tests do, so that two objects never work on the file at once.
    std::unique_ptr<DesktopLocalNotifications> Open() {
        return std::make_unique<DesktopLocalNotifications>(clock, File(), 2h);
    }
    std::filesystem::path File() const { return dir / "notifications.json"; }
    // Gives the clock-face time that many hours after the test day's midnight, with no offset
    // applied. Local(13h) is 13:00 on the device, which is 11:00 UTC.
    LocalSeconds Local(hours h) const { return LocalSeconds{(kDay + h).time_since_epoch()}; }

    static constexpr sys_days kDay = sys_days{2026y / June / 1};
    std::filesystem::path dir;
    // 10:00 UTC, 12:00 on the device's clock face.
    engine::ManualClock clock{kDay + 10h};
};

TEST_F(ScheduleFileTest, ScheduleSurvivesARelaunchAndCancelledOnesLeaveTheFile) {
    {
        auto first = Open();
        first->RegisterChannel({"channel_id", "Default Channel", "Generic notifications",
                                NotificationImportance::Default, "Main"});
        first->RequestPermission({});
        // Sent first but due last, at 19:00 the next day, so Pending must order by fire time and
        // not by the order of sending.
        first->Send("channel_id", "Later 🎁 ", "“tomorrow”", Local(24h + 19h));
        first->Send("channel_id", "Sooner", "today", Local(13h));
        // 08:00 is already past on a device showing 12:00, so this one counts as shown: it is
        // missing from Pending but stays in the file.
        first->Send("channel_id", "Gone by", "morning", Local(8h));
    }
    auto second = Open();
    EXPECT_TRUE(second->LoadError().empty());
    EXPECT_EQ(second->PermissionStatus(), NotificationPermission::Allowed);
    ASSERT_EQ(second->Channels().size(), 1u);
    const auto pending = second->Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "Sooner");
    EXPECT_EQ(pending[1].title, "Later 🎁 ");
    EXPECT_EQ(pending[1].text, "“tomorrow”");
    EXPECT_EQ(pending[1].fireTime, Local(24h + 19h));
    // Ids go on from where the last run stopped, never reusing one.
    EXPECT_EQ(second->Send("channel_id", "t", "x", Local(30h)), 4);

    second->CancelAllScheduled();
    second.reset();
    // The one already fired stays on the shade until that is cleared too.
    auto third = Open();
    EXPECT_TRUE(third->Pending().empty());
    EXPECT_NE(engine::ReadTextFile(File()).value().find("Gone by"), std::string::npos);
    third->CancelAllDisplayed();
    const auto text = engine::ReadTextFile(File());
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value().find("Gone by"), std::string::npos);
}

TEST_F(ScheduleFileTest, AnUnreadableScheduleIsReportedKeptAsideAndReplaced) {
    const char* monthThirteen =
        R"({"notifications": [{"channel": "c", "id": 1, "title": "t", "text": "x",)"
        R"( "fireTime": "2026-13-01T00:00:00"}]})";
    // Cut-off JSON, a list at the top, an id of the wrong type, and a well-formed entry with an
    // impossible month. The last two show that one bad entry is enough to reject the whole file.
    const char* cases[] = {
        "{\"notifications\": [",
        "[1, 2]",
        "{\"notifications\": [{\"channel\": \"c\", \"id\": \"seven\"}]}",
        monthThirteen,
    };
    for (const char* bad : cases) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(engine::WriteTextFile(File(), bad).ok());
        auto opened = Open();
        EXPECT_NE(opened->LoadError().find("notifications.json"), std::string::npos);
        EXPECT_TRUE(opened->Pending().empty());
        auto kept = File();
        kept += ".bad";
        const auto keptText = engine::ReadTextFile(kept);
        ASSERT_TRUE(keptText.ok());
        EXPECT_EQ(keptText.value(), bad);

        // 20:00 is still ahead of the device's noon, so this reminder is pending after the reopen.
        // Sending it must also replace the unreadable file, or the next load would fail again.
        opened->Send("channel_id", "fresh", "start", Local(20h));
        opened.reset();
        auto reopened = Open();
        EXPECT_TRUE(reopened->LoadError().empty());
        EXPECT_EQ(reopened->Pending().size(), 1u);
        // Without this, the copy kept for one case could stand in for a missing copy in the next.
        std::filesystem::remove(kept);
    }
}

TEST(DesktopRequests, ReviewAndWebRequestsAreRecordedInOrderUntilTaken) {
    OpenedLog log;
    DesktopInAppReview review(log);
    DesktopWebBrowser web(log);
    web.OpenURL("https://play.google.com/store/apps/details?id=x");
    std::optional<ReviewInfo> info;
    review.RequestReviewFlow([&](engine::Expected<ReviewInfo> got) {
        // A failed ASSERT inside a lambda leaves only the lambda, so the check on info below is
        // what stops the test.
        ASSERT_TRUE(got.ok());
        info = got.value();
    });
    ASSERT_TRUE(info);
    bool launched = false;
    review.LaunchReviewFlow(*info, [&](engine::Status status) { launched = status.ok(); });
    EXPECT_TRUE(launched);
    const std::vector<OpenedRequest> expected{
        {"web", "https://play.google.com/store/apps/details?id=x"},
        {"review", "request"},
        {"review", "launch"}};
    EXPECT_EQ(log.Take(), expected);
    // Take hands over the requests and empties the log, so a second call finds nothing.
    EXPECT_TRUE(log.Take().empty());

    // A launch without a requested flow is refused and not recorded.
    review.LaunchReviewFlow({}, [&](engine::Status status) { launched = status.ok(); });
    // launched was still true from the launch above, so false shows that the callback ran and
    // carried an error.
    EXPECT_FALSE(launched);
    EXPECT_TRUE(log.Take().empty());
}

TEST(FakeReview, EachStepWaitsForTheTestAndCanFail) {
    FakeInAppReview review;
    std::string error;
    review.RequestReviewFlow(
        [&](engine::Expected<ReviewInfo> got) { error = got.ok() ? "" : got.error(); });
    EXPECT_TRUE(review.RequestPending());
    EXPECT_TRUE(review.CompleteRequest("no store services"));
    EXPECT_EQ(error, "no store services");
    // The failed completion used up the request, and no launch was ever started, so neither call
    // has anything to complete.
    EXPECT_FALSE(review.CompleteRequest());
    EXPECT_FALSE(review.CompleteLaunch());
}

TEST(NativeAds, DesktopServesHouseAdsInTurnWithFreshPicturesAndRecordsTaps) {
    OpenedLog log;
    DesktopNativeAds package(log, "https://store/app");
    NativeAdHolder holder(package, "unit", "native_home");
    int loaded = 0;
    std::vector<std::int64_t> paid;
    auto onLoaded = holder.onAdLoaded.Subscribe([&] { ++loaded; });
    auto onPaid =
        holder.onAdPaid.Subscribe([&](NativeAdValue v) { paid.push_back(v.valueMicros); });
    // No ad has been requested yet, so the tap is refused.
    EXPECT_FALSE(holder.Click());

    holder.RequestAd();
    // Copied before the second request, which replaces the holder's content. The ad is there as
    // soon as RequestAd returns.
    const NativeTextureRef firstIcon = holder.displayHandler.icon;
    ASSERT_TRUE(firstIcon);
    const std::string firstHeadline = holder.displayHandler.headline;
    holder.RequestAd();
    EXPECT_NE(holder.displayHandler.headline, firstHeadline);
    EXPECT_NE(holder.displayHandler.icon, firstIcon);
    EXPECT_EQ(loaded, 2);
    EXPECT_TRUE(paid.empty()) << "house ads earn nothing";

    holder.Hide();
    EXPECT_FALSE(holder.Click());
    // Hiding only blocks taps; the ad is kept, so showing it again needs no new request.
    holder.Unhide();
    EXPECT_TRUE(holder.Click());
    // Three taps but one entry: the two refused ones must leave nothing in the log.
    EXPECT_EQ(log.Take(), (std::vector<OpenedRequest>{{"web", "https://store/app"}}));
}

TEST(NativeAds, FakeAnswersOnlyAPendingRequest) {
    FakeNativeAds package;
    NativeAdHolder holder(package, "unit", "native_play", /*useExtraFormats=*/true);
    std::string failure;
    auto onFailed = holder.onAdFailed.Subscribe([&](std::string e) { failure = e; });
    // Nothing was requested yet, so the delivery is refused.
    EXPECT_FALSE(package.Deliver(holder, FakeNativeAds::SampleAd(1)));
    holder.RequestAd();
    EXPECT_TRUE(package.Fail(holder, "no fill"));
    EXPECT_EQ(failure, "no fill");
    // The failure used up the first request, so a delivery needs a new one.
    holder.RequestAd();
    EXPECT_TRUE(package.Deliver(holder, FakeNativeAds::SampleAd(2)));
    // With extra formats the portrait layout shows the ad.
    ASSERT_TRUE(holder.portraitHandler.bigImage);
    // The number given to SampleAd ends up in the picture's id, which tells this ad from others.
    EXPECT_EQ(holder.portraitHandler.bigImage->Id(), "native/image_2");
    EXPECT_FALSE(holder.displayHandler.bigImage);
}

}  // namespace
}  // namespace platform
