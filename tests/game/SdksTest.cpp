// The desktop SDK bundle writes into the data folder and fetches from the configured address.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "game/Sdks.h"
#include "support/TestHttpServer.h"
#include "tests/engine/TempDir.h"

namespace boltwise {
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

TEST(DesktopSdks, WriteIntoTheDataFolderAndFetchFromTheConfiguredAddress) {
    engine::testing::TempDir dir;
    engine::ManualClock clock;
    testsupport::TestHttpServer server;
    server.SetResponse(200, R"({"ads_interval":12})");
    platform::BuildConfig config;
    config.remote_config_url = server.Url("/rc");
    DesktopSdks sdks(clock, dir.path(), config);
    sdks.analytics.LogEvent("session_start");
    sdks.crashlytics.RecordNonFatal("oops");
    EXPECT_EQ(ReadLines(dir.path() / "analytics.jsonl").size(), 1u);
    EXPECT_EQ(ReadLines(dir.path() / "crashlytics.log").size(), 1u);

    std::promise<void> fetched;
    sdks.remoteConfig.FetchAsync(0s, [&](bool) { fetched.set_value(); });
    ASSERT_EQ(fetched.get_future().wait_for(20s), std::future_status::ready);
    sdks.remoteConfig.ActivateAsync({});
    EXPECT_EQ(sdks.remoteConfig.GetDouble("ads_interval"), 12);
}

}  // namespace
}  // namespace boltwise
