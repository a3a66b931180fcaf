/*
 * Draws a canvas's node tree through an SDL renderer, each parent before its children so that
 * later nodes lie on top. Draw sets up the canvas-to-pixel transform, and DrawNode carries it down
 * the tree with the clip rectangle and the pressed state. Images take their textures from the
 * atlas and labels theirs from the text cache; both end in DrawTextured, except partly filled
 * radial images, which become triangles in DrawRadial. The scale and the skip set are members that
 * Draw sets before the walk, so the other drawing methods depend on it having run first.
 */
#include "app/core/SceneDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/art/SpriteAtlas.h"
#include "app/core/TextCache.h"

namespace app {

namespace {

using engine::ui::Affine;

/// Past this a picture is drawn stretched from a smaller one rather than rasterised huge.
constexpr int kLargestPicture = 4096;
/// A text shrinks to no less than this share of its size to fit its rectangle.
constexpr float kSmallestTextShare = 0.5f;
/// Label fittings remembered before the memory starts afresh.
constexpr std::size_t kFittedKept = 4096;

// Clamping comes before the conversion because a value outside 0 to 1 would not fit in a byte. For
// example, 0.5 gives 127.5, which rounds to 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The shade darkens the colour but leaves alpha alone, so a pressed button does not turn more
// transparent.
SDL_Color ToSdl(engine::Color color, float shade) {
    return {Channel(color.r * shade), Channel(color.g * shade), Channel(color.b * shade),
            Channel(color.a)};
}

// SDL keeps these settings on the texture until they are changed, so they must be set before each
// draw, or a picture used by several nodes would carry over the previous node's tint.
void Tint(SDL_Texture* texture, SDL_Color tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

/// The smallest pixel rectangle around the node's rectangle as `toScreen` places it.
SDL_Rect ScreenBounds(const engine::ui::Rect& rect, const Affine& toScreen) {
    // All four corners are needed, since a rotation or a flip can make any of them the outermost.
    const std::array<engine::Vec2, 4> corners{
        toScreen.Apply({rect.x, rect.y}), toScreen.Apply({rect.x + rect.width, rect.y}),
        toScreen.Apply({rect.x, rect.y + rect.height}),
        toScreen.Apply({rect.x + rect.width, rect.y + rect.height})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const auto& p : corners) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Rounding goes outwards so that partly covered pixels stay inside: edges at 10.3 and 20.2
    // give x 10 and width 11.
    const int x = static_cast<int>(std::floor(left));
    const int y = static_cast<int>(std::floor(top));
    return {x, y, static_cast<int>(std::ceil(right)) - x, static_cast<int>(std::ceil(bottom)) - y};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextCache& text)
    : renderer_(renderer), atlas_(atlas), text_(text) {}

void SceneDrawer::Draw(const engine::ui::Canvas& canvas,
                       const std::unordered_set<const engine::ui::Node*>& skip, SDL_Point origin) {
    scale_ = canvas.ScaleFactor();
    skip_ = &skip;
    // Canvas units, y up, to pixels, y down.
    const engine::Vec2 screen = canvas.ScreenSize();
    // The canvas's bottom left corner lands at the bottom left of the screen area. With scale 2, a
    // screen 800 pixels high and origin 0, canvas y 100 becomes 800 - 200 = 600.
    const Affine screenFromCanvas{scale_,
                                  0,
                                  0,
                                  -scale_,
                                  static_cast<float>(origin.x),
                                  static_cast<float>(origin.y) + screen.y};
    // A screen that is not the whole target keeps what it draws to itself.
    const SDL_Rect bounds{origin.x, origin.y, static_cast<int>(std::lround(screen.x)),
                          static_cast<int>(std::lround(screen.y))};
    const bool framed = origin.x != 0 || origin.y != 0;
    if (framed) {
        SDL_RenderSetClipRect(renderer_, &bounds);
    }
    DrawNode(canvas.Root(), screenFromCanvas, false, framed ? &bounds : nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The set belongs to the caller and is only borrowed for this walk.
    skip_ = nullptr;
}

// Returning early leaves out the whole subtree, which is why testing the node's own active flag is
// enough: children of an inactive node are never reached.
void SceneDrawer::DrawNode(const engine::ui::Node& node, const Affine& screenFromCanvas,
                           bool underPressed, const SDL_Rect* clip) {
    if (!node.IsActiveSelf() || skip_->contains(&node)) {
        return;
    }
    // A node faded out takes everything under it along, as its colour multiplies theirs.
    if (node.DrawColor(engine::Color::White()).a <= 0.002f) {
        return;
    }
    Affine view = screenFromCanvas;
    bool pressed = underPressed;
    if (&node == pressed_) {
        pressed = true;
        // Read from right to left, this moves the centre to the origin, scales, and moves it back,
        // so the node shrinks in place. With a factor of 0.9 and a centre at x 100, a point at 150
        // goes to 145.
        const engine::Vec2 centre = node.LocalToCanvas().Apply(node.LocalRect().Center());
        view = screenFromCanvas * Affine::Translate(centre) *
               Affine::Scale({kPressedScale, kPressedScale}) *
               Affine::Translate({-centre.x, -centre.y});
    }
    // LocalToCanvas already leads all the way to the canvas, so children are handed view and not
    // toScreen, which would apply this node's transform twice. Through view they also shrink along
    // with a pressed parent.
    const Affine toScreen = view * node.LocalToCanvas();
    const float shade = pressed ? kPressedShade : 1.0f;
    if (const engine::ui::Image* image = node.GetImage()) {
        DrawImage(node, *image, toScreen, ToSdl(node.DrawColor(image->color), shade));
    }
    if (const engine::ui::Label* label = node.GetLabel()) {
        const engine::ui::TextInput* field = node.GetTextInput();
        if (label->text.empty() && field != nullptr && !field->placeholder.empty()) {
            // An empty field shows what belongs in it, dimmed.
            engine::ui::Label hint = *label;
            hint.text = field->placeholder;
            hint.color.a *= kPlaceholderAlpha;
            DrawLabel(node, hint, toScreen, ToSdl(node.DrawColor(hint.color), shade));
        } else {
            DrawLabel(node, *label, toScreen, ToSdl(node.DrawColor(label->color), shade));
        }
    }
    if (node.Children().empty()) {
        return;
    }
    // Filled only for a clipping node; childClip may point at it because it outlives the recursive
    // calls below.
    SDL_Rect inner;
    const SDL_Rect* childClip = clip;
    // The clip starts after the node's own image and label are drawn, so it limits only the
    // descendants. Nested clips are intersected, so an inner one can narrow the outer one but
    // never widen it.
    if (node.clipChildren) {
        const SDL_Rect bounds = ScreenBounds(node.LocalRect(), toScreen);
        if (clip == nullptr) {
            inner = bounds;
        } else if (SDL_IntersectRect(clip, &bounds, &inner) == SDL_FALSE) {
            return;
        }
        // Without an outer clip nothing has tested for an empty area yet, so this catches a
        // clipping node of no width or height.
        if (inner.w <= 0 || inner.h <= 0) {
            return;
        }
        childClip = &inner;
        SDL_RenderSetClipRect(renderer_, childClip);
    }
    for (const auto& child : node.Children()) {
        DrawNode(*child, view, pressed, childClip);
    }
    // Puts back the clip this node was given, so that siblings drawn next are not cut to its
    // rectangle; null lifts clipping altogether.
    if (node.clipChildren) {
        SDL_RenderSetClipRect(renderer_, clip);
    }
}

void SceneDrawer::DrawImage(const engine::ui::Node& node, const engine::ui::Image& image,
                            const Affine& toScreen, SDL_Color tint) {
    if (image.sprite.empty() || tint.a == 0) {
        return;
    }
    const engine::ui::Rect rect = node.LocalRect();
    // Rasterised at the node's size on this screen, not at its animated scale, so a popup
    // growing in reuses one picture instead of making one per frame.
    const int width =
        std::clamp(static_cast<int>(std::lround(rect.width * scale_)), 0, kLargestPicture);
    const int height =
        std::clamp(static_cast<int>(std::lround(rect.height * scale_)), 0, kLargestPicture);
    if (width < 1 || height < 1) {
        return;
    }
    SDL_Texture* texture = atlas_.Get(image.sprite, width, height);
    if (texture == nullptr) {
        return;
    }
    int textureWidth = width;
    int textureHeight = height;
    // Source rectangles are measured in the texture's own pixels, so they must follow its real
    // size, whatever size was asked for.
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == engine::ui::FillMethod::None || amount >= 1.0f) {
        Tint(texture, tint);
        DrawTextured(texture, {0, 0, textureWidth, textureHeight},
                     {rect.x, rect.y, rect.width, rect.height}, toScreen);
        return;
    }
    if (amount <= 0.0f) {
        return;
    }
    switch (image.fillMethod) {
        case engine::ui::FillMethod::Horizontal: {
            // The source and the target are cut by the same share, so the picture is revealed, not
            // squeezed: at 0.25 a texture 200 wide shows its first 50 columns on a quarter of the
            // rectangle. At least one column is kept, as a tiny amount would round to an empty
            // source.
            const int shown = std::max(1, static_cast<int>(std::lround(textureWidth * amount)));
            Tint(texture, tint);
            DrawTextured(texture, {0, 0, shown, textureHeight},
                         {rect.x, rect.y, rect.width * amount, rect.height}, toScreen);
            break;
        }
        case engine::ui::FillMethod::Vertical: {
            // Revealed from the bottom: the texture's lower rows, which lie last in memory.
            const int shown = std::max(1, static_cast<int>(std::lround(textureHeight * amount)));
            Tint(texture, tint);
            // With a texture 100 high and an amount of 0.3, rows 70 to 99 go on the lowest 30
            // percent of the rectangle, whose y is its bottom edge.
            DrawTextured(texture, {0, textureHeight - shown, textureWidth, shown},
                         {rect.x, rect.y, rect.width, rect.height * amount}, toScreen);
            break;
        }
        case engine::ui::FillMethod::Radial360:
            DrawRadial(texture, rect, amount, toScreen, tint);
            break;
        case engine::ui::FillMethod::None:
            break;
    }
}

void SceneDrawer::DrawLabel(const engine::ui::Node& node, const engine::ui::Label& label,
                            const Affine& toScreen, SDL_Color tint) {
    if (label.text.empty() || tint.a == 0) {
        return;
    }
    const engine::ui::Rect rect = node.LocalRect();
    const int wanted = std::max(1, static_cast<int>(std::lround(label.fontSize * scale_)));
    const int boxWidth = static_cast<int>(rect.width * scale_);
    const int boxHeight = static_cast<int>(rect.height * scale_);
    // The key holds everything FitText's answer depends on, for example "24r200x40|Play".
    // Alignment is left out because it does not change the fit. Anything new that FitText comes to
    // read must be added here, or labels would share a wrong fit.
    std::string key = std::to_string(wanted) + (label.bold ? "b" : "r") + std::to_string(boxWidth) +
                      "x" + std::to_string(boxHeight) + "|" + label.text;
    auto fitted = fitted_.find(key);
    if (fitted == fitted_.end()) {
        // Clearing also invalidates the iterator, which is harmless because the emplace below
        // replaces it.
        if (fitted_.size() >= kFittedKept) {
            fitted_.clear();
        }
        fitted = fitted_.emplace(std::move(key), FitText(label, wanted, boxWidth, boxHeight)).first;
    }
    const auto [size, wrap] = fitted->second;
    const int align = label.align == engine::ui::TextAlign::Left    ? -1
                      : label.align == engine::ui::TextAlign::Right ? 1
                                                                    : 0;
    const TextPicture picture = text_.Get(label.text, size, label.bold, wrap, align);
    if (picture.texture == nullptr) {
        return;
    }
    // The picture is measured in pixels, and toScreen will multiply by the scale again, so the
    // size goes back to canvas units first. At scale 2, a picture 120 pixels wide is 60 units and,
    // centred in a rectangle of 100, starts 20 from its left.
    const float width = static_cast<float>(picture.width) / scale_;
    const float height = static_cast<float>(picture.height) / scale_;
    const float left = align < 0   ? rect.x
                       : align > 0 ? rect.x + rect.width - width
                                   : rect.x + (rect.width - width) / 2;
    const float bottom = rect.y + (rect.height - height) / 2;
    Tint(picture.texture, tint);
    DrawTextured(picture.texture, {0, 0, picture.width, picture.height},
                 {left, bottom, width, height}, toScreen);
}

// Returns the font size and the wrap width, where 0 means a single line. Only a line too wide for
// its box starts any fitting; a text that is merely too high keeps its size.
std::pair<int, int> SceneDrawer::FitText(const engine::ui::Label& label, int wanted, int boxWidth,
                                         int boxHeight) {
    int size = wanted;
    int wrap = 0;
    const SDL_Point line = text_.Measure(label.text, size, label.bold, 0);
    if (boxWidth > 0 && line.x > boxWidth) {
        // A second line needs a box at least 1.9 line heights high: 38 pixels for a line of 20.
        if (line.y > 0 && boxHeight >= line.y * 19 / 10) {
            // Room for more than one line: break it, then shrink until the lines fit.
            wrap = boxWidth;
            const int smallest = static_cast<int>(wanted * kSmallestTextShare);
            while (size > smallest &&
                   text_.Measure(label.text, size, label.bold, wrap).y > boxHeight) {
                // Each step takes off a tenth, rounded down, and stops at the limit: from 40 the
                // sizes are 36, 32, 28, 25, 22 and 20.
                size = std::max(smallest, size * 9 / 10);
            }
        } else {
            // A single line shrinks in proportion to its excess width: size 30 measuring 300 in a
            // box of 200 becomes 20, and the floor would be 15.
            size =
                std::max(static_cast<int>(wanted * kSmallestTextShare), wanted * boxWidth / line.x);
        }
    }
    return {size, wrap};
}

// The quad is in the node's own units with y up. Three transformed corners give its right and up
// edges as screen vectors, from which position, size, turn and mirroring are all read.
void SceneDrawer::DrawTextured(SDL_Texture* texture, SDL_Rect source, Quad quad,
                               const Affine& toScreen) {
    const engine::Vec2 origin = toScreen.Apply({quad.left, quad.bottom});
    const engine::Vec2 right = toScreen.Apply({quad.left + quad.width, quad.bottom});
    const engine::Vec2 up = toScreen.Apply({quad.left, quad.bottom + quad.height});
    const engine::Vec2 across{right.x - origin.x, right.y - origin.y};
    const engine::Vec2 rise{up.x - origin.x, up.y - origin.y};
    // Edges within a hundredth of a pixel of the axes need no rotation. A half turn also comes
    // through here, as both flips together.
    if (std::abs(across.y) < 0.01f && std::abs(rise.x) < 0.01f) {
        const SDL_FRect target{std::min(origin.x, right.x), std::min(origin.y, up.y),
                               std::abs(across.x), std::abs(rise.y)};
        // The node's up is the screen's up unless a negative scale turned it over.
        int flip = SDL_FLIP_NONE;
        if (across.x < 0) {
            flip |= SDL_FLIP_HORIZONTAL;
        }
        // Screen y grows downwards, so an upright node has a negative rise.y.
        if (rise.y > 0) {
            flip |= SDL_FLIP_VERTICAL;
        }
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(renderer_, texture, &source, &target);
        } else {
            SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    // SDL turns a rectangle about its centre, so the target is the unrotated rectangle of the same
    // edge lengths around the quad's midpoint.
    const float width = std::hypot(across.x, across.y);
    const float height = std::hypot(rise.x, rise.y);
    const engine::Vec2 centre{origin.x + (across.x + rise.x) / 2,
                              origin.y + (across.y + rise.y) / 2};
    const SDL_FRect target{centre.x - width / 2, centre.y - height / 2, width, height};
    // With y down, a positive angle is clockwise, which is also SDL's direction: a right edge
    // pointing straight down gives 90 degrees.
    const double degrees = std::atan2(across.y, across.x) * 180.0 / std::numbers::pi;
    // Unmirrored, the node's up lies a quarter turn anticlockwise of its right on the screen.
    const bool mirrored = across.x * rise.y - across.y * rise.x > 0;
    SDL_RenderCopyExF(renderer_, texture, &source, &target, degrees, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SceneDrawer::DrawRadial(SDL_Texture* texture, const engine::ui::Rect& rect, float amount,
                             const Affine& toScreen, SDL_Color tint) {
    // A clock hand from twelve o'clock sweeping clockwise; the revealed part is a fan from the
    // centre whose outer points run along the rectangle's edge, through each corner passed.
    const float halfWidth = rect.width / 2;
    const float halfHeight = rect.height / 2;
    const engine::Vec2 centre = rect.Center();
    const float end = amount * 2 * std::numbers::pi_v<float>;
    // The angle from twelve o'clock to the top right corner; the other three follow by symmetry.
    // In a square they lie at 45, 135, 225 and 315 degrees.
    const float corner = std::atan2(halfWidth, halfHeight);
    const float pi = std::numbers::pi_v<float>;
    std::vector<float> angles{0};
    for (const float at : {corner, pi - corner, pi + corner, 2 * pi - corner}) {
        // The comparison is strict so that an end exactly on a corner is not listed twice; equal
        // neighbours would add the centre twice below and upset the groups of three. In a square,
        // an amount of 0.5 gives 0, 45, 135 and 180 degrees, hence three triangles.
        if (at < end) {
            angles.push_back(at);
        }
    }
    angles.push_back(end);
    auto vertex = [&](engine::Vec2 local) {
        const engine::Vec2 screen = toScreen.Apply(local);
        SDL_Vertex v;
        v.position = {screen.x, screen.y};
        v.color = tint;
        // SDL refuses the whole fan for a coordinate a rounding error puts past the edge.
        v.tex_coord = {std::clamp((local.x - rect.x) / rect.width, 0.0f, 1.0f),
                       std::clamp(1 - (local.y - rect.y) / rect.height, 0.0f, 1.0f)};
        return v;
    };
    fan_.clear();
    const SDL_Vertex middle = vertex(centre);
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        for (const float angle : {angles[i], angles[i + 1]}) {
            const float dx = std::sin(angle);
            const float dy = std::cos(angle);
            // The ray stops at whichever edge it meets first; 1e9 stands for an edge it runs
            // parallel to. In a rectangle of 100 by 60 the reach is 30 straight up and 50 to the
            // right.
            const float reach = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e9f,
                                         std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e9f);
            // Opens each triangle with the centre. Exact comparison works because the angle is a
            // copy of that very element.
            if (angle == angles[i]) {
                fan_.push_back(middle);
            }
            fan_.push_back(vertex({centre.x + dx * reach, centre.y + dy * reach}));
        }
    }
    // The vertices carry the tint; the texture's own modulation stays neutral so it is not
    // applied twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Without an index list, SDL takes the vertices three at a time, so the count must stay a
    // multiple of three.
    SDL_RenderGeometry(renderer_, texture, fan_.data(), static_cast<int>(fan_.size()), nullptr, 0);
}

}  // namespace app
