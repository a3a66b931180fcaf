// Build settings: the shipped file, key-by-key overrides, and malformed files.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/config/BuildConfig.h"

namespace platform {
namespace {

// Loads build settings from small JSON files and checks what comes out of the merge and what is
// logged on the way. SetUp writes a shipped.json into a folder of the test's own; a case then
// writes build.json beside it, or names an absent file, and passes both to Load, shipped file
// first and override second. Results are read from the returned BuildConfig and from a LogCapture,
// which has to exist before Load runs to catch its messages. The last suite leaves the fixture
// aside and loads the project's real resource folder.
class BuildConfigTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name gives a separate folder to each test, even when several test
        // processes run at once.
        dir = std::filesystem::temp_directory_path() /
              ("bw_buildconfig_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Two tokens are shipped so that an override can replace one and leave the other. A failed
        // write is fatal here, and gtest then skips the test body.
        ASSERT_TRUE(engine::WriteTextFile(dir / "shipped.json", R"({
            "remote_config_url": "",
            "package_id": "com.example.shipped",
            "adjust_tokens": {"fs_total_session_1": "aaaaaa", "fs_level_win_30": "bbbbbb"}
        })")
                        .ok());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
};

TEST_F(BuildConfigTest, OverrideReplacesOnlyTheKeysItHas) {
    ASSERT_TRUE(engine::WriteTextFile(dir / "build.json", R"({
        "remote_config_url": "http://127.0.0.1:9/remote.json",
        "bearer_token": "secret.token.value",
        "adjust_tokens": {"fs_level_win_30": "cccccc"}
    })")
                    .ok());
    // The token table is merged entry by entry, not swapped whole: build.json holds only
    // fs_level_win_30, which becomes cccccc, while fs_total_session_1 keeps its shipped aaaaaa.
    const BuildConfig config = BuildConfig::Load(dir / "shipped.json", dir / "build.json");
    EXPECT_EQ(config.remote_config_url, "http://127.0.0.1:9/remote.json");
    EXPECT_EQ(config.package_id, "com.example.shipped");
    EXPECT_EQ(config.bearer_token, "secret.token.value");
    EXPECT_EQ(config.AdjustToken("fs_total_session_1"), "aaaaaa");
    EXPECT_EQ(config.AdjustToken("fs_level_win_30"), "cccccc");
    // A milestone found in neither file reads as empty text, so callers need no lookup beforehand.
    EXPECT_EQ(config.AdjustToken("fs_level_win_40"), "");
}

TEST_F(BuildConfigTest, AddressesThatAreNotHttpsAreWarnedAboutByKeyOnly) {
    ASSERT_TRUE(engine::WriteTextFile(dir / "build.json", R"({
        "remote_config_url": "http://config.example/rc?key=hidden-key",
        "conversion_endpoint": "http://tr.example/v2/conversion?k=hidden-key"
    })")
                    .ok());
    engine::LogCapture log;
    (void)BuildConfig::Load(dir / "shipped.json", dir / "build.json");
    // The order matters below: the warning for remote_config_url is expected before the one for
    // conversion_endpoint.
    const auto warnings = log.Texts(engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"remote_config_url\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"conversion_endpoint\""), std::string::npos) << warnings[1];
    // Both addresses carry this text in their query, so logging either one whole would fail here.
    EXPECT_FALSE(log.Contains("hidden-key"));

    engine::LogCapture quiet;
    (void)BuildConfig::Load(dir / "shipped.json", dir / "absent.json");
    EXPECT_TRUE(quiet.Texts(engine::LogLevel::Warning).empty()) << "an empty address is no fault";
}

TEST_F(BuildConfigTest, MalformedOverrideIsAnErrorNamingTheFileAndKeepsShippedValues) {
    struct Case {
        const char* label;
        const char* text;
        const char* expected;
    };
    // The cases fail at different depths: broken syntax, a number where text belongs, text where
    // an object belongs, and a valid array at the top level. Each pass overwrites the same
    // build.json.
    for (const Case c : {Case{"truncated", R"({"bearer_token": "secret.tok)", "not valid JSON"},
                         Case{"wrong type", R"({"package_id": 7})", "\"package_id\" must be text"},
                         Case{"tokens not object", R"({"adjust_tokens": "x"})", "adjust_tokens"},
                         Case{"not an object", R"(["secret.tok"])", "JSON object"}}) {
        ASSERT_TRUE(engine::WriteTextFile(dir / "build.json", c.text).ok());
        engine::LogCapture log;
        const BuildConfig config = BuildConfig::Load(dir / "shipped.json", dir / "build.json");
        EXPECT_EQ(config.package_id, "com.example.shipped") << c.label;
        // The shipped file has no bearer_token, so empty is the kept value; the cut-off text of
        // the truncated case must not get through.
        EXPECT_EQ(config.bearer_token, "") << c.label;
        const auto errors = log.Texts(engine::LogLevel::Error);
        // Exactly one error per bad file, which has to carry both the full path and the cause.
        ASSERT_EQ(errors.size(), 1u) << c.label;
        EXPECT_NE(errors[0].find((dir / "build.json").string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
        EXPECT_FALSE(log.Contains("secret")) << c.label;
    }
}

TEST_F(BuildConfigTest, MissingOverrideIsNotAnError) {
    engine::LogCapture log;
    const BuildConfig config = BuildConfig::Load(dir / "shipped.json", dir / "absent.json");
    EXPECT_EQ(config.package_id, "com.example.shipped");
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST(ShippedBuildConfig, HasEveryMilestoneTokenAndNoSecret) {
    const auto root = std::filesystem::path(BOLTWISE_SOURCE_DIR) / "resources";
    engine::LogCapture log;
    // The data folder named here is not expected to exist, which leaves the resource folder as the
    // source of the values checked.
    const BuildConfig config = BuildConfig::LoadForDesktop(root, "/nonexistent-data-dir");
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    EXPECT_TRUE(config.bearer_token.empty());
    EXPECT_TRUE(config.remote_config_url.empty());
    // The count is exact, so adding or dropping a milestone in the shipped settings means changing
    // this number too.
    EXPECT_EQ(config.adjust_tokens.size(), 22u);
    for (const auto& [milestone, token] : config.adjust_tokens) {
        EXPECT_EQ(token.size(), 6u) << milestone;
    }
    EXPECT_TRUE(config.conversion_endpoint.ends_with("/v2/conversion"));
    EXPECT_EQ(config.snap_app_id.size(), 36u);
}

}  // namespace
}  // namespace platform
