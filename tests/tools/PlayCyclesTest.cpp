// The designer's demo scripts of the meta-game, run as a designer runs them: a data folder
// prepared with `save`, `play` on a fixed clock, and the answers read for the rewards of a whole
// cycle over scripted days.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "engine/Json.h"
#include "tests/support/RunCommand.h"
#include "tests/tools/PlayOutput.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// Plays the demo scripts against a prepared record and checks the rewards, popups and reminders
// they leave. A test first sets up the record with PrepareLevel or PrepareRecord, where it needs
// one, then calls Demo, which plays a script on the given clock over the same data folder. Because
// the folder lasts for the whole test, a second Demo carries on from what the first one saved, and
// that is how a cycle over several days is built. States, Nodes and FireTimes pick out of the
// answers what a test compares, in script order.
class PlayCycles : public ScratchFolderTest {
protected:
    PlayCycles() : ScratchFolderTest("boltwise-cycles") {}

    // Shared by save, play and store, so that they work on one and the same record. The text
    // starts with a space because it is put straight after the subcommand's name.
    std::string DataFlags() const {
        return " --data-dir " + testsupport::ShellQuote(tmp_.string()) + " --resources " +
               testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR);
    }

    /// `save launch` then `save set level N`, as the scripts' headers say.
    void PrepareLevel(const std::string& now, int level) {
        PrepareRecord(now, {{"level", std::to_string(level)}});
    }

    /// `save launch` then `save set FIELD VALUE` for each pair.
    void PrepareRecord(const std::string& now,
                       const std::vector<std::pair<std::string, std::string>>& fields) {
        const std::string tool = testsupport::ShellQuote(BOLTWISE_TOOLS);
        // The launch comes before the set calls, so that they change a record the game itself has
        // created at the time now. ASSERT needs a function returning void, and on failure it
        // leaves this helper but not the test that called it.
        ASSERT_EQ(testsupport::RunCommand(tool + " save" + DataFlags() + " launch --now " + now +
                                          " >/dev/null 2>&1")
                      .exitCode,
                  0);
        for (const auto& [field, value] : fields) {
            // The value is quoted for the shell and the field name is not, so field names must be
            // plain words.
            ASSERT_EQ(testsupport::RunCommand(tool + " save" + DataFlags() + " set " + field + " " +
                                              testsupport::ShellQuote(value) + " >/dev/null 2>&1")
                          .exitCode,
                      0)
                << field;
        }
    }

    /// Runs resources/demo/`script`; every answer, one JSON value per line.
    std::vector<Json> Demo(const std::string& script, const std::string& flags) {
        const std::string line =
            testsupport::ShellQuote(BOLTWISE_TOOLS) + " play" + DataFlags() + " --seed 1 " + flags +
            " " + testsupport::ShellQuote(std::string(BOLTWISE_RESOURCES_DIR) + "/demo/" + script) +
            " 2>/dev/null";
        const auto result = testsupport::RunCommand(line);
        // EXPECT and not ASSERT, since this function returns a value. The output goes into the
        // message because a script error is told there, in the last line.
        EXPECT_EQ(result.exitCode, 0) << script << " " << flags << "\n" << result.output;
        return JsonLines(result.output);
    }

    // Keeps the answers that carry a record, so that a test can count a script's snapshots without
    // minding the commands between them.
    static std::vector<Json> States(const std::vector<Json>& answers) {
        std::vector<Json> states;
        for (const Json& answer : answers) {
            if (answer.contains("record")) {
                states.push_back(answer);
            }
        }
        return states;
    }

    /// The answers of `node PATH`, in script order.
    static std::vector<Json> Nodes(const std::vector<Json>& answers, const std::string& path) {
        std::vector<Json> nodes;
        for (const Json& answer : answers) {
            if (answer.contains("node") && answer["node"] == path) {
                nodes.push_back(answer);
            }
        }
        return nodes;
    }

    static std::vector<std::int64_t> FireTimes(const Json& state) {
        std::vector<std::int64_t> times;
        for (const Json& reminder : state["notifications"]) {
            times.push_back(reminder["time"].get<std::int64_t>());
        }
        return times;
    }
};

TEST_F(PlayCycles, TheOnlineRewardThroughItsHourItsFourAdsAndTheNextDay) {
    PrepareLevel("20261225220000", 10);
    const auto answers = Demo("online-reward.play", "--now 20261225220000");
    for (const Json& answer : answers) {
        if (answer.contains("ad") && answer["ad"] == "finish" && answer["format"] == "Rewarded") {
            EXPECT_EQ(answer["rewarded"], true) << "each advertisement was watched to its end";
        }
    }
    const auto states = States(answers);
    // The indices below follow the order of the state and node commands in the demo script, so a
    // command added there shifts them. The exact sizes make such a change fail here first.
    ASSERT_EQ(states.size(), 4u);
    const Json& notNext = states[0]["record"];
    EXPECT_EQ(notNext["diamond"], 10) << "one free claim, the second tap and the ad out of order "
                                         "grant nothing";
    EXPECT_EQ(notNext["countAdsOnlineReward"], 0);

    const Json& row = states[1]["record"];
    // Comes to 110: the 10 of the free claim, then 20, 30 and 50 from the advertisements, whose
    // other gain is the 3 itemRollBack below.
    EXPECT_EQ(row["diamond"], 10 + 20 + 30 + 50);
    EXPECT_EQ(row["itemRollBack"], 3);
    EXPECT_EQ(row["countAdsOnlineReward"], 4);
    const auto reset = Nodes(answers, "PopupDailyReward/txtTimeResetAds");
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0]["active"], true);
    // Only the start is compared, because the rest is a running countdown.
    EXPECT_EQ(reset[0]["text"].get<std::string>().rfind("Resets in ", 0), 0u) << reset[0];
    // at(0) throws when the script has no such answer, so a missing node command fails the test
    // instead of reading past the end.
    EXPECT_EQ(Nodes(answers, "PopupDailyReward/objClaimed3").at(0)["active"], true);

    // Four readings of one label over the script: before the claim, just after it with two seconds
    // of the hour gone, when the hour has run out, and after the time away.
    const auto times = Nodes(answers, "PopupDailyReward/txtTime");
    ASSERT_EQ(times.size(), 4u);
    EXPECT_EQ(times[0]["text"], "claim");
    EXPECT_EQ(times[1]["text"], "59:58");
    EXPECT_EQ(times[2]["text"], "claim") << "the hour ran out";
    EXPECT_EQ(times[3]["text"], "claim") << "due again after the hour away";

    // Reopened once the free reward was due: the row starts from its first advertisement.
    EXPECT_EQ(Nodes(answers, "PopupDailyReward/btnAds0").at(0)["active"], true);
    EXPECT_EQ(Nodes(answers, "PopupDailyReward/objClaimed0").at(0)["active"], false);
    const Json& second = states[2]["record"];
    // The free reward is claimed a second time, which adds 10 to the 110 and sets the
    // advertisement count back from 4 to 0.
    EXPECT_EQ(second["diamond"], 110 + 10);
    EXPECT_EQ(second["countAdsOnlineReward"], 0);
    // Holds the next midnight: the run began on the 25th, so it is the 26th at 00:00. The last
    // state, taken after that midnight, has moved on to the 27th.
    EXPECT_EQ(second["timeNextDayOnline"], 20261226000000);

    const Json& nextDay = states[3]["record"];
    EXPECT_EQ(nextDay["timeNextDayOnline"], 20261227000000) << "opened after midnight";
    EXPECT_EQ(nextDay["diamond"], 120) << "nothing is claimed by opening";
}

TEST_F(PlayCycles, TheDailyBonusThroughItsSevenDaysAndBackToDayOne) {
    PrepareLevel("20261231235800", 10);
    struct Day {
        const char* now;
        // The values expected after that day's run. dayin7 goes back to 0 on the seventh day, and
        // the others are running totals, not the day's own gain.
        int dayin7, diamond, undo, addStick, shuffle;
    };
    // Each day claimed free and then doubled by its advertisement.
    const Day days[] = {
        {"20261231235800", 1, 40, 0, 0, 0},  {"20270101000100", 2, 40, 2, 0, 0},
        {"20270102090000", 3, 40, 4, 2, 0},  {"20270103090000", 4, 100, 4, 2, 0},
        {"20270104090000", 5, 100, 4, 2, 2}, {"20270105090000", 6, 200, 4, 2, 2},
        {"20270106090000", 0, 200, 6, 4, 4}, {"20270107090000", 1, 240, 6, 4, 4},
    };
    // The runs share one record, so the order of the rows matters. Day one gives 20 gems and
    // doubles them to 40; day four adds twice 30, for 100; the eighth run adds 40 again, for 240,
    // as on day one. The first two runs are three minutes apart across midnight UTC, so a new day
    // goes by the date and not by 24 hours.
    for (const Day& day : days) {
        SCOPED_TRACE(day.now);
        const auto answers = Demo("daily-bonus.play",
                                  std::string("--now ") + day.now + " --remote " +
                                      testsupport::ShellQuote(std::string(BOLTWISE_RESOURCES_DIR) +
                                                              "/demo/no-open-ad.json"));
        // Read twice by the script, before the claim and after the doubling, so the badge must go
        // from on to off.
        const auto badge = Nodes(answers, "HomeUI/notiDailybonus");
        ASSERT_EQ(badge.size(), 2u);
        EXPECT_EQ(badge[0]["active"], true) << "a new UTC day is claimable";
        EXPECT_EQ(badge[1]["active"], false) << "claimed and doubled";
        // First readings of both buttons: the free claim is offered before the advertisement that
        // doubles it.
        EXPECT_EQ(Nodes(answers, "PopupDailyBonus/btnClaim").at(0)["active"], true);
        EXPECT_EQ(Nodes(answers, "PopupDailyBonus/btnAds").at(0)["active"], false);
        const auto states = States(answers);
        ASSERT_EQ(states.size(), 2u);
        const Json& record = states.back()["record"];
        EXPECT_EQ(record["dayin7"], day.dayin7);
        EXPECT_EQ(record["diamond"], day.diamond);
        EXPECT_EQ(record["itemRollBack"], day.undo);
        EXPECT_EQ(record["itemAddStick"], day.addStick);
        EXPECT_EQ(record["itemShufferColor"], day.shuffle);
        EXPECT_EQ(record["getx2Dailybonus"], true);
    }
}

TEST_F(PlayCycles, TheWeeklyRunFromLevelElevenThroughItsFirstChestToSundaysReset) {
    PrepareLevel("20261226233000", 11);
    const auto answers = Demo("weekly-run.play", "--now 20261226233000");
    const auto states = States(answers);
    ASSERT_EQ(states.size(), 4u);
    const Json& started = states[0];
    EXPECT_EQ(started["popups"], Json::array({"PopupWeeklyTutorial"}));
    EXPECT_EQ(started["record"]["level"], 12);
    EXPECT_EQ(started["record"]["scoreWeekly"], 1);
    // The run starts on Saturday at 23:30, half an hour before the week ends, which lets one
    // script reach the reset.
    EXPECT_EQ(started["record"]["timeEndWeekly"], 20261227000000) << "Sunday 00:00 UTC";
    const auto score = Nodes(answers, "UIWeekly/txtScore");
    ASSERT_EQ(score.size(), 2u);
    // The label shows the score against what the current milestone needs. The second point
    // completes 1/2, the score drops to 0 and the next milestone starts at 0/2.
    EXPECT_EQ(score[0]["text"], "1/2");
    EXPECT_EQ(score[1]["text"], "0/2") << "milestone 2 is current";

    const Json& chest = states[1];
    EXPECT_EQ(chest["popups"], Json::array({"PopupRewardChest"}));
    // The milestone has moved on and the score is cleared while the chest is still open. The gems
    // come later, with the claim.
    EXPECT_EQ(chest["record"]["indexWeekly"], 1);
    EXPECT_EQ(chest["record"]["scoreWeekly"], 0);
    const Json& claimed = states[2];
    EXPECT_EQ(claimed["popups"], Json::array());
    // Measured from the state with the chest open, so gems earned earlier in the script do not
    // matter.
    EXPECT_EQ(claimed["record"]["diamond"], chest["record"]["diamond"].get<int>() + 20)
        << "milestone 1's 20 gems";

    const Json& reset = states[3]["record"];
    EXPECT_EQ(reset["indexWeekly"], 0);
    EXPECT_EQ(reset["scoreWeekly"], 0);
    EXPECT_EQ(reset["showNewWeekly"], false);
    // One week after the end that has just passed: 27 December plus seven days is 3 January.
    EXPECT_EQ(reset["timeEndWeekly"], 20270103000000);
}

TEST_F(PlayCycles, ALeagueWeekFromItsFirstPointToNextMondaysRewardAndTheNewWeek) {
    PrepareRecord("20261228090000", {{"level", "20"}, {"userName", "Mia"}});
    const auto week =
        Demo("league-week.play",
             "--now 20261228090000 --remote " +
                 testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR "/demo/no-open-ad.json"));
    const auto clock = Nodes(week, "PopupRank/txtTime");
    ASSERT_EQ(clock.size(), 1u);
    // The time left is 6 days, 14 hours, 59 minutes and 59 seconds, and the label drops what is
    // below an hour. The leading space is part of the text.
    EXPECT_EQ(clock[0]["text"], " 6d 14h") << "Monday 09:00 to Sunday 23:59:59";
    const auto won = States(week);
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0]["record"]["level"], 21);
    EXPECT_EQ(won[0]["record"]["totalPointLB"], 1) << "the road's step after the win";
    EXPECT_EQ(won[0]["record"]["startTimeLB"], 20261228000000);
    EXPECT_EQ(won[0]["record"]["endTimeLB"], 20270103235959);

    // Plays on the record that the first script left, with nothing prepared in between. The clock
    // stands nine hours after the endTimeLB checked above, so the week is over and its reward is
    // due.
    const auto monday =
        Demo("league-reward.play",
             "--now 20270104090000 --remote " +
                 testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR "/demo/no-open-ad.json"));
    const auto place = Nodes(monday, "PopupRewardLeague/txtRank2");
    ASSERT_EQ(place.size(), 1u);
    EXPECT_TRUE(place[0]["active"].get<bool>());
    const auto states = States(monday);
    ASSERT_EQ(states.size(), 2u);
    const Json& chest = states[0];
    EXPECT_EQ(chest["popups"], Json::array({"PopupRewardChest"}));
    // Already marked as rewarded while the chest is open, before the gems are added.
    EXPECT_EQ(chest["record"]["rewardedLB"], true);
    const Json& claimed = states[1];
    EXPECT_EQ(claimed["popups"], Json::array());
    // One point leaves the player far down the table: the last tier's 30 gems.
    EXPECT_EQ(claimed["record"]["diamond"], chest["record"]["diamond"].get<int>() + 30);
    const auto next = Nodes(monday, "PopupRank/txtTime");
    ASSERT_EQ(next.size(), 1u);
    // The same text as a week before, since it is again a Monday at 09:00 with a full week's end
    // ahead.
    EXPECT_EQ(next[0]["text"], " 6d 14h") << "the new week's table";
}

TEST_F(PlayCycles, ATapOnTheHomeScreensNativeAdOpensItsStorePageOnce) {
    PrepareLevel("20261228090000", 30);
    const auto answers =
        Demo("native-ad.play",
             "--now 20261228090000 --remote " +
                 testsupport::ShellQuote(BOLTWISE_RESOURCES_DIR "/demo/no-open-ad.json"));
    const auto headline = Nodes(answers, "HomeUI/nativeHeadline");
    ASSERT_EQ(headline.size(), 1u);
    EXPECT_FALSE(headline[0]["text"].get<std::string>().empty());
    const auto states = States(answers);
    ASSERT_EQ(states.size(), 2u);
    const Json store = {
        {"web", "https://play.google.com/store/apps/details?id=com.boltwise.nutsort"}};
    // Comparing with an array of one entry also checks that the tap opened a single page.
    EXPECT_EQ(states[0]["opened"], Json::array({store}));
    EXPECT_EQ(states[1]["opened"], Json::array()) << "reported once";
}

TEST_F(PlayCycles, TheDeveloperPanelJumpsWinsSolvesAndStepsTheAnswerToTheWin) {
    const auto answers = Demo("dev-panel.play", "--now 20261228090000");
    std::vector<Json> dev;
    for (const Json& answer : answers) {
        if (answer.contains("dev")) {
            dev.push_back(answer);
        }
    }
    // A fixed count, because the checks below go by position: 1 is refused, 2 to 15 succeed and 16
    // is refused again. A refusal is an answer with done false, so Demo still sees exit status 0.
    ASSERT_EQ(dev.size(), 17u);
    EXPECT_EQ(dev[1]["done"], false) << "a level input that is not a number";
    EXPECT_NE(dev[1]["why"].get<std::string>().find("not a number"), std::string::npos);
    for (std::size_t i = 2; i < 16; ++i) {
        EXPECT_EQ(dev[i]["done"], true) << dev[i].dump();
    }
    EXPECT_EQ(dev[16]["done"], false) << "the answer is used up";
    const auto states = States(answers);
    ASSERT_EQ(states.size(), 2u);
    // The record holds the level to play next, one above the level just won.
    EXPECT_EQ(states[0]["record"]["level"], 4) << "level 3 won from the panel";
    EXPECT_EQ(states[1]["record"]["level"], 6) << "level 5 won by the solver's steps";
    EXPECT_EQ(states[1]["screen"], "home");
    // Reads the stored data with a separate command after play has ended, so the key must have
    // been written to disk and not just kept in memory.
    const auto store = testsupport::RunCommand(testsupport::ShellQuote(BOLTWISE_TOOLS) + " store" +
                                               DataFlags() + " dump 2>/dev/null");
    EXPECT_NE(store.output.find("\"CheatEnable\""), std::string::npos)
        << "five taps switched the panel on for good";
}

TEST_F(PlayCycles, RemindersLeftFromPlayAndFromHomeAreCancelledByEachReturn) {
    const auto answers = Demo("reminders.play", "--now 20261225090000 --utc-offset 60");
    const auto states = States(answers);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["screen"], "play");
    // Left at 10:00 local time or later, with today's 19:59 still far enough ahead to be kept, so
    // the list has 14 entries.
    const auto fromPlay = FireTimes(states[0]);
    ASSERT_EQ(fromPlay.size(), 14u);
    EXPECT_TRUE(std::is_sorted(fromPlay.begin(), fromPlay.end()));
    EXPECT_EQ(fromPlay.front(), 20261225195900);
    EXPECT_EQ(fromPlay.back(), 20270108195900);
    EXPECT_EQ(states[1]["notifications"], Json::array());

    EXPECT_EQ(states[2]["screen"], "home");
    const auto fromHome = FireTimes(states[2]);
    // From 16:30 to 19:59 is 3 hours and 29 minutes, so that reminder is left out and the list
    // starts the next morning. The far end stays at 8 January, 14 days after the 25th, which
    // leaves 13 entries instead of 14.
    ASSERT_EQ(fromHome.size(), 13u) << "16:30 local: today's 19:59 is under four hours away";
    EXPECT_EQ(fromHome.front(), 20261226075900);
    EXPECT_EQ(fromHome.back(), 20270108195900);
    EXPECT_EQ(states[3]["notifications"], Json::array());
}

}  // namespace
}  // namespace tools
