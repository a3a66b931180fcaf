#include "app/core/FocusRing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/ui/Canvas.h"
#include "engine/ui/Node.h"

namespace app {

namespace {

// In canvas units, so the ring keeps its look at every window size. The bands lie within the
// pad, just clear of the button.
constexpr float kRingPad = 20;
constexpr float kRingDarkOuter = 5;
constexpr float kRingWhiteBand = 9;
constexpr float kRingDarkInner = 4;
/// A rounded corner no wider than this many pads still clears the button's own corner
/// (√2·(r − pad) ≤ r holds up to r = pad·√2 / (√2 − 1) ≈ 3.41 pads).
constexpr float kRingMostRadiusInPads = 3.4f;
/// Pictures are made for sizes rounded to this many pixels and stretched the rest of the way,
/// so a button that pulses does not make a new one every frame.
constexpr int kRingSizeStep = 4;

struct RingInk {
    float r, g, b, a;
};
constexpr RingInk kRingDarkInk{16, 20, 38, 0.92f};
constexpr RingInk kRingWhiteInk{255, 255, 255, 1};

/// How much of the band from `from` to `to` (pixels in from the outer edge) covers a pixel whose
/// centre lies `depth` pixels in, with a pixel-wide soft edge at both ends.
float RingCover(float depth, float from, float to) {
    const auto edge = [depth](float at) { return std::clamp(depth - at + 0.5f, 0.0f, 1.0f); };
    return std::max(0.0f, edge(from) - edge(to));
}

}  // namespace

FocusRing::~FocusRing() {
    for (const Picture& picture : pictures_) {
        SDL_DestroyTexture(picture.texture);
    }
}

SDL_FRect FocusRing::OuterRect(const engine::ui::Canvas& canvas, const engine::ui::Node& button) {
    const float scale = canvas.ScaleFactor();
    const engine::ui::Rect r = button.CanvasRect();
    const float pad = kRingPad * scale;
    return {r.x * scale - pad, canvas.ScreenSize().y - (r.y + r.height) * scale - pad,
            r.width * scale + 2 * pad, r.height * scale + 2 * pad};
}

SDL_Surface* FocusRing::Paint(int width, int height, float scale) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Round like the game's buttons: a pill around a wide one, as round as it may be around a
    // round one.
    const float radius = std::min({w / 2, h / 2, kRingMostRadiusInPads * kRingPad * scale});
    // At least a pixel and a half of each band, however small the window.
    const float darkOuter = std::max(1.5f, kRingDarkOuter * scale);
    const float white = std::max(1.5f, kRingWhiteBand * scale);
    const float darkInner = std::max(1.5f, kRingDarkInner * scale);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            // How deep the pixel's centre lies inside the rounded rectangle's edge.
            const float qx = std::abs(static_cast<float>(x) + 0.5f - w / 2) - (w / 2 - radius);
            const float qy = std::abs(static_cast<float>(y) + 0.5f - h / 2) - (h / 2 - radius);
            const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                                  std::min(std::max(qx, qy), 0.0f) - radius;
            const float depth = -outside;
            const float dark =
                (RingCover(depth, 0, darkOuter) +
                 RingCover(depth, darkOuter + white, darkOuter + white + darkInner)) *
                kRingDarkInk.a;
            const float light = RingCover(depth, darkOuter, darkOuter + white) * kRingWhiteInk.a;
            const float alpha = std::min(1.0f, dark + light);
            std::uint32_t pixel = 0;
            if (alpha > 0) {
                const auto mix = [&](float d, float l) {
                    return static_cast<std::uint32_t>(std::lround((d * dark + l * light) / alpha));
                };
                pixel = static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24 |
                        mix(kRingDarkInk.r, kRingWhiteInk.r) << 16 |
                        mix(kRingDarkInk.g, kRingWhiteInk.g) << 8 |
                        mix(kRingDarkInk.b, kRingWhiteInk.b);
            }
            row[x] = pixel;
        }
    }
    return surface;
}

SDL_Texture* FocusRing::PictureFor(SDL_Renderer* renderer, int width, int height, float scale) {
    for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
        if (it->width == width && it->height == height && it->scale == scale) {
            pictures_.splice(pictures_.begin(), pictures_, it);
            return it->texture;
        }
    }
    SDL_Surface* surface = Paint(width, height, scale);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    pictures_.push_front({width, height, scale, texture});
    if (pictures_.size() > kCachedRings) {
        SDL_DestroyTexture(pictures_.back().texture);
        pictures_.pop_back();
    }
    return texture;
}

void FocusRing::Draw(SDL_Renderer* renderer, const engine::ui::Canvas& canvas,
                     const engine::ui::Node& button, SDL_Point origin) {
    SDL_FRect outer = OuterRect(canvas, button);
    outer.x += static_cast<float>(origin.x);
    outer.y += static_cast<float>(origin.y);
    const auto stepped = [](float size) {
        return std::max(kRingSizeStep,
                        static_cast<int>(std::lround(size / kRingSizeStep)) * kRingSizeStep);
    };
    SDL_Texture* texture =
        PictureFor(renderer, stepped(outer.w), stepped(outer.h), canvas.ScaleFactor());
    if (texture == nullptr) {
        return;
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderCopyF(renderer, texture, nullptr, &outer);
}

}  // namespace app
