// The ring drawn around the button the keyboard's focus is on: a rounded band of white between
// two dark edges, so it reads over light and dark themes and over the button's own colours.
#pragma once

#include <SDL.h>

#include <list>

namespace engine::ui {
class Canvas;
class Node;
}  // namespace engine::ui

namespace app {

class FocusRing {
public:
    /// Pictures of the ring kept at once: the sizes of the last few buttons focused.
    static constexpr std::size_t kCachedRings = 8;

    FocusRing() = default;
    ~FocusRing();
    FocusRing(const FocusRing&) = delete;
    FocusRing& operator=(const FocusRing&) = delete;

    /// Around `button`'s rectangle on `canvas`, for a screen of the canvas's screen size whose
    /// top left corner is at `origin` of the target.
    void Draw(SDL_Renderer* renderer, const engine::ui::Canvas& canvas,
              const engine::ui::Node& button, SDL_Point origin = {0, 0});

    /// The ring's outer edge in window pixels for `button`: the button padded all round, so no
    /// part of the button lies under the ring.
    static SDL_FRect OuterRect(const engine::ui::Canvas& canvas, const engine::ui::Node& button);

    /// The ring's picture at `width` × `height` pixels for a canvas `scale` pixels per unit, as
    /// 32-bit ARGB pixels (a surface the caller frees), each edge smoothed over a pixel.
    static SDL_Surface* Paint(int width, int height, float scale);

private:
    struct Picture {
        int width;
        int height;
        float scale;
        SDL_Texture* texture;
    };
    SDL_Texture* PictureFor(SDL_Renderer* renderer, int width, int height, float scale);

    // Most recently used first.
    std::list<Picture> pictures_;
};

}  // namespace app
