// One picture of the game: the theme's background, the board while the play screen shows, the
// interface's scene tree over it and the keyboard's focus ring, then whatever is drawn over the
// whole game (the house ads, banner strips and toasts) through a seam the overlay code fills.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "app/board/BoardLook.h"
#include "app/core/FocusRing.h"
#include "app/core/SceneDrawer.h"
#include "app/core/TextCache.h"
#include "engine/Expected.h"
#include "engine/Json.h"

namespace boltwise {
class Launch;
}

namespace engine::ui {
class Canvas;
class Node;
class NodeDirectory;
}  // namespace engine::ui

namespace app {

class BoardRenderer;
class SpriteAtlas;

/// What the drawing over the game is given each frame.
struct FrameView {
    SDL_Renderer* renderer;
    boltwise::Launch& launch;
    /// The window's pixels the game fills.
    SDL_Rect viewport;
    /// Seconds on the game's clock.
    double time;
    SpriteAtlas& atlas;
    TextCache& text;
};

/// What lies over the whole game: the house ads, the banner strips, the native ad panel and
/// the toasts. It is drawn last in every frame and hears the pointer first. Either part may be
/// unset: nothing is drawn there, and every press goes to the game.
struct Overlays {
    std::function<void(const FrameView& view)> draw;
    /// A pointer going down (`down`) or up at a window pixel; true when the overlay took it,
    /// and then the game does not see it.
    std::function<bool(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport, bool down)>
        pointer;
    /// The controls a press can reach now, for a script: [{"name", "rect": [x, y, w, h]}].
    std::function<engine::Json(boltwise::Launch& launch, SDL_Rect viewport)> controls;
};

class FrameRenderer {
public:
    /// An error when no font can be opened.
    static engine::Expected<std::unique_ptr<FrameRenderer>> Create(SDL_Renderer* renderer,
                                                                   const FontFiles& fonts);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    /// The game's shapes: a phone held upright, from 9:21 to 9:16 (width to height).
    static constexpr float kNarrowestAspect = 9.0f / 21.0f;
    static constexpr float kWidestAspect = 9.0f / 16.0f;
    /// Darkening of the theme around the game where a window is wider or taller than it.
    static constexpr Uint8 kSideShade = 110;

    /// Where the game goes in a window of `output`: all of it when its shape is a phone's,
    /// else the largest upright phone shape centred in it, the theme filling the sides.
    static SDL_Rect GameArea(SDL_Rect output);

    /// The whole frame of `launch` into `viewport`; the canvas is laid out for its size first.
    /// When `output` is larger (the window around the game's area), the theme fills it first.
    void Draw(boltwise::Launch& launch, SDL_Rect viewport, std::optional<SDL_Rect> output = {});
    void SetOverlays(Overlays overlays) { overlays_ = std::move(overlays); }
    /// The pointer offered to the overlays; true when they took it.
    bool OverlayTakes(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport, bool down);
    /// The overlays' controls as Overlays::controls lists them; empty without any.
    engine::Json OverlayControls(boltwise::Launch& launch, SDL_Rect viewport);

    /// Each column's tap rectangle in window pixels; none while the board is not shown.
    std::vector<SDL_FRect> ColumnRects(boltwise::Launch& launch, SDL_Rect viewport) const;

    SceneDrawer& Scene() { return *scene_; }
    SpriteAtlas& Atlas() { return *atlas_; }
    TextCache& Text() { return *text_; }
    BoardRenderer& Board() { return *board_; }
    /// The board's nut colours and the developer's light, from the next frame on.
    void SetBoardLook(const BoardLook& look);

    /// The canvas showing now: the main scene's, or the splash's before it exists.
    static engine::ui::Canvas& ShownCanvas(boltwise::Launch& launch);
    static engine::ui::NodeDirectory& ShownDirectory(boltwise::Launch& launch);
    /// Whether the board is on screen (the play screen shows).
    static bool BoardShows(boltwise::Launch& launch);
    /// Whether `node` is one of the interface's background pictures, which the frame draws
    /// behind the board: a tap on them goes on to the board.
    static bool BehindBoard(boltwise::Launch& launch, const engine::ui::Node& node);

private:
    FrameRenderer(SDL_Renderer* renderer, std::unique_ptr<TextCache> text);
    void DrawBackground(boltwise::Launch& launch, SDL_Rect viewport);
    /// The theme over the whole window, shaded, for the sides around the game's area.
    void DrawSides(boltwise::Launch& launch, SDL_Rect output, SDL_Rect area);
    void DrawOverlays(const FrameView& view);

    SDL_Renderer* renderer_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<BoardRenderer> board_;
    std::unique_ptr<SceneDrawer> scene_;
    FocusRing ring_;
    Overlays overlays_;
    std::unordered_set<const engine::ui::Node*> drawnBehind_;
};

}  // namespace app
