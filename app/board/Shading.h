// The board's shared look: its sizes in world units, its light, its metal and gold tones,
// and the small colour arithmetic the painters of bolts, nuts and bursts all use.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>

#include "app/board/BoardLook.h"
#include "app/board/BoardProjection.h"
#include "app/board/NutPalette.h"
#include "board/BoardView.h"
#include "engine/Math.h"

namespace app::shading {
inline constexpr float kPiF = std::numbers::pi_v<float>;
inline constexpr float kDegreeF = kPiF / 180.0f;

// The bolt: a threaded rod on a round foot. The column's position is the foot's middle.
inline constexpr float kRodRadius = 0.13f;
inline constexpr float kFootRadius = boltwise::kColumnFootRadius;
inline constexpr float kFootHeight = boltwise::kColumnFootHeight;
// Where the cap's lowest point sits relative to its authored position: at rest it then lies
// on the top nut of a full column.
inline constexpr float kLidFoot = 0.31f;
inline constexpr float kLidRadius = 0.5f;
inline constexpr float kLidHeight = 0.2f;
// The hole through a nut, as a share of its corner radius.
inline constexpr float kHoleShare = 0.42f;
// A burst particle's size in world units.
inline constexpr float kSparkSize = 0.09f;

/// Light from the upper left, a little in front of the board.
inline const engine::Vec3 kLight = [] {
    const engine::Vec3 l{-0.45f, 0.8f, -0.4f};
    return l * (1.0f / l.Length());
}();

/// The developer's key light: higher and farther to the front left than the board's own, so
/// that switching it on reads as a second lamp rather than a brighter first one.
inline const engine::Vec3 kKeyLight = [] {
    const engine::Vec3 l{-0.55f, 0.8f, -0.5f};
    return l * (1.0f / l.Length());
}();
/// How much the key light adds to a face turned straight to it.
inline constexpr float kKeyGain = 0.45f;
/// How much of a material's glow reaches its faces.
inline constexpr float kGlowGain = 0.7f;

struct Tone {
    float r = 0;
    float g = 0;
    float b = 0;
};

inline Tone ToneOf(Rgb c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f};
}

inline Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

inline SDL_Color ColorOf(Tone t, float alpha = 1) {
    return {Channel(t.r), Channel(t.g), Channel(t.b), Channel(alpha)};
}

/// Darkens by `k` below 1; above 1 it brightens toward white without changing the hue much.
inline Tone Lit(Tone t, float k) {
    if (k <= 1) {
        return {t.r * k, t.g * k, t.b * k};
    }
    const float w = std::min(k - 1, 1.0f);
    return {t.r + (1 - t.r) * w, t.g + (1 - t.g) * w, t.b + (1 - t.b) * w};
}

/// `t` lifted by the light `glow` gives off; ColorOf clamps what goes past white.
inline Tone Glowing(Tone t, Tone glow) {
    return {t.r + glow.r, t.g + glow.g, t.b + glow.b};
}

inline Tone Mix(Tone a, Tone b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// How bright a face with outward normal `n` is under the board's light.
inline float Lambert(engine::Vec3 n) {
    return 0.55f + 0.6f * std::max(0.0f, Dot(n, kLight));
}

inline engine::Vec3 TurnY(engine::Vec3 v, float degrees) {
    const float c = std::cos(degrees * kDegreeF), s = std::sin(degrees * kDegreeF);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

/// A small integer hash, so that the same burst always throws the same particles.
inline float Random01(int seed, int i) {
    std::uint32_t h = static_cast<std::uint32_t>(seed) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(i) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

inline constexpr Tone kSteel{0.70f, 0.73f, 0.78f};
inline constexpr Tone kSteelDark{0.33f, 0.35f, 0.40f};
inline constexpr Tone kFoot{0.42f, 0.44f, 0.52f};
inline constexpr Tone kGold{0.98f, 0.76f, 0.25f};
inline constexpr Tone kWhite{1, 1, 1};
inline constexpr Tone kInk{0.09f, 0.09f, 0.12f};

/// The bright looks a celebration throws (the palette without its dark and muted ones), by
/// material handle.
inline constexpr int kConfettiLooks[] = {0, 1, 3, 5, 6, 7, 8};
/// Confetti piece `pick` (0..1): one of those looks in the colour `look` gives it, or now and
/// then white.
inline Tone ConfettiTone(float pick, const BoardLook& look) {
    constexpr float kChoices = static_cast<float>(std::size(kConfettiLooks)) + 1;
    const int index = std::min(static_cast<int>(pick * kChoices), static_cast<int>(kChoices) - 1);
    if (index >= static_cast<int>(std::size(kConfettiLooks))) {
        return kWhite;
    }
    return ToneOf(look.Of(kConfettiLooks[index]).base);
}
/// A landing puff shows this long of its two-second life.
inline constexpr double kPuffSeconds = 0.4;

}  // namespace app::shading
