/*
 * Plays a script against a running game and answers in JSON lines. PlayRunner::Line splits a line
 * into words, picks the command, acts on the current Launch, lets due work finish in Settle and
 * prints through Answer; Fail prints an error and makes Line return false. BuildLaunch makes a
 * Launch from a PlaySetup, and NewLaunch replaces the current one while the data folder, the total
 * time and the list of opened pages carry over. Start comes first; until a launch exists, Line
 * accepts no command but launch. The free Parse and Read functions check the texts of command line
 * flags.
 */
#include "tools/PlayRunner.h"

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
#include "data/DateTimeUtil.h"
#include "data/PlayerDataFolder.h"
#include "engine/Number.h"
#include "engine/Resources.h"
#include "engine/ui/ScrollList.h"
#include "game/Launch.h"
#include "game/World.h"

namespace tools {
namespace {

using engine::Json;

/// Longest an `ad finish` waits for a countdown: far beyond any house ad's.
constexpr double kLongestAdSeconds = 600;
/// Passes of the dispatcher between two script lines before it is left for the next frame.
constexpr int kSettlePasses = 64;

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
    // from_chars stops at the first character it cannot use, so "2s" fails the end test. It also
    // accepts "inf" and "nan", which isfinite turns away: an infinite number of seconds would
    // leave Wait looping.
    if (error != std::errc() || at != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

/// Seconds as a script reads them: millisecond steps, no float noise.
double Rounded(double seconds) {
    return std::round(seconds * 1000) / 1000;
}

// A run of whitespace separates words, so tabs, leading blanks and the "\r" of a Windows line
// ending disappear here.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

/// A fire time as yyyyMMddHHmmss on the device's clock face.
std::int64_t ScheduleStamp(platform::LocalSeconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    // Shifts in two digits at a time: 2024-03-05 07:08:09 gives 202403, then 20240305, and finally
    // 20240305070809. The year is widened to 64 bits first because the result has 14 digits.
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

// The cast to a reference throws std::bad_cast for another kind of Sdks. It relies on BuildLaunch
// creating the world with Sdks::Desktop.
boltwise::DesktopSdks& Desktop(boltwise::World& world) {
    return dynamic_cast<boltwise::DesktopSdks&>(world.AllSdks());
}

}  // namespace

engine::Expected<double> ParseAdLatency(const std::string& text) {
    const auto latency = engine::ParseWholeNumber<double>(text);
    if (!latency || *latency < 0) {
        return engine::Error{"--ad-latency needs seconds, 0 or more, not '" + text + "'"};
    }
    return *latency;
}

engine::Expected<std::chrono::seconds> ParseUtcOffset(const std::string& text) {
    const auto minutes = engine::ParseWholeNumber<int>(text);
    if (!minutes || *minutes < -14 * 60 || *minutes > 14 * 60) {
        return engine::Error{"--utc-offset needs minutes from -840 to 840, not '" + text + "'"};
    }
    return std::chrono::seconds{std::chrono::minutes(*minutes)};
}

// Splits at the first 'x': "1080x1920" gives 1080 and 1920. Without an 'x' both halves stay empty
// and the text is refused by the same test as a bad number. The limits are inclusive.
engine::Expected<engine::Vec2> ParseScreenSize(const std::string& text) {
    const auto x = text.find('x');
    const auto w =
        x == std::string::npos ? std::nullopt : engine::ParseWholeNumber<int>(text.substr(0, x));
    const auto h =
        x == std::string::npos ? std::nullopt : engine::ParseWholeNumber<int>(text.substr(x + 1));
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
        return engine::Error{"--size needs WxH, each from 64 to 8192 pixels, not '" + text + "'"};
    }
    return engine::Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

engine::Expected<engine::Json> ReadRemoteValues(const std::string& file) {
    auto text = engine::ReadTextFile(file);
    if (!text) {
        return engine::Error{"--remote: " + text.error()};
    }
    auto json = engine::ParseJson(text.value());
    if (!json || !json->is_object()) {
        return engine::Error{"--remote: " + file + " is not a JSON object of remote values"};
    }
    return std::move(json).value();
}

std::optional<engine::UtcSeconds> ParsePlayTime(const std::string& text) {
    // Exactly 14 digits and nothing else: this rules out signs and spaces, and is why the parse
    // below can be unwrapped without a test, as 14 digits fit in 64 bits.
    if (text.size() != 14 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const std::int64_t stamp = engine::ParseWholeNumber<std::int64_t>(text).value();
    const boltwise::DateTime time = boltwise::DateTimeUtil::ToTime(stamp);
    // The stamp has to survive the trip to a DateTime and back; digits that ToTime turns into some
    // other moment are refused rather than silently moved.
    if (boltwise::DateTimeUtil::ToLong(time) != stamp) {
        return std::nullopt;
    }
    return time.ToUtc();
}

// Takes no object from an earlier launch: what carries over is the data folder named in `setup`,
// the elapsed time and the index. `elapsed` is cut to whole seconds, so 12.7 starts the new clock
// 12 seconds after setup.now. Assets that do not load or a world that cannot be created come back
// as an error.
engine::Expected<std::unique_ptr<boltwise::Launch>> BuildLaunch(const PlaySetup& setup,
                                                                double elapsed,
                                                                std::uint64_t launchIndex) {
    const engine::Resources resources(setup.resources);
    auto assets = boltwise::DataAssets::Load(resources);
    if (!assets) {
        return engine::Error{assets.error()};
    }
    boltwise::WorldOptions options;
    options.clock = setup.systemClock ? boltwise::WorldOptions::ClockKind::System
                                      : boltwise::WorldOptions::ClockKind::Manual;
    // A later launch starts where the last one's time stopped, as the device clock would.
    options.startUtc = setup.now + std::chrono::seconds(static_cast<std::int64_t>(elapsed));
    // Launch 0 uses the seed itself and launch 1 the seed plus one, so launches get different
    // seeds while a rerun with the same setup repeats them.
    options.seed = setup.seed + launchIndex;
    options.dataFolder = boltwise::PlayerDataFolder(setup.dataDir);
    options.assets = std::move(assets).value();
    if (auto document = resources.LoadText(boltwise::kAdsDocumentPath)) {
        options.adsDocument = std::move(document).value();
    }
    boltwise::DesktopSdkOptions sdkOptions;
    sdkOptions.houseAds.loadLatencySeconds = setup.adLatency;
    sdkOptions.remoteValues = setup.remoteValues;
    sdkOptions.utcOffset = setup.utcOffset;
    sdkOptions.audio = setup.audio;
    // The SDKs are built on the clock that Create passes in rather than on one of their own. The
    // lambda holds locals by reference, so it must not be called after BuildLaunch returns.
    auto world = boltwise::World::Create(std::move(options), [&](const engine::Clock& clock) {
        return std::unique_ptr<boltwise::Sdks>(
            boltwise::Sdks::Desktop(clock, setup.dataDir, setup.resources, sdkOptions));
    });
    if (!world) {
        return engine::Error{world.error()};
    }
    return std::make_unique<boltwise::Launch>(
        std::move(world).value(), resources,
        setup.screenSize.value_or(boltwise::MainScene::kDefaultScreen));
}

// `dev_` is built from `setup_` because the parameter has been moved from by then. Members are
// initialised in the order the class declares them, so `setup_` has to come before `dev_` there.
PlayRunner::PlayRunner(PlaySetup setup, std::ostream& out, PlayHooks hooks)
    : setup_(std::move(setup)),
      out_(out),
      hooks_(std::move(hooks)),
      // The panels' batch files and saved masks go to a folder of their own in the data folder.
      dev_(boltwise::DeveloperToolsOptions{
          boltwise::DataAssets::DeveloperFolder(setup_.dataDir), {}, {}, {}, {}, {}}) {}

PlayRunner::~PlayRunner() = default;

engine::Status PlayRunner::Start() {
    return NewLaunch();
}

// Seconds across all launches. If the first launch ended at 12.5 and the current one has run for
// 2, this gives 14.5. Between launches it stands still at endedTime_.
double PlayRunner::Now() const {
    if (launch_ == nullptr) {
        return endedTime_;
    }
    return endedTime_ + launch_->GetWorld().Clock().RealtimeSinceStartup();
}

// The old launch is destroyed before the new one is built, so two worlds do not share the data
// folder at once. If the build fails there is no launch left, and launches_ stays as it was.
engine::Status PlayRunner::NewLaunch() {
    if (launch_ != nullptr) {
        // The opened pages and the clock belong to the old world, so both are read before the
        // reset, and the panels are told to forget the launch while it still exists.
        CollectOpened();
        endedTime_ = Now();
        dev_.Forget();
        launch_.reset();
    }
    auto launch = BuildLaunch(setup_, endedTime_, static_cast<std::uint64_t>(launches_));
    if (!launch) {
        return engine::Error{launch.error()};
    }
    launch_ = std::move(launch).value();
    ++launches_;
    quit_ = false;
    Settle();
    return engine::Status::Ok();
}

// Runs what is already due without waiting for a frame, so an answer shows the effects of its
// command. An action that queues another due one gets a further pass, up to kSettlePasses; the
// limit stops an endless chain from hanging the script.
void PlayRunner::Settle() {
    if (launch_ == nullptr) {
        return;
    }
    auto& dispatcher = launch_->GetWorld().Dispatcher();
    const double now = launch_->GetWorld().Clock().RealtimeSinceStartup();
    for (int pass = 0; pass < kSettlePasses; ++pass) {
        const auto due = dispatcher.NextDueTime();
        if (!due || *due > now) {
            break;
        }
        dispatcher.RunDueActions();
    }
}

void PlayRunner::Answer(const Json& answer) {
    // The indent of -1 keeps the answer on one line, and `replace` swaps broken UTF-8 for a
    // replacement character where dump would otherwise throw. The flush below matters to a program
    // that waits for the answer at the other end of a pipe.
    out_ << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out_.flush();
}

bool PlayRunner::Fail(const std::string& problem, int lineNumber) {
    Answer({{"error", problem}, {"line", lineNumber}});
    return false;
}

bool PlayRunner::Wait(double seconds, std::string& problem) {
    // The frames Launch::RunFor would run, each handed to the developer panels and the host
    // as it ends.
    const double frame = launch_->FrameSeconds();
    // With a frame of 1/60 s, 0.04 s runs as two whole frames and one of about 0.0067 s. The 1e-9
    // margin stops a rounding remainder of the subtractions from running one more tiny frame. Zero
    // seconds run no frame.
    for (double left = seconds; left > 1e-9;) {
        const double dt = left < frame ? left : frame;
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

// Returns true when the script may go on and false after an error. The checks have a fixed order:
// known name, launch, the test for a living launch, the host's commands, then the built-in ones.
// The code after the launch test uses launch_ without checking it again.
bool PlayRunner::Line(const std::string& text, int lineNumber) {
    std::string line = text;
    if (const auto hash = line.find('#'); hash != std::string::npos) {
        line.erase(hash);
    }
    const std::vector<std::string> words = Words(line);
    if (words.empty()) {
        return true;
    }
    const std::string& command = words[0];
    auto arguments = [&](std::size_t count) { return words.size() == count + 1; };
    static const char* const kKnown[] = {"wait",       "tap",    "tap-stick", "ad",    "background",
                                         "foreground", "quit",   "launch",    "state", "node",
                                         "buttons",    "scroll", "type",      "dev"};
    bool known = false;
    for (const char* name : kKnown) {
        known = known || command == name;
    }
    // A host command runs only if its name is not built in, so hooks cannot replace a built-in
    // one. An unknown name is reported as such even after quit.
    const auto own = hooks_.commands.find(command);
    if (!known && own == hooks_.commands.end()) {
        return Fail("unknown command \"" + command + "\"", lineNumber);
    }
    // Handled ahead of the quit test because it is the way back from a quit. It also works while a
    // game is running, which it drops without sending a quit event.
    if (command == "launch") {
        if (!arguments(0)) {
            return Fail("launch takes no arguments", lineNumber);
        }
        if (const auto started = NewLaunch(); !started) {
            return Fail(started.error(), lineNumber);
        }
        Answer({{"launch", launches_}, {"t", Rounded(Now())}});
        return true;
    }
    if (quit_ || launch_ == nullptr) {
        return Fail("\"" + command + "\" after quit: only launch starts the game again",
                    lineNumber);
    }
    if (!known) {
        return own->second(words, lineNumber);
    }
    boltwise::Launch& game = *launch_;
    // Null while the splash is on. The branches below then use the splash's canvas and directory
    // in place of the main scene's.
    boltwise::MainScene* main = game.Main();

    if (command == "type") {
        // The text as written after the command, spaces and all.
        const std::size_t at = text.find("type") + 4;
        const std::size_t start = text.find_first_not_of(" \t", at);
        // "type  Ann Lee " gives "Ann Lee": inner spaces stay, while blanks at both ends go. The
        // raw text is used, not `line`, so a '#' is typed too.
        const std::string typed =
            start == std::string::npos
                ? std::string()
                : text.substr(start, text.find_last_not_of(" \t\r") + 1 - start);
        if (typed.empty()) {
            return Fail("type needs the text to type", lineNumber);
        }
        if (hooks_.typing && hooks_.typing(typed)) {
            Settle();
            Answer({{"type", typed}, {"taken", true}, {"panel", true}});
            return true;
        }
        engine::ui::Canvas& canvas = main != nullptr ? main->Canvas() : game.Splash()->Canvas();
        const bool taken = canvas.TypeText(typed);
        Settle();
        Json answer{{"type", typed}, {"taken", taken}};
        if (!taken) {
            answer["why"] = "no text field has the keyboard";
        }
        Answer(answer);
        return true;
    }
    if (command == "dev") {
        auto answer = dev_.Run(game, words);
        if (!answer) {
            return Fail(answer.error(), lineNumber);
        }
        Settle();
        Answer(answer.value());
        return true;
    }
    if (command == "wait") {
        const auto seconds = arguments(1) ? ParseSeconds(words[1]) : std::nullopt;
        if (!seconds || *seconds < 0) {
            return Fail("wait needs a number of seconds, 0 or more", lineNumber);
        }
        std::string problem;
        if (!Wait(*seconds, problem)) {
            return Fail(problem, lineNumber);
        }
        Settle();
        Answer({{"wait", *seconds}, {"t", Rounded(Now())}});
        return true;
    }
    if (command == "tap" || command == "node") {
        if (!arguments(1)) {
            return Fail(command + " needs one Owner/name path", lineNumber);
        }
        const std::string& path = words[1];
        engine::ui::NodeDirectory& directory =
            main != nullptr ? main->Directory() : game.Splash()->Directory();
        engine::ui::Node* node = directory.Find(path);
        if (node == nullptr) {
            return Fail("no node is named \"" + path + "\"", lineNumber);
        }
        if (command == "node") {
            Json answer{{"node", path}, {"active", node->ActiveInHierarchy()}};
            if (const auto* label = node->GetLabel()) {
                answer["text"] = label->text;
            }
            Answer(answer);
            return true;
        }
        if (node->GetButton() == nullptr) {
            return Fail("\"" + path + "\" is not a button", lineNumber);
        }
        engine::ui::Canvas& canvas = main != nullptr ? main->Canvas() : game.Splash()->Canvas();
        // A refused tap is no script error: the answer carries `taken` false with the reason, and
        // the script goes on. An unknown name or a node without a button does stop it.
        const engine::ui::TapResult result = canvas.Tap(*node);
        Settle();
        Json answer{{"tap", path}, {"taken", result.taken}};
        if (!result.taken) {
            answer["why"] = result.why;
        }
        Answer(answer);
        return true;
    }
    if (command == "tap-stick") {
        const auto index = arguments(1) ? engine::ParseWholeNumber<int>(words[1]) : std::nullopt;
        if (!index) {
            return Fail("tap-stick needs a column number", lineNumber);
        }
        // Before the main scene exists the tap is answered as not taken. An index outside the
        // board is left to TapColumn.
        const bool taken = main != nullptr && main->TapColumn(*index);
        Settle();
        Answer({{"tapStick", *index}, {"taken", taken}});
        return true;
    }
    if (command == "ad") {
        if (!arguments(1) || (words[1] != "finish" && words[1] != "close" && words[1] != "fail")) {
            return Fail("ad needs finish, close or fail", lineNumber);
        }
        platform::HouseAds& house = Desktop(game.GetWorld()).houseAds;
        const auto view = house.OnScreen();
        if (!view) {
            return Fail("no ad is on screen", lineNumber);
        }
        Json answer{{"ad", words[1]}, {"format", platform::HouseAdFormatName(view->format)}};
        bool done = false;
        if (words[1] == "finish") {
            std::string problem;
            if (view->secondsLeft > 0 && !Wait(view->secondsLeft, problem)) {
                return Fail(problem, lineNumber);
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
                    return Fail(problem, lineNumber);
                }
            }
            // Read before Close, because afterwards the ad may be off the screen. If the ad went
            // away during the waiting, `last` is empty and nothing counts as earned.
            const auto last = house.OnScreen();
            const bool earned = last && last->secondsLeft <= 0;
            done = house.Close();
            answer["rewarded"] =
                view->format == platform::HouseAdFormat::Rewarded && done && earned;
        } else if (words[1] == "close") {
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
    if (command == "background" || command == "foreground" || command == "quit") {
        if (!arguments(0)) {
            return Fail(command + " takes no arguments", lineNumber);
        }
        // Both values are read before the event is sent, since its handlers could change them.
        const bool adShowing = boltwise::IAAController::IsAdsShowing();
        const bool playing = main != nullptr && main->UI().isPlaying;
        Json answer;
        if (command == "foreground") {
            game.OnApplicationPause(false);
            answer = {{"foreground", true}};
        } else {
            if (command == "background") {
                game.OnApplicationPause(true);
            } else {
                game.OnApplicationQuit();
            }
            // What the record's handlers do: nothing at all while an ad is up.
            const bool saves = main != nullptr && !adShowing;
            // levelSaved depends on recordSaved, so with an ad showing both are false even in the
            // middle of a level.
            answer = {{command, true}, {"recordSaved", saves}, {"levelSaved", saves && playing}};
        }
        Settle();
        // As in NewLaunch, what the world holds is gathered before it is destroyed. From here Now
        // returns the stored endedTime_, so `t` below still has the right time.
        if (command == "quit") {
            CollectOpened();
            endedTime_ = Now();
            dev_.Forget();
            launch_.reset();
            quit_ = true;
        }
        answer["t"] = Rounded(Now());
        Answer(answer);
        return true;
    }
    if (command == "scroll") {
        return Scroll(words, lineNumber);
    }
    if (command == "state") {
        if (!arguments(0)) {
            return Fail("state takes no arguments", lineNumber);
        }
        Json state = State();
        // The host can change the answer before it is printed; `buttons` is the other built-in
        // answer offered to it.
        if (hooks_.amend) {
            hooks_.amend(command, state);
        }
        Answer(state);
        return true;
    }
    // buttons
    if (!arguments(0)) {
        return Fail("buttons takes no arguments", lineNumber);
    }
    // The last known name needs no test of its own. A name added to kKnown without a branch above
    // would therefore end up here.
    engine::ui::Canvas& canvas = main != nullptr ? main->Canvas() : game.Splash()->Canvas();
    engine::ui::NodeDirectory& directory =
        main != nullptr ? main->Directory() : game.Splash()->Directory();
    Json paths = Json::array();
    for (engine::ui::Node* button : canvas.ReachableButtons()) {
        const std::string name = directory.NameOf(*button);
        paths.push_back(name.empty() ? button->Path() : name);
    }
    Json answer{{"buttons", paths}};
    if (hooks_.amend) {
        hooks_.amend(command, answer);
    }
    Answer(answer);
    return true;
}

Json PlayRunner::AdOnScreen() const {
    const auto view = Desktop(launch_->GetWorld()).houseAds.OnScreen();
    if (!view) {
        return nullptr;
    }
    return {{"format", platform::HouseAdFormatName(view->format)},
            {"placement", view->placement.empty() ? Json(nullptr) : Json(view->placement)}};
}

bool PlayRunner::Scroll(const std::vector<std::string>& words, int lineNumber) {
    if (words.size() != 3) {
        return Fail("scroll needs a list's Owner/name path and an item number", lineNumber);
    }
    boltwise::Launch& game = *launch_;
    boltwise::MainScene* main = game.Main();
    engine::ui::NodeDirectory& directory =
        main != nullptr ? main->Directory() : game.Splash()->Directory();
    const std::string& path = words[1];
    engine::ui::Node* node = directory.Find(path);
    if (node == nullptr) {
        return Fail("no node is named \"" + path + "\"", lineNumber);
    }
    engine::ui::ScrollList* list = node->GetScrollList();
    if (list == nullptr) {
        return Fail("\"" + path + "\" is not a scrolling list", lineNumber);
    }
    const auto item = engine::ParseWholeNumber<int>(words[2]);
    // Tested before the range, whose message would otherwise read "items 0 to -1".
    if (list->ItemCount() == 0) {
        return Fail("\"" + path + "\" has no items now", lineNumber);
    }
    if (!item || *item < 0 || *item >= list->ItemCount()) {
        return Fail("\"" + path + "\" has items 0 to " + std::to_string(list->ItemCount() - 1) +
                        "; no item \"" + words[2] + "\"",
                    lineNumber);
    }
    list->JumpToItem(*item);
    Settle();
    Answer({{"scroll", path},
            {"item", *item},
            {"visible", list->VisibleItems()},
            {"active", node->ActiveInHierarchy()}});
    return true;
}

// Copies what the current world has opened into the runner's own list, which outlives that world.
// An entry is an object with one key, such as {"web": address}. Needs a living launch.
void PlayRunner::CollectOpened() {
    for (const auto& request : Desktop(launch_->GetWorld()).opened.Take()) {
        opened_.push_back({{request.kind, request.what}});
    }
}

// Not const, because reporting hands over the opened list and leaves it empty. The caller has to
// make sure that there is a launch.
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
    // Set up front so that the answer has the same keys during the splash, when the block below is
    // skipped.
    state["screen"] = "none";
    state["mask"] = false;
    state["canClickHop"] = false;
    state["gameState"] = "IDLE";
    state["level"] = nullptr;
    state["typeLevel"] = nullptr;
    state["counter"] = nullptr;
    state["hand"] = -1;
    if (main != nullptr) {
        boltwise::UIManager& ui = main->UI();
        boltwise::GameManager& manager = main->Game();
        // The play screen is tested first, so it wins if both roots are active; with neither,
        // "none" stays.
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
        if (!manager.sticks.empty()) {
            state["level"] = manager.currentLevel.no;
            state["typeLevel"] = TypeLevelName(manager.currentLevel.typeLevel);
            // The three lists run in parallel: entry 2 of board, capacity and done describes the
            // same column.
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
        if (ui.uiPlaying->objMode->ActiveInHierarchy()) {
            state["counter"] = ui.uiPlaying->valueLevel;
        }
        state["hand"] = manager.cacheIndexTap1;
    }
    state["popups"] = popups;
    state["board"] = board;
    state["capacity"] = capacity;
    state["done"] = done;
    state["ad"] = AdOnScreen();
    bool banner = false;
    for (const auto& strip : Desktop(world).houseAds.Banners()) {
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
        // Stored text that does not parse is reported as null, as if there were no record, and
        // does not fail the command.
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
    // Collecting first takes in what was opened since the last collection; the exchange then hands
    // the list over and leaves an empty one for the next state.
    CollectOpened();
    state["opened"] = std::exchange(opened_, Json::array());
    return state;
}

}  // namespace tools
