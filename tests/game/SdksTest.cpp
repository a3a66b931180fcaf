// The desktop SDK bundle writes into the data folder and refuses a remote address that is not
// https.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>

#include "engine/Clock.h"
#include "game/Sdks.h"
#include "support/TestHttpServer.h"
#include "tests/engine/TempDir.h"

namespace boltwise {
namespace {

using namespace std::chrono_literals;

// Counts newline characters, so a last line without one would not be counted. A file that cannot
// be opened reads as empty and gives 0.
std::size_t LineCount(const std::filesystem::path& file) {
    std::ifstream in(file);
    return static_cast<std::size_t>(
        std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

TEST(DesktopSdks, WriteIntoTheDataFolderAndRefuseAPlainHttpRemoteAddress) {
    engine::testing::TempDir dir;
    engine::ManualClock clock;
    testsupport::TestHttpServer server;
    server.SetResponse(200, R"({"ads_interval":12})");
    platform::BuildConfig config;
    config.remote_config_url = server.Url("/rc");
    DesktopSdks sdks(clock, dir.path(), config);
    sdks.analytics.LogEvent("session_start");
    sdks.crashlytics.RecordNonFatal("oops");
    EXPECT_EQ(LineCount(dir.path() / "analytics.jsonl"), 1u);
    EXPECT_EQ(LineCount(dir.path() / "crashlytics.log"), 1u);

    // The game's bundle has no loopback allowance: the test server's plain address is
    // refused like any other, and the defaults stay.
    std::promise<void> fetched;
    sdks.remoteConfig.FetchAsync(0s, [&](bool) { fetched.set_value(); });
    ASSERT_EQ(fetched.get_future().wait_for(20s), std::future_status::ready);
    EXPECT_EQ(sdks.remoteConfig.GetLastFetchStatus(), platform::LastFetchStatus::Failure);
    sdks.remoteConfig.ActivateAsync({});
    EXPECT_EQ(sdks.remoteConfig.GetDouble("ads_interval"), 0);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace boltwise
