// Dear ImGui on an SDL renderer. Input reaches it through our own calls rather than the SDL
// platform backend, which polls the real mouse: the window and the headless runner then drive
// the panels the same way. It remembers where each window and each named control was drawn,
// so a press can be routed to the panels or to the game, and a script can find a control.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct ImGuiContext;

namespace app {

/// A control drawn in the last frame, by the name a script knows it under.
struct PanelControl {
    std::string name;
    SDL_FRect rect{};
};

class ImGuiLayer {
public:
    /// `fontFile` is a TrueType file; none (or one that does not open) uses ImGui's own font.
    ImGuiLayer(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    /// Starts a frame over `viewport` (renderer pixels), `dt` seconds after the last one.
    void BeginFrame(SDL_Rect viewport, double dt);
    /// Ends the frame and draws it.
    void EndFrame();
    /// The text size the panels are laid out for: it follows the window's width.
    float FontSize() const { return fontSize_; }

    // ---- Input, in renderer pixels ----
    /// Whether a window of the panels lay under `pixel` in the last frame drawn.
    bool Covers(SDL_FPoint pixel) const;
    void MoveTo(SDL_FPoint pixel);
    void SetButton(bool down);
    void Wheel(float notches);
    void Type(std::string_view utf8);
    void Key(SDL_Scancode key, bool down, Uint16 modifiers);
    /// A text field of the panels has the keyboard.
    bool Typing() const;

    // ---- Drawing helpers, between BeginFrame and EndFrame ----
    /// Remembers the item just drawn as the control `name`.
    void Record(std::string name);
    void Record(std::string name, SDL_FRect rect);
    /// The controls of the last finished frame.
    const std::vector<PanelControl>& Controls() const { return controls_; }
    /// Its windows, popups and open lists included, by ImGui's names.
    const std::vector<PanelControl>& Windows() const { return windows_; }

private:
    void UseFontSize(float size);

    SDL_Renderer* renderer_;
    ImGuiContext* context_ = nullptr;
    std::filesystem::path fontFile_;
    float fontSize_ = 0;
    std::vector<PanelControl> controls_;
    std::vector<PanelControl> drawing_;
    std::vector<PanelControl> windows_;
    bool inFrame_ = false;
};

}  // namespace app
