// The play script's commands as one table: what a line may say, what runs it and what the
// help text lists come from the same rows, for the runner's own commands and a host's.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "game/Launch.h"
#include "game/MainScene.h"
#include "runner/PlayRunner.h"
#include "runner/ScriptCommand.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

/// The lines of a usage that start an entry: two spaces, then the synopsis.
std::vector<std::string> Synopses(const std::string& usage) {
    std::vector<std::string> found;
    std::istringstream in(usage);
    // An entry line has exactly two leading spaces; description lines are indented further and are
    // skipped. The synopsis runs to the next double space, so "  wait S            run frames"
    // gives "wait S". A long synopsis alone on its line has no second gap, and the huge count that
    // results makes substr take the rest of the line.
    for (std::string line; std::getline(in, line);) {
        if (line.size() > 2 && line.rfind("  ", 0) == 0 && line[2] != ' ') {
            found.push_back(line.substr(2, line.find("  ", 2) - 2));
        }
    }
    return found;
}

TEST(ScriptCommands, EveryCommandIsInTheUsageAndTheUsageNamesNoOther) {
    const std::vector<ScriptCommand>& commands = PlayRunner::ScriptCommands();
    std::set<std::string> names;
    for (const ScriptCommand& command : commands) {
        // insert reports false for a name already in the set, which is how a duplicate row is
        // caught.
        EXPECT_TRUE(names.insert(command.name).second) << command.name << " is in the table twice";
        EXPECT_FALSE(command.argumentProblem.empty()) << command.name;
        EXPECT_TRUE(command.run) << command.name;
    }
    std::set<std::string> listed;
    for (const std::string& synopsis : Synopses(CommandUsage(commands))) {
        // "background, foreground, quit" lists three; "tap OWNER/NAME" one.
        std::istringstream words(synopsis);
        // A trailing comma means another command name follows; the first word without one is the
        // last name, and the words after it are arguments.
        for (std::string word; words >> word;) {
            const bool more = !word.empty() && word.back() == ',';
            if (more) {
                word.pop_back();
            }
            EXPECT_TRUE(names.count(word)) << "the usage lists \"" << word << "\", no command";
            listed.insert(word);
            if (!more) {
                break;
            }
        }
    }
    // The loop above only proves that listed names are commands. Equality also proves the reverse,
    // that no command is missing from the usage.
    EXPECT_EQ(listed, names);
    EXPECT_EQ(commands.front().name, "wait");
    // Pins the size of the runner's table, so adding or removing a command means changing this
    // number too.
    EXPECT_EQ(names.size(), 15u);
}

TEST(ScriptCommands, AnEntryAlignsItsDescriptionAndPutsItUnderALongSynopsis) {
    // Descriptions start at column 20. "wait S" is padded up to it and "drag X1 Y1 X2 Y2", 16
    // characters after the indent of two, just fits with two spaces to spare. The 20 characters of
    // "ad finish|close|fail" do not, so its description moves to the next line.
    EXPECT_EQ(UsageEntry("wait S", {"run frames for S seconds"}),
              "  wait S            run frames for S seconds\n");
    EXPECT_EQ(UsageEntry("drag X1 Y1 X2 Y2", {"press", "and let go"}),
              "  drag X1 Y1 X2 Y2  press\n                    and let go\n");
    EXPECT_EQ(UsageEntry("ad finish|close|fail", {"the ad"}),
              "  ad finish|close|fail\n                    the ad\n");
}

// Gives each test a runner on its own empty data directory and asks it script lines one at a time.
// Starting is a separate call, so a test can pass its hooks first.
class ScriptRunner : public testing::Test {
protected:
    ScriptRunner() {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files; whatever an earlier run left under the same name is removed first.
        dir_ = fs::temp_directory_path() /
               ("boltwise-script-" + std::to_string(getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~ScriptRunner() override {
        // The runner goes before the directory it was given for its data, so it is no longer there
        // when the files are deleted.
        runner_.reset();
        fs::remove_all(dir_);
    }

    void Start(PlayHooks hooks = {}) {
        PlaySetup setup;
        setup.dataDir = dir_;
        setup.resources = BOLTWISE_RESOURCES_DIR;
        // A fixed start time keeps the run independent of the machine's clock.
        setup.now = ParsePlayTime("20260105100000").value();
        runner_ = std::make_unique<PlayRunner>(setup, out_, std::move(hooks));
        const auto started = runner_->Start();
        ASSERT_TRUE(started.ok()) << started.error();
    }
    /// The line's answer, as printed.
    std::string Ask(const std::string& line) {
        // The stream is emptied first, so the result holds this line's answer alone. Every call
        // counts up number_, even for a comment, so the "line" values tests expect depend on how
        // many lines they asked before.
        out_.str({});
        runner_->Line(line, ++number_);
        return out_.str();
    }

    engine::LogCapture quiet_;
    fs::path dir_;
    std::ostringstream out_;
    std::unique_ptr<PlayRunner> runner_;
    int number_ = 0;
};

// "wait -1" has the right number of words and is refused for its value, with the same text as a
// wrong count. The final answer has t at 0.5, which shows that none of the refused lines moved the
// clock.
TEST_F(ScriptRunner, TheRowsWordCountIsCheckedBeforeItsHandlerRuns) {
    Start();
    EXPECT_EQ(Ask("launch now"), "{\"error\":\"launch takes no arguments\",\"line\":1}\n");
    EXPECT_EQ(
        Ask("wait"),
        "{\"error\":\"wait needs a number of seconds from 0 to 604800 (a week)\",\"line\":2}\n");
    EXPECT_EQ(
        Ask("wait 1 2"),
        "{\"error\":\"wait needs a number of seconds from 0 to 604800 (a week)\",\"line\":3}\n");
    EXPECT_EQ(
        Ask("wait -1"),
        "{\"error\":\"wait needs a number of seconds from 0 to 604800 (a week)\",\"line\":4}\n");
    EXPECT_EQ(Ask("scroll MapControl/m_LoopListView"),
              "{\"error\":\"scroll needs a list's Owner/name path and an item number\","
              "\"line\":5}\n");
    EXPECT_EQ(Ask("quit please"), "{\"error\":\"quit takes no arguments\",\"line\":6}\n");
    EXPECT_EQ(Ask("dev"),
              "{\"error\":\"dev needs a field and its value, or an operation\",\"line\":7}\n");
    EXPECT_EQ(Ask("frobnicate"), "{\"error\":\"unknown command \\\"frobnicate\\\"\",\"line\":8}\n");
    // A line holding only a comment prints nothing; in the next one the comment is cut off before
    // the words are counted.
    EXPECT_EQ(Ask("   # a comment"), "");
    EXPECT_EQ(Ask("wait 0.5 # half a second"), "{\"wait\":0.5,\"t\":0.5}\n");
}

TEST_F(ScriptRunner, AfterQuitOnlyLaunchRuns) {
    Start();
    Ask("wait 1");
    EXPECT_NE(Ask("quit").find("\"quit\":true"), std::string::npos);
    EXPECT_EQ(Ask("state x"),
              "{\"error\":\"\\\"state\\\" after quit: only launch starts the game again\","
              "\"line\":3}\n")
        << "the quit comes before the word count";
    // This is launch 2 because Start made the first. The clock carries on across the quit, so t is
    // still 1.0 from the wait before it.
    EXPECT_EQ(Ask("launch"), "{\"launch\":2,\"t\":1.0}\n");
    EXPECT_EQ(Ask("wait 1"), "{\"wait\":1.0,\"t\":2.0}\n");
}

TEST_F(ScriptRunner, AHostsRowsComeAfterTheRunnersAndRunWithTheirWords) {
    std::vector<std::string> heard;
    PlayHooks hooks;
    // The 1 and 2 bound the arguments after the command's name. line.words includes the name
    // itself, so words[1] is the first argument, and the lower bound guarantees it exists when the
    // handler runs.
    hooks.commands.push_back({"shout", 1, 2, "shout needs one or two words",
                              [&heard](PlayRunner& runner, const ScriptLine& line) {
                                  heard = line.words;
                                  runner.Answer({{"shout", line.words[1]}, {"line", line.number}});
                                  return true;
                              },
                              UsageEntry("shout WORD [WORD]", {"says it"})});
    // A host row named like one of the runner's never replaces it.
    hooks.commands.push_back({"wait", 0, 0, "never", nullptr, ""});
    Start(std::move(hooks));
    // Both host rows are kept, even the second "wait". The runner's rows stand first, and the
    // answer to "wait 1" below comes from the runner's own row.
    ASSERT_EQ(runner_->Commands().size(), PlayRunner::ScriptCommands().size() + 2);
    EXPECT_EQ(runner_->Commands()[PlayRunner::ScriptCommands().size()].name, "shout");
    EXPECT_EQ(Ask("shout"), "{\"error\":\"shout needs one or two words\",\"line\":1}\n");
    // The refused line had no argument, so the handler must not have been called.
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(Ask("shout hello # to all"), "{\"shout\":\"hello\",\"line\":2}\n");
    EXPECT_EQ(heard, (std::vector<std::string>{"shout", "hello"}));
    EXPECT_EQ(Ask("wait 1"), "{\"wait\":1.0,\"t\":1.0}\n");
    Ask("quit");
    // The rule that only launch runs after quit covers a host's commands too, though this line's
    // word count is right.
    EXPECT_EQ(Ask("shout again"),
              "{\"error\":\"\\\"shout\\\" after quit: only launch starts the game again\","
              "\"line\":5}\n");
}

/// Every button under `node`, shown or not, that has no name a script could tap it by. A cell
/// that hides itself for want of an item is no button of the screen.
void CollectUnnamedButtons(const engine::ui::Node& node, const engine::ui::NodeDirectory& names,
                           std::vector<std::string>& unnamed) {
    // Stopping here leaves out the whole subtree, so buttons beneath a node that is switched off
    // are not collected either.
    if (!node.IsActiveSelf()) {
        return;
    }
    if (node.GetButton() != nullptr && names.NameOf(node).empty()) {
        // The path is recorded because these buttons have no name, so a failure can still say
        // where they are.
        unnamed.push_back(node.Path());
    }
    for (const auto& child : node.Children()) {
        CollectUnnamedButtons(*child, names, unnamed);
    }
}

TEST_F(ScriptRunner, EveryListedButtonIsTappedByTheNameListed) {
    // The shop's theme cells and the level list's rows are rows of recycling lists; they were
    // listed as node paths ("Canvas/UIManager/PopupShop/.../Page Skin/cell0", the same path
    // for every row) that tap refused.
    Start();
    Ask("wait 5");
    ASSERT_NE(Ask("tap PlayUI/ClickHome").find("\"taken\":true"), std::string::npos);
    Ask("wait 2");
    // One round of the loop: the button that opens the screen, the list and item to scroll to, and
    // the row to tap.
    struct Screen {
        std::string open;
        std::string scroll;
        std::string cell;  // a row's name that must be listed and taken
    };
    for (const Screen& screen :
         {Screen{"HomeUI/btnShop", "PopupShop/m_LoopListView 0", "PopupShop/themeCell1"},
          Screen{"HomeUI/btnListLevel", "PopupListLevel/scrollView 0",
                 "PopupListLevel/ButtonLevel1"}}) {
        SCOPED_TRACE(screen.open);
        ASSERT_NE(Ask("tap " + screen.open).find("\"taken\":true"), std::string::npos);
        Ask("wait 2");
        // Scrolling to item 0 brings the first rows into view, so that the row named in cell can
        // be among the listed buttons.
        ASSERT_NE(Ask("scroll " + screen.scroll).find("\"visible\""), std::string::npos);
        auto listed = engine::ParseJson(Ask("buttons"));
        ASSERT_TRUE(listed.ok()) << listed.error();
        const engine::Json& buttons = listed.value()["buttons"];
        // Guards the loop below, which would pass without checking anything on an empty list.
        ASSERT_GT(buttons.size(), 2u) << buttons.dump();
        for (const engine::Json& button : buttons) {
            const std::string name = button.get<std::string>();
            // The script splits a line at spaces, so a name containing one could not be given to
            // tap or node as a single argument.
            EXPECT_EQ(name.find(' '), std::string::npos) << name << " is no one script word";
            // Each listed name must lead to a node. Only screen.cell is really tapped, since a tap
            // can change the screen the list was read from.
            EXPECT_EQ(Ask("node " + name).find("\"error\""), std::string::npos) << name;
        }
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), screen.cell), buttons.end())
            << buttons.dump();
        EXPECT_NE(Ask("tap " + screen.cell).find("\"taken\":true"), std::string::npos);
        Ask("wait 2");
        // The answer is not checked: the same line runs after both screens, although it names a
        // button of the shop.
        Ask("tap PopupShop/OnClickBack");
        Ask("wait 1");
    }
    boltwise::MainScene* main = runner_->CurrentLaunch()->Main();
    ASSERT_NE(main, nullptr);
    std::vector<std::string> unnamed;
    // The script lists only part of the interface at a time, so this walks the node tree from the
    // root and looks for buttons the directory has no name for.
    CollectUnnamedButtons(main->Canvas().Root(), main->Directory(), unnamed);
    EXPECT_TRUE(unnamed.empty()) << testing::PrintToString(unnamed);
}

}  // namespace
}  // namespace runner
