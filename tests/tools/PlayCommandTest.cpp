// `boltwise-tools play` as a designer or another program runs it: a script in, one JSON line
// per command out, and a script error named by its line with exit status 2.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Json.h"
#include "tests/support/BrokenStore.h"
#include "tests/support/RunCommand.h"
#include "tests/tools/PlayOutput.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Everything in a test shares one data folder under `tmp_`, so a level stored by `PrepareLevel` is
// the record the next `Play` starts from, and a second `Play` goes on from what the first one
// saved. Scripts and remote values are written beside that folder, not in it.
class PlayCommand : public ScratchFolderTest {
protected:
    PlayCommand() : ScratchFolderTest("boltwise-play") { fs::create_directories(tmp_ / "data"); }

    /// Runs `script` through standard input; the answers, one JSON value per line.
    std::vector<Json> Play(const std::string& script, int& exitCode,
                           const std::string& flags = "") {
        // The file is rewritten by each call. The temporary stream closes at the end of its
        // statement, so the script is on disk before the shell opens it.
        const fs::path file = tmp_ / "script.play";
        std::ofstream(file) << script;
        // Clock and seed are fixed, so a run repeats and tests can expect exact dates. `flags`
        // goes into the shell line as it is, so a caller quotes any path in it. Standard error is
        // dropped, since a stray message there is no answer.
        const std::string line = testsupport::ShellQuote(BOLTWISE_TOOLS) + " play --data-dir " +
                                 testsupport::ShellQuote((tmp_ / "data").string()) +
                                 " --resources " + testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR) +
                                 " --now 20260101120000 --seed 5 " + flags + " - <" +
                                 testsupport::ShellQuote(file.string()) + " 2>/dev/null";
        const auto result = testsupport::RunCommand(line);
        // The status is handed back instead of being asserted here because callers expect
        // different ones: 0 for a clean run, 1 when a save failed, 2 for a script error.
        exitCode = result.exitCode;
        return JsonLines(result.output);
    }

    /// A player who reached `level`, prepared as `save launch` and `save set` do.
    void PrepareLevel(int level) {
        // Uses the same folder and the same moment as `Play`, so the game finds a record last
        // touched at its own start time.
        const std::string tool = testsupport::ShellQuote(BOLTWISE_TOOLS) + " save --data-dir " +
                                 testsupport::ShellQuote((tmp_ / "data").string());
        // `launch` has to come before `set`. A failed ASSERT in this helper marks the test as
        // failed but returns only from the helper; the calling test still runs on.
        ASSERT_EQ(
            testsupport::RunCommand(tool + " launch --now 20260101120000 >/dev/null 2>&1").exitCode,
            0);
        ASSERT_EQ(testsupport::RunCommand(tool + " set level " + std::to_string(level) +
                                          " >/dev/null 2>&1")
                      .exitCode,
                  0);
    }

    /// The demo's level 1 from a fresh folder, up to the moment after the winning move.
    static std::string LevelOneToTheWinningMove() {
        std::ifstream demo(std::string(BOLTWISE_RESOURCES_DIR) + "/demo/level1.play");
        std::string script;
        // Each line gets back the newline that `getline` strips, so the caller can append further
        // commands straight after the result.
        for (std::string line; std::getline(demo, line);) {
            script += line + "\n";
            // The cut hangs on the wording of a comment in the demo: the first line that starts
            // with this text is kept and the rest is left out. If the demo's comment is reworded,
            // the whole demo is returned and tests that append to it start from the wrong moment.
            if (line.rfind("# The last nut", 0) == 0) {
                break;
            }
        }
        return script;
    }

    // Takes the whole answer of a `buttons` command and compares full "Owner/field" names, so a
    // part of a path does not match.
    static bool Lists(const Json& buttons, const std::string& path) {
        for (const Json& name : buttons["buttons"]) {
            if (name == path) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PlayCommand, TheDemoScriptWinsLevelOneFromAFreshFolder) {
    std::ifstream demo(std::string(BOLTWISE_RESOURCES_DIR) + "/demo/level1.play");
    std::stringstream script;
    script << demo.rdbuf();
    int exitCode = -1;
    const auto answers = Play(script.str(), exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_FALSE(answers.empty());
    // Both flags are gathered over all the answers, because the win passes: by the last answer the
    // player is at home and the verdict is null again.
    bool won = false;
    bool verdictWon = false;
    for (const Json& answer : answers) {
        won = won || (answer.contains("gameState") && answer["gameState"] == "WIN");
        verdictWon = verdictWon || (answer.contains("verdict") && answer["verdict"] == "won");
    }
    EXPECT_TRUE(won) << "WIN at the winning move";
    EXPECT_TRUE(verdictWon) << "the session's verdict at the winning move";
    const Json& last = answers.back();
    EXPECT_TRUE(last["verdict"].is_null()) << "no level in progress at home";
    EXPECT_EQ(last["screen"], "home");
    // Starting from an empty folder, level 2 and 10 diamonds can only come from the level just
    // won.
    EXPECT_EQ(last["record"]["level"], 2);
    EXPECT_EQ(last["record"]["diamond"], 10);
}

TEST_F(PlayCommand, EveryCommandAnswersOneLineAndAQuitLaunchKeepsTheRecord) {
    // No app-open ad on the second launch, so it goes home as soon as the splash is over.
    const fs::path remote = tmp_ / "remote.json";
    std::ofstream(remote) << R"({"startapp_enable": 0})";
    int exitCode = -1;
    const auto answers = Play(
        "# a comment line answers nothing\n"
        "wait 2.5   # the splash is over\n"
        "node PlayUI/txtMode\n"
        "tap UIManager/ButtonSetting\n"
        "tap-stick 99\n"
        "buttons\n"
        "background\n"
        "foreground\n"
        "quit\n"
        "launch\n"
        "wait 2.5\n"
        "state\n",
        exitCode, "--remote " + testsupport::ShellQuote(remote.string()));
    ASSERT_EQ(exitCode, 0);
    // Twelve script lines give eleven answers, as the comment line gives none. Answers are indexed
    // by command from here on: 0 is the first wait, 7 is quit, 8 is launch and 10 is the final
    // state.
    ASSERT_EQ(answers.size(), 11u);
    // The session's time starts at zero, so after the first wait `t` equals the seconds waited.
    EXPECT_EQ(answers[0], (Json{{"wait", 2.5}, {"t", 2.5}}));
    EXPECT_EQ(answers[1]["node"], "PlayUI/txtMode");
    EXPECT_EQ(answers[2]["tap"], "UIManager/ButtonSetting");
    // A well-formed tap on a column that does not exist is a refused tap, not a script error: the
    // run goes on and still ends with 0. Compare `tap-stick one` among the bad scripts, which
    // stops with 2.
    EXPECT_EQ(answers[3], (Json{{"tapStick", 99}, {"taken", false}, {"why", "no such column"}}));
    EXPECT_TRUE(answers[4]["buttons"].is_array());
    EXPECT_EQ(answers[5]["background"], true);
    EXPECT_EQ(answers[6]["foreground"], true);
    EXPECT_EQ(answers[7]["quit"], true);
    EXPECT_EQ(answers[8]["launch"], 2);
    EXPECT_EQ(answers[10]["scene"], "main");
    EXPECT_EQ(answers[10]["screen"], "home") << "a later launch lands on the home screen";
    EXPECT_EQ(answers[10]["record"]["countSession"], 2) << "the first launch's record was saved";
}

TEST_F(PlayCommand, AdCommandsAnswerTheHouseAdOnScreen) {
    // Ads from level 1 on, so the win's interstitial is really shown.
    const fs::path remote = tmp_ / "remote.json";
    std::ofstream(remote) << R"({"level_start_ads": 1})";
    std::string script = LevelOneToTheWinningMove();
    script +=
        "wait 7\n"
        "state\n"
        "ad close\n"
        "ad finish\n"
        "wait 0.5\n"
        "state\n";
    int exitCode = -1;
    const auto answers =
        Play(script, exitCode, "--remote " + testsupport::ShellQuote(remote.string()));
    ASSERT_EQ(exitCode, 0);
    ASSERT_GE(answers.size(), 5u);
    // Answers are counted from the end because the demo part in front has a length this test does
    // not fix. The tail is wait, state, ad close, ad finish, wait, state, so the first state is
    // fifth from the end and the refused close is fourth.
    const Json& onScreen = answers[answers.size() - 5];
    EXPECT_EQ(onScreen["screen"], "play") << "home waits for the interstitial";
    EXPECT_EQ(onScreen["ad"], (Json{{"format", "Interstitial"}, {"placement", "full_next_level"}}));
    const Json& early = answers[answers.size() - 4];
    EXPECT_EQ(early["done"], false) << "an interstitial's close control waits for its countdown";
    EXPECT_TRUE(early.contains("why"));
    const Json& finished = answers[answers.size() - 3];
    EXPECT_EQ(finished["done"], true);
    // No wait stands between `ad close` and `ad finish`, so the later time shows that `ad finish`
    // itself moves the clock on.
    EXPECT_GT(finished["t"].get<double>(), early["t"].get<double>()) << "the countdown ran out";
    const Json& home = answers.back();
    EXPECT_EQ(home["screen"], "home");
    EXPECT_EQ(home["ad"], nullptr);
}

// The in-game offer waits past the screen's right edge for twenty seconds before it slides in.
TEST_F(PlayCommand, AControlParkedOffScreenIsNeitherTappedNorListedUntilItSlidesIn) {
    PrepareLevel(9);
    int exitCode = -1;
    const auto answers = Play(
        "wait 5\n"
        "tap HomeUI/objBtnPlay\n"
        "wait 2\n"
        "tap ButtonAdsInGame/ShowAds\n"
        "buttons\n"
        "wait 20\n"
        "buttons\n"
        "tap ButtonAdsInGame/ShowAds\n",
        exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[3],
              (Json{{"tap", "ButtonAdsInGame/ShowAds"}, {"taken", false}, {"why", "off screen"}}));
    // The tap was made two seconds after Play, well inside the offer's wait. The skip button in
    // the same answer is the control: it shows that the list was filled and only the parked offer
    // was left out.
    EXPECT_FALSE(Lists(answers[4], "ButtonAdsInGame/ShowAds")) << answers[4];
    EXPECT_TRUE(Lists(answers[4], "PlayUI/ButtonRewardSkipLevel")) << answers[4];
    EXPECT_TRUE(Lists(answers[6], "ButtonAdsInGame/ShowAds")) << "on screen now: " << answers[6];
    // The same tap as in answer 3, now about 22 seconds into the level, goes through.
    EXPECT_EQ(answers[7]["taken"], true);
}

// The first skip's ad is MAX's; closed early, the next one comes from AdMob, whose SDK is not
// told the placement.
TEST_F(PlayCommand, ARewardedAdOnScreenNamesTheGamesPlacementWhicheverNetworkServesIt) {
    PrepareLevel(9);
    int exitCode = -1;
    const auto answers = Play(
        "wait 5\n"
        "tap HomeUI/objBtnPlay\n"
        "wait 3\n"
        "tap PlayUI/ButtonRewardSkipLevel\n"
        "wait 0.3\n"
        "state\n"
        "wait 6\n"
        "ad close\n"
        "wait 0.2\n"
        "tap PlayUI/ButtonRewardSkipLevel\n"
        "wait 0.3\n"
        "state\n",
        exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 12u);
    // One expected value serves both ads, so a placement that changed with the network would fail
    // one of the two comparisons.
    const Json skip{{"format", "Rewarded"}, {"placement", "ra_skip_level"}};
    EXPECT_EQ(answers[5]["ad"], skip);
    EXPECT_EQ(answers[7]["done"], true) << "closed before its reward";
    EXPECT_EQ(answers[11]["ad"], skip);
    // The first ad was closed before its reward and the second is still running, so no skip has
    // been earned and the level stays at 9.
    EXPECT_EQ(answers[11]["record"]["level"], 9);
}

// A script reaches only what a player's finger would: a column under a popup, or anything
// under a full-screen ad, is not tapped.
TEST_F(PlayCommand, TapsCoveredByAPopupOrAFullScreenAdReachNothingBelow) {
    PrepareLevel(9);
    int exitCode = -1;
    const auto answers = Play(
        "wait 5\n"
        "tap HomeUI/objBtnPlay\n"
        "wait 3\n"
        "tap UIManager/ButtonSetting\n"
        "wait 1\n"
        "tap-stick 0\n"
        "tap PopupSetting/ClosePopup\n"
        "wait 1\n"
        "tap PlayUI/ButtonRewardSkipLevel\n"
        "wait 1.5\n"
        "tap-stick 0\n"
        "tap PlayUI/ClickHome\n"
        "buttons\n"
        "state\n",
        exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 14u);
    EXPECT_EQ(answers[5]["taken"], false);
    // Only the start of the reason is checked; the rest of the text is free to change.
    EXPECT_TRUE(answers[5]["why"].get<std::string>().starts_with("covered by")) << answers[5];
    EXPECT_EQ(answers[6]["taken"], true);
    EXPECT_EQ(answers[10]["why"], "under the full-screen ad");
    EXPECT_EQ(answers[11]["why"], "under the full-screen ad");
    // The answer must hold an empty list: with a full-screen ad up, not even the buttons that are
    // drawn below it count as reachable.
    EXPECT_EQ(answers[12]["buttons"], Json::array());
    EXPECT_EQ(answers[13]["screen"], "play") << "the home button under the ad was not pressed";
    EXPECT_EQ(answers[13]["ad"]["placement"], "ra_skip_level");
}

TEST_F(PlayCommand, BackgroundLeavesRemindersInTheDevicesTimeAndTheyOutliveTheLaunch) {
    // 12:00 UTC is 13:00 an hour east: today keeps only its 19:59 reminder. No app-open ad on
    // the second launch, so its main scene is there to hear the return.
    const fs::path remote = tmp_ / "remote.json";
    std::ofstream(remote) << R"({"startapp_enable": 0})";
    int exitCode = -1;
    const auto answers = Play(
        "wait 3\n"
        "background\n"
        "state\n"
        "quit\n"
        "launch\n"
        "wait 3\n"
        "state\n"
        "foreground\n"
        "state\n",
        exitCode, "--utc-offset 60 --remote " + testsupport::ShellQuote(remote.string()));
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(answers.size(), 9u);
    const Json& left = answers[2]["notifications"];
    // One reminder is left for the first day, since 07:59 has already passed at 13:00 local time.
    // The exact count and the first, second and last entries together pin the schedule without
    // listing all of it.
    ASSERT_EQ(left.size(), 14u);
    std::vector<std::int64_t> times;
    for (const Json& reminder : left) {
        EXPECT_FALSE(reminder["title"].get<std::string>().empty());
        EXPECT_FALSE(reminder["text"].get<std::string>().empty());
        // Times are whole numbers written as year, month, day, hour, minute and second, so
        // comparing them as numbers puts them in order of time.
        times.push_back(reminder["time"].get<std::int64_t>());
    }
    EXPECT_TRUE(std::is_sorted(times.begin(), times.end())) << "in fire order";
    EXPECT_EQ(times.front(), 20260101195900);
    EXPECT_EQ(times[1], 20260102075900);
    EXPECT_EQ(times.back(), 20260115195900) << "the last come-back reminder, day 14";
    // `left` was taken before quit and answer 6 comes after the second launch, which has not yet
    // gone to the background. Equal lists therefore mean that starting the game neither cleared
    // nor rebuilt the schedule.
    EXPECT_EQ(answers[6]["notifications"], left) << "the schedule is the phone's, not the game's";
    EXPECT_EQ(answers[8]["notifications"], Json::array()) << "a return cancels every one";
    EXPECT_EQ(answers[8]["opened"], Json::array());
}

// The answers used to say saved whenever no ad was up, and the run ended with 0 either way.
TEST_F(PlayCommand, BackgroundAndQuitSayRecordSavedOnlyWhenTheSaveReachedTheStore) {
    PrepareLevel(3);
    const fs::path store = tmp_ / "data" / "store.sqlite3";
    // The disk is filled only after `PrepareLevel`, whose own save needs the room.
    testsupport::FillTheDisk(store);
    const std::string script = "wait 5\nbackground\nforeground\nquit\n";
    int exitCode = -1;
    auto answers = Play(script, exitCode);
    ASSERT_EQ(answers.size(), 4u);
    // The script has four commands, so answers 1 and 3 are background and quit, the two that
    // report on saving.
    for (const Json& answer : {answers[1], answers[3]}) {
        EXPECT_EQ(answer["recordSaved"], false) << answer;
        EXPECT_EQ(answer["levelSaved"], false) << answer;
        // `value` yields an empty text when there is no reason, so a missing `why` shows up as a
        // failed expectation and not as an exception.
        EXPECT_NE(answer.value("why", "").find("disk is full"), std::string::npos) << answer;
    }
    EXPECT_EQ(exitCode, 1) << "the run ends on a save that failed";

    // The second run uses the same folder and script with only the space given back, so the change
    // in the answers comes from the disk alone.
    testsupport::FreeTheDisk(store);
    answers = Play(script, exitCode);
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[1]["recordSaved"], true) << answers[1];
    EXPECT_FALSE(answers[1].contains("why"));
    EXPECT_EQ(answers[3]["recordSaved"], true) << answers[3];
    EXPECT_EQ(exitCode, 0);
}

// A folder the player may not write to: the game plays what it holds, says at once that this
// session is not kept, and never answers saved.
TEST_F(PlayCommand, AReadOnlyFolderPlaysItsRecordAndSavesNothing) {
    PrepareLevel(3);
    std::string asPlayer;
    // Permission bits do not stop root from writing, so under root the tool has to run as an
    // unprivileged user for the folder to be read-only at all.
    if (geteuid() == 0) {
        if (testsupport::RunCommand("command -v setpriv >/dev/null").exitCode != 0) {
            // The skip comes before the permissions are changed, so it leaves no write-protected
            // folder behind.
            GTEST_SKIP() << "running as root without setpriv, no user to play as";
        }
        asPlayer = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    }
    const fs::path data = tmp_ / "data";
    // Only the folder loses its write bits; files already in it keep theirs. SQLite creates its
    // journal files next to the database, which takes write access to the folder.
    fs::permissions(data, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const fs::path file = tmp_ / "script.play";
    std::ofstream(file) << "wait 5\nstate\nbackground\nquit\n";
    // The command is built here because `Play` has no place for a prefix that switches the user.
    // The shell opens the script for the redirection before that switch, so the other user need
    // not be able to open it.
    const auto result = testsupport::RunCommand(
        asPlayer + testsupport::ShellQuote(BOLTWISE_TOOLS) + " play --data-dir " +
        testsupport::ShellQuote(data.string()) + " --resources " +
        testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR) + " --now 20260101120000 - <" +
        testsupport::ShellQuote(file.string()) + " 2>/dev/null");
    // Write access is given back before the first assertion, so a failing check cannot leave the
    // folder locked.
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
    const auto answers = JsonLines(result.output);
    ASSERT_EQ(answers.size(), 4u) << result.output;
    EXPECT_EQ(answers[1]["record"]["level"], 3);
    EXPECT_EQ(answers[1]["popups"], Json::array({"PopupSaveProblem"}));
    EXPECT_EQ(answers[2]["recordSaved"], false) << answers[2];
    EXPECT_EQ(answers[3]["recordSaved"], false) << answers[3];
    EXPECT_EQ(result.exitCode, 1);
}

TEST_F(PlayCommand, ScrollBringsAListItemIntoSight) {
    std::ifstream demo(std::string(BOLTWISE_RESOURCES_DIR) + "/demo/level1.play");
    std::stringstream script;
    // The scrolls follow the full demo because it ends at home, where the list is filled. On a
    // fresh start the same command fails with "no items", as the `ScrollEmpty` case shows.
    script << demo.rdbuf() << "scroll MapControl/m_LoopListView 12\n"
           << "scroll MapControl/m_LoopListView 0\n";
    int exitCode = -1;
    const auto answers = Play(script.str(), exitCode);
    ASSERT_EQ(exitCode, 0);
    ASSERT_GE(answers.size(), 2u);
    for (const int item : {12, 0}) {
        // Item 12 was scrolled to first, so its answer is second from the end; the one for item 0
        // is last.
        const Json& answer = answers[answers.size() - (item == 12 ? 2 : 1)];
        EXPECT_EQ(answer["scroll"], "MapControl/m_LoopListView");
        EXPECT_EQ(answer["item"], item);
        const auto visible = answer["visible"].get<std::vector<int>>();
        EXPECT_NE(std::find(visible.begin(), visible.end(), item), visible.end()) << item;
    }
    // Without this check a list that reported all its items as visible would pass.
    const auto far = answers[answers.size() - 2]["visible"].get<std::vector<int>>();
    EXPECT_EQ(std::find(far.begin(), far.end(), 0), far.end()) << "the top is out of sight";
}

TEST_F(PlayCommand, KeysAlonePlayLevelOneAndWalkHomeNextAndAPopup) {
    // The solver's moves for level 1 (1->3 2->1 2->3 1->2 1->3), each a pair of column keys.
    std::string script = "wait 5\nstate\n";
    for (const char* move : {"13", "21", "23", "12", "13"}) {
        // "13" becomes key 1, half a second, key 3, then a second before the next move. Five moves
        // make ten key presses, which fill `keys[0]` to `keys[9]`.
        script += std::string("key ") + move[0] + "\nwait 0.5\nkey " + move[1] + "\nwait 1\n";
    }
    script +=
        "wait 9\nstate\n"
        // The home screen's settings control opens the profile, and Esc closes it again.
        "key Escape\nwait 0.6\nstate\nkey Escape\nwait 0.6\n"
        "key Down\nkey Down\nkey Down\nkey Enter\nwait 2\nstate\n"
        // On the play screen Esc opens the settings; Enter presses their main action, going on.
        "key Escape\nwait 0.6\nstate\nkey Enter\nwait 0.6\nstate\n";
    int exitCode = -1;
    const auto answers = Play(script, exitCode);
    ASSERT_EQ(exitCode, 0);
    std::vector<Json> states;
    std::vector<Json> keys;
    for (const Json& answer : answers) {
        // Answers are sorted by the member they carry and waits are dropped, so adding or removing
        // a wait in the script does not shift the indexes below.
        if (answer.contains("screen")) {
            states.push_back(answer);
        } else if (answer.contains("key")) {
            keys.push_back(answer);
        }
    }
    ASSERT_EQ(states.size(), 6u);
    // Ten column keys, then Escape, Escape, three Downs, Enter, Escape and Enter, which are
    // `keys[10]` to `keys[17]`.
    ASSERT_EQ(keys.size(), 10u + 8u);
    EXPECT_EQ(states[0]["screen"], "play");
    EXPECT_EQ(states[0]["focus"], "UIManager/ButtonSetting") << "the play screen's first focus";
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(keys[i]["taken"], true) << keys[i].dump();
        EXPECT_TRUE(keys[i].contains("tapStick")) << keys[i].dump();
    }
    EXPECT_EQ(states[1]["screen"], "home");
    EXPECT_EQ(states[1]["record"]["level"], 2) << "level 1 won by keys";
    EXPECT_EQ(states[1]["focus"], "HomeUI/objBtnNext");

    // The focus was on the next button when Escape was sent, so Escape picks its own control and
    // does not press the focused one.
    EXPECT_EQ(keys[10]["pressed"], "HomeUI/ClickSetting");
    EXPECT_EQ(states[2]["popups"], Json::array({"PopupProfile"}));
    EXPECT_EQ(states[2]["focus"], "PopupProfile/inputField");
    EXPECT_EQ(keys[11]["pressed"], "PopupProfile/HidePopup");
    EXPECT_EQ(keys[11]["focus"], "HomeUI/ClickSetting") << "back to the control that opened it";
    for (int i = 12; i < 15; ++i) {
        EXPECT_EQ(keys[i]["taken"], true) << keys[i].dump();
    }
    // Three Downs lead from the settings control, where closing the popup left the focus, to the
    // next button, which Enter then presses.
    EXPECT_EQ(keys[14]["focus"], "HomeUI/objBtnNext");
    EXPECT_EQ(keys[15]["pressed"], "HomeUI/objBtnNext");
    EXPECT_EQ(keys[15]["taken"], true);
    EXPECT_EQ(states[3]["screen"], "play");
    EXPECT_EQ(states[3]["level"], 2);

    EXPECT_EQ(keys[16]["pressed"], "UIManager/ButtonSetting");
    EXPECT_EQ(states[4]["popups"], Json::array({"PopupSetting"}));
    EXPECT_EQ(states[4]["focus"], "PopupSetting/ClosePopup");
    EXPECT_EQ(keys[17]["pressed"], "PopupSetting/ClosePopup");
    EXPECT_TRUE(states[5]["popups"].empty());
    EXPECT_EQ(states[5]["screen"], "play");
    EXPECT_EQ(states[5]["focus"], "UIManager/ButtonSetting");
}

TEST_F(PlayCommand, KeysUnderAFullScreenAdReachOnlyItsCloseControl) {
    // Ads from level 1 on, so the win's interstitial is really shown.
    const fs::path remote = tmp_ / "remote.json";
    std::ofstream(remote) << R"({"level_start_ads": 1})";
    std::string script = LevelOneToTheWinningMove();
    script += "wait 7\nstate\nkey Enter\nkey 1\nkey Escape\nwait 30\nkey Escape\nwait 0.5\nstate\n";
    int exitCode = -1;
    const auto answers =
        Play(script, exitCode, "--remote " + testsupport::ShellQuote(remote.string()));
    ASSERT_EQ(exitCode, 0);
    ASSERT_GE(answers.size(), 8u);
    // Counts from 1 at the last answer. The tail runs: state 8, Enter 7, column key 6, early
    // Escape 5, long wait 4, second Escape 3, short wait 2, final state 1.
    const auto at = [&](std::size_t fromEnd) { return answers[answers.size() - fromEnd]; };
    ASSERT_EQ(at(8)["ad"]["placement"], "full_next_level") << at(8).dump();
    for (const std::size_t key : {7u, 6u}) {
        EXPECT_EQ(at(key)["taken"], false) << at(key).dump();
        EXPECT_EQ(at(key)["why"], "under the full-screen ad");
    }
    EXPECT_EQ(at(5)["taken"], false) << "the countdown still hides the close control";
    // Escape gets a different reason from Enter and the column key: it is aimed at the ad's own
    // close control, which is just not available yet. After the 30-second wait the same key is
    // taken.
    EXPECT_EQ(at(5)["why"], "the ad's close control is not shown yet");
    EXPECT_EQ(at(3)["pressed"], "ad/close");
    EXPECT_EQ(at(3)["taken"], true);
    EXPECT_EQ(at(1)["screen"], "home");
    EXPECT_EQ(at(1)["ad"], nullptr);
    EXPECT_EQ(at(1)["focus"], "HomeUI/objBtnNext");
}

// One script that must stop the run, with the line and the text its error has to name.
struct BadScript {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    const char* script;
    int line;
    const char* message;  // a part of the error
};

// Takes over the scratch folder and `Play` from `PlayCommand` and adds the parameter, so each case
// runs as a test with a fresh folder.
class PlayBadScript : public PlayCommand, public testing::WithParamInterface<BadScript> {};

TEST_P(PlayBadScript, StopsWithTheLineAndExitTwo) {
    const BadScript& c = GetParam();
    int exitCode = -1;
    const auto answers = Play(c.script, exitCode);
    EXPECT_EQ(exitCode, 2);
    ASSERT_FALSE(answers.empty());
    // The error is the last thing written, whatever earlier commands have answered before it.
    const Json& last = answers.back();
    ASSERT_TRUE(last.contains("error")) << last.dump();
    EXPECT_EQ(last["line"], c.line);
    EXPECT_NE(last["error"].get<std::string>().find(c.message), std::string::npos) << last["error"];
}

INSTANTIATE_TEST_SUITE_P(
    Play, PlayBadScript,
    testing::Values(
        BadScript{"Unknown", "wait 1\nfrobnicate\n", 2, "unknown command"},
        BadScript{"BadNumber", "wait soon\n", 1, "number of seconds"},
        BadScript{"NegativeWait", "wait -1\n", 1, "from 0 to 604800"},
        // A wait past a week would run frame by frame for hours, and 1e308 for ever.
        BadScript{"WaitBeyondAWeek", "wait 1\nwait 604800.5\n", 2, "from 0 to 604800"},
        BadScript{"WaitOfYears", "wait 1e9\n", 1, "from 0 to 604800"},
        BadScript{"WaitWithoutEnd", "wait 1e308\n", 1, "from 0 to 604800"},
        BadScript{"UnknownPath", "wait 3\ntap Nobody/here\n", 2, "no node"},
        BadScript{"NotAButton", "wait 3\ntap PlayUI/txtMode\n", 2, "not a button"},
        BadScript{"BadColumn", "tap-stick one\n", 1, "column number"},
        BadScript{"UnknownKey", "wait 1\nkey Banana\n", 2, "key needs one key name"},
        BadScript{"KeyWithoutName", "key\n", 1, "key needs one key name"},
        BadScript{"NoAd", "ad finish\n", 1, "no ad is on screen"},
        BadScript{"AfterQuit", "quit\nstate\n", 2, "after quit"},
        BadScript{"ScrollNoItem", "scroll MapControl/m_LoopListView\n", 1, "an item number"},
        BadScript{"ScrollNotAList", "wait 3\nscroll PlayUI/txtMode 0\n", 2, "not a scrolling list"},
        BadScript{"ScrollEmpty", "wait 3\nscroll MapControl/m_LoopListView 0\n", 2, "no items"}),
    [](const testing::TestParamInfo<BadScript>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tools
