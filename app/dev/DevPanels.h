// The developer panels over the game: drawn after everything else in a frame, and offered
// every press and key first while they are on screen.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/board/BoardLook.h"
#include "app/dev/ImGuiLayer.h"
#include "app/dev/PanelViews.h"
#include "app/dev/PanelWidgets.h"
#include "engine/Json.h"

namespace boltwise {
class DeveloperTools;
}

namespace app {

class DevPanels {
public:
    DevPanels(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~DevPanels();
    DevPanels(const DevPanels&) = delete;
    DevPanels& operator=(const DevPanels&) = delete;

    /// The panels of `tools` over `viewport`, `dt` seconds after the last frame; `columns` are
    /// the board's columns in window pixels (empty while the board is not shown). Null tools,
    /// or a panel not switched on, draw nothing but the ad table when it is shown.
    void Draw(boltwise::DeveloperTools* tools, SDL_Rect viewport, double dt,
              const std::vector<SDL_FRect>& columns);

    // Input in renderer pixels; each returns true when the panels took it, and then the game
    // must not see it.
    bool Press(SDL_FPoint pixel);
    void Move(SDL_FPoint pixel);
    bool Release(SDL_FPoint pixel);
    bool Wheel(SDL_FPoint pixel, float notches);
    bool Type(const std::string& text);
    /// A key going down or up; the panels take keys only while one of their fields types.
    bool Key(SDL_Scancode key, bool down, Uint16 modifiers);
    bool Typing() const { return layer_.Typing(); }
    /// Whether a press at `pixel` would reach the panels.
    bool Covers(SDL_FPoint pixel) const { return layer_.Covers(pixel); }

    /// How the board is drawn while the panels tune it: the colour editor's materials and the
    /// panel's light; the shipped look without tools.
    static BoardLook LookOf(boltwise::DeveloperTools* tools);

    /// The panel's own keys, M and R, once it is switched on; true when `key` was one.
    static bool PanelKey(boltwise::DeveloperTools* tools, SDL_Keycode key);

    /// The controls drawn last, for a script: [{"name", "rect": [x, y, w, h]}].
    engine::Json Controls() const;
    /// The panels' windows drawn last, the same way.
    engine::Json Windows() const;
    /// What the last pressed control answered; forgotten once read.
    std::optional<PanelPress> TakePress();

private:
    ImGuiLayer layer_;
    PanelViewState state_;
    std::optional<PanelPress> pressed_;
    bool holding_ = false;
};

}  // namespace app
