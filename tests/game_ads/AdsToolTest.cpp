// Drives "boltwise-tools ads" from the outside, as a monetisation designer would: the format
// table of a network document, and scripted runs over the fake SDKs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "tests/support/RunCommand.h"

namespace boltwise {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// What one run of the tool left behind. The exit code stays -1 until a run fills it in, and lines
// holds the standard output parsed as one JSON value per line.
struct Result {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::vector<Json> lines;

    /// The log lines of one kind (and, for events, one name).
    std::vector<Json> Of(const std::string& kind, const std::string& name = "") const {
        // A line without the field reads as an empty string and so does not match a named kind. An
        // empty name switches the second filter off. The matches are copies in output order, so
        // index 0 is the earliest.
        std::vector<Json> found;
        for (const Json& line : lines) {
            if (line.value("kind", "") == kind &&
                (name.empty() || line.value("name", "") == name)) {
                found.push_back(line);
            }
        }
        return found;
    }
};

using testsupport::ShellQuote;

// Builds one network object as text. interIds is pasted in raw, so callers pass the ids with their
// quotes and commas, such as "floor-a","floor-b". extra goes right before the closing brace and
// must start with its own comma. No app-open id is written unless extra brings one.
std::string Entry(const std::string& platform, int bannerRank, const std::string& interIds,
                  const std::string& extra = "") {
    return R"({"adPlatform":")" + platform + R"(","idAdsInter":[)" + interIds +
           R"(],"idAdsReward":"r-)" + platform + R"(","idBanner":"b-)" + platform +
           R"(","useInter":true,"useReward":true,"useBanner":true,"useOpenADS":true,)" +
           R"("prorityBanner":)" + std::to_string(bannerRank) + extra + "}";
}

class AdsTool : public testing::Test {
protected:
    // The process id and the test name keep runs in parallel out of each other's folder. The
    // folder is emptied first in case an earlier process with the same id left files behind.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("boltwise-ads-" + std::to_string(getpid()) + "-" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the tool opens it.
        std::ofstream(path) << text;
        return path.string();
    }

    // Writes the document, runs the tool through the shell and gathers both streams. The arguments
    // are placed in the command line as they are, so a caller that passes a path has to quote it,
    // as Simulate does.
    Result Run(const std::string& document, const std::string& arguments) {
        const std::string config = Write("network.json", document);
        const std::string errFile = (dir / "stderr.txt").string();
        // Standard error goes to its own file so that warnings do not mix with the JSON lines on
        // standard output.
        const std::string line = ShellQuote(BOLTWISE_TOOLS_PATH) + " ads --config " +
                                 ShellQuote(config) + " --resources " +
                                 ShellQuote(BOLTWISE_RESOURCES_DIR) + " " + arguments + " 2>" +
                                 ShellQuote(errFile);
        const testsupport::CommandResult ran = testsupport::RunCommand(line);
        Result result;
        result.exitCode = ran.exitCode;
        result.out = ran.output;
        std::ifstream errStream(errFile);
        result.err.assign(std::istreambuf_iterator<char>(errStream), {});
        std::istringstream lines(result.out);
        for (std::string text; std::getline(lines, text);) {
            // Parsing without exceptions turns a bad line into a failed expectation that shows its
            // text, and the remaining lines are still read.
            auto json = Json::parse(text, nullptr, false);
            EXPECT_FALSE(json.is_discarded()) << "not a JSON line: " << text;
            result.lines.push_back(json);
        }
        return result;
    }
    // Runs a script of commands against the document. A script written as a raw string that opens
    // with a line break has an empty first line, which counts in the line numbers the tool prints.
    Result Simulate(const std::string& document, const std::string& script) {
        return Run(document, "simulate " + ShellQuote(Write("script.txt", script)));
    }

    fs::path dir;
    // The banner ranks differ from the document order on purpose: ADMAX stands first with rank 1,
    // ADMOB second with rank 0 and VQAD third with rank 2.
    const std::string threeNetworks = R"({"remoteNetWorkAds":[)" + Entry("ADMAX", 1, R"("m1")") +
                                      "," + Entry("ADMOB", 0, R"("ca-app-pub-1/1")") + "," +
                                      Entry("VQAD", 2, R"("v1")") + "]}";
};

TEST_F(AdsTool, SegmentsFollowTheDocumentAndTheBannerPriority) {
    const Result result = Run(threeNetworks, "segments");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.lines.size(), 1u) << result.out;
    const Json& table = result.lines[0];
    // Twelve entries in four groups of three, holding indexes into the document. Three groups keep
    // the document order 0, 1, 2. The last sorts by banner rank: index 1 has rank 0, index 0 has
    // rank 1 and index 2 has rank 2, which gives 1, 0, 2.
    EXPECT_EQ(table["activeNetwork"], Json::parse("[0,1,2,0,1,2,0,1,2,1,0,2]"));
    ASSERT_EQ(table["networks"].size(), 3u);
    EXPECT_EQ(table["networks"][0]["adPlatform"], "ADMAX");
    EXPECT_EQ(table["networks"][0]["bannerPriority"], 1);
    EXPECT_EQ(table["networks"][1]["bannerPriority"], 0);
    EXPECT_EQ(table["networks"][2]["bannerPriority"], 2);
    EXPECT_EQ(table["networks"][2]["useRewardsAds"], true);

    // Only the language part counts, whatever its case and whatever region or encoding follows it.
    // With Russian both checked ranks are one lower than written: 1 becomes 0 and 0 becomes -1.
    for (const char* language : {"ru", "ru_RU.UTF-8", "RU"}) {
        const Result russian = Run(threeNetworks, std::string("segments --language ") + language);
        ASSERT_EQ(russian.exitCode, 0);
        EXPECT_EQ(russian.lines[0]["networks"][0]["bannerPriority"], 0) << language;
        EXPECT_EQ(russian.lines[0]["networks"][1]["bannerPriority"], -1) << language;
    }
}

// A bad document is treated differently by the two commands. The table command fails with exit
// code 1 but still prints an empty table, while a simulation warns once and runs on with no
// networks.
TEST_F(AdsTool, BadDocumentsAreNamedAndBuildNothing) {
    struct Case {
        std::string document;
        const char* fragment;
    };
    // The three rank cases fail for different reasons. 1e30 is far outside the range of an int,
    // 4294967297 is 2^32 + 1 and would turn into 1 if cut to 32 bits, and 2.5 has a fraction that
    // a cast would drop.
    for (
        const Case& c :
        {Case{R"({"remoteNetWorkAds":[)", "not valid JSON"},
         Case{R"({"remoteNetWorkAds":[{"adPlatform":"ADMOB","useInter":true}]})", "idAdsInter"},
         // A banner rank an int cannot hold as written is refused, not cast or cut.
         Case{
             R"({"remoteNetWorkAds":[{"adPlatform":"ADMAX","idAdsInter":[],"prorityBanner":1e30}]})",
             "prorityBanner"},
         Case{
             R"({"remoteNetWorkAds":[{"adPlatform":"VQAD","idAdsInter":[],"prorityBanner":4294967297}]})",
             "prorityBanner"},
         Case{
             R"({"remoteNetWorkAds":[{"adPlatform":"ADMOB","idAdsInter":[],"prorityBanner":2.5}]})",
             "prorityBanner"}}) {
        const Result segments = Run(c.document, "segments");
        EXPECT_EQ(segments.exitCode, 1);
        ASSERT_EQ(segments.lines.size(), 1u) << segments.out;
        EXPECT_EQ(segments.lines[0], Json::parse(R"({"activeNetwork":[],"networks":[]})"));
        // Exactly one line on standard error, so the reason is given once, and the fragment shows
        // that it names the offending field.
        EXPECT_EQ(std::count(segments.err.begin(), segments.err.end(), '\n'), 1) << segments.err;
        EXPECT_NE(segments.err.find(c.fragment), std::string::npos) << segments.err;

        // The three show requests must still call back, or a game waiting on them would hang. No
        // reward is given, and only one toast appears for the three.
        const Result run = Simulate(c.document,
                                    "level 20\nshow-inter full_next_level\nshow-open Open_Ads\n"
                                    "show-reward ra_free_gem\nwait 1\n");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_EQ(run.Of("callback").size(), 3u);
        EXPECT_TRUE(run.Of("reward").empty());
        ASSERT_EQ(run.Of("toast").size(), 1u);
        EXPECT_EQ(run.Of("toast")[0]["text"], "Ads Is Not Ready");
        EXPECT_TRUE(run.Of("status").empty());
        // The script ends with a wait of 1 s, so a callback held back until a later frame would
        // carry a time above 0 and be caught here.
        for (const Json& line : run.lines) {
            EXPECT_EQ(line["t"], 0.0) << "every request calls back at once";
        }
    }
}

TEST_F(AdsTool, MaxFloorsStepTwoTenthsApartThenBackOff) {
    const std::string document =
        R"({"remoteNetWorkAds":[)" + Entry("ADMAX", 0, R"("floor-a","floor-b","floor-c")") + "]}";
    // Amazon answers by itself unless the script answers it; either way each wait below ends
    // exactly when the next floor is asked.
    const char* scripts[] = {R"(
wait 2                             # set-up 1 s, then the first load 1 s later
sdk ADMAX Interstitial load-fail no fill
wait 0.2
sdk MAX inter load-fail no fill
wait 0.2
sdk max INTERSTITIAL load-fail no fill
wait 2
sdk ADMAX Interstitial load-ok
)",
                             R"(
wait 2.05
sdk AMAZON Interstitial load-ok    # the bid the first load waits for
wait 0.05
sdk ADMAX Interstitial load-fail no fill
wait 0.05
wait 0.25
sdk ADMAX Interstitial load-fail no fill
wait 0.3
sdk ADMAX Interstitial load-fail no fill
wait 2.5
sdk ADMAX Interstitial load-ok
)"};
    // The second script gives the bid by hand and lets its waits overrun the due times. Its
    // failures come at 2.1, 2.4 and 2.7 s and the following loads at 2.3, 2.6 and 4.7 s, so the
    // gaps are measured from the failure and not from the end of a wait.
    for (const char* script : scripts) {
        const Result result = Simulate(document, script);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // Proves that the scripted answers met pending loads. Without this check, a script that
        // had slipped out of step could go unnoticed.
        EXPECT_EQ(result.err.find("nothing to answer"), std::string::npos) << result.err;
        std::vector<std::pair<double, std::string>> loads;
        for (const Json& event : result.Of("event", "onLoadingAds")) {
            // Other formats load in the same run, so only the interstitial requests are kept.
            if (event["adFormat"] == "Interstitial") {
                loads.emplace_back(event["t"].get<double>(), event["adUnitId"].get<std::string>());
            }
        }
        ASSERT_EQ(loads.size(), 4u) << result.out;
        EXPECT_EQ(loads[0].second, "floor-a");
        EXPECT_EQ(loads[1].second, "floor-b");
        EXPECT_EQ(loads[2].second, "floor-c");
        EXPECT_EQ(loads[3].second, "floor-a");
        const auto fails = result.Of("event", "onAdsFailToLoad");
        ASSERT_EQ(fails.size(), 3u);
        // The times are sums of fractions such as 0.2 that binary floating point cannot hold
        // exactly, hence a tolerance here.
        EXPECT_NEAR(loads[1].first - fails[0]["t"].get<double>(), 0.2, 1e-6);
        EXPECT_NEAR(loads[2].first - fails[1]["t"].get<double>(), 0.2, 1e-6);
        EXPECT_NEAR(loads[3].first - fails[2]["t"].get<double>(), 2.0, 1e-6) << "back-off after C";
        EXPECT_EQ(fails[0]["networkErrorInfo"], "no fill");
        ASSERT_EQ(result.Of("event", "onAdsLoaded").size(), 1u);
        EXPECT_EQ(result.Of("event", "onAdsLoaded")[0]["adUnitName"], "floor-a");
    }
}

// The delay doubles with each failure in a row, from 2 s up to 32 s, and then stays at 64 s. A
// successful load puts it back to 2 s.
TEST_F(AdsTool, FailedLoadsWaitTwoToThirtyTwoSecondsThenSixtyFour) {
    const std::string document =
        R"({"remoteNetWorkAds":[)" + Entry("ADMOB", 0, R"("ca-app-pub-1/1")") + "]}";
    // Each wait is exactly the back-off, so every retry falls on the last instant of a wait.
    std::string script = "level 10\n";
    // Seven failures, whose waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 s. The final 64 is
    // repeated to show that the delay stops growing.
    for (int wait : {2, 4, 8, 16, 32, 64, 64}) {
        script += "sdk ADMOB Interstitial load-fail no fill\nwait " + std::to_string(wait) + "\n";
    }
    // At 190 s the eighth request is still unanswered, so the first show finds nothing ready. The
    // load then succeeds, is shown and closed, and the failure after that checks that the delay
    // has been reset.
    script +=
        "show-inter before_the_eighth_answer\n"
        "sdk ADMOB Interstitial load-ok\n"
        "show-inter full_next_level\n"
        "sdk ADMOB Interstitial close\n"
        "sdk ADMOB Interstitial load-fail no fill\n"
        "wait 2\n";
    const Result result = Simulate(document, script);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("nothing to answer"), std::string::npos) << result.err;
    std::vector<double> requests;
    for (const Json& event : result.Of("event", "onLoadingAds")) {
        if (event["adFormat"] == "Interstitial") {
            requests.push_back(event["t"].get<double>());
        }
    }
    // The waits are whole seconds, so the times can be compared exactly. 190 appears twice: once
    // for the retry that ends the last wait and once for the reload after the close. The last
    // entry is 190 + 2 = 192.
    EXPECT_EQ(requests, (std::vector<double>{0, 2, 6, 14, 30, 62, 126, 190, 190, 192}))
        << "after a success and a close, the next failure waits 2 s again";

    // A show while the slot waits to load answers false: "ad_not_ready", callback at once.
    const auto notReady = result.Of("event", "onAdsDisplayFail");
    ASSERT_EQ(notReady.size(), 1u);
    EXPECT_EQ(notReady[0]["networkErrorInfo"], "ad_not_ready");
    EXPECT_EQ(notReady[0]["placement"], "before_the_eighth_answer");
    const auto callbacks = result.Of("callback");
    // Only two callbacks for the two shows: the refused one answers at once and the other when its
    // ad closes.
    ASSERT_EQ(callbacks.size(), 2u);
    EXPECT_EQ(callbacks[0]["placement"], "before_the_eighth_answer");
    EXPECT_EQ(callbacks[1]["placement"], "full_next_level");
    EXPECT_EQ(callbacks[1]["t"], 190.0) << "shown and closed between two waits";
}

// The first ad is shown at 2.2 s and closed at 3.2 s. full_restart is asked for at 13.2 s, only 10
// s into an interval of 45 s, so it is called back without an ad. The last request ignores the
// interval and its ad is left open, which is why it adds no third callback.
TEST_F(AdsTool, IntervalAndPriceModeDecideWhichNetworkIsAsked) {
    const Result result = Simulate(threeNetworks, R"(
level 10
remote ads_interval 45
wait 2.05
sdk AMAZON Interstitial load-ok
wait 0.05
sdk ADMOB Interstitial load-ok
sdk ADMAX Interstitial load-ok
wait 0.1
show-inter full_next_level
wait 1
sdk ADMAX Interstitial close
wait 1.05                          # MAX reloads 1 s after a close
sdk ADMAX Interstitial load-ok
wait 8.95
show-inter full_restart
show-inter list_level ignore-interval
wait 1
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto callbacks = result.Of("callback");
    ASSERT_EQ(callbacks.size(), 2u) << result.out;
    EXPECT_EQ(callbacks[0]["placement"], "full_next_level");
    EXPECT_EQ(callbacks[1]["placement"], "full_restart");
    EXPECT_NEAR(callbacks[1]["t"].get<double>() - callbacks[0]["t"].get<double>(), 10, 0.05)
        << "called back at once, 10 s after the first ad closed";
    // A display failure for this placement would mean that a network had been asked and refused.
    // Within the interval the request has to be turned away before it gets that far.
    for (const Json& fail : result.Of("event", "onAdsDisplayFail")) {
        EXPECT_NE(fail["placement"], "full_restart") << "no network is asked within the interval";
    }
    // Both revenues are 0, so price mode asks MAX only, though AdMob has one loaded; the
    // request that ignores the interval is shown by MAX.
    const auto displays = result.Of("event", "onAdsDisplay");
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]["adPlatform"], "ADMAX");
    const auto statuses = result.Of("status");
    // Looks through the status lines for an interstitial of the given network that reached
    // SHOWING. This tells which network put an ad up, apart from the display events.
    auto interstitialShown = [&](const char* network) {
        return std::any_of(statuses.begin(), statuses.end(), [&](const Json& status) {
            return status["network"] == network && status["format"] == "Interstitial" &&
                   status["status"] == "SHOWING";
        });
    };
    EXPECT_TRUE(interstitialShown("ADMAX"));
    EXPECT_FALSE(interstitialShown("ADMOB"));
}

// The ad closes at 2 s, so with 45 s of interval the next may start at 47 s. A request at 46.5 s
// is called back without an ad, and one at exactly 47 s is shown, so the limit itself already
// counts as elapsed.
TEST_F(AdsTool, AWaitEndingOnADueTimeLandsOnItSoTheIntervalEndsExactlyWhereScripted) {
    const std::string document =
        R"({"remoteNetWorkAds":[)" + Entry("ADMOB", 0, R"("ca-app-pub-1/1")") + "]}";
    const Result result = Simulate(document, R"(
level 10
remote ads_interval 45
sdk ADMOB Interstitial load-fail no fill   # the retry falls due at 2 s
wait 2                                     # and this wait ends on it
sdk ADMOB Interstitial load-ok
show-inter first
sdk ADMOB Interstitial close               # the next interstitial may start at 47 s
sdk ADMOB Interstitial load-ok
wait 44.5
show-inter too_early
wait 0.5
show-inter at_the_interval
sdk ADMOB Interstitial close
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("nothing to answer"), std::string::npos) << result.err;
    const auto callbacks = result.Of("callback");
    ASSERT_EQ(callbacks.size(), 3u) << result.out;
    // Exact comparison is intended. 44.5 and 0.5 have exact binary forms, and a clock that
    // overshot a due time by a frame would fail here.
    EXPECT_EQ(callbacks[0]["t"], 2.0);
    EXPECT_EQ(callbacks[1]["placement"], "too_early");
    EXPECT_EQ(callbacks[1]["t"], 46.5);
    EXPECT_EQ(callbacks[2]["placement"], "at_the_interval");
    EXPECT_EQ(callbacks[2]["t"], 47.0);
    const auto displays = result.Of("event", "onAdsDisplay");
    // Two displays against three callbacks: the early request is answered but shows nothing.
    ASSERT_EQ(displays.size(), 2u) << result.out;
    EXPECT_EQ(displays[1]["placement"], "at_the_interval");
    EXPECT_EQ(displays[1]["t"], 47.0);
}

// Covers answers the slot is not waiting for. One goes to a network that is absent from the
// document and only earns a warning. The others reach a slot in the wrong state, where they are
// logged and ignored so that they cannot change its state or raise a second event.
TEST_F(AdsTool, ALoadAnswerWithNoLoadPendingIsRaisedLateAndIgnored) {
    const std::string document = R"({"remoteNetWorkAds":[)" + Entry("ADMAX", 0, R"("m1")") + "]}";
    const Result result = Simulate(document, R"(
level 10
sdk VQAD Interstitial load-ok              # no Vekra network: nothing to answer
wait 2                                     # MAX asks for its first interstitial
sdk ADMAX Interstitial load-fail no fill   # and waits 2 s to retry
sdk ADMAX Interstitial load-ok             # MAX reports a load anyway
show-inter full_next_level                 # not ready: called back at once
wait 2
sdk ADMAX Interstitial load-ok             # the retry's answer
show-inter full_restart ignore-interval
sdk ADMAX Interstitial load-fail late      # a late failure while the ad is up
sdk ADMAX Interstitial close
wait 1
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("line 3: VQAD Interstitial had nothing to answer"), std::string::npos)
        << result.err;
    // The first and the last occurrence are at the same place, so the message appears exactly
    // once. The unexpected answers to MAX must not cause it, since that network does exist.
    EXPECT_EQ(result.err.find("nothing to answer"), result.err.rfind("nothing to answer"))
        << "only the line before any load: " << result.err;
    // The load failed at 2 s and its retry is due at 4 s. A success reported in between does not
    // make the slot ready, which is why the show at 2 s is called back at once.
    EXPECT_NE(result.err.find("\"loaded\" ignored while WAIT_LOADING"), std::string::npos)
        << result.err;
    // A failure that arrives while an ad is up must not start a new load or take the ad down. The
    // close that follows still ends the show normally.
    EXPECT_NE(result.err.find("\"failed\" ignored while SHOWING"), std::string::npos) << result.err;

    const auto loaded = result.Of("event", "onAdsLoaded");
    // One loaded event at 4 s, for the answer to the retry. The success ignored at 2 s leaves no
    // trace among the events, and neither does the late failure counted below.
    ASSERT_EQ(loaded.size(), 1u) << result.out;
    EXPECT_EQ(loaded[0]["t"], 4.0);
    EXPECT_EQ(result.Of("event", "onAdsFailToLoad").size(), 1u);
    const auto callbacks = result.Of("callback");
    ASSERT_EQ(callbacks.size(), 2u) << result.out;
    EXPECT_EQ(callbacks[0]["placement"], "full_next_level");
    EXPECT_EQ(callbacks[0]["t"], 2.0);
    EXPECT_EQ(callbacks[1]["placement"], "full_restart");
    EXPECT_EQ(callbacks[1]["t"], 4.0);
    const auto displays = result.Of("event", "onAdsDisplay");
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0]["placement"], "full_restart");
}

// The first ADMAX load waits for its Amazon bid, so the script answers the bid first and the ad
// 0.05 s later. The reward comes before the close, and the pair must still lead to one reward, one
// callback and one earn event, with no toast because an ad was ready.
TEST_F(AdsTool, RewardedAdRewardsOnceAndReportsEveryStep) {
    const Result result = Simulate(threeNetworks, R"(
wait 1.05
sdk AMAZON Rewarded_Video load-ok
wait 0.05
sdk ADMAX Rewarded_Video load-ok
wait 0.05
show-reward ra_free_gem
wait 0.1
sdk ADMAX Rewarded_Video reward
sdk ADMAX Rewarded_Video close
wait 0.5
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.Of("reward").size(), 1u) << result.out;
    EXPECT_EQ(result.Of("reward")[0]["placement"], "ra_free_gem");
    EXPECT_EQ(result.Of("callback").size(), 1u);
    ASSERT_EQ(result.Of("event", "onEarnReward").size(), 1u);
    EXPECT_EQ(result.Of("event", "onEarnReward")[0]["adFormat"], "Rewarded_Video");
    EXPECT_TRUE(result.Of("toast").empty());
}

// Nine answers, each spelled in its own way, must reach nine different slots. The events always
// carry the document's names, so applovin, MAX and AdMax come out as ADMAX, and Vekra comes out as
// VQAD.
TEST_F(AdsTool, NetworksAndFormatsAreReadInTheSpellingsOfTheDocumentAndInAnyCase) {
    // After 2 s every first load is waiting for its answer (MAX's after its Amazon bid).
    const Result result = Simulate(threeNetworks, R"(
wait 2.5
sdk admob open_ad load-ok
sdk AdMob Inter load-ok
sdk ADMOB rewarded-video load-ok
sdk admob BANNER load-ok
sdk applovin Interstitial load-ok
sdk MAX REWARDED load-ok
sdk AdMax banner load-ok
sdk Vekra interstitial load-ok
sdk vqad Banner load-ok
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err.find("nothing to answer"), std::string::npos) << result.err;
    // A set makes the comparison independent of the order in which the loads finish.
    std::set<std::pair<std::string, std::string>> loaded;
    for (const Json& event : result.Of("event", "onAdsLoaded")) {
        loaded.emplace(event["adPlatform"], event["adFormat"]);
    }
    const std::set<std::pair<std::string, std::string>> expected = {
        {"ADMOB", "Open_Ad"}, {"ADMOB", "Interstitial"}, {"ADMOB", "Rewarded_Video"},
        {"ADMOB", "Banner"},  {"ADMAX", "Interstitial"}, {"ADMAX", "Rewarded_Video"},
        {"ADMAX", "Banner"},  {"VQAD", "Interstitial"},  {"VQAD", "Banner"}};
    // Comparing whole sets catches a missing pair as well as one too many, such as an answer that
    // was taken for another format.
    EXPECT_EQ(loaded, expected);
}

// The first ad is 14340 s old when it is shown and still counts as fresh. The second is loaded at
// 14340 s and asked for 14400 s later, at 28740 s. At exactly four hours it is already stale, so
// the limit itself is excluded.
TEST_F(AdsTool, AnAppOpenAdIsShownUpToFourHoursAfterItsLoad) {
    const std::string document = R"({"remoteNetWorkAds":[)" +
                                 Entry("ADMOB", 0, R"("ca-app-pub-1/1")", R"(,"idOpenAds":"op")") +
                                 "]}";
    const Result result = Simulate(document, R"(
level 10
sdk ADMOB Open_Ad load-ok
wait 14340                         # 3 h 59 min
show-open Open_Ads
sdk ADMOB Open_Ad close
sdk ADMOB Open_Ad load-ok
wait 14400                         # 4 h
show-open Open_Ads
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    ASSERT_EQ(result.Of("event", "onAdsDisplay").size(), 1u);
    // The placement in the event is the requested one with the format and network added to it, not
    // the bare Open_Ads from the script.
    EXPECT_EQ(result.Of("event", "onAdsDisplay")[0]["placement"], "Open_Ads_openads_admob");
    const auto fails = result.Of("event", "onAdsDisplayFail");
    ASSERT_EQ(fails.size(), 1u) << "the stale ad is not shown";
    EXPECT_EQ(fails[0]["adFormat"], "Open_Ad");
    EXPECT_EQ(fails[0]["t"], 28740.0);
    // The stale request also calls back, at the moment it was made, so the caller is not left
    // waiting for the replacement to load.
    ASSERT_EQ(result.Of("callback").size(), 2u);
    EXPECT_EQ(result.Of("callback")[1]["t"], 28740.0);
    const auto requests = result.Of("event", "onLoadingAds");
    // The last request made in the run is for a new app-open ad at that same moment, so a stale ad
    // is replaced without waiting for another show.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back()["adFormat"], "Open_Ad");
    EXPECT_EQ(requests.back()["t"], 28740.0) << "and a fresh one is asked for";
}

TEST_F(AdsTool, ScriptErrorsNameTheLine) {
    struct Case {
        const char* script;
        const char* fragment;
    };
    // The other cases are a wait that is not a number, a remote key with one letter too many, a
    // format that does not exist and a network that is not known. The fragments quote only the
    // telling part, so the rest of the wording can change.
    for (const Case& c : {Case{"wait 1\nfly away\n", ":2: unknown command \"fly\""},
                          Case{"wait soon\n", "wait takes a number"},
                          Case{"remote ads_intervals 3\n", "not a remote key"},
                          Case{"sdk ADMOB Native load-ok\n", "no format \"Native\""},
                          Case{"sdk UNITY Banner load-ok\n", "unknown network"}}) {
        const Result result = Simulate(threeNetworks, c.script);
        EXPECT_EQ(result.exitCode, 2) << c.script;
        EXPECT_NE(result.err.find(c.fragment), std::string::npos) << result.err;
    }
}

}  // namespace
}  // namespace boltwise
