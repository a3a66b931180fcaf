// The Firebase stand-ins on the desktop: analytics lines, Remote Config over HTTP, value
// conversions, Crashlytics lines.
#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "engine/Log.h"
#include "platform/adjust/DesktopAdjust.h"
#include "platform/facebook/DesktopFacebookSdk.h"
#include "platform/firebase/DesktopFirebaseAnalytics.h"
#include "platform/firebase/FirebaseCrashlytics.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/http/fake/FakeHttpClient.h"
#include "support/TestHttpServer.h"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// The clock is set to 2024-03-01 12:05:09 UTC and no test here advances it, so each expected line
// ends or starts with that same stamp. SetUp removes the folder without making it again, so the
// classes under test have to create it before they can write.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("bw_platform_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so an earlier run that died before TearDown could have left
        // lines that would upset the counts.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    engine::ManualClock clock{
        engine::UtcSeconds{std::chrono::sys_days{std::chrono::year{2024} / 3 / 1}} + 12h + 5min +
        9s};
};

TEST_F(DataFolderTest, AnalyticsAdjustAndFacebookShareOneJsonLinesFile) {
    AnalyticsLog log(dir / "analytics.jsonl", clock);
    DesktopFirebaseAnalytics analytics(log);
    DesktopAdjust adjust(log);
    DesktopFacebookSdk facebook(log);

    analytics.LogEvent("ad_impression", {{"zeta", std::string("first")}, {"value", 0.25}});
    analytics.LogEvent("session_start");
    analytics.SetUserProperty("unlock_level", "12");
    analytics.SetUserId("device-1");
    adjust.TrackEvent("abc123");
    // The three optional fields are left unset, and the expected line has no keys for them rather
    // than nulls.
    adjust.TrackAdRevenue({"admob_sdk", 0.5, "usd", std::nullopt, std::nullopt, std::nullopt});
    facebook.LogAppEvent("fb_event", 2.0);

    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 7u);
    // Parameters keep the order in which they were passed: zeta stays ahead of value, where a
    // sorted JSON object would swap them.
    EXPECT_EQ(lines[0], R"({"name":"ad_impression","parameters":{"zeta":"first","value":0.25},)"
                        R"("time":"2024-03-01T12:05:09Z"})");
    // An event without parameters still writes an empty object, so readers of the file find the
    // key on every event line.
    EXPECT_EQ(lines[1],
              R"({"name":"session_start","parameters":{},"time":"2024-03-01T12:05:09Z"})");
    EXPECT_EQ(lines[2],
              R"({"user_property":"unlock_level","value":"12","time":"2024-03-01T12:05:09Z"})");
    EXPECT_EQ(lines[3], R"({"user_id":"device-1","time":"2024-03-01T12:05:09Z"})");
    EXPECT_EQ(lines[4], R"({"sdk":"adjust","event_token":"abc123","time":"2024-03-01T12:05:09Z"})");
    EXPECT_EQ(lines[5], R"({"sdk":"adjust","ad_revenue":"admob_sdk","amount":0.5,)"
                        R"("currency":"usd","time":"2024-03-01T12:05:09Z"})");
    // The amount stays a floating-point number in the text, 2.0 and not 2.
    EXPECT_EQ(lines[6], R"({"sdk":"facebook","name":"fb_event","value_to_sum":2.0,)"
                        R"("time":"2024-03-01T12:05:09Z"})");
}

TEST_F(DataFolderTest, AnalyticsTextThatIsNotUtf8IsWrittenReplaced) {
    AnalyticsLog log(dir / "analytics.jsonl", clock);
    DesktopFirebaseAnalytics analytics(log);
    // The byte 0xFF cannot occur in valid UTF-8, so a strict JSON writer would reject this text;
    // the event must still be written.
    analytics.LogEvent("ad_track", {{"network_error_info", std::string("no fill \xff")}});
    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    // The replacement character sits in an ordinary literal between two raw ones, because a raw
    // string would keep the escape as plain characters.
    EXPECT_EQ(lines[0], R"({"name":"ad_track","parameters":{"network_error_info":"no fill )"
                        "\uFFFD"
                        R"("},"time":"2024-03-01T12:05:09Z"})");
}

TEST_F(DataFolderTest, CrashlyticsWritesOneLinePerReport) {
    DesktopFirebaseCrashlytics crashlytics(dir / "crashlytics.log", clock);
    // The line break inside the message has to become a space, or this one report would take two
    // lines in the file.
    crashlytics.RecordNonFatal("load failed:\nno fill");
    crashlytics.RecordNonFatal("second");
    EXPECT_EQ(ReadLines(dir / "crashlytics.log"),
              (std::vector<std::string>{"2024-03-01T12:05:09Z load failed: no fill",
                                        "2024-03-01T12:05:09Z second"}));
}

// The config is destroyed while its request is still waiting in the fake client, which outlives
// it. The late answer must therefore not reach into the dead object. CompleteNext returning true
// shows that a request really was pending.
TEST(DesktopRemoteConfigLifetime, AnAnswerAfterTheConfigIsGoneIsHarmless) {
    engine::ManualClock clock;
    FakeHttpClient http;
    {
        DesktopFirebaseRemoteConfig config(http, clock, "https://config.example/rc");
        config.FetchAsync(0s, {});
    }
    EXPECT_TRUE(http.CompleteNext({HttpResultKind::Success, 200, R"({"a":1})", ""}));
}

// The defaults cover the four value types in use, integer, floating point, text and boolean, so
// the getters' conversions can be checked. They take effect only in tests that pass them to
// SetDefaults.
class DesktopRemoteConfigTest : public testing::Test {
protected:
    // Turns the callback into a blocking call, since with the curl client the answer may come from
    // another thread. The lambda refers to the local promise, and get() holds this frame until the
    // value is set. The result says that the fetch ended, not that it succeeded.
    bool Fetch(FirebaseRemoteConfig& config, std::chrono::seconds cache = 0s) {
        std::promise<bool> done;
        auto future = done.get_future();
        config.FetchAsync(cache, [&](bool completed) { done.set_value(completed); });
        EXPECT_EQ(future.wait_for(20s), std::future_status::ready);
        return future.get();
    }

    engine::ManualClock clock;
    RemoteConfigDefaults defaults{{"ads_interval", std::int64_t{45}},
                                  {"taichi_threshold", 0.01},
                                  {"id_Admob_Bidding", std::string("a|b")},
                                  {"flag", true}};
};

TEST_F(DesktopRemoteConfigTest, FetchesOverHttpAndMissingKeysReadTheirDefault) {
    testsupport::TestHttpServer server;
    server.SetResponse(200, R"({"ads_interval":30.9,"id_Admob_Bidding":"x|y|z","extra":"7.5"})");
    // The loopback allowance is given twice because the client and the config each check the
    // address for themselves.
    CurlHttpClient http(CurlHttpClient::Timeouts{}, PlainHttp::LoopbackAllowed);
    DesktopFirebaseRemoteConfig config(http, clock, server.Url("/remote.json"),
                                       PlainHttp::LoopbackAllowed);
    config.SetDefaults(defaults);
    EXPECT_EQ(config.GetDouble("ads_interval"), 45);

    EXPECT_TRUE(Fetch(config));
    EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Success);
    EXPECT_EQ(server.Requests().at(0).method, "GET");
    EXPECT_EQ(server.Requests().at(0).path, "/remote.json");
    EXPECT_EQ(config.GetDouble("ads_interval"), 45) << "fetched values wait for activation";

    config.ActivateAsync({});
    // Each getter converts: the JSON number 30.9 also reads as the text "30.9", the text "7.5"
    // reads as the number 7.5, and true reads as 1. A key missing from the answer, such as
    // taichi_threshold, falls back to its default, and one unknown to both reads as 0 or empty
    // text.
    EXPECT_DOUBLE_EQ(config.GetDouble("ads_interval"), 30.9);
    EXPECT_EQ(config.GetString("id_Admob_Bidding"), "x|y|z");
    EXPECT_DOUBLE_EQ(config.GetDouble("extra"), 7.5);
    EXPECT_DOUBLE_EQ(config.GetDouble("taichi_threshold"), 0.01);
    EXPECT_EQ(config.GetDouble("flag"), 1);
    EXPECT_EQ(config.GetString("ads_interval"), "30.9");
    EXPECT_EQ(config.GetDouble("unknown"), 0);
    EXPECT_EQ(config.GetString("unknown"), "");
}

TEST_F(DesktopRemoteConfigTest, FailedFetchesLeaveTheDefaults) {
    struct Case {
        const char* label;
        int status;
        const char* body;
    };
    // The first body is valid JSON, so only the 500 status can make it fail; the other two arrive
    // with status 200 and fail on their content.
    for (const Case c :
         {Case{"error status", 500, R"({"ads_interval":1})"},
          Case{"not json", 200, "ads_interval=1"}, Case{"not an object", 200, "[1,2]"}}) {
        testsupport::TestHttpServer server;
        server.SetResponse(c.status, c.body);
        CurlHttpClient http(CurlHttpClient::Timeouts{}, PlainHttp::LoopbackAllowed);
        DesktopFirebaseRemoteConfig config(http, clock, server.Url("/remote.json"),
                                           PlainHttp::LoopbackAllowed);
        config.SetDefaults(defaults);
        // The callback reports true even for a failed fetch, so success has to be read from
        // GetLastFetchStatus.
        EXPECT_TRUE(Fetch(config)) << c.label;
        EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Failure) << c.label;
        // Activating after a failure must change nothing: ads_interval stays at its default 45,
        // although the first case's body offered 1.
        config.ActivateAsync({});
        EXPECT_EQ(config.GetDouble("ads_interval"), 45) << c.label;
    }
}

TEST_F(DesktopRemoteConfigTest, NoAddressFailsWithoutARequest) {
    FakeHttpClient http;
    DesktopFirebaseRemoteConfig config(http, clock, "");
    config.SetDefaults(defaults);
    // Nobody completes a request on the fake client here, so the fetch can only end because the
    // config calls back by itself.
    EXPECT_TRUE(Fetch(config));
    EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Failure);
    EXPECT_TRUE(http.Requests().empty());
}

TEST_F(DesktopRemoteConfigTest, AnAddressThatIsNotHttpsFailsWithoutARequest) {
    struct Case {
        const char* url;
        PlainHttp plainHttp;
    };
    // Without the allowance even a loopback address is refused, and so is an address that names no
    // scheme.
    for (const Case c : {Case{"http://config.example/remote.json", PlainHttp::Refused},
                         Case{"http://127.0.0.1:9/remote.json", PlainHttp::Refused},
                         Case{"config.example/remote.json", PlainHttp::Refused},
                         // The tests' loopback allowance reaches no other host.
                         Case{"http://config.example/remote.json", PlainHttp::LoopbackAllowed}}) {
        FakeHttpClient http;
        DesktopFirebaseRemoteConfig config(http, clock, c.url, c.plainHttp);
        config.SetDefaults(defaults);
        engine::LogCapture log;
        // Read straight after FetchAsync with no waiting, so the callback has to run inside that
        // call.
        bool completed = false;
        config.FetchAsync(0s, [&](bool done) { completed = done; });
        EXPECT_TRUE(completed) << c.url << ": a refused address fails at once";
        EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Failure) << c.url;
        EXPECT_TRUE(http.Requests().empty()) << c.url;
        // The log names the setting at fault, which tells the reader what to correct.
        EXPECT_TRUE(log.Contains("remote_config_url")) << c.url;
        config.ActivateAsync({});
        EXPECT_EQ(config.GetDouble("ads_interval"), 45) << c.url;
    }
}

TEST_F(DesktopRemoteConfigTest, CacheLifetimeSkipsTheServerWhileFresh) {
    FakeHttpClient http;
    DesktopFirebaseRemoteConfig config(http, clock, "https://config.example/remote.json");
    config.FetchAsync(0s, {});
    // The first fetch has to succeed before a cache lifetime means anything. The clock then stands
    // still, so the values are 0 seconds old, under the 3600 asked for next, and the request count
    // stays at 1.
    ASSERT_TRUE(http.CompleteNext({HttpResultKind::Success, 200, R"({"a":1})", ""}));
    config.FetchAsync(3600s, {});
    EXPECT_EQ(http.Requests().size(), 1u);
    EXPECT_EQ(config.GetLastFetchStatus(), LastFetchStatus::Success);
    config.FetchAsync(0s, {});
    EXPECT_EQ(http.Requests().size(), 2u) << "a zero lifetime always asks the server";
}

}  // namespace
}  // namespace platform
