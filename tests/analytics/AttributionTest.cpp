// Facebook activation, the conversion request and the Adjust milestone tokens.
#include <gtest/gtest.h>

#include <thread>

#include "PerformanceTracker/Milestones.h"
#include "PerformanceTracker/TrackerManager.h"
#include "analytics/AdjustNameEvent.h"
#include "analytics/ConversionAPIManager.h"
#include "analytics/FacebookEventManager.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "platform/adjust/fake/FakeAdjust.h"
#include "platform/config/BuildConfig.h"
#include "platform/facebook/fake/FakeFacebookSdk.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/fake/FakeHttpClient.h"
#include "support/TestHttpServer.h"

namespace boltwise {
namespace {

using namespace std::chrono_literals;

// Gives the tests a clock that starts at a fixed time and a scheduler they step by hand, so work
// handed to the main thread runs at a moment the test picks.
class AttributionTest : public testing::Test {
protected:
    /// Ticks until `done` holds; the HTTP worker needs a moment to hand its answer over.
    template <typename Done>
    bool TickUntil(Done done) {
        // The real sleep gives the worker thread time to run, and the step then delivers what it
        // queued. With 2000 passes of at least 1 ms, a condition that does not come true gives up
        // after two seconds or a little more.
        for (int i = 0; i < 2000 && !done(); ++i) {
            scheduler.Step(clock, 0.001);
            std::this_thread::sleep_for(1ms);
        }
        // Asked once more, since the last step may be the one that made it true.
        return done();
    }

    // This start time reappears as the timestamp text in the conversion request. The clock is
    // declared before the scheduler because the scheduler is constructed from it.
    engine::ManualClock clock{engine::UtcSeconds{1700000000s}};
    engine::Scheduler scheduler{clock};
};

// With the SDK ready, the constructor activates it directly and starts no initialisation. The
// pause and return that follow add one activation between them, not two.
TEST_F(AttributionTest, FacebookActivatesAtOnceWhenAlreadyInitialised) {
    platform::FakeFacebookSdk sdk;
    sdk.SetInitialized(true);
    FacebookEventManager manager(sdk, scheduler);
    EXPECT_EQ(FacebookEventManager::instance, nullptr) << "only the world sets it";
    EXPECT_EQ(sdk.ActivateCount(), 1);
    EXPECT_EQ(sdk.InitCount(), 0);
    manager.OnApplicationPause(true);
    manager.OnApplicationPause(false);
    EXPECT_EQ(sdk.ActivateCount(), 2);
}

TEST_F(AttributionTest, FacebookInitialisesThenActivatesOnTheMainThread) {
    platform::FakeFacebookSdk sdk;
    FacebookEventManager manager(sdk, scheduler);
    EXPECT_EQ(sdk.InitCount(), 1);
    // The SDK answers from another thread here, and the manager passes the activation to the
    // scheduler instead of calling the SDK from that thread. That is why the count stays at 0
    // until the step.
    sdk.CompleteInit(/*onOtherThread=*/true);
    EXPECT_EQ(sdk.ActivateCount(), 0) << "activation waits for the main thread";
    scheduler.Step(clock, 0.01);
    EXPECT_EQ(sdk.ActivateCount(), 1);
}

TEST_F(AttributionTest, FacebookFailureIsLoggedAndRetriedOnTheNextReturn) {
    platform::FakeFacebookSdk sdk;
    sdk.SetInitSucceeds(false);
    engine::LogCapture log;
    FacebookEventManager manager(sdk, scheduler);
    sdk.CompleteInit();
    scheduler.Step(clock, 0.01);
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_EQ(sdk.ActivateCount(), 0);

    // An event logged before the SDK is ready is dropped, not kept for later: the list checked at
    // the end holds just the two events sent after activation.
    manager.LogEventFacebook("level_up", 3);
    EXPECT_TRUE(sdk.Events().empty());

    sdk.SetInitSucceeds(true);
    // A return to the foreground is what starts the second attempt; no pause has to come before
    // it.
    manager.OnApplicationPause(false);
    EXPECT_EQ(sdk.InitCount(), 2);
    sdk.CompleteInit();
    scheduler.Step(clock, 0.01);
    EXPECT_EQ(sdk.ActivateCount(), 1);

    manager.LogEventFacebook("level_up", 2.5);
    manager.LogEventFacebook("opened", 0);
    ASSERT_EQ(sdk.Events().size(), 2u);
    EXPECT_EQ(sdk.Events()[0].valueToSum, 2.5);
    // A value of 0 is sent as no value at all, while 2.5 goes through unchanged.
    EXPECT_EQ(sdk.Events()[1].valueToSum, std::nullopt);
}

TEST_F(AttributionTest, FacebookFailureOnAReturnToTheForegroundIsNotLogged) {
    platform::FakeFacebookSdk sdk;
    sdk.SetInitSucceeds(false);
    engine::LogCapture log;
    FacebookEventManager manager(sdk, scheduler);
    sdk.CompleteInit();
    scheduler.Step(clock, 0.01);
    // The failure at start accounts for this one error. The count has to stay at 1 after the
    // second failure, which shows that the retry ran without logging again.
    ASSERT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);

    manager.OnApplicationPause(true);
    manager.OnApplicationPause(false);
    EXPECT_EQ(sdk.InitCount(), 2);
    sdk.CompleteInit();
    scheduler.Step(clock, 0.01);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "only the failure at start";
    EXPECT_EQ(sdk.ActivateCount(), 0);
}

// The endpoint is the part that varies between tests. The package id goes out as app_id, and the
// bearer token belongs in the request header, not in the form.
platform::BuildConfig ConversionConfig(const std::string& endpoint) {
    platform::BuildConfig config;
    config.conversion_endpoint = endpoint;
    config.package_id = "com.boltwise.test";
    config.snap_app_id = "00000000-1111-2222-3333-444444444444";
    config.bearer_token = "eyJhbGciOi.eyJzdWIiOi.c2lnbmF0dXJl";
    return config;
}

// A full round trip through the real HTTP client to a local server. The server speaks plain HTTP,
// so both the client and the manager are given the loopback allowance.
TEST_F(AttributionTest, ConversionPostsTheFormWithTheBearerToken) {
    testsupport::TestHttpServer server;
    platform::CurlHttpClient http(platform::CurlHttpClient::Timeouts{},
                                  platform::PlainHttp::LoopbackAllowed);
    const auto config = ConversionConfig(server.Url("/v2/conversion"));
    ConversionAPIManager manager(http, clock, scheduler, config,
                                 platform::PlainHttp::LoopbackAllowed);
    engine::LogCapture log;

    manager.CallEventAPI(EventType::SIGN_UP, ConversionType::MOBILE_APP);
    // The manager keeps the details of its latest call in these fields, with the clock's seconds
    // turned into text.
    EXPECT_EQ(manager.timeStamp, "1700000000");
    EXPECT_EQ(manager.eventType, EventType::SIGN_UP);
    EXPECT_EQ(manager.conversionType, ConversionType::MOBILE_APP);
    // The answer arrives on a worker thread, so the test steps the scheduler until the success
    // line is logged before it reads what the server received.
    ASSERT_TRUE(TickUntil([&] { return log.Contains("API called successfully!! "); }));

    ASSERT_EQ(server.Requests().size(), 1u);
    const auto request = server.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, "/v2/conversion");
    EXPECT_EQ(request.headers.at("authorization"), "Bearer " + config.bearer_token);
    EXPECT_EQ(request.headers.at("content-type"), "application/x-www-form-urlencoded");
    // The comparison covers the order of the fields as well as their values. Fields without a
    // value are still sent, as a name with nothing after the equals sign.
    EXPECT_EQ(request.body,
              "app_id=com.boltwise.test&snap_app_id=00000000-1111-2222-3333-444444444444"
              "&timestamp=1700000000&event_type=SIGN_UP&event_conversion_type=MOBILE_APP"
              "&event_tag=appsignups&transaction_id=&hashed_mobile_ad_id=&hashed_email="
              "&hashed_phone_number=&hashed_idfv=&user_agent=&hashed_ip_address=");
    EXPECT_FALSE(log.Contains(config.bearer_token));
}

// The two failures are worded differently. With no HTTP status the log holds just the kind of
// error, while a 401 gives a sentence with the kind and the status. The match is exact, so the
// server's own text, "denied", must not appear.
TEST_F(AttributionTest, ConversionFailuresAreNotReportedAsSuccess) {
    struct Case {
        platform::HttpResponse response;
        const char* expected;
    };
    for (const auto& c :
         {Case{{platform::HttpResultKind::ConnectionError, 0, "", "refused"}, "ConnectionError"},
          Case{{platform::HttpResultKind::ProtocolError, 401, "denied", "HTTP status 401"},
               "Conversion request failed: ProtocolError (HTTP 401)"}}) {
        platform::FakeHttpClient http;
        ConversionAPIManager manager(http, clock, scheduler,
                                     ConversionConfig("https://x/v2/conversion"));
        engine::LogCapture log;
        manager.CallEventAPI(EventType::PURCHASE, ConversionType::WEB);
        ASSERT_TRUE(http.CompleteNextOnOtherThread(c.response));
        // The response was completed on another thread, so its error is logged when the scheduler
        // is stepped.
        scheduler.Step(clock, 0.01);
        const auto errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.expected;
        EXPECT_EQ(errors[0], c.expected);
        EXPECT_FALSE(log.Contains("successfully"));
        // Positions count from 0 in the order the form is sent: app_id, snap_app_id, timestamp,
        // event_type, event_conversion_type. That puts the event at 3 and the conversion type at
        // 4.
        EXPECT_EQ(http.Requests().at(0).form.at(3).second, "PURCHASE");
        EXPECT_EQ(http.Requests().at(0).form.at(4).second, "WEB");
    }
}

TEST_F(AttributionTest, ConversionWithoutATokenSendsNothing) {
    platform::FakeHttpClient http;
    auto config = ConversionConfig("https://x/v2/conversion");
    // Everything else stays valid, so the missing token alone has to stop the call before the HTTP
    // client is used.
    config.bearer_token.clear();
    ConversionAPIManager manager(http, clock, scheduler, config);
    engine::LogCapture log;
    manager.CallEventAPI(EventType::SIGN_UP, ConversionType::MOBILE_APP);
    EXPECT_TRUE(http.Requests().empty());
    EXPECT_TRUE(log.Contains("not configured"));
}

// Covers plain HTTP in lower and upper case, an address with no scheme, a loopback address and an
// https address with no host. This manager is built without the loopback allowance, so the local
// address is refused like the others.
TEST_F(AttributionTest, ConversionToAnEndpointThatIsNotHttpsSendsNothing) {
    for (const char* endpoint :
         {"http://tr.snapchat.com/v2/conversion", "HTTP://tr.snapchat.com/v2/conversion",
          "tr.snapchat.com/v2/conversion", "http://127.0.0.1:8080/v2/conversion",
          "https:///v2/conversion"}) {
        platform::FakeHttpClient http;
        const auto config = ConversionConfig(endpoint);
        ConversionAPIManager manager(http, clock, scheduler, config);
        engine::LogCapture log;
        manager.CallEventAPI(EventType::SIGN_UP, ConversionType::MOBILE_APP);
        EXPECT_TRUE(http.Requests().empty()) << endpoint;
        const auto errors = log.Texts(engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << endpoint;
        // The one error names the setting to correct, and the token stays out of the log even when
        // the call is refused.
        EXPECT_NE(errors[0].find("conversion_endpoint"), std::string::npos) << errors[0];
        EXPECT_FALSE(log.Contains(config.bearer_token)) << endpoint;
    }
}

TEST_F(AttributionTest, ConversionOverTheGamesOwnClientNeverReachesAPlainHttpServer) {
    // The loopback allowance of a test server is the client's and the manager's both; the
    // game passes neither, and either one alone keeps the token at home.
    testsupport::TestHttpServer server;
    const auto config = ConversionConfig(server.Url("/v2/conversion"));
    // Built with its defaults, the client refuses the plain HTTP address that the manager has been
    // told to accept, and the refusal comes back as a ConnectionError.
    platform::CurlHttpClient http;
    ConversionAPIManager manager(http, clock, scheduler, config,
                                 platform::PlainHttp::LoopbackAllowed);
    engine::LogCapture log;
    manager.CallEventAPI(EventType::SIGN_UP, ConversionType::MOBILE_APP);
    // Waiting for the error matters: an empty request list would also be seen if the client had
    // not tried yet.
    ASSERT_TRUE(TickUntil([&] { return log.Contains("ConnectionError"); }));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(AttributionTest, MilestonesTrackTheConfiguredAdjustTokens) {
    platform::BuildConfig config;
    // Two of the 22 milestone names get a token. Asking for one that has none gives an empty
    // string, not a failure.
    config.adjust_tokens = {{"fs_total_session_1", "ab12cd"}, {"fs_level_win_30", "zz99yy"}};
    AdjustNameEvent names(config);
    EXPECT_EQ(AdjustNameEvent::instance, nullptr) << "only the world sets it";
    EXPECT_EQ(names.fs_total_session_1, "ab12cd");
    EXPECT_EQ(names.NameEvent.size(), 22u);
    EXPECT_EQ(names.Token("fs_level_win_30"), "zz99yy");
    EXPECT_EQ(names.Token("fs_banner_ad_success_8"), "");

    platform::FakeAdjust adjust;
    auto store = engine::SqliteKeyValueStore::OpenInMemory();
    {
        // The tracker looks tokens up through a lambda that holds a reference to names, so names
        // has to outlive it. The inner scope ends the tracker before the sent events are read.
        const Tracker tracker{
            {nullptr, &adjust, store.get(), nullptr,
             [&names](std::string_view milestone) { return names.Token(milestone); }}};
        Milestones::OnAppStart(tracker, 1);
        Milestones::OnLevelWon(tracker, 30);
    }
    // Session 1 and level 30 match the two configured names. Comparing the whole list also shows
    // that no other event was sent and that the order was kept.
    EXPECT_EQ(adjust.EventTokens(), (std::vector<std::string>{"ab12cd", "zz99yy"}));
}

}  // namespace
}  // namespace boltwise
