// The impatient-player soak: its invariants catch a record that lost what the game announced
// and pass what the game keeps, a seed plays the same session every time, the replay it
// prints plays the same through `boltwise-tools play`, and its command line refuses bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "tests/support/RunCommand.h"
#include "tests/tools/PlayOutput.h"
#include "tools/Soak.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using soak::InvariantChecks;
using soak::Observation;

// Checks the soak in three layers. Rows of hand-built moments go through Observe into an
// InvariantChecks, and FailedOver gathers which invariants broke. One checks object must see a
// row's moments in order, since the rules compare a moment with earlier ones. The fixture further
// down plays real seeded sessions through RunSession, each in its own data folder, and runs the
// built tool for the replay and for refused flags.
Json Record(int level, int gems, int hearts = 5, int undo = 0) {
    return {{"level", level},    {"diamond", gems},       {"itemRollBack", undo},
            {"itemAddStick", 0}, {"itemShufferColor", 0}, {"countHeart", hearts},
            {"timeEndHeart", 0}};
}

// The value is text, as the log carries it, and its sign gives the direction: the spending row
// passes "-150" while "_in" stays, and expects 200 gems to become 50 without a failure.
Json Gems(const std::string& placement, const std::string& value = "10") {
    return {{"name", "hard_currency"},
            {"parameters",
             {{"action_type", "_action"},
              {"action_name", "_in"},
              {"currency", "gem"},
              {"value", value},
              {"placement", placement}}}};
}

// The rows pair "_rollback" with the `undo` argument of Record, so a grant of "1" next to a record
// holding 1 is a booster kept, and "3" next to 0 is one lost.
Json Booster(const std::string& name, const std::string& value) {
    return {{"name", "booster"},
            {"parameters", {{"booster_name", name}, {"value", value}, {"placement", "shop"}}}};
}

// `level` is the level just finished, not the one reached: Win(2) belongs with a record that now
// says 3.
Json Win(int level) {
    return {{"name", "level_status"},
            {"parameters",
             {{"action_type", "_end"}, {"level", std::to_string(level)}, {"result", "_win"}}}};
}

/// A moment of the game: the home screen with a button, unless the step says otherwise.
struct Moment {
    // Seconds since the row began. The time limits of the invariants are measured between these
    // values, not by a real clock.
    double t = 0;
    Json record;
    // Only the events new at this moment. A row that wins at one moment and is paid at a later one
    // lists each event once, where it happened.
    std::vector<Json> analytics = {};
    // A higher number than in the moment before stands for the game having been killed and started
    // again.
    int launch = 1;
    std::string screen = "home";
    // The default button keeps a row from counting as locked. Rows about having nothing to tap
    // must pass an empty list.
    std::vector<std::string> buttons = {"HomeUI/objBtnPlay"};
    Json board = Json::array();
    // True while the game is switched away, when having nothing to tap for 30 seconds is no
    // failure.
    bool background = false;
    std::string stored = "";
    /// The last toast shown, as `state` gives it; none when empty.
    std::string toast = "";
};

// Turns a moment into what the checks read. Optional parts are left out altogether when the moment
// has none, so a row sees only the rules it is about.
Observation Observe(const Moment& m, int step) {
    Observation o;
    o.step = step;
    o.t = m.t;
    // The seconds are added to the last two digits, so 8.5 becomes 20260105120008. This gives a
    // real time only while `t` stays below 60; the longest row ends at 30.
    o.utcStamp = 20260105120000 + static_cast<std::int64_t>(m.t);
    // canClickHop follows the board, so a row that gives columns also says they can be tapped. No
    // popup or ad is ever open in these moments.
    o.state = {{"scene", "main"},   {"screen", m.screen}, {"popups", Json::array()},
               {"ad", nullptr},     {"board", m.board},   {"canClickHop", !m.board.empty()},
               {"record", m.record}};
    o.buttons = m.buttons;
    o.analytics = m.analytics;
    o.launch = m.launch;
    o.background = m.background;
    // An unset storedRecord means there is nothing to read back. An empty text would instead be
    // handed over as a record.
    if (!m.stored.empty()) {
        o.storedRecord = m.stored;
    }
    if (!m.toast.empty()) {
        o.state["toast"] = m.toast;
    }
    return o;
}

/// The invariants that failed over the moments, in order, each once.
std::vector<std::string> FailedOver(const std::vector<Moment>& moments) {
    // One object for the whole row, so it remembers earlier levels, gems and wins, and a new one
    // for the next row, so nothing carries over.
    InvariantChecks checks;
    std::vector<std::string> failed;
    int step = 0;
    for (const Moment& m : moments) {
        for (const auto& failure : checks.Check(Observe(m, step++))) {
            // An invariant can fail at several moments of a row. Keeping its first place only lets
            // a row list it once, while the order of first failure still counts in the comparison.
            if (std::find(failed.begin(), failed.end(), failure.invariant) == failed.end()) {
                failed.push_back(failure.invariant);
            }
        }
    }
    return failed;
}

/// The play screen at `t` with `toast` the last one shown.
Moment OnPlayWithToast(double t, Json record, std::string toast) {
    // The board stays empty and there are no buttons, which would in time break other invariants.
    // The rows that use this end at 2 seconds, too early for that.
    Moment m{t, std::move(record)};
    m.screen = "play";
    m.buttons = {};
    m.toast = std::move(toast);
    return m;
}

// The levels in the text match the row that uses it: the record goes from 2 straight to 5. The
// next row then rises to 7 under the same text, which no longer excuses it.
constexpr const char* kSkipToast = "Level 2 could not be loaded: on to level 5";

struct InvariantCase {
    const char* name;
    std::vector<Moment> moments;
    // Names in the order they are first reported; an empty list means the row must pass.
    std::vector<std::string> failed;
};

// Rows come in near pairs, one just inside a rule and one just outside, so a change to a limit
// shows up here. For gems announced at 1 second, a record holding 4 of the 10 at 4 seconds is
// still in time, while 0 or 20 at 7 seconds is a failure. A new launch ends the wait at once: the
// kill at 1.5 seconds already fails.
TEST(SoakInvariants, CatchWhatTheRecordLostAndPassWhatItKept) {
    using V = std::vector<std::string>;
    // A single column is enough to make the board non-empty, so the row with no buttons still has
    // something to tap for its 20 seconds.
    const Json column = Json::array({1, 1});
    // The limit for having nothing to tap lies between the 9 seconds that pass and the 11.5 that
    // fail. The play screen without bolts keeps the default button, so it breaks only
    // "empty-board". The chest row logs 10 gems but gains 40 and passes, so that placement's
    // logged amount is not held against the record.
    const std::vector<InvariantCase> cases = {
        {"a win paid and kept",
         {{0, Record(1, 0)},
          {1, Record(2, 0), {Win(1)}},
          {3, Record(2, 0), {Gems("win_game")}},
          {8.5, Record(2, 10)}},
         V{}},
        {"a record lagging while the icons still fly",
         {{0, Record(2, 0)}, {1, Record(2, 0), {Gems("win_game")}}, {4, Record(2, 4)}},
         V{}},
        {"a record edited to lose the win's gems",
         {{0, Record(2, 0)}, {1, Record(2, 0), {Gems("win_game")}}, {7, Record(2, 0)}},
         V{"gems-kept"}},
        {"gems credited twice",
         {{0, Record(2, 0)}, {1, Record(2, 0), {Gems("win_game")}}, {7, Record(2, 20)}},
         V{"gems-kept"}},
        {"gems in the air lost to a kill",
         {{0, Record(2, 0)}, {1, Record(2, 0), {Gems("ad_freegem")}}, {1.5, Record(2, 0), {}, 2}},
         V{"gems-kept"}},
        {"gems spent as announced",
         {{0, Record(2, 200)}, {1, Record(2, 50), {Gems("shop", "-150")}}},
         V{}},
        {"a flight of an amount the log does not carry",
         {{0, Record(2, 0)},
          {1, Record(2, 0), {Gems("open_chest")}},
          {7, Record(2, 40)},
          {8, Record(2, 40)}},
         V{}},
        {"a level moved back", {{0, Record(3, 0)}, {1, Record(2, 0)}}, V{"level-never-back"}},
        {"a win lost to a kill",
         {{0, Record(2, 0)}, {1, Record(3, 0), {Win(2)}}, {2, Record(2, 0), {}, 2}},
         V{"level-never-back", "win-kept"}},
        {"a win that does not raise the level",
         {{0, Record(2, 0)}, {1, Record(2, 0), {Win(2)}}},
         V{"win-kept"}},
        {"a win counted twice",
         {{0, Record(2, 0)}, {1, Record(4, 0), {Win(2)}}},
         V{"level-one-step", "win-kept"}},
        {"a level raised twice with no win",
         {{0, Record(2, 0)}, {1, Record(4, 0)}},
         V{"level-one-step"}},
        {"a broken level passed to the next readable one",
         {{0, Record(2, 0)}, OnPlayWithToast(1, Record(5, 0), kSkipToast)},
         V{}},
        {"a skip's toast still up allows no second rise",
         {{0, Record(2, 0)},
          OnPlayWithToast(1, Record(5, 0), kSkipToast),
          OnPlayWithToast(2, Record(7, 0), kSkipToast)},
         V{"level-one-step"}},
        {"a booster bought and kept",
         {{0, Record(2, 0)}, {1, Record(2, 0, 5, 1), {Booster("_rollback", "1")}}},
         V{}},
        {"a booster granted and lost",
         {{0, Record(2, 0)}, {1, Record(2, 0, 5, 0), {Booster("_rollback", "3")}}},
         V{"boosters-kept"}},
        {"gems below nothing", {{0, Record(2, -5)}}, V{"counters-in-range"}},
        {"six hearts without unlimited hearts", {{0, Record(2, 0, 6)}}, V{"counters-in-range"}},
        {"a stored record that does not read back",
         {{0,
           Record(2, 0),
           {},
           1,
           "home",
           {"HomeUI/objBtnPlay"},
           Json::array(),
           false,
           "{\"level\": \"two\"}"}},
         V{"record-reads"}},
        {"nothing to tap for eleven seconds",
         {{0, Record(2, 0), {}, 1, "home", {}},
          {6, Record(2, 0), {}, 1, "home", {}},
          {11.5, Record(2, 0), {}, 1, "home", {}}},
         V{"soft-lock"}},
        {"nothing to tap for nine seconds",
         {{0, Record(2, 0), {}, 1, "home", {}},
          {9, Record(2, 0), {}, 1, "home", {}},
          {10, Record(2, 0)}},
         V{}},
        {"nothing to tap while in the background",
         {{0, Record(2, 0), {}, 1, "home", {}, Json::array(), true},
          {30, Record(2, 0), {}, 1, "home", {}, Json::array(), true}},
         V{}},
        {"columns to tap and no button",
         {{0, Record(2, 0), {}, 1, "play", {}, Json::array({column})},
          {20, Record(2, 0), {}, 1, "play", {}, Json::array({column})}},
         V{}},
        {"a play screen without bolts",
         {{0, Record(2, 0), {}, 1, "play"},
          {5, Record(2, 0), {}, 1, "play"},
          {10.5, Record(2, 0), {}, 1, "play"}},
         V{"empty-board"}},
    };
    for (const InvariantCase& c : cases) {
        // The whole vectors are compared, so an extra failure, a missing one or a different order
        // all fail the row. EXPECT lets the remaining rows run.
        EXPECT_EQ(FailedOver(c.moments), c.failed) << c.name;
    }
}

// After a failure the checks take what they saw as the new starting point. The fall from 3 to 2 is
// reported, staying at 2 is silent, and the fall from 2 to 1 is reported again.
TEST(SoakInvariants, AFailureIsReportedOnceAndTheChecksGoOnFromWhatTheySee) {
    InvariantChecks checks;
    EXPECT_TRUE(checks.Check(Observe({0, Record(3, 0)}, 0)).empty());
    EXPECT_EQ(checks.Check(Observe({1, Record(2, 0)}, 1)).size(), 1u);
    EXPECT_TRUE(checks.Check(Observe({2, Record(2, 0)}, 2)).empty());
    EXPECT_EQ(checks.Check(Observe({3, Record(1, 0)}, 3)).size(), 1u) << "a second fall is new";
}

// Covers the three ways a fault list can go: read with comments and blank lines skipped, refused
// because of one unknown name, and refused because the file is gone.
TEST(SoakExpectedFaults, ReadNamesAndRefuseAnUnknownOne) {
    const fs::path file = fs::temp_directory_path() / ("soak-faults-" + std::to_string(getpid()));
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read. The process id in the name keeps parallel runs apart.
    std::ofstream(file) << "# still failing\ngems-kept\n\nwin-kept  # a kill loses the win\n";
    const auto names = soak::ReadExpectedFaults(file);
    ASSERT_TRUE(names.ok()) << names.error();
    EXPECT_EQ(names.value(), (std::set<std::string>{"gems-kept", "win-kept"}));

    std::ofstream(file) << "gems-kept\ngems-lost\n";
    const auto wrong = soak::ReadExpectedFaults(file);
    ASSERT_FALSE(wrong.ok());
    EXPECT_NE(wrong.error().find(":2: no invariant is named \"gems-lost\""), std::string::npos)
        << wrong.error();
    fs::remove(file);
    EXPECT_FALSE(soak::ReadExpectedFaults(file).ok());
}

class SoakSession : public ScratchFolderTest {
protected:
    SoakSession() : ScratchFolderTest("boltwise-soak") {}

    // Each call needs a folder name of its own. create_directories keeps what is already there, so
    // a reused name would hand one session's data to the next.
    soak::SessionResult Play(std::uint64_t seed, int steps, const std::string& folder) {
        soak::SessionPlan plan;
        plan.seed = seed;
        plan.steps = steps;
        plan.dataDir = tmp_ / folder;
        plan.resources = BOLTWISE_RESOURCES_DIR;
        fs::create_directories(plan.dataDir);
        return soak::RunSession(plan, {}, false);
    }
};

TEST_F(SoakSession, ACleanShortRunPassesEveryInvariant) {
    // Short sessions until between them they have won a level, quit, killed, switched away and
    // answered ads; which seeds do that moves with the game, so the run is not pinned to one.
    soak::Figures seen;
    // Stops at the first seed after which all six counts are above zero, so 40 is a ceiling and
    // not the usual length.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const auto result = Play(seed, 80, "clean-" + std::to_string(seed));
        // Ends the test, because the figures of a session whose runner failed say nothing about
        // the game. Broken invariants below are only added up, so one run lists them all.
        ASSERT_FALSE(result.runnerError) << "seed " << seed << ": " << *result.runnerError;
        for (const auto& failed : result.failures) {
            ADD_FAILURE() << "seed " << seed << " step " << failed.step << ": "
                          << failed.failure.invariant << ": " << failed.failure.detail;
        }
        EXPECT_EQ(result.figures.steps, 80) << "seed " << seed;
        seen.taps += result.figures.taps;
        seen.wins += result.figures.wins;
        seen.quits += result.figures.quits;
        seen.kills += result.figures.kills;
        seen.backgrounds += result.figures.backgrounds;
        seen.ads += result.figures.ads;
        if (seen.taps > 0 && seen.wins > 0 && seen.quits > 0 && seen.kills > 0 &&
            seen.backgrounds > 0 && seen.ads > 0) {
            // The only way to pass. Leaving the loop means some kind of step was never seen, and
            // the totals below show which one.
            return;
        }
    }
    ADD_FAILURE() << "40 sessions did not cover every kind of step: taps " << seen.taps << ", wins "
                  << seen.wins << ", quits " << seen.quits << ", kills " << seen.kills
                  << ", backgrounds " << seen.backgrounds << ", ads " << seen.ads;
}

TEST_F(SoakSession, TheSameSeedPlaysTheSameSessionAndItsReplayPlaysTheSame) {
    // Same seed and step count in two separate folders, so equal results cannot come from data
    // left by the first run.
    const auto first = Play(11, 60, "first");
    const auto second = Play(11, 60, "second");
    ASSERT_FALSE(first.runnerError) << *first.runnerError;
    EXPECT_EQ(first.script, second.script);
    EXPECT_EQ(first.lastRecord.value("level", 0), second.lastRecord.value("level", 0));
    // The default of -1 keeps a record without the field apart from one that holds 0 gems.
    EXPECT_EQ(first.lastRecord.value("diamond", -1), second.lastRecord.value("diamond", -1));
    EXPECT_NE(first.script, Play(12, 60, "other").script) << "another seed, another session";

    // The printed replay, run by a developer on a fresh folder, ends where the session did.
    const fs::path script = tmp_ / "replay.play";
    std::ofstream(script) << soak::ReplayScript(first, 60, "none");
    fs::create_directories(tmp_ / "replay");
    // The clock and game seed come from the session's result, not from the plan's 11, because the
    // replay must start as the session did. Error output is dropped, since JsonLines fails on a
    // line that is not JSON.
    const auto run = testsupport::RunCommand(
        testsupport::ShellQuote(BOLTWISE_TOOLS) + " play --data-dir " +
        testsupport::ShellQuote((tmp_ / "replay").string()) + " --resources " +
        testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR) + " --now " + first.now + " --seed " +
        std::to_string(first.gameSeed) + " --utc-offset 0 " +
        testsupport::ShellQuote(script.string()) + " 2>/dev/null");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto answers = JsonLines(run.output);
    // Calling back() on an empty vector is undefined, so the test must stop here if the tool
    // answered nothing.
    ASSERT_FALSE(answers.empty());
    const Json& last = answers.back();
    EXPECT_EQ(last["record"].value("level", 0), first.lastRecord.value("level", 0));
    EXPECT_EQ(last["record"].value("diamond", -1), first.lastRecord.value("diamond", -1));
}

// Each row has one thing wrong, and must give exit status 2, name the problem and print the usage.
TEST_F(SoakSession, TheCommandRefusesBadInputWithItsUsage) {
    const fs::path faults = tmp_ / "faults.txt";
    std::ofstream(faults) << "no-such-invariant\n";
    const std::string tool = testsupport::ShellQuote(BOLTWISE_TOOLS) + " soak ";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"--steps 0", "--steps: 0 is out of range"},
        {"--sessions many", "--sessions: not a number"},
        {"--seconds -3", "--seconds: -3 is out of range"},
        {"--expect-faults " + testsupport::ShellQuote(faults.string()),
         "no invariant is named \"no-such-invariant\""},
        {"--expect-faults " + testsupport::ShellQuote((tmp_ / "missing").string()),
         "cannot read the fault list"},
        {"extra", "unexpected argument extra"},
        {"--seed", "--seed"},
    };
    for (const auto& [flags, problem] : cases) {
        // Both streams are joined, so the test does not depend on which one carries the message or
        // the usage.
        const auto run = testsupport::RunCommand(tool + flags + " 2>&1");
        EXPECT_EQ(run.exitCode, 2) << flags;
        EXPECT_NE(run.output.find(problem), std::string::npos) << flags << ": " << run.output;
        EXPECT_NE(run.output.find("usage: boltwise-tools soak"), std::string::npos) << flags;
    }
}

}  // namespace
}  // namespace tools
