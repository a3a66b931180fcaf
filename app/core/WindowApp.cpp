/*
 * Runs the game in one window from start to exit. RunWindow reads the command line into a play
 * setup, opens SDL, the window, the renderer and the sound device, and builds the launch on top of
 * them. Each pass of its loop drains the queued events, steps the launch by the measured time,
 * draws the game and then the developer panels over it, presents, and sleeps off the rest of a
 * sixtieth of a second. Pointer, wheel and typed input is offered to the panels first and reaches
 * the game only when they decline it. Teardown order matters: the launch goes before the frame
 * renderer, that before the SDL renderer and window, and SDL itself last.
 */
#include "app/core/WindowApp.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <SDL_image.h>

#include "app/art/MixerAudio.h"
#include "app/art/SvgPictures.h"
#include "app/core/InputRouter.h"
#include "app/dev/DevPanels.h"
#include "data/DataAssets.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Number.h"
#include "engine/Resources.h"
#include "game/Launch.h"
#include "game/World.h"
#include "runner/DevCommand.h"
#include "runner/Options.h"
#include "runner/PlaySetup.h"

namespace app {

namespace {

// Shown by the command line reader; the flags RunWindow declares and the keys its loop handles
// have to be kept in step with this text by hand.
constexpr const char* kWindowUsage =
    "usage: boltwise [--data-dir DIR] [--resources DIR] [--remote FILE] [--size WxH]\n"
    "                [--quit-after SECONDS] [--capture FILE.png] [--frame-stats]\n"
    "       boltwise --headless --help\n"
    "\n"
    "Plays Boltwise in a window: mouse or touch, or the keys alone: Tab, Shift+Tab and the\n"
    "arrows move the focus ring among the buttons, Enter or Space presses the one it is on,\n"
    "Esc closes the top popup (or opens the settings), 1-9 and 0 tap columns 1-10, U undo,\n"
    "A extra column, S shuffle, H home, F11 full screen. The record lives in the\n"
    "player's data folder ($XDG_DATA_HOME/boltwise) unless --data-dir names another.\n"
    "--quit-after closes the window after that many seconds (as the close button would),\n"
    "--capture saves the last frame drawn before --quit-after closes the window (without it,\n"
    "one frame a second), and --frame-stats prints the start-up time to the\n"
    "first frame and the mean and worst frame times when the window closes.\n";

/// The longest step one frame may take the game forward: a stall (a dragged window, a
/// debugger) must not make tweens and timers jump.
constexpr double kLongestFrame = 0.1;
// Used twice: to pace the loop when presenting does not wait, and to predict whether the frame
// being drawn is the last one before --quit-after.
constexpr double kFrameSeconds = 1.0 / 60;

/// The exit status of a command line refused.
constexpr int kWindowUsageStatus = 64;

/// Everything SDL made for the window, released in the right order however the run ends.
struct WindowParts {
    // Both start null, so a return after only the window was made, or before either was, destroys
    // just what exists.
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~WindowParts() {
        // The renderer draws into the window, so it goes first.
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
    }
};

// The renderer's whole drawing area in pixels, which may be larger than the window's size in
// points. It is asked for anew where needed, because a resize or full screen changes it.
SDL_Rect OutputViewport(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {0, 0, w, h};
}

/// A mouse position (window points) in renderer pixels, which differ on a high-density screen.
SDL_FPoint ToPixels(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
    // Scales each axis by output over window: in a 400x800 window whose output is 800x1600, the
    // point (100, 50) becomes pixel (200, 100). Finger events do not come through here, since they
    // carry fractions of the window rather than points.
    int windowW = 1;
    int windowH = 1;
    SDL_GetWindowSize(window, &windowW, &windowH);
    const SDL_Rect out = OutputViewport(renderer);
    return {static_cast<float>(x) * static_cast<float>(out.w) / static_cast<float>(windowW),
            static_cast<float>(y) * static_cast<float>(out.h) / static_cast<float>(windowH)};
}

// Saves what is drawn on the renderer at this moment, so it has to run after the last draw call
// and before the present. Returns false after writing the reason to `err`; the surface is freed on
// success and on failure.
bool SaveCapture(SDL_Renderer* renderer, const std::string& file, std::ostream& err) {
    const SDL_Rect viewport = OutputViewport(renderer);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, viewport.w, viewport.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (shot == nullptr) {
        err << "boltwise: no surface for the capture: " << SDL_GetError() << "\n";
        return false;
    }
    // The pixel format asked for must match the surface's, since the rows are copied straight into
    // its memory. The PNG is written only if the read worked, so the SDL error reported below
    // belongs to the step that failed.
    bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) == 0 &&
                 IMG_SavePNG(shot, file.c_str()) == 0;
    if (!saved) {
        err << "boltwise: cannot capture the frame into " << file << ": " << SDL_GetError() << "\n";
    }
    SDL_FreeSurface(shot);
    return saved;
}

/// The splash's logo as the window's icon, drawn from our own picture.
void SetWindowIcon(SDL_Window* window) {
    constexpr int kIconSize = 128;
    // A picture that cannot be had leaves the window with the system's default icon; that is no
    // reason to stop the start.
    const auto svg = SpriteSvg("splash/logo", kIconSize, kIconSize);
    if (!svg) {
        return;
    }
    // The stream reads the SVG text in place without copying it, so `svg` has to stay alive until
    // the stream is closed.
    SDL_RWops* source = SDL_RWFromConstMem(svg->data(), static_cast<int>(svg->size()));
    if (SDL_Surface* icon = IMG_LoadSVG_RW(source)) {
        // SDL keeps its own copy of the icon, so the surface can be freed at once.
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    // The SVG loader does not close the stream it is given, so it is closed here whether or not
    // the icon loaded.
    SDL_RWclose(source);
}

}  // namespace

// Height leads and width follows from the aspect. A usable area of 1920x1040 gives height 977 (94
// per cent, cut to a whole number) and width 451.
SDL_Point FitPortraitWindow(int usableWidth, int usableHeight) {
    const int height = std::max(320, static_cast<int>(usableHeight * 0.94));
    int width = static_cast<int>(std::lround(height * kPortraitAspect));
    // On a narrow screen width leads instead: 400x1000 first gives 434x940, too wide, so the
    // result is 400x867. A usable width of zero or less counts as unknown and skips this limit.
    if (usableWidth > 0 && width > usableWidth) {
        width = usableWidth;
        return {width, static_cast<int>(std::lround(width / kPortraitAspect))};
    }
    return {width, height};
}

int RunWindow(std::vector<std::string> args, const std::string& programPath, std::ostream& out,
              std::ostream& err, const Overlays& overlays) {
    // Taken before anything else, so the first-frame time in the statistics covers option parsing,
    // SDL's start and building the game, not just drawing.
    const auto started = std::chrono::steady_clock::now();
    runner::PlaySetup setup;
    // Defaults set before the options are read, so a flag that writes the same field wins. The
    // seed comes from the clock, so separate runs differ.
    setup.systemClock = true;
    setup.now = engine::SystemClock().UtcNow();
    setup.seed = static_cast<std::uint64_t>(setup.now.time_since_epoch().count());
    bool frameStats = false;
    std::optional<double> quitAfter;
    std::optional<std::string> capture;
    runner::CommandLine line("boltwise", kWindowUsage, kWindowUsageStatus);
    line.Options().Flag("--frame-stats", frameStats);
    // --size is the window's; the scenes are laid out for what its renderer draws.
    runner::DeclarePlayFlags(line.Options(), setup, {.remote = true, .size = true});
    line.Options()
        .Value<std::optional<double>>(
            "--quit-after", quitAfter,
            [](const std::string& text) -> engine::Expected<std::optional<double>> {
                // Zero is accepted and closes the window before any frame is drawn; a negative
                // number is refused like text that is no number.
                const auto seconds = engine::ParseWholeNumber<double>(text);
                if (!seconds || *seconds < 0) {
                    return engine::Error{"--quit-after needs seconds, not '" + text + "'"};
                }
                return seconds;
            })
        .Text("--capture", capture)
        .Resources(setup.resources, programPath)
        .DataFolder(setup.dataDir);
    // Holds a status when the run should end here. This comes before SDL starts, so a refused
    // command line never opens a window.
    if (const auto stop = line.Read(args, out, err)) {
        return *stop;
    }
    // Arguments still left after the options were read belong to none of them, and the run is
    // refused with the usage status, 64.
    if (!args.empty()) {
        return line.Refuse(err, "unknown argument " + args.front());
    }

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        err << "boltwise: no display to open a window on (" << SDL_GetError()
            << "); boltwise --headless runs without one\n";
        return 1;
    }
    // SDL consults this hint when a texture is created, so it has to be set before the first
    // texture for scaled pictures to be smoothed.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Stands in when the display's bounds cannot be read; it leads to a 677x1466 window.
    SDL_Rect usable{0, 0, 720, 1560};
    SDL_GetDisplayUsableBounds(0, &usable);
    SDL_Point size = FitPortraitWindow(usable.w, usable.h);
    // An explicit --size is taken as given, without the portrait shape or the screen's limits.
    if (setup.screenSize) {
        size = {static_cast<int>(setup.screenSize->x), static_cast<int>(setup.screenSize->y)};
    }
    // Everything made for the window goes before SDL does.
    const int status = [&]() -> int {
        int result = 0;
        WindowParts parts;
        parts.window =
            SDL_CreateWindow("Boltwise", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                             size.y, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        // Returning from the lambda, here and in the failures below, still runs the destructors of
        // what was made so far and then SDL_Quit.
        if (parts.window == nullptr) {
            err << "boltwise: the window does not open: " << SDL_GetError() << "\n";
            return 1;
        }
        SDL_SetWindowMinimumSize(parts.window, 240, 400);
        SetWindowIcon(parts.window);
        // Vertical sync makes presenting wait for the screen. The software renderer is tried only
        // when no accelerated one can be made, and is then paced by the delay at the loop's end.
        parts.renderer = SDL_CreateRenderer(parts.window, -1,
                                            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (parts.renderer == nullptr) {
            parts.renderer = SDL_CreateRenderer(parts.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (parts.renderer == nullptr) {
            err << "boltwise: no renderer for the window: " << SDL_GetError() << "\n";
            return 1;
        }
        // Fills and lines drawn with a translucent colour mix with what lies under them; SDL's
        // default would overwrite it.
        SDL_SetRenderDrawBlendMode(parts.renderer, SDL_BLENDMODE_BLEND);
        std::unique_ptr<MixerAudio> audio = MixerAudio::Open();
        if (audio == nullptr) {
            err << "boltwise: no sound device opens; playing silently\n";
        }
        // A plain pointer, null when silent. `audio` is declared before the launch and so outlives
        // it on every way out of the lambda.
        setup.audio = audio.get();
        SDL_Rect output = OutputViewport(parts.renderer);
        // The game plays in its own area of the window; the pointer is read against it.
        SDL_Rect viewport = FrameRenderer::GameArea(output);
        // From here the field no longer means the window's size but the game area in renderer
        // pixels, which is what the scenes are laid out for. It must be set before BuildLaunch
        // reads the setup.
        setup.screenSize =
            engine::Vec2{static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
        auto frame = FrameRenderer::Create(parts.renderer, FontFiles::System());
        if (!frame) {
            err << "boltwise: " << frame.error() << "\n";
            return 1;
        }
        frame.value()->SetOverlays(overlays);
        InputRouter input(*frame.value());
        auto built = runner::BuildLaunch(setup, 0, 0);
        if (!built) {
            err << "boltwise: " << built.error() << "\n";
            return 1;
        }
        std::unique_ptr<boltwise::Launch> launch = std::move(built).value();
        // The developer panels are made with the main scene and go before the launch does.
        runner::DevCommand dev(boltwise::DeveloperToolsOptions{
            boltwise::DataAssets::DeveloperFolder(setup.dataDir), {}, {}, {}, {}, {}});
        DevPanels panels(parts.renderer, FontFiles::System().PanelFont());

        // Negative means no frame has been shown yet; it is printed as -1 if the loop ends before
        // the first one.
        double firstFrameMs = -1;
        double sumMs = 0;
        double worstMs = 0;
        int frames = 0;
        auto last = std::chrono::steady_clock::now();
        const auto loopStart = last;
        bool running = true;
        bool fullScreen = false;
        while (running) {
            SDL_Event event;
            // Pointer events are mapped against the size at the start of the pass. It is measured
            // again before drawing, since the events handled in between may have resized the
            // window.
            output = OutputViewport(parts.renderer);
            viewport = FrameRenderer::GameArea(output);
            // A quit event ends the draining too, so input queued behind it is not acted on.
            while (running && SDL_PollEvent(&event) != 0) {
                switch (event.type) {
                    case SDL_QUIT:
                        running = false;
                        break;
                    case SDL_WINDOWEVENT:
                        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                            // The release of a press in progress may never arrive once another
                            // window has focus, so the press is cancelled before the game is
                            // paused.
                            input.Cancel();
                            launch->OnApplicationPause(true);
                        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                            launch->OnApplicationPause(false);
                        }
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP:
                        // A touch also arrives as a finger event, handled there.
                        if (event.button.button != SDL_BUTTON_LEFT ||
                            event.button.which == SDL_TOUCH_MOUSEID) {
                            break;
                        }
                        // Press and release share the mapping to pixels. Each is offered to the
                        // panels first, so a click they take does not also hit the board beneath.
                        if (const SDL_FPoint at = ToPixels(parts.window, parts.renderer,
                                                           event.button.x, event.button.y);
                            event.type == SDL_MOUSEBUTTONDOWN) {
                            if (!panels.Press(at)) {
                                input.Press(*launch, at, viewport);
                            }
                        } else if (!panels.Release(at)) {
                            input.Release(*launch, at, viewport);
                        }
                        break;
                    case SDL_MOUSEMOTION: {
                        if (event.motion.which == SDL_TOUCH_MOUSEID) {
                            break;
                        }
                        const SDL_FPoint at =
                            ToPixels(parts.window, parts.renderer, event.motion.x, event.motion.y);
                        // The panels hear every mouse movement, which hovering needs; the game
                        // hears it only as a drag with the left button held.
                        panels.Move(at);
                        if ((event.motion.state & SDL_BUTTON_LMASK) != 0) {
                            input.Move(*launch, at, viewport);
                        }
                        break;
                    }
                    case SDL_MOUSEWHEEL: {
                        int x = 0;
                        int y = 0;
                        // The pointer's place is asked of SDL in window points and mapped to
                        // pixels, so the wheel scrolls what lies under the pointer.
                        SDL_GetMouseState(&x, &y);
                        const SDL_FPoint at = ToPixels(parts.window, parts.renderer, x, y);
                        if (!panels.Wheel(at, event.wheel.preciseY)) {
                            input.Wheel(*launch, at, viewport, event.wheel.preciseY);
                        }
                        break;
                    }
                    case SDL_FINGERMOTION: {
                        // Finger positions are fractions of the window from 0 to 1: 0.5 across an
                        // output 1080 wide is pixel 540.
                        const SDL_FPoint at{event.tfinger.x * static_cast<float>(output.w),
                                            event.tfinger.y * static_cast<float>(output.h)};
                        panels.Move(at);
                        input.Move(*launch, at, viewport);
                        break;
                    }
                    case SDL_FINGERDOWN:
                    case SDL_FINGERUP: {
                        const SDL_FPoint at{event.tfinger.x * static_cast<float>(output.w),
                                            event.tfinger.y * static_cast<float>(output.h)};
                        if (event.type == SDL_FINGERDOWN) {
                            if (!panels.Press(at)) {
                                input.Press(*launch, at, viewport);
                            }
                        } else if (!panels.Release(at)) {
                            input.Release(*launch, at, viewport);
                        }
                        break;
                    }
                    case SDL_TEXTINPUT:
                        if (!panels.Type(event.text.text)) {
                            InputRouter::Type(*launch, event.text.text);
                        }
                        break;
                    case SDL_KEYUP:
                        // Only the panels are told of releases; the game's keys act on the press.
                        panels.Key(event.key.keysym.scancode, false, event.key.keysym.mod);
                        break;
                    case SDL_KEYDOWN:
                        // A panel's field takes every key while it types, held ones included.
                        if (panels.Key(event.key.keysym.scancode, true, event.key.keysym.mod)) {
                            break;
                        }
                        // Held Backspace keeps erasing; other keys act once per press.
                        if (event.key.repeat != 0 && event.key.keysym.sym != SDLK_BACKSPACE) {
                            break;
                        }
                        // While a field of the game is being typed in, the keys that open panels
                        // are left to it as ordinary input.
                        if (!InputRouter::Typing(*launch) &&
                            DevPanels::PanelKey(dev.Tools(), event.key.keysym.sym)) {
                            break;
                        }
                        if (event.key.keysym.sym == SDLK_F11) {
                            fullScreen = !fullScreen;
                            SDL_SetWindowFullscreen(parts.window,
                                                    fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                        } else {
                            input.Key(*launch, event.key.keysym.sym, event.key.keysym.mod);
                        }
                        break;
                    default:
                        break;
                }
            }
            const auto now = std::chrono::steady_clock::now();
            // Checked after the events and before the step, so a run past its time draws no
            // further frame. Closing this way reaches the same saving code after the loop as the
            // close button does.
            if (quitAfter && std::chrono::duration<double>(now - loopStart).count() >= *quitAfter) {
                running = false;
            }
            if (!running) {
                break;
            }
            // A stall of two seconds moves the game on by only 0.1 seconds, and the rest is
            // dropped rather than caught up later.
            const double dt =
                std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
            last = now;
            // A failed step ends the loop with status 1, but the quit and save below still run.
            if (!launch->Tick(dt)) {
                err << "boltwise: " << launch->Problem() << "\n";
                result = 1;
                break;
            }
            dev.AfterFrame(*launch);
            // The system's text input (and its on-screen keyboard) only while a field has focus.
            const bool typing = InputRouter::Typing(*launch) || panels.Typing();
            // Compared with SDL's own state, so text input is switched only when it changes and
            // not restarted each frame.
            if (typing != (SDL_IsTextInputActive() == SDL_TRUE)) {
                typing ? SDL_StartTextInput() : SDL_StopTextInput();
            }
            const auto drawStart = std::chrono::steady_clock::now();
            output = OutputViewport(parts.renderer);
            viewport = FrameRenderer::GameArea(output);
            frame.value()->SetBoardLook(DevPanels::LookOf(dev.Tools()));
            frame.value()->Draw(*launch, viewport, output);
            // Drawn after the game so the panels lie on top, with the column rectangles taken from
            // the same viewport the board was just drawn in.
            panels.Draw(dev.Tools(), output, dt, frame.value()->ColumnRects(*launch, viewport));
            // With --quit-after 2 and this pass begun at 1.99 seconds, 1.99 + 0.0167 passes 2, so
            // this frame is taken as the last. If more than one frame qualifies, the later capture
            // overwrites the earlier.
            const bool lastFrame =
                quitAfter &&
                std::chrono::duration<double>(now - loopStart).count() + kFrameSeconds >=
                    *quitAfter;
            if (capture && (lastFrame || (!quitAfter && frames % 60 == 0))) {
                // Read before presenting: afterwards the back buffer's content is undefined.
                SaveCapture(parts.renderer, *capture, err);
            }
            SDL_RenderPresent(parts.renderer);
            const auto drawEnd = std::chrono::steady_clock::now();
            // Covers drawing, any capture and the present, so with vertical sync it includes the
            // wait for the screen. The game's step is not in it.
            const double ms =
                std::chrono::duration<double, std::milli>(drawEnd - drawStart).count();
            if (firstFrameMs < 0) {
                firstFrameMs = std::chrono::duration<double, std::milli>(drawEnd - started).count();
            }
            sumMs += ms;
            worstMs = std::max(worstMs, ms);
            ++frames;
            // Without vertical sync the loop would spin; a frame is a sixtieth of a second.
            const double spent = std::chrono::duration<double>(drawEnd - now).count();
            if (spent < kFrameSeconds) {
                // Cut to whole milliseconds: a pass that took 10 ms leaves 6.67 and sleeps 6. Time
                // is counted from the start of the step, so the step's cost is not slept again.
                SDL_Delay(static_cast<Uint32>((kFrameSeconds - spent) * 1000));
            }
        }
        // Closing the window is the phone's quit: the record and the level in play are saved.
        launch->OnApplicationQuit();
        // Asked after the quit, whose save it must include, and before the launch is released,
        // since the record belongs to the launch's world.
        if (const boltwise::SaveHealth& saving = launch->GetWorld().Database().Saving();
            !saving.Saving()) {
            err << "boltwise: the game's last save failed, so its progress is not kept: "
                << saving.problem << "\n";
            result = 1;
        }
        // The developer command lets go of the launch before the launch is destroyed.
        dev.Forget();
        launch.reset();
        if (frameStats) {
            out << engine::Json{{"frameStats",
                                 {{"firstFrameMs", std::round(firstFrameMs * 10) / 10},
                                  {"frames", frames},
                                  {"meanMs",
                                   frames > 0 ? std::round(sumMs / frames * 1000) / 1000 : 0.0},
                                  {"worstMs", std::round(worstMs * 1000) / 1000}}}}
                       .dump()
                << "\n";
        }
        // Released while the SDL renderer it draws with still exists; `parts` destroys that when
        // the lambda returns.
        frame.value().reset();
        return result;
    }();
    SDL_Quit();
    return status;
}

}  // namespace app
