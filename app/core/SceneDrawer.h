// The interface's scene tree drawn onto an SDL renderer: each shown node's picture at its pixel
// size, tinted, turned and partly revealed as its fill asks, its text, and the clipping of
// scrolled lists, in the tree's own drawing order.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ui/Affine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"

namespace app {

class SpriteAtlas;
class TextCache;

class SceneDrawer {
public:
    /// How much smaller and darker a button is drawn while a pointer holds it.
    static constexpr float kPressedScale = 0.94f;
    static constexpr float kPressedShade = 0.8f;
    /// How strongly an empty text field's placeholder shows.
    static constexpr float kPlaceholderAlpha = 0.45f;

    SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& text);

    /// Draws every shown node of `canvas` but those in `skip` (and what hangs under them),
    /// for a screen of the canvas's screen size whose top left corner is at `origin` of the
    /// target; nothing is drawn outside that screen.
    void Draw(const engine::ui::Canvas& canvas,
              const std::unordered_set<const engine::ui::Node*>& skip = {},
              SDL_Point origin = {0, 0});

    /// The button a pointer holds down now (null: none), drawn pressed.
    void SetPressed(const engine::ui::Node* button) { pressed_ = button; }
    const engine::ui::Node* Pressed() const { return pressed_; }

private:
    struct Quad {
        float left, bottom, width, height;  // in the node's own space
    };

    void DrawNode(const engine::ui::Node& node, const engine::ui::Affine& screenFromCanvas,
                  bool underPressed, const SDL_Rect* clip);
    void DrawImage(const engine::ui::Node& node, const engine::ui::Image& image,
                   const engine::ui::Affine& toScreen, SDL_Color tint);
    void DrawLabel(const engine::ui::Node& node, const engine::ui::Label& label,
                   const engine::ui::Affine& toScreen, SDL_Color tint);
    /// The pixel size and wrap width that fit `label`'s text into a box of that many pixels.
    std::pair<int, int> FitText(const engine::ui::Label& label, int wanted, int boxWidth,
                                int boxHeight);
    /// `texture`'s part `source` (texture pixels) onto the local rectangle `quad`.
    void DrawTextured(SDL_Texture* texture, SDL_Rect source, Quad quad,
                      const engine::ui::Affine& toScreen);
    void DrawRadial(SDL_Texture* texture, const engine::ui::Rect& rect, float amount,
                    const engine::ui::Affine& toScreen, SDL_Color tint);

    SDL_Renderer* renderer_;
    SpriteAtlas& atlas_;
    TextCache& text_;
    float scale_ = 1;
    const engine::ui::Node* pressed_ = nullptr;
    const std::unordered_set<const engine::ui::Node*>* skip_ = nullptr;
    std::vector<SDL_Vertex> fan_;
    /// The size and wrap width each label's text was fitted to its box with, so a frame does
    /// not measure text that has not changed.
    std::unordered_map<std::string, std::pair<int, int>> fitted_;
};

}  // namespace app
