/*
 * Drives one game at a time from script lines and writes the answers as JSON to a stream. A line
 * is checked as text, stripped of its comment, split into words, looked up in the command table
 * and handed to that row's handler, which acts on the current launch, lets due dispatcher actions
 * run and then answers. A launch can end and another begin on the same data folder; the elapsed
 * time, the unsaved-progress note and the list of opened requests live in the runner so that they
 * outlast it. Start has to succeed before lines other than `launch` are accepted, and the check in
 * Line is what lets the handlers use launch_ without testing it.
 */
#include "runner/PlayRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <utility>

#include "InAppAdvertising/IAAController.h"
#include "InAppAdvertising/MainThreadDispatcher.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayUI.h"
#include "Popup/PopupView.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/StickManager.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Number.h"
#include "engine/Utf8.h"
#include "engine/ui/ScrollList.h"
#include "game/Launch.h"
#include "game/World.h"
#include "runner/KeyPress.h"

namespace runner {
namespace {

using engine::Json;

/// Longest an `ad finish` waits for a countdown: far beyond any house ad's.
constexpr double kLongestAdSeconds = 600;
/// Passes of the dispatcher between two script lines before it is left for the next frame.
constexpr int kSettlePasses = 64;
/// Longest one `wait` runs: a week of game time covers every clock of the game (the weekly
/// run, the league week, the adventure's days) and runs in about 15 s of a release build; a
/// longer one would run for hours, frame by frame.
constexpr double kLongestWaitSeconds = 7 * 24 * 3600;

// A value without a case of its own reads as IDLE. The strings go out in the `state` answer, so
// changing one breaks scripts that compare it.
const char* GameStateName(boltwise::GameState state) {
    switch (state) {
        case boltwise::GameState::IDLE:
            return "IDLE";
        case boltwise::GameState::PLAYING:
            return "PLAYING";
        case boltwise::GameState::WIN:
            return "WIN";
    }
    return "IDLE";
}

/// What the level's session decided: null with no level in progress.
Json VerdictName(const boltwise::PlaySession& session) {
    if (!session.InProgress()) {
        return nullptr;
    }
    // The decided verdicts return at once. Playing leaves the switch instead, so "no_moves" is
    // reported just for a level that is still undecided but has no move left.
    switch (session.GetVerdict()) {
        case boltwise::PlaySession::Verdict::Won:
            return "won";
        case boltwise::PlaySession::Verdict::OutOfMoves:
            return "out_of_moves";
        case boltwise::PlaySession::Verdict::OutOfTime:
            return "out_of_time";
        case boltwise::PlaySession::Verdict::Playing:
            break;
    }
    return session.NoMovesLeft() ? "no_moves" : "playing";
}

// The strings repeat the enumerators letter for letter, "Hiden" included, since scripts read them
// as typeLevel in the `state` answer.
const char* TypeLevelName(boltwise::TypeLevel type) {
    switch (type) {
        case boltwise::TypeLevel::None:
            return "None";
        case boltwise::TypeLevel::Hiden:
            return "Hiden";
        case boltwise::TypeLevel::CreativeLevel:
            return "CreativeLevel";
        case boltwise::TypeLevel::SpecialLevel:
            return "SpecialLevel";
        case boltwise::TypeLevel::Time:
            return "Time";
        case boltwise::TypeLevel::Move:
            return "Move";
        case boltwise::TypeLevel::Hard:
            return "Hard";
    }
    return "None";
}

/// A finite decimal number, the whole word.
std::optional<double> ParseSeconds(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The end check refuses a word that merely begins with a number: "1.5s" parses as 1.5 but
    // stops at the "s". The finite check is needed because from_chars also accepts "inf" and
    // "nan".
    if (error != std::errc() || at != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// Seconds as a script reads them: millisecond steps, no float noise.
double Rounded(double seconds) {
    // 12.34567 becomes 12345.67, rounds to 12346 and comes back as 12.346.
    return std::round(seconds * 1000) / 1000;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Extraction skips runs of whitespace, so double blanks, tabs and a carriage return at the
    // line's end leave no empty words. A blank line gives an empty list.
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

/// A fire time as yyyyMMddHHmmss on the device's clock face.
std::int64_t ScheduleStamp(platform::LocalSeconds time) {
    // Floor rounds towards the earlier day, so the remainder below stays between 0 and 24 hours
    // for times before the epoch too.
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    // Each multiplication by 100 makes room for two more digits: month 3, day 5 at 07:08:09 ends
    // the number in 0305070809. The year is widened to 64 bits first because the full fourteen
    // digits do not fit in 32.
    return ((((static_cast<std::int64_t>(static_cast<int>(date.year())) * 100 +
               static_cast<unsigned>(date.month())) *
                  100 +
              static_cast<unsigned>(date.day())) *
                 100 +
             clock.hours().count()) *
                100 +
            clock.minutes().count()) *
               100 +
           clock.seconds().count();
}

boltwise::DesktopSdks& Desktop(boltwise::World& world) {
    // The runner works just with a world built on the desktop SDKs. The cast is to a reference, so
    // any other kind throws std::bad_cast instead of giving null.
    return dynamic_cast<boltwise::DesktopSdks&>(world.AllSdks());
}

/// The scene whose nodes a line names: the main scene once it runs, else the splash.
engine::ui::NodeDirectory& Directory(boltwise::Launch& game) {
    // Asked anew for each command, because the answer changes when the main scene takes over from
    // the splash and when a new launch replaces the old one.
    boltwise::MainScene* main = game.Main();
    return main != nullptr ? main->Directory() : game.Splash()->Directory();
}

// Makes the same choice as Directory, so a node found there is tapped on the canvas of its own
// scene. The two must change together.
engine::ui::Canvas& Canvas(boltwise::Launch& game) {
    boltwise::MainScene* main = game.Main();
    return main != nullptr ? main->Canvas() : game.Splash()->Canvas();
}

using Handler = bool (PlayRunner::*)(const ScriptLine&);

// Shared by the table's row for `key` and by KeyCommand, which appends the name it refused.
constexpr const char* kKeyProblem =
    "key needs one key name: Tab, Shift+Tab, Left, Right, Up, Down, Enter, Space, Escape, 0-9, "
    "U, A, S or H";

}  // namespace

// A row holds the name, the fewest and most arguments, the message for a wrong count, the handler
// and the usage text. The trailing true, set for `launch` alone, marks a command accepted with no
// game running.
const std::vector<ScriptCommand>& PlayRunner::ScriptCommands() {
    // Each row's handler is a member of the runner; the table is made once, without one.
    const auto run = [](Handler handler) -> ScriptHandler {
        // Just the member pointer is captured; the runner arrives with the call. That is why one
        // static table can serve several runners.
        return [handler](PlayRunner& runner, const ScriptLine& line) {
            return (runner.*handler)(line);
        };
    };
    // The three app events share one handler, which tells them apart by the line's first word. One
    // usage entry describes all three, so the other two rows pass an empty text.
    const auto appEvent = [&](const std::string& name, std::string usage) {
        return ScriptCommand{name,
                             0,
                             0,
                             name + " takes no arguments",
                             run(&PlayRunner::AppEventCommand),
                             std::move(usage)};
    };
    constexpr std::size_t kAny = ScriptCommand::kAnyNumber;
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid.
    static const std::vector<ScriptCommand> commands = {
        {"wait", 1, 1, "wait needs a number of seconds from 0 to 604800 (a week)",
         run(&PlayRunner::WaitCommand),
         UsageEntry("wait S", {"run frames for S seconds (at most 604800, a week)"})},
        {"tap", 1, 1, "tap needs one Owner/name path", run(&PlayRunner::TapCommand),
         UsageEntry("tap OWNER/NAME",
                    {"tap a button, e.g. HomeUI/objBtnPlay, PlayUI/btnRollBack"})},
        {"tap-stick", 1, 1, "tap-stick needs a column number", run(&PlayRunner::TapStickCommand),
         UsageEntry("tap-stick I", {"a pointer-down on column I (board order from 0)"})},
        {"key", 1, 1, kKeyProblem, run(&PlayRunner::KeyCommand),
         UsageEntry("key NAME",
                    {"a key: Tab, Shift+Tab and Left, Right, Up, Down move the focus among the",
                     "buttons a tap would reach, Enter and Space press the focused one, Escape",
                     "closes the top popup or opens the settings, 0-9 tap columns 1-10 (0 the",
                     "tenth), U, A, S, H press undo, extra column, shuffle, home; answers what",
                     "it pressed (\"pressed\" or \"tapStick\") and where the focus is"})},
        {"ad", 1, 1, "ad needs finish, close or fail", run(&PlayRunner::AdCommand),
         UsageEntry("ad finish|close|fail",
                    {"the full-screen ad on screen runs out and closes (a rewarded one",
                     "rewards) / is closed now / fails to show"})},
        appEvent("background", UsageEntry("background, foreground, quit",
                                          {"the app events; after quit only launch is accepted"})),
        appEvent("foreground", ""),
        appEvent("quit", ""),
        {"launch", 0, 0, "launch takes no arguments", run(&PlayRunner::LaunchCommand),
         UsageEntry("launch", {"a new launch on the same data folder; nothing in memory survives"}),
         true},
        {"state", 0, 0, "state takes no arguments", run(&PlayRunner::StateCommand),
         UsageEntry("state", {"screen, popups, board, counters, ad, banner, toast, the record,",
                              "the pending reminders in fire order ({title, text, time} in the",
                              "device's local yyyyMMddHHmmss) and what was opened since the last",
                              "state ({\"web\": address} or {\"review\": request|launch})"})},
        {"node", 1, 1, "node needs one Owner/name path", run(&PlayRunner::NodeCommand),
         UsageEntry("node OWNER/NAME", {"whether the node shows, and a label's text"})},
        {"buttons", 0, 0, "buttons takes no arguments", run(&PlayRunner::ButtonsCommand),
         UsageEntry("buttons", {"the buttons a tap would reach now"})},
        {"scroll", 2, 2, "scroll needs a list's Owner/name path and an item number",
         run(&PlayRunner::ScrollCommand),
         UsageEntry("scroll OWNER/NAME N",
                    {"scroll a list to item N (from 0), e.g. MapControl/m_LoopListView;",
                     "answers the items in sight"})},
        // The text is the rest of the line as written, so the handler reads it, not the words.
        {"type", 0, kAny, "type needs the text to type", run(&PlayRunner::TypeCommand),
         UsageEntry("type TEXT",
                    {"type TEXT into the text field that has the keyboard (tap the field",
                     "first, e.g. tap PopupProfile/inputField)"})},
        {"dev", 1, kAny, "dev needs a field and its value, or an operation",
         run(&PlayRunner::DevLine),
         UsageEntry("dev FIELD VALUE",
                    {"set an input of the developer panels, e.g. dev inputFieldLevel 12"}) +
             UsageEntry("dev OPERATION",
                        {"run one of their operations, e.g. dev GotoLevel, dev WinLevel,",
                         "dev InitGameSolver, dev StepSolution; answers {\"dev\",\"done\"} and",
                         "\"why\" when the operation fails"})},
    };
    return commands;
}

PlayRunner::PlayRunner(PlaySetup setup, std::ostream& out, PlayHooks hooks)
    : setup_(std::move(setup)),
      out_(out),
      hooks_(std::move(hooks)),
      commands_(ScriptCommands()),
      // The panels' batch files and saved masks go to a folder of their own in the data folder.
      dev_(boltwise::DeveloperToolsOptions{
          boltwise::DataAssets::DeveloperFolder(setup_.dataDir), {}, {}, {}, {}, {}}) {
    // The built-in rows were copied, so the host's additions stay with this runner. They go last
    // and Find stops at the first match, so a host command can add a name but cannot replace a
    // built-in one.
    commands_.insert(commands_.end(), hooks_.commands.begin(), hooks_.commands.end());
}

PlayRunner::~PlayRunner() = default;

engine::Status PlayRunner::Start() {
    return NewLaunch();
}

// Script time runs on across launches, while the game's own clock counts from its startup. If the
// launches before ended at 30 s and this one has run for 5 s, the answer is 35.
double PlayRunner::Now() const {
    if (launch_ == nullptr) {
        return endedTime_;
    }
    return endedTime_ + launch_->GetWorld().Clock().RealtimeSinceStartup();
}

// A launch that has reached a save point speaks for itself, even when its problem text is empty,
// and so replaces what an earlier launch left behind. A launch that has not saved yet leaves the
// earlier note standing.
std::string PlayRunner::UnsavedProgress() const {
    if (launch_ != nullptr) {
        const boltwise::SaveHealth& saving = launch_->GetWorld().Database().Saving();
        if (saving.savePoints > 0) {
            return saving.problem;
        }
    }
    return unsavedProgress_;
}

// Needs a live launch: the three readings below all come from it and must be taken before the
// reset. Now() adds the earlier total itself, so assigning it to endedTime_ accumulates; read
// after the reset, it would return the old total and lose this launch's time.
void PlayRunner::EndLaunch() {
    unsavedProgress_ = UnsavedProgress();
    CollectOpened();
    endedTime_ = Now();
    // The developer tools have worked on this launch, so they are told to forget before it is
    // destroyed.
    dev_.Forget();
    launch_.reset();
}

engine::Status PlayRunner::NewLaunch() {
    // The old launch is taken down before the new one is built, so the two never share the data
    // folder at the same time.
    if (launch_ != nullptr) {
        EndLaunch();
    }
    auto launch = BuildLaunch(setup_, endedTime_, static_cast<std::uint64_t>(launches_));
    // On failure launch_ stays null, and Line then refuses everything except commands marked as
    // needing no launch. The count passed to BuildLaunch has not gone up either, so another try
    // passes the same number.
    if (!launch) {
        return engine::Error{launch.error()};
    }
    launch_ = std::move(launch).value();
    ++launches_;
    quit_ = false;
    Settle();
    return engine::Status::Ok();
}

// Runs what the dispatcher has due at the present moment without advancing game time, so the
// effects of a command show in its answer and in the next line. Does nothing after a quit.
void PlayRunner::Settle() {
    if (launch_ == nullptr) {
        return;
    }
    auto& dispatcher = launch_->GetWorld().Dispatcher();
    const double now = launch_->GetWorld().Clock().RealtimeSinceStartup();
    // An action may queue another that is due at once, hence the repeated passes. The limit keeps
    // actions that queue themselves again from holding the script forever. The time was read once
    // above, so actions due later wait for a frame.
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        const auto due = dispatcher.NextDueTime();
        if (!due || *due > now) {
            break;
        }
        dispatcher.RunDueActions();
    }
}

void PlayRunner::Answer(const Json& answer) {
    out_ << engine::DumpJson(answer) << '\n';
    // Flushed per answer so that a program driving the runner through a pipe can read it before
    // sending its next line.
    out_.flush();
}

// The constant false lets handlers report and leave in one statement. It marks a line that could
// not be carried out; a tap the game turned down is an ordinary answer with "taken" false, and its
// handler returns true.
bool PlayRunner::Fail(const std::string& problem, int lineNumber) {
    Answer({{"error", problem}, {"line", lineNumber}});
    return false;
}

bool PlayRunner::Wait(double seconds, std::string& problem) {
    // The frames Launch::RunFor would run, each handed to the developer panels and the host
    // as it ends.
    const double frame = launch_->FrameSeconds();
    // The last frame is cut to what is left: with frames of 0.02 s, a wait of 0.05 s runs 0.02,
    // 0.02 and 0.01. The small threshold keeps the residue of repeated subtraction from adding a
    // nearly empty frame. A wait of 0 runs none.
    for (double left = seconds; left > 1e-9;) {
        const double dt = left < frame ? left : frame;
        // A failed frame ends the wait at once, and neither the panels nor the host hears of it.
        // The frames run before it stay in effect.
        if (!launch_->Tick(dt)) {
            problem = launch_->Problem();
            return false;
        }
        dev_.AfterFrame(*launch_);
        if (hooks_.afterFrame) {
            hooks_.afterFrame(*launch_, dt);
        }
        left -= dt;
    }
    return true;
}

const ScriptCommand* PlayRunner::Find(const std::string& name) const {
    for (const ScriptCommand& command : commands_) {
        if (command.name == name) {
            return &command;
        }
    }
    return nullptr;
}

// Returns true for lines with nothing to do and otherwise the handler's result. The checks go from
// the text to the name, the running game and the argument count; past them a handler may index the
// words its row demands and, unless its row is marked withoutLaunch, use launch_.
bool PlayRunner::Line(const std::string& text, int lineNumber) {
    // A script is text: a stray byte would reach a typed name or a node's path as it is.
    if (const std::string problem = engine::NotUtf8Problem(text); !problem.empty()) {
        return Fail("the line is " + problem, lineNumber);
    }
    std::string line = text;
    // The comment is cut from a copy. The words come from the copy, but the handler also gets the
    // line uncut, so `type a#b` types all of a#b.
    if (const auto hash = line.find('#'); hash != std::string::npos) {
        line.erase(hash);
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
        return true;
    }
    const ScriptCommand* command = Find(words[0]);
    if (command == nullptr) {
        return Fail("unknown command \"" + words[0] + "\"", lineNumber);
    }
    // Both conditions matter: quit_ covers a finished game, and a null launch_ also covers a
    // launch that failed to build.
    if (!command->withoutLaunch && (quit_ || launch_ == nullptr)) {
        return Fail("\"" + words[0] + "\" after quit: only launch starts the game again",
                    lineNumber);
    }
    // The command's own name is not an argument: `scroll A/b 3` counts as 2.
    const std::size_t given = words.size() - 1;
    if (given < command->fewest || given > command->most) {
        return Fail(command->argumentProblem, lineNumber);
    }
    return command->run(*this, ScriptLine{text, words, lineNumber, *command});
}

bool PlayRunner::LaunchCommand(const ScriptLine& line) {
    // On failure the previous game is already gone, so the script can go on just with another
    // `launch`.
    if (const auto started = NewLaunch(); !started) {
        return Fail(started.error(), line.number);
    }
    Answer({{"launch", launches_}, {"t", Rounded(Now())}});
    return true;
}

bool PlayRunner::TypeCommand(const ScriptLine& line) {
    // The text as written after the command, spaces and all.
    const std::string& text = line.text;
    // The first "type" in the line is the command itself, since Line matched it as the first word
    // and only whitespace can stand before it.
    const std::size_t at = text.find("type") + 4;
    const std::size_t start = text.find_first_not_of(" \t", at);
    const std::string typed = start == std::string::npos
                                  ? std::string()
                                  : text.substr(start, text.find_last_not_of(" \t\r") + 1 - start);
    // Checked here and not by the table's count: a text that starts with "#" leaves no words after
    // the command, which is why the row allows zero arguments.
    if (typed.empty()) {
        return Fail(line.command.argumentProblem, line.number);
    }
    // The host gets the text first. If its hook takes it, the game's canvas is left alone and
    // "panel" marks where the text went; if the hook declines, the canvas gets its turn.
    if (hooks_.typing && hooks_.typing(typed)) {
        Settle();
        Answer({{"type", typed}, {"taken", true}, {"panel", true}});
        return true;
    }
    const bool taken = Canvas(*launch_).TypeText(typed);
    Settle();
    Json answer{{"type", typed}, {"taken", taken}};
    if (!taken) {
        answer["why"] = "no text field has the keyboard";
    }
    Answer(answer);
    return true;
}

bool PlayRunner::DevLine(const ScriptLine& line) {
    auto answer = dev_.Run(*launch_, line.words);
    if (!answer) {
        return Fail(answer.error(), line.number);
    }
    // The answer was made before this step, so it tells of the operation itself and not of what
    // the due actions change afterwards.
    Settle();
    Answer(answer.value());
    return true;
}

bool PlayRunner::WaitCommand(const ScriptLine& line) {
    const auto seconds = ParseSeconds(line.words[1]);
    // Both ends of the range are allowed. A wait of 0 runs no frame but still settles and reports
    // the time.
    if (!seconds || *seconds < 0 || *seconds > kLongestWaitSeconds) {
        return Fail(line.command.argumentProblem, line.number);
    }
    std::string problem;
    if (!Wait(*seconds, problem)) {
        return Fail(problem, line.number);
    }
    Settle();
    // "wait" repeats the request, while "t" is read from the game's clock.
    Answer({{"wait", *seconds}, {"t", Rounded(Now())}});
    return true;
}

bool PlayRunner::NodeCommand(const ScriptLine& line) {
    const std::string& path = line.words[1];
    engine::ui::Node* node = Directory(*launch_).Find(path);
    if (node == nullptr) {
        return Fail("no node is named \"" + path + "\"", line.number);
    }
    Json answer{{"node", path}, {"active", node->ActiveInHierarchy()}};
    // "text" appears just for nodes with a label, so a missing key means no label and an empty
    // string means an empty one. A hidden node is no error either; "active" tells.
    if (const auto* label = node->GetLabel()) {
        answer["text"] = label->text;
    }
    Answer(answer);
    return true;
}

// An unknown path or a node without a button fails the line, as the script itself is wrong. A real
// button that cannot be reached now is answered with "taken" false and the reason.
bool PlayRunner::TapCommand(const ScriptLine& line) {
    const std::string& path = line.words[1];
    engine::ui::Node* node = Directory(*launch_).Find(path);
    if (node == nullptr) {
        return Fail("no node is named \"" + path + "\"", line.number);
    }
    if (node->GetButton() == nullptr) {
        return Fail("\"" + path + "\" is not a button", line.number);
    }
    // A finger on the screen puts the keyboard's ring away until a key is pressed again.
    Canvas(*launch_).Focus().ShowRing(false);
    // A full-screen ad lies over the whole game and hears every pointer, as in the window.
    const engine::ui::TapResult result = FullScreenAdUp()
                                             ? engine::ui::TapResult{false, nullptr, kUnderTheAd}
                                             : Canvas(*launch_).Tap(*node);
    Settle();
    Json answer{{"tap", path}, {"taken", result.taken}};
    if (!result.taken) {
        answer["why"] = result.why;
    }
    Answer(answer);
    return true;
}

// Shared by `tap`, `tap-stick` and `buttons`, so the three agree on when the game is covered.
// Needs a running launch.
bool PlayRunner::FullScreenAdUp() const {
    return Desktop(launch_->GetWorld()).houseAds.OnScreen().has_value();
}

bool PlayRunner::TapStickCommand(const ScriptLine& line) {
    const auto index = engine::ParseWholeNumber<int>(line.words[1]);
    // Just the form of the number is checked here; one outside the board goes on to ProbeColumn,
    // whose refusal becomes the reason in the answer.
    if (!index) {
        return Fail(line.command.argumentProblem, line.number);
    }
    boltwise::MainScene* main = launch_->Main();
    Canvas(*launch_).Focus().ShowRing(false);
    // The pointer lands where the player sees the column: what lies over it there takes it.
    std::string why;
    // An empty reason at the end means the tap was taken. The order counts: the scene must exist
    // before it is probed, and the tap itself is the call in the last condition, made just when
    // nothing covers the column.
    if (main == nullptr) {
        why = "no board";
    } else if (FullScreenAdUp()) {
        why = kUnderTheAd;
    } else if (const engine::ui::TapResult reach = main->ProbeColumn(*index); !reach.taken) {
        why = reach.why;
    } else if (!main->TapColumn(*index)) {
        why = "the board takes no tap now";
    }
    Settle();
    Json answer{{"tapStick", *index}, {"taken", why.empty()}};
    if (!why.empty()) {
        answer["why"] = why;
    }
    Answer(answer);
    return true;
}

bool PlayRunner::KeyCommand(const ScriptLine& line) {
    const std::string& name = line.words[1];
    // A host hook takes over the whole command: the check of the name, the settling and the answer
    // are then its own duty, as nothing below runs.
    if (hooks_.key) {
        return hooks_.key(name, line.number);
    }
    if (!IsGameKey(name)) {
        return Fail(std::string(kKeyProblem) + ", not \"" + name + "\"", line.number);
    }
    const KeyOutcome outcome = PressKey(*launch_, name);
    // Settled before the answer is built, so the focus it reports is the one after the key's
    // effects.
    Settle();
    Answer(KeyAnswer(*launch_, outcome));
    return true;
}

bool PlayRunner::AdCommand(const ScriptLine& line) {
    const std::string& how = line.words[1];
    if (how != "finish" && how != "close" && how != "fail") {
        return Fail(line.command.argumentProblem, line.number);
    }
    boltwise::Launch& game = *launch_;
    platform::HouseAds& house = Desktop(game.GetWorld()).houseAds;
    // This is the ad as it stood when the line began; its format is still read after the close.
    // The loop below asks the house ads anew, because the countdown moves with each frame.
    const auto view = house.OnScreen();
    if (!view) {
        return Fail("no ad is on screen", line.number);
    }
    Json answer{{"ad", how}, {"format", platform::HouseAdFormatName(view->format)}};
    bool done = false;
    if (how == "finish") {
        std::string problem;
        // Runs the bulk of the countdown in one go; an ad whose countdown is already over skips
        // it.
        if (view->secondsLeft > 0 && !Wait(view->secondsLeft, problem)) {
            return Fail(problem, line.number);
        }
        // Frames add up to a hair short of the countdown's end, and a rewarded ad's close
        // control is there from the start: run frames until the countdown has truly ended,
        // or its close would forfeit the reward.
        for (double waited = 0;
             house.OnScreen() &&
             (house.OnScreen()->secondsLeft > 0 || !house.OnScreen()->canClose) &&
             waited < kLongestAdSeconds;
             waited += game.FrameSeconds()) {
            if (!Wait(game.FrameSeconds(), problem)) {
                return Fail(problem, line.number);
            }
        }
        // Read before Close, while the ad can still tell its countdown. If it left the screen
        // during the wait, or the loop gave up at its limit with time remaining, the reward does
        // not count as earned.
        const auto last = house.OnScreen();
        const bool earned = last && last->secondsLeft <= 0;
        done = house.Close();
        // Three things must hold: the ad is of the rewarded format, it really closed, and its
        // countdown had ended. Any other format answers false.
        answer["rewarded"] = view->format == platform::HouseAdFormat::Rewarded && done && earned;
    } else if (how == "close") {
        done = house.Close();
        if (!done) {
            answer["why"] = "its close control is not shown yet";
        }
    } else {
        done = house.Fail();
    }
    answer["done"] = done;
    Settle();
    answer["t"] = Rounded(Now());
    Answer(answer);
    return true;
}

bool PlayRunner::AppEventCommand(const ScriptLine& line) {
    const std::string& command = line.words[0];
    boltwise::Launch& game = *launch_;
    boltwise::MainScene* main = game.Main();
    // Read before the event is delivered, together with the playing flag below, because the
    // handlers may change both.
    const bool adShowing = boltwise::IAAController::IsAdsShowing();
    const bool playing = main != nullptr && main->UI().isPlaying;
    Json answer;
    if (command == "foreground") {
        game.OnApplicationPause(false);
        answer = {{"foreground", true}};
    } else {
        const boltwise::SaveHealth& saving = game.GetWorld().Database().Saving();
        // The reference above follows the live record, so the count has to be copied here.
        // Comparing it afterwards shows whether this event brought a new save point.
        const int savePointsBefore = saving.savePoints;
        if (command == "background") {
            game.OnApplicationPause(true);
        } else {
            game.OnApplicationQuit();
        }
        // Saved only when the handlers' commit reached storage: they save nothing while an ad
        // is up, and a store that refuses the write leaves the record where it was.
        const bool saved = main != nullptr && !adShowing && saving.savePoints > savePointsBefore &&
                           saving.Saving();
        // A level counts as saved just when the record was saved and a level was being played:
        // `background` on the home screen can give recordSaved true and levelSaved false.
        answer = {{command, true}, {"recordSaved", saved}, {"levelSaved", saved && playing}};
        if (!saving.Saving()) {
            answer["why"] = saving.problem;
        }
    }
    Settle();
    // Comes after settling, so actions already due still run in the old game. EndLaunch then
    // destroys the launch, and the references taken above must not be used past this point; Now()
    // still works because it falls back to the stored total.
    if (command == "quit") {
        EndLaunch();
        quit_ = true;
    }
    answer["t"] = Rounded(Now());
    Answer(answer);
    return true;
}

bool PlayRunner::ScrollCommand(const ScriptLine& line) {
    const std::vector<std::string>& words = line.words;
    const std::string& path = words[1];
    engine::ui::Node* node = Directory(*launch_).Find(path);
    if (node == nullptr) {
        return Fail("no node is named \"" + path + "\"", line.number);
    }
    engine::ui::ScrollList* list = node->GetScrollList();
    if (list == nullptr) {
        return Fail("\"" + path + "\" is not a scrolling list", line.number);
    }
    const auto item = engine::ParseWholeNumber<int>(words[2]);
    // Tested before the range, whose message would otherwise offer items 0 to -1.
    if (list->ItemCount() == 0) {
        return Fail("\"" + path + "\" has no items now", line.number);
    }
    if (!item || *item < 0 || *item >= list->ItemCount()) {
        return Fail("\"" + path + "\" has items 0 to " + std::to_string(list->ItemCount() - 1) +
                        "; no item \"" + words[2] + "\"",
                    line.number);
    }
    // The jump is made whether or not the list is on screen; "active" in the answer tells which.
    // The items in sight are read after settling.
    list->JumpToItem(*item);
    Settle();
    Answer({{"scroll", path},
            {"item", *item},
            {"visible", list->VisibleItems()},
            {"active", node->ActiveInHierarchy()}});
    return true;
}

bool PlayRunner::StateCommand(const ScriptLine& line) {
    Json state = State();
    // The host can add to or change the answer before it is written; the command's name tells it
    // which answer it holds, as `buttons` uses the same hook.
    if (hooks_.amend) {
        hooks_.amend(line.words[0], state);
    }
    Answer(state);
    return true;
}

bool PlayRunner::ButtonsCommand(const ScriptLine& line) {
    engine::ui::NodeDirectory& directory = Directory(*launch_);
    Json paths = Json::array();
    // Under a full-screen ad no button of the game can be reached; the ad's own controls are
    // its answer to `ad`.
    const std::vector<engine::ui::Node*> reachable =
        FullScreenAdUp() ? std::vector<engine::ui::Node*>{} : Canvas(*launch_).ReachableButtons();
    for (engine::ui::Node* button : reachable) {
        const std::string name = directory.NameOf(*button);
        // The directory's name is preferred because `tap` looks its path up in the same directory.
        // A button without one is listed by its path in the node tree.
        paths.push_back(name.empty() ? button->Path() : name);
    }
    Json answer{{"buttons", paths}};
    if (hooks_.amend) {
        hooks_.amend(line.words[0], answer);
    }
    Answer(answer);
    return true;
}

Json PlayRunner::AdOnScreen() const {
    const auto view = Desktop(launch_->GetWorld()).houseAds.OnScreen();
    if (!view) {
        return nullptr;
    }
    // The game's own placement, as the ad library took it: only MAX is told it by its SDK.
    std::string placement = launch_->GetWorld().Controller().PlacementOnScreen();
    // The controller's name for the placement comes first, then the one the ad carries, and null
    // when both are empty.
    if (placement.empty()) {
        placement = view->placement;
    }
    return {{"format", platform::HouseAdFormatName(view->format)},
            {"placement", placement.empty() ? Json(nullptr) : Json(placement)}};
}

// Moves the requests of the current launch into the runner's own list, each as an object with its
// kind as the single key. EndLaunch calls this too, so something opened just before a quit still
// shows in the first `state` of the next launch.
void PlayRunner::CollectOpened() {
    for (const auto& request : Desktop(launch_->GetWorld()).opened.Take()) {
        opened_.push_back({{request.kind, request.what}});
    }
}

// Not a pure reading: it hands over the opened requests and clears them, so a second call in a row
// no longer lists the same ones.
Json PlayRunner::State() {
    boltwise::Launch& game = *launch_;
    boltwise::World& world = game.GetWorld();
    Json state{{"t", Rounded(Now())}};
    boltwise::MainScene* main = game.Main();
    state["scene"] = main != nullptr ? "main" : "splash";
    Json popups = Json::array();
    Json board = Json::array();
    Json capacity = Json::array();
    Json done = Json::array();
    // The defaults are written first so that these keys are present on the splash as well, and a
    // script can read them without testing the scene.
    state["screen"] = "none";
    state["mask"] = false;
    state["canClickHop"] = false;
    state["gameState"] = "IDLE";
    state["level"] = nullptr;
    state["typeLevel"] = nullptr;
    state["counter"] = nullptr;
    state["verdict"] = nullptr;
    state["hand"] = -1;
    if (main != nullptr) {
        boltwise::UIManager& ui = main->UI();
        boltwise::GameManager& manager = main->Game();
        // The play screen is tested first, so it wins if both roots are active.
        if (ui.uiPlaying->root->ActiveInHierarchy()) {
            state["screen"] = "play";
        } else if (ui.uiHome->root->ActiveInHierarchy()) {
            state["screen"] = "home";
        }
        for (const boltwise::PopupView* popup : ui.OpenPopups()) {
            popups.push_back(popup->ClassName());
        }
        state["mask"] = ui.goMask->ActiveInHierarchy();
        state["canClickHop"] = ui.CanClickHop();
        state["gameState"] = GameStateName(manager.gameState);
        state["verdict"] = VerdictName(manager.Session());
        // With no sticks there is no board to describe: level and typeLevel stay null and the
        // three lists stay empty.
        if (!manager.sticks.empty()) {
            state["level"] = manager.currentLevel.no;
            state["typeLevel"] = TypeLevelName(manager.currentLevel.typeLevel);
            // The lists board, capacity and done run in parallel, so entry i of each describes
            // column i. They are filled in one loop to keep that true. A column without nuts is an
            // empty array, not null.
            for (const auto& column : manager.Board().sticks) {
                Json nuts = Json::array();
                for (const boltwise::TypeHop hop : column.hops) {
                    nuts.push_back(static_cast<int>(hop));
                }
                board.push_back(nuts);
                capacity.push_back(column.countHop);
                done.push_back(column.isDone);
            }
        }
        // Reported just while its node shows on the play screen; otherwise the null set above
        // remains.
        if (ui.uiPlaying->objMode->ActiveInHierarchy()) {
            state["counter"] = manager.Session().Counter();
        }
        state["hand"] = manager.cacheIndexTap1;
    }
    state["popups"] = popups;
    state["focus"] = FocusName(game);
    state["board"] = board;
    state["capacity"] = capacity;
    state["done"] = done;
    state["ad"] = AdOnScreen();
    bool banner = false;
    for (const auto& strip : Desktop(world).houseAds.Banners()) {
        // One strip that is both loaded and visible is enough; a loaded but hidden one does not
        // count.
        banner = banner || (strip.loaded && strip.visible);
    }
    state["banner"] = banner;
    const auto& toasts = world.Toast().History();
    state["toast"] = toasts.empty() ? Json(nullptr) : Json(toasts.back());
    // The main scene holds the record read at its start; before it, the splash has read
    // nothing, so the record is the stored one the main scene will read (null before any).
    Json record;
    if (main != nullptr) {
        to_json(record, world.Database().database);
    } else if (world.Store().HasKey(boltwise::Database::kRecordKey)) {
        auto stored = engine::ParseJson(world.Store().GetString(boltwise::Database::kRecordKey));
        // A stored record that does not parse is reported as null, the same as no record, and does
        // not fail the line.
        record = stored ? stored.value() : Json(nullptr);
    }
    state["record"] = record;
    Json notifications = Json::array();
    for (const auto& reminder : Desktop(world).notifications.Pending()) {
        notifications.push_back({{"title", reminder.title},
                                 {"text", reminder.text},
                                 {"time", ScheduleStamp(reminder.fireTime)}});
    }
    state["notifications"] = notifications;
    // Has to come before the list is handed over on the next line, or the latest requests would
    // wait for another `state`. The exchange leaves an empty array, so a later answer with nothing
    // opened shows [] and not null.
    CollectOpened();
    state["opened"] = std::exchange(opened_, Json::array());
    return state;
}

}  // namespace runner
