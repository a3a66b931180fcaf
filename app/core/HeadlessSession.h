// The game without a window: the same scenes on SDL's software renderer drawing into an
// off-screen surface, driven by the `play` script language, with commands that need pixels or
// a keyboard: `shot NAME` saves the frame as a PNG, `click X Y` presses where a finger would,
// `drag` and `wheel` move over what is drawn, and `key NAME` takes every key the window takes.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/core/FrameRenderer.h"
#include "app/core/TextCache.h"
#include "engine/Expected.h"
#include "engine/Json.h"
#include "runner/PlayRunner.h"

namespace app {

class DevPanels;
class FrameRenderer;
class InputRouter;

struct HeadlessOptions {
    /// The runner's set-up; its screen size is the surface's.
    runner::PlaySetup setup;
    /// Where `shot` writes; empty, `shot` is refused.
    std::filesystem::path shotsDir;
    FontFiles fonts = FontFiles::System();
    /// Draws over the game in every frame (unset: nothing).
    Overlays overlays;
};

/// How long drawing the frames took, in milliseconds.
struct FrameStats {
    int frames = 0;
    double meanMs = 0;
    double worstMs = 0;
};

class HeadlessSession {
public:
    /// The window size when none is asked for: a phone's portrait screen at half size.
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 1170;

    /// The surface, the renderer, the first launch and its first frame; an error when any
    /// cannot be made.
    static engine::Expected<std::unique_ptr<HeadlessSession>> Open(HeadlessOptions options,
                                                                   std::ostream& out);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    /// One script line; false (with the error printed) when the script must stop.
    bool Line(const std::string& text, int lineNumber);
    /// Every line of `script`; the exit status `boltwise --headless` ends with.
    int Run(std::istream& script);
    /// Why the game's last save failed, when the last save of the session did; empty otherwise.
    std::string UnsavedProgress() const;

    SDL_Surface* Surface() { return surface_; }
    boltwise::Launch* CurrentLaunch() { return runner_->CurrentLaunch(); }
    runner::PlayRunner& Runner() { return *runner_; }
    FrameRenderer& Frame() { return *frame_; }
    FrameStats Stats() const;
    /// The frame as it is now, drawn again.
    void DrawFrame();
    /// The surface as a PNG file.
    engine::Status WritePng(const std::filesystem::path& file) const;

    /// The usage entries of the commands the session adds to the script language.
    static std::string CommandsUsage();

private:
    using Handler = bool (HeadlessSession::*)(const std::vector<std::string>& words,
                                              int lineNumber);
    /// One of the session's own script commands: its row and the member that runs it.
    struct HostCommand;
    static const std::vector<HostCommand>& HostCommands();

    HeadlessSession(HeadlessOptions options, std::ostream& out);
    /// The whole picture, and the game's own area of it (the window's rule).
    SDL_Rect Output() const { return {0, 0, surface_->w, surface_->h}; }
    SDL_Rect Viewport() const { return FrameRenderer::GameArea(Output()); }
    runner::PlayHooks Hooks();
    bool Shot(const std::vector<std::string>& words, int lineNumber);
    bool Click(const std::vector<std::string>& words, int lineNumber);
    bool Key(const std::vector<std::string>& words, int lineNumber);
    bool Drag(const std::vector<std::string>& words, int lineNumber);
    bool Wheel(const std::vector<std::string>& words, int lineNumber);
    void Amend(std::string_view command, engine::Json& answer);
    /// A click, drag or key the developer panels took, played over the frames ImGui needs to
    /// see a press and its release; answered with what the control did.
    void AnswerPanelPress(engine::Json answer);

    HeadlessOptions options_;
    std::ostream& out_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    std::unique_ptr<InputRouter> input_;
    std::unique_ptr<DevPanels> panels_;
    std::unique_ptr<runner::PlayRunner> runner_;
    // Running figures rather than every frame's time: a long session draws millions.
    FrameStats stats_;
    double totalMs_ = 0;
};

/// `boltwise --headless ...` with the arguments after the program's name (--headless gone).
int RunHeadless(std::vector<std::string> args, const std::string& programPath, std::ostream& out,
                std::ostream& err, const Overlays& overlays = {});

}  // namespace app
