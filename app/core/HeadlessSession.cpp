/*
 * Plays the game from a script with no window, drawing into an off-screen surface and answering in
 * JSON. RunHeadless turns the command line into options, opens a session, feeds it the script line
 * by line and picks the exit status. The session hands each line to a PlayRunner, which calls back
 * through hooks to draw frames, run the host's own commands and add rectangles to some answers.
 * The pointer, wheel and key handlers draw first, offer the input to the developer panels, and
 * only then to the game. They share one surface, renderer and frame drawer, which Open must build
 * before the runner starts.
 */
#include "app/core/HeadlessSession.h"

#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <system_error>

#include "app/core/FrameRenderer.h"
#include "app/core/InputRouter.h"
#include "app/dev/DevPanels.h"
#include "engine/Number.h"
#include "engine/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"
#include "game/Launch.h"
#include "runner/KeyPress.h"
#include "runner/Options.h"

namespace app {

namespace {

using engine::Json;

/// The clock a headless run starts on unless told otherwise: fixed, so the same script draws
/// the same pictures whenever it runs.
constexpr const char* kDefaultNow = "20260105100000";
constexpr const char* kHeadlessKeyProblem =
    "key needs one key name, e.g. Tab, Shift+Tab, Enter, Escape, 1, U, Backspace";
/// The panels' animations move at the game's frame rate, whatever drawing costs.
constexpr double kPanelFrameSeconds = 1.0 / 60;
/// Most notches one `wheel` turns either way: enough to run the whole level list from end to
/// end, and far short of what would overflow the list's scroll offset.
constexpr int kMostWheelNotches = 10000;

// The four values are rounded separately, halves away from zero, so a right edge worked out from
// the answer can be a pixel off: x 10.4 with w 5.4 answers 10 and 5, though the edge lies at 15.8.
Json RectAnswer(float x, float y, float w, float h) {
    return Json::array({std::lround(x), std::lround(y), std::lround(w), std::lround(h)});
}

/// A shot's name becomes a file name in the shots folder, and nothing outside it.
bool GoodShotName(const std::string& name) {
    // With no slash among the allowed characters and no leading dot, neither a folder nor ".." can
    // be named: "level-1.win" passes, "../a" does not.
    if (name.empty() || name.size() > 100 || name.front() == '.') {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

// Turns what a pointer did into a script answer. The target decides which key is set, and `x`, `y`
// are echoed as the script gave them, not as the pixel's middle.
Json OutcomeAnswer(const PointerOutcome& outcome, float x, float y) {
    Json answer{{"click", Json::array({x, y})}};
    switch (outcome.target) {
        case PointerOutcome::Target::Column:
            answer["tapStick"] = outcome.column;
            break;
        case PointerOutcome::Target::Button:
        case PointerOutcome::Target::Blocked:
            // A blocked button answers under the same key as a pressed one; only `taken` and `why`
            // below tell them apart.
            answer["tap"] = outcome.path;
            break;
        case PointerOutcome::Target::Overlay:
            answer["overlay"] = true;
            break;
        case PointerOutcome::Target::List:
            answer["list"] = outcome.path;
            break;
        case PointerOutcome::Target::Nothing:
            answer["tap"] = nullptr;
            break;
    }
    answer["taken"] = outcome.taken;
    // A reason is given only for a refusal that has one, so a script must not count on `why` being
    // there whenever `taken` is false.
    if (!outcome.taken && !outcome.why.empty()) {
        answer["why"] = outcome.why;
    }
    return answer;
}

}  // namespace

HeadlessSession::HeadlessSession(HeadlessOptions options, std::ostream& out)
    : options_(std::move(options)), out_(out) {}

HeadlessSession::~HeadlessSession() {
    // The game goes before the pictures it drew with, and those before their renderer.
    runner_.reset();
    panels_.reset();
    input_.reset();
    frame_.reset();
    // A software renderer draws into the surface it was made for, so it goes before that surface.
    // Either pointer may still be null here when Open gave up early.
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

// Builds a session in order of need: surface, renderer, frame drawer, input, panels, runner. On an
// error the half-built session is destroyed on return, and its destructor copes with the parts not
// yet made.
engine::Expected<std::unique_ptr<HeadlessSession>> HeadlessSession::Open(HeadlessOptions options,
                                                                         std::ostream& out) {
    // `size` stays the whole picture while the setup gets only the game's area. A size of
    // 1000x1000 is wider than 9:16, so the surface is 1000x1000 and the scene is built for
    // 563x1000.
    const engine::Vec2 size =
        options.setup.screenSize.value_or(engine::Vec2{kDefaultWidth, kDefaultHeight});
    // The scene is built for the game's own area of the picture, as the window builds it.
    const SDL_Rect area =
        FrameRenderer::GameArea({0, 0, static_cast<int>(size.x), static_cast<int>(size.y)});
    options.setup.screenSize = engine::Vec2{static_cast<float>(area.w), static_cast<float>(area.h)};
    // The options are moved into the session here, after the area was written into them; from this
    // line on they are read through session->options_.
    std::unique_ptr<HeadlessSession> session(new HeadlessSession(std::move(options), out));
    session->surface_ = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(size.x), static_cast<int>(size.y), 32, SDL_PIXELFORMAT_ARGB8888);
    if (session->surface_ == nullptr) {
        return engine::Error{std::string("no surface to draw on: ") + SDL_GetError()};
    }
    // Scaled pictures are smoothed, as in the window.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL reads the quality hint as a texture is created, so it is set before anything here makes
    // one. The renderer does not own surface_, which is why the destructor frees both.
    session->renderer_ = SDL_CreateSoftwareRenderer(session->surface_);
    if (session->renderer_ == nullptr) {
        return engine::Error{std::string("no software renderer: ") + SDL_GetError()};
    }
    auto frame = FrameRenderer::Create(session->renderer_, session->options_.fonts);
    if (!frame) {
        return engine::Error{frame.error()};
    }
    session->frame_ = std::move(frame).value();
    session->frame_->SetOverlays(session->options_.overlays);
    session->input_ = std::make_unique<InputRouter>(*session->frame_);
    session->panels_ =
        std::make_unique<DevPanels>(session->renderer_, session->options_.fonts.PanelFont());
    // The hooks keep a bare pointer to the session. It lives on the heap and only its unique_ptr
    // is moved, so that pointer holds after Open returns.
    session->runner_ = std::make_unique<runner::PlayRunner>(session->options_.setup, session->out_,
                                                            session->Hooks());
    // Starting is a separate step from construction, so runner_ is already set if a hook draws
    // during the start: DrawFrame reads it.
    if (const auto started = session->runner_->Start(); !started) {
        return engine::Error{started.error()};
    }
    // Gives the surface a picture before the first script line runs.
    session->DrawFrame();
    return session;
}

// A command paired with a pointer to the member function that runs it. No session is bound in, so
// one table serves every session and the usage text too.
struct HeadlessSession::HostCommand {
    /// The row as the runner takes it, but for its handler.
    runner::ScriptCommand row;
    Handler handler;
};

// The table is built once, on the first call, and handed out by reference. The counts after each
// name leave out the name itself, while the handlers count it: `wheel` has 3 here and its handler
// looks for 4 words. Changing a command's arguments means changing both, and the message repeated
// in the handler.
const std::vector<HeadlessSession::HostCommand>& HeadlessSession::HostCommands() {
    using runner::UsageEntry;
    static const std::vector<HostCommand> commands = {
        {{"shot", 1, 1,
          "shot needs one name of letters, digits, '-', '_' and '.', not starting with '.'",
          nullptr,
          UsageEntry("shot NAME", {"write the frame as DIR/NAME.png (needs --shots DIR)"})},
         &HeadlessSession::Shot},
        {{"click", 2, 2, "click needs a window pixel X Y in whole numbers", nullptr,
          UsageEntry("click X Y",
                     {"a pointer press and release at window pixel X, Y: it reaches the",
                      "button or column drawn there and answers like tap or tap-stick"})},
         &HeadlessSession::Click},
        {{"drag", 4, 4, "drag needs window pixels X1 Y1 X2 Y2 in whole numbers", nullptr,
          UsageEntry("drag X1 Y1 X2 Y2",
                     {"press at X1 Y1, move to X2 Y2 and let go: a scrolling list there",
                      "follows the finger"})},
         &HeadlessSession::Drag},
        {{"wheel", 3, 3, "wheel needs a window pixel X Y and whole notches N from -10000 to 10000",
          nullptr,
          UsageEntry("wheel X Y N", {"N notches of a mouse wheel over X Y (positive: away,",
                                     "upwards; at most 10000 either way)"})},
         &HeadlessSession::Wheel},
    };
    return commands;
}

// Works on copies of the rows with no handler filled in, so the help can be printed before any
// session exists.
std::string HeadlessSession::CommandsUsage() {
    std::vector<runner::ScriptCommand> rows;
    for (const HostCommand& command : HostCommands()) {
        rows.push_back(command.row);
    }
    return runner::CommandUsage(rows);
}

// Everything the runner calls back into. Each function here captures `this`, so the runner must
// not outlive the session; the destructor resets it first.
runner::PlayHooks HeadlessSession::Hooks() {
    runner::PlayHooks hooks;
    hooks.afterFrame = [this](boltwise::Launch&, double) { DrawFrame(); };
    for (const HostCommand& command : HostCommands()) {
        runner::ScriptCommand row = command.row;
        // Binds the table's member pointer to this session. The handler is copied into the
        // closure, and the line's words reach it with the command's name still at index 0.
        row.run = [this, handler = command.handler](runner::PlayRunner&,
                                                    const runner::ScriptLine& line) {
            return (this->*handler)(line.words, line.number);
        };
        hooks.commands.push_back(std::move(row));
    }
    hooks.amend = [this](std::string_view command, Json& answer) { Amend(command, answer); };
    // Key expects a script line's words, so the name is wrapped as one, with "key" in front.
    hooks.key = [this](const std::string& name, int lineNumber) {
        return Key({"key", name}, lineNumber);
    };
    // False means no panel took the text, and then no frame is drawn either.
    hooks.typing = [this](const std::string& text) {
        if (!panels_->Type(text)) {
            return false;
        }
        DrawFrame();
        return true;
    };
    return hooks;
}

// Draws the game, then the panels over it, and times the two together. Without a launch it does
// nothing and the frame is not counted. The handlers and the `buttons` answer call it too, so the
// statistics cover more frames than the game's own steps.
void HeadlessSession::DrawFrame() {
    boltwise::Launch* launch = runner_->CurrentLaunch();
    if (launch == nullptr) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    // The look is read from the developer tools on each draw, so a change there shows in the next
    // frame.
    frame_->SetBoardLook(DevPanels::LookOf(runner_->Dev().Tools()));
    frame_->Draw(*launch, Viewport(), Output());
    panels_->Draw(runner_->Dev().Tools(), Output(), kPanelFrameSeconds,
                  frame_->ColumnRects(*launch, Viewport()));
    // SDL may hold draw calls back in a batch. WritePng reads the surface directly, so they must
    // be carried out here, which also puts their cost inside the measured time.
    SDL_RenderFlush(renderer_);
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    ++stats_.frames;
    totalMs_ += spent.count();
    stats_.worstMs = std::max(stats_.worstMs, spent.count());
}

// The mean is worked out on a copy, so asking changes nothing: 3 frames over 30 ms give 10. With
// no frames the division is skipped.
FrameStats HeadlessSession::Stats() const {
    FrameStats stats = stats_;
    if (stats.frames > 0) {
        stats.meanMs = totalMs_ / stats.frames;
    }
    return stats;
}

// Writes the surface as it stands, without drawing; a caller that wants the current state draws
// first, as Shot does.
engine::Status HeadlessSession::WritePng(const std::filesystem::path& file) const {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr) {
        return engine::Error{std::string("the frame cannot be converted: ") + SDL_GetError()};
    }
    // ABGR8888 is R, G, B, A in memory on a little-endian machine: the order PNG wants.
    const int written =
        stbi_write_png(file.c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
    // The converted copy is freed before the result is looked at, so both ways out release it.
    SDL_FreeSurface(rgba);
    if (written == 0) {
        return engine::Error{"cannot write " + file.string()};
    }
    return engine::Status::Ok();
}

bool HeadlessSession::Shot(const std::vector<std::string>& words, int lineNumber) {
    if (words.size() != 2 || !GoodShotName(words[1])) {
        return runner_->Fail(
            "shot needs one name of letters, digits, '-', '_' and '.', not starting with '.'",
            lineNumber);
    }
    if (options_.shotsDir.empty()) {
        return runner_->Fail("shot needs --shots DIR to write into", lineNumber);
    }
    // This form reports through `error` instead of throwing. The code is not read: a folder that
    // could not be made shows up as WritePng's failure below.
    std::error_code error;
    std::filesystem::create_directories(options_.shotsDir, error);
    const std::filesystem::path file = options_.shotsDir / (words[1] + ".png");
    DrawFrame();
    if (const auto written = WritePng(file); !written) {
        return runner_->Fail(written.error(), lineNumber);
    }
    runner_->Answer({{"shot", words[1]}, {"file", file.string()}});
    return true;
}

bool HeadlessSession::Click(const std::vector<std::string>& words, int lineNumber) {
    // Parsing waits on the word count, so a short line never reads past the end of `words`; a
    // wrong count and a bad number end in the same message.
    const auto x = words.size() == 3 ? engine::ParseWholeNumber<int>(words[1]) : std::nullopt;
    const auto y = words.size() == 3 ? engine::ParseWholeNumber<int>(words[2]) : std::nullopt;
    if (!x || !y) {
        return runner_->Fail("click needs a window pixel X Y in whole numbers", lineNumber);
    }
    // The bounds are the whole picture's, not the game area's, so the shaded sides can be clicked.
    // In a 540-wide window x runs from 0 to 539.
    if (*x < 0 || *y < 0 || *x >= surface_->w || *y >= surface_->h) {
        return runner_->Fail("click " + words[1] + " " + words[2] + " is outside the " +
                                 std::to_string(surface_->w) + "x" + std::to_string(surface_->h) +
                                 " window",
                             lineNumber);
    }
    boltwise::Launch* launch = runner_->CurrentLaunch();
    // What the pointer lands on is what was drawn last; draw it now, as a person sees it.
    DrawFrame();
    // The middle of the pixel, as a mouse reports it.
    const SDL_FPoint pixel{static_cast<float>(*x) + 0.5f, static_cast<float>(*y) + 0.5f};
    // Panels lie over the game, so they are asked first. ImGui notices input as it draws a frame,
    // so the press gets a frame of its own; the one for the release is drawn in AnswerPanelPress.
    if (panels_->Press(pixel)) {
        DrawFrame();
        panels_->Release(pixel);
        AnswerPanelPress({{"click", Json::array({*x, *y})}});
        return true;
    }
    // The outcome is fixed before Settle, so the answer names what was hit, not what shows
    // afterwards.
    const PointerOutcome outcome = input_->Click(*launch, pixel, Viewport());
    runner_->Settle();
    runner_->Answer(OutcomeAnswer(outcome, static_cast<float>(*x), static_cast<float>(*y)));
    return true;
}

// Press, ten moves and a release, sent wholly to the panels or wholly to the game depending on who
// takes the press.
bool HeadlessSession::Drag(const std::vector<std::string>& words, int lineNumber) {
    std::vector<int> at;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (const auto value = engine::ParseWholeNumber<int>(words[i])) {
            at.push_back(*value);
        }
    }
    // Words that are not numbers were left out of `at`, so `drag 1 x 3 4` has five words but three
    // numbers and is refused. Both tests are needed.
    if (words.size() != 5 || at.size() != 4) {
        return runner_->Fail("drag needs window pixels X1 Y1 X2 Y2 in whole numbers", lineNumber);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // Even places hold X and are held against the width, odd ones Y against the height.
        if (at[i] < 0 || at[i] >= (i % 2 == 0 ? surface_->w : surface_->h)) {
            return runner_->Fail("drag " + words[1] + " " + words[2] + " " + words[3] + " " +
                                     words[4] + " leaves the " + std::to_string(surface_->w) + "x" +
                                     std::to_string(surface_->h) + " window",
                                 lineNumber);
        }
    }
    boltwise::Launch* launch = runner_->CurrentLaunch();
    DrawFrame();
    const SDL_FPoint from{at[0] + 0.5f, at[1] + 0.5f};
    const SDL_FPoint to{at[2] + 0.5f, at[3] + 0.5f};
    constexpr int kSteps = 10;
    if (panels_->Press(from)) {
        DrawFrame();
        // Each move is drawn, so the panel sees the pointer travel. From 100.5 to 200.5 the first
        // stop is 110.5, and the tenth, where t is exactly 1, is the end point.
        for (int step = 1; step <= kSteps; ++step) {
            const float t = static_cast<float>(step) / kSteps;
            panels_->Move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            DrawFrame();
        }
        panels_->Release(to);
        AnswerPanelPress({{"drag", Json::array({at[0], at[1], at[2], at[3]})}});
        return true;
    }
    input_->Press(*launch, from, Viewport());
    // A finger moves in small steps, as a pointer's motion events come.
    for (int step = 1; step <= kSteps; ++step) {
        const float t = static_cast<float>(step) / kSteps;
        input_->Move(*launch, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t},
                     Viewport());
    }
    const PointerOutcome outcome = input_->Release(*launch, to, Viewport());
    runner_->Settle();
    // Built from the starting pixel as for a click; that entry is then replaced by one with all
    // four numbers.
    Json answer = OutcomeAnswer(outcome, static_cast<float>(at[0]), static_cast<float>(at[1]));
    answer.erase("click");
    answer["drag"] = Json::array({at[0], at[1], at[2], at[3]});
    runner_->Answer(answer);
    return true;
}

bool HeadlessSession::Wheel(const std::vector<std::string>& words, int lineNumber) {
    const auto x = words.size() == 4 ? engine::ParseWholeNumber<int>(words[1]) : std::nullopt;
    const auto y = words.size() == 4 ? engine::ParseWholeNumber<int>(words[2]) : std::nullopt;
    const auto notches = words.size() == 4 ? engine::ParseWholeNumber<int>(words[3]) : std::nullopt;
    if (!x || !y || !notches || std::abs(*notches) > kMostWheelNotches) {
        return runner_->Fail(
            "wheel needs a window pixel X Y and whole notches N from -10000 to 10000", lineNumber);
    }
    if (*x < 0 || *y < 0 || *x >= surface_->w || *y >= surface_->h) {
        return runner_->Fail("wheel " + words[1] + " " + words[2] + " is outside the " +
                                 std::to_string(surface_->w) + "x" + std::to_string(surface_->h) +
                                 " window",
                             lineNumber);
    }
    boltwise::Launch* launch = runner_->CurrentLaunch();
    DrawFrame();
    // Once a panel takes the wheel `scrolled` is simply true, while the game's answer below
    // carries what the router reported.
    if (panels_->Wheel({*x + 0.5f, *y + 0.5f}, static_cast<float>(*notches))) {
        AnswerPanelPress({{"wheel", Json::array({*x, *y, *notches})}, {"scrolled", true}});
        return true;
    }
    const bool scrolled =
        input_->Wheel(*launch, {*x + 0.5f, *y + 0.5f}, Viewport(), static_cast<float>(*notches));
    runner_->Settle();
    runner_->Answer({{"wheel", Json::array({*x, *y, *notches})}, {"scrolled", scrolled}});
    return true;
}

// Offers a key to three takers in turn: a panel's field, the panels' own shortcuts, then the game.
// The first to take it writes the answer and the rest never see it.
bool HeadlessSession::Key(const std::vector<std::string>& words, int lineNumber) {
    // The conditional yields a temporary string, which the reference keeps alive to the end of the
    // function. A wrong word count leaves the name empty, and that is refused below as an unknown
    // key.
    const std::string& name = words.size() == 2 ? words[1] : std::string();
    // The game's names first (Enter, Shift+Tab), then SDL's for every other key a developer
    // panel's field takes (End, Return, M).
    std::string sdlName = name;
    Uint16 mod = KMOD_NONE;
    if (name == "Enter") {
        sdlName = "Return";
    } else if (name.starts_with("Shift+")) {
        // Cuts the six characters of the prefix: "Shift+Tab" becomes "Tab" with the modifier set,
        // and a bare "Shift+" becomes empty and is refused.
        sdlName = name.substr(6);
        mod = KMOD_LSHIFT;
    }
    const SDL_Keycode key = sdlName.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(sdlName.c_str());
    if (key == SDLK_UNKNOWN) {
        return runner_->Fail(kHeadlessKeyProblem, lineNumber);
    }
    boltwise::Launch* launch = runner_->CurrentLaunch();
    DrawFrame();
    // By name: without a keyboard the key map that turns key codes into scancodes is empty.
    const SDL_Scancode scancode = SDL_GetScancodeFromName(sdlName.c_str());
    if (panels_->Key(scancode, true, mod)) {
        DrawFrame();
        panels_->Key(scancode, false, mod);
        AnswerPanelPress({{"key", name}, {"taken", true}});
        return true;
    }
    // While a text field of the game is being typed into, the shortcuts are passed over, so a
    // letter meant for the field does not work a panel.
    if (!InputRouter::Typing(*launch) && DevPanels::PanelKey(runner_->Dev().Tools(), key)) {
        runner_->Settle();
        runner_->Answer({{"key", name}, {"taken", true}, {"panel", true}});
        return true;
    }
    const auto outcome = input_->Key(*launch, key, mod);
    runner_->Settle();
    Json answer{{"key", name}};
    if (!outcome) {
        answer["taken"] = false;
        answer["why"] = InputRouter::Typing(*launch) ? "typed into the text field"
                                                     : "the game has no use for this key";
        answer["focus"] = runner::FocusName(*launch);
    } else {
        // KeyAnswer replaces the whole object, so the key is put back, under the script's own name
        // for it: Enter, not Return.
        answer = runner::KeyAnswer(*launch, *outcome);
        answer["key"] = name;
    }
    runner_->Answer(answer);
    return true;
}

// Adds what only the host knows, pixel positions, to the `buttons` and `state` answers; other
// commands' answers are left alone.
void HeadlessSession::Amend(std::string_view command, Json& answer) {
    boltwise::Launch* launch = runner_->CurrentLaunch();
    if (launch == nullptr) {
        return;
    }
    if (command == "buttons") {
        // The panels list what they drew, so draw what a press or a dev line made of them
        // first: two frames, as ImGui brings a tab forward in the frame after it is asked.
        DrawFrame();
        DrawFrame();
        engine::ui::Canvas& canvas = FrameRenderer::ShownCanvas(*launch);
        const float scale = canvas.ScaleFactor();
        const float height = canvas.ScreenSize().y;
        const SDL_Rect area = Viewport();
        Json rects = Json::array();
        // One rectangle for each button listed: none while a full-screen ad covers them.
        const bool listed = !answer["buttons"].empty();
        for (engine::ui::Node* button :
             listed ? canvas.ReachableButtons() : std::vector<engine::ui::Node*>{}) {
            // Canvas rectangles are in units counted up from the bottom, window pixels down from
            // the top, so the rectangle's upper edge is flipped. At scale 2 and height 1000, y 100
            // with height 50 gives 1000 - 150 * 2 = 700, plus the area's offset.
            const engine::ui::Rect r = button->CanvasRect();
            rects.push_back(
                RectAnswer(static_cast<float>(area.x) + r.x * scale,
                           static_cast<float>(area.y) + height - (r.y + r.height) * scale,
                           r.width * scale, r.height * scale));
        }
        answer["rects"] = rects;
        answer["overlays"] = frame_->OverlayControls(*launch, Viewport());
        answer["panels"] = panels_->Controls();
        answer["panelWindows"] = panels_->Windows();
    } else if (command == "state") {
        Json columns = Json::array();
        // While the board is not shown there are no rectangles, and `columns` is an empty array.
        for (const SDL_FRect& r : frame_->ColumnRects(*launch, Viewport())) {
            columns.push_back(RectAnswer(r.x, r.y, r.w, r.h));
        }
        answer["columns"] = columns;
    }
}

// The shared ending for any input a panel took. The frame comes first because a panel acts on the
// input while drawing, and only then can TakePress have something to report. Input that worked no
// control answers with `panel` alone.
void HeadlessSession::AnswerPanelPress(Json answer) {
    DrawFrame();
    runner_->Settle();
    answer["panel"] = true;
    if (std::optional<PanelPress> press = panels_->TakePress()) {
        answer["control"] = press->control;
        answer["done"] = press->done;
        if (!press->done) {
            answer["why"] = press->why;
        }
    }
    runner_->Answer(answer);
}

bool HeadlessSession::Line(const std::string& text, int lineNumber) {
    return runner_->Line(text, lineNumber);
}

std::string HeadlessSession::UnsavedProgress() const {
    return runner_->UnsavedProgress();
}

// Lines are numbered from 1. The first one that fails ends the run with 2 and the rest are not
// read; an empty script gives 0.
int HeadlessSession::Run(std::istream& script) {
    int number = 0;
    for (std::string line; std::getline(script, line);) {
        ++number;
        if (!Line(line, number)) {
            return 2;
        }
    }
    return 0;
}

namespace {

/// The exit status of a command line refused.
constexpr int kHeadlessUsageStatus = 64;

const std::string& HeadlessUsage() {
    static const std::string usage =
        "usage: boltwise --headless [--size WxH] [--data-dir DIR] [--resources DIR]\n"
        "                [--now yyyyMMddHHmmss] [--seed N] [--remote FILE] --script FILE|-\n"
        "                [--shots DIR] [--frame-stats] [--ad-latency S] [--utc-offset MINUTES]\n"
        "\n"
        "Runs the game without a window: SDL's software renderer draws every frame into an\n"
        "off-screen WxH surface (540x1170 by default) while the script plays, in the language of\n"
        "`boltwise-tools play` (see its --help), plus:\n" +
        HeadlessSession::CommandsUsage() +
        "Here `key` takes a key as the window does: play's keys, Backspace in a text field, and\n"
        "any key by SDL's name for a developer panel's field (End, Return). `type` types into a\n"
        "developer panel's field when one has the keyboard, `buttons` also answers each\n"
        "button's rectangle in window pixels (\"rects\", in the same order, [x, y, width,\n"
        "height]) with what lies over the game (\"overlays\": a house ad's close\n"
        "control, a banner), and `state` each column's tap rectangle (\"columns\").\n"
        "The clock starts at --now (2026-01-05 10:00:00 UTC by default) and moves only with the\n"
        "script, so the same script draws the same pictures. Without --data-dir the game plays on\n"
        "a fresh folder that is removed at the end. --ad-latency and --utc-offset are play's.\n"
        "--frame-stats prints the frames drawn and the\n"
        "mean and worst time to draw one, in milliseconds, as the last line.\n";
    return usage;
}

/// A folder of our own for a run that was given none, removed when the run ends.
class ScratchFolder {
public:
    ScratchFolder() {
        static int made = 0;
        // The process id keeps runs apart and the counter keeps folders within one run apart, as
        // in boltwise-headless-4321-0. Ids get reused, so anything left under that name is cleared
        // first.
        path_ = std::filesystem::temp_directory_path() /
                ("boltwise-headless-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::error_code error;
        std::filesystem::remove_all(path_, error);
        std::filesystem::create_directories(path_, error);
    }
    ~ScratchFolder() {
        // The error is dropped: a destructor must not throw, and a folder left behind does not
        // change the run's result.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would delete the folder while the first owner still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

// Returns the command line's own status when it stops there, 1 when the session cannot open or the
// last save failed, and otherwise what the script's run gave.
int RunHeadless(std::vector<std::string> args, const std::string& programPath, std::ostream& out,
                std::ostream& err, const Overlays& overlays) {
    HeadlessOptions options;
    options.overlays = overlays;
    // A reference into `options`, filled by the flags below. It must not be used once `options` is
    // moved into the session.
    runner::PlaySetup& setup = options.setup;
    setup.screenSize =
        engine::Vec2{HeadlessSession::kDefaultWidth, HeadlessSession::kDefaultHeight};
    setup.now = runner::ParsePlayTime(kDefaultNow).value();
    bool frameStats = false;
    std::optional<std::string> scriptFile;
    std::optional<std::string> shotsDir;
    std::optional<std::filesystem::path> dataDir;
    runner::CommandLine line("boltwise", HeadlessUsage(), kHeadlessUsageStatus);
    line.Options().Flag("--frame-stats", frameStats);
    runner::DeclarePlayFlags(line.Options(), setup,
                             {.now = true,
                              .seed = true,
                              .remote = true,
                              .adLatency = true,
                              .utcOffset = true,
                              .size = true});
    line.Options()
        .Text("--script", scriptFile)
        .Text("--shots", shotsDir)
        .Resources(setup.resources, programPath)
        .DataFolder(dataDir);
    if (const auto stop = line.Read(args, out, err)) {
        return *stop;
    }
    if (!args.empty()) {
        return line.Refuse(err, "unknown argument " + args.front());
    }
    if (!scriptFile) {
        return line.Refuse(err, "--script FILE is needed (- reads standard input)");
    }
    // Declared before the session, so it is destroyed after it: the game still has its data folder
    // while it shuts down.
    std::optional<ScratchFolder> scratch;
    if (dataDir) {
        setup.dataDir = *dataDir;
    } else {
        scratch.emplace();
        setup.dataDir = scratch->Path();
    }
    if (shotsDir) {
        options.shotsDir = *shotsDir;
    }
    std::ifstream file;
    std::istream* script = &std::cin;
    // The script is opened before the session, so a wrong path is refused without starting the
    // game. `file` must live as long as the pointer to it.
    if (*scriptFile != "-") {
        file.open(*scriptFile);
        if (!file) {
            return line.Refuse(err, "cannot read the script " + *scriptFile);
        }
        script = &file;
    }

    auto session = HeadlessSession::Open(std::move(options), out);
    if (!session) {
        err << "boltwise: " << session.error() << "\n";
        return 1;
    }
    const int status = session.value()->Run(*script);
    // Printed for a failed script too. Times are cut to three decimals: 4.56789 becomes 4568 after
    // scaling and rounding, then 4.568.
    if (frameStats) {
        const FrameStats stats = session.value()->Stats();
        out << Json{{"frameStats",
                     {{"frames", stats.frames},
                      {"meanMs", std::round(stats.meanMs * 1000) / 1000},
                      {"worstMs", std::round(stats.worstMs * 1000) / 1000}}}}
                   .dump()
            << "\n";
    }
    // A failed save turns success into 1, but a script that already failed keeps its own status
    // and this message is not shown.
    if (const std::string unsaved = session.value()->UnsavedProgress();
        status == 0 && !unsaved.empty()) {
        err << "boltwise: the game's last save failed, so its progress is not kept: " << unsaved
            << "\n";
        return 1;
    }
    return status;
}

}  // namespace app
