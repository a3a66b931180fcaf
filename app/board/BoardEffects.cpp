// The board's hint badges and particle bursts: a finished column's sparkle, a row done, the
// confetti of a win, a shuffle's swirl and a landing's ring of dust, thrown by a fixed hash so
// that the same moment always draws the same picture.
#include <cmath>
#include <iterator>

#include "app/board/BoardRenderer.h"
#include "app/board/NutPalette.h"
#include "app/board/Shading.h"
#include "board/GameManager.h"
#include "board/HopManager.h"
#include "board/StickManager.h"

namespace app {

using engine::Vec3;
using namespace shading;

// Draws one column's floating badge straight into the shared vertex batch as a single piece;
// nothing reaches the screen until Draw calls Flush with blending on, which the 0.95 alpha relies
// on. When several flags are set, objV wins over objX, and objX over objFull, both for the colour
// and for the mark.
void BoardRenderer::DrawHint(const boltwise::StickManager& stick, const BoardProjection& view,
                             float distanceHop, double time) {
    if (!stick.objFull && !stick.objX && !stick.objV) {
        return;
    }
    const float top = distanceHop * static_cast<float>(stick.CountHop());
    // The sine swings 0.06 world units either way and repeats about every 1.57 time units (2π /
    // 4). It is taken in double and narrowed afterwards, so a large time does not make the motion
    // jerky.
    const float bob = 0.06f * static_cast<float>(std::sin(time * 4));
    const ScreenPoint c = view.Project(stick.position + Vec3{0, top + 1.0f + bob, 0});
    const float r = 0.28f * view.PixelsPerUnit();
    // Smaller depths are painted later, so taking 10 off brings the badge forward over pieces at
    // its own depth.
    BeginPiece(c.depth - 10);
    const Tone badge = stick.objV
                           ? Tone{0.20f, 0.75f, 0.35f}
                           : (stick.objX ? Tone{0.90f, 0.22f, 0.25f} : Tone{0.95f, 0.65f, 0.1f});
    const int middle = AddVertex(c.x, c.y, ColorOf(Lit(badge, 1.15f), 0.95f));
    constexpr int kSides = 14;
    // The rim vertices are joined as they are made, so the first one is kept to close the last
    // wedge after the loop.
    int first = -1, previous = -1;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * kPiF * static_cast<float>(i) / kSides;
        const int v = AddVertex(c.x + r * std::cos(a), c.y + r * std::sin(a),
                                ColorOf(Lit(badge, 0.85f), 0.95f));
        if (previous >= 0) {
            AddTriangle(middle, previous, v);
        } else {
            first = v;
        }
        previous = v;
    }
    AddTriangle(middle, previous, first);
    // The mark: a tick, a cross, or a bar for a full column.
    const SDL_Color ink = ColorOf(kWhite);
    // Ends are given in badge radii from the centre, with y growing downward as on the screen, and
    // w is half the stroke's thickness: 0.12 gives a bar 0.24 radii thick.
    auto stroke = [&](float x0, float y0, float x1, float y1, float w) {
        const float dx = x1 - x0, dy = y1 - y0;
        // The floor on the length keeps a zero-length stroke from dividing by zero.
        const float len = std::max(std::hypot(dx, dy), 1e-3f);
        const float nx = -dy / len * w, ny = dx / len * w;
        const int a = AddVertex(c.x + (x0 + nx) * r, c.y + (y0 + ny) * r, ink);
        const int b = AddVertex(c.x + (x1 + nx) * r, c.y + (y1 + ny) * r, ink);
        const int d = AddVertex(c.x + (x1 - nx) * r, c.y + (y1 - ny) * r, ink);
        const int e = AddVertex(c.x + (x0 - nx) * r, c.y + (y0 - ny) * r, ink);
        // The corners must go round the outline, as AddQuad splits them along the first and third;
        // swapping two would fold the bar into a bow tie.
        AddQuad(a, b, d, e);
    };
    if (stick.objV) {
        stroke(-0.5f, 0.0f, -0.15f, 0.38f, 0.12f);
        stroke(-0.15f, 0.38f, 0.5f, -0.35f, 0.12f);
    } else if (stick.objX) {
        stroke(-0.4f, -0.4f, 0.4f, 0.4f, 0.12f);
        stroke(-0.4f, 0.4f, 0.4f, -0.4f, 0.12f);
    } else {
        stroke(-0.5f, 0, 0.5f, 0, 0.14f);
    }
    EndPiece();
}

// Computes every particle afresh from the burst's age and seed, so no particle state is kept
// between frames. Bursts outside their lifetime draw nothing, and the same check keeps the
// division by duration valid.
void BoardRenderer::DrawBurst(const Burst& burst, const BoardProjection& view) {
    if (burst.age < 0 || burst.age > burst.duration || burst.duration <= 0) {
        return;
    }
    const float t = static_cast<float>(burst.age / burst.duration);
    const float s = static_cast<float>(burst.age);
    // Squaring keeps particles bright early and drops them late: alpha is 0.75 halfway through and
    // 0 at the end.
    const float fade = 1 - t * t;
    // Dust stays on the board, in front of some nuts and behind others, so each grain is
    // painted in its place among them; the airborne bursts go over everything.
    const bool grounded = burst.kind == BurstKind::Puff;
    if (!grounded) {
        // One piece holds the whole airborne burst, sorted by its origin, so its particles overlap
        // in the order they are made.
        BeginPiece(view.Project(burst.origin).depth - 20);
    }
    for (int i = 0; i < burst.count; ++i) {
        // Each property adds its own offset to the index (101, 202, 303, 404) so that it gets a
        // separate draw. The bursts here have at most 50 particles, so these index ranges do not
        // overlap.
        const int seed = burst.seed;
        const float a = 2 * kPiF * Random01(seed, i);
        const float speed = burst.spread * (0.5f + 0.5f * Random01(seed, i + 101));
        float size = kSparkSize * view.PixelsPerUnit() * (0.6f + 0.8f * Random01(seed, i + 404));
        Vec3 p = burst.origin;
        Tone tone = kWhite;
        float alpha = fade;
        float stretch = 1;
        switch (burst.kind) {
            case BurstKind::Confetti: {
                // Thrown up and out, then fluttering down.
                const float lift = 2.5f + 2.0f * Random01(seed, i + 202);
                // With a lift of 3.5 the piece peaks about 1.39 units up at 0.8 seconds and is
                // back at its starting height after 1.59. Depth travel is cut to 0.4 of the
                // sideways travel.
                p = p + Vec3{std::cos(a) * speed * s, lift * s - 2.2f * s * s,
                             std::sin(a) * speed * s * 0.4f};
                tone = ConfettiTone(Random01(seed, i + 303), look_);
                // Squeezes the quad's height between 0.45 and 1 to look like paper turning over;
                // adding the angle keeps the pieces out of step.
                stretch = 0.45f + 0.55f * std::abs(std::cos(s * 9 + a));
                break;
            }
            case BurstKind::Sparkle: {
                const float lift = 1.4f + Random01(seed, i + 202);
                p = p +
                    Vec3{std::cos(a) * speed * s, lift * s - 1.5f * s * s, std::sin(a) * speed * s};
                // Draws below 0.5 take the brightened tint, those from 0.5 up to 0.8 gold, and the
                // rest white.
                const float pick = Random01(seed, i + 303);
                tone = pick < 0.5f
                           ? Lit(ToneOf(Rgb{burst.tint.r, burst.tint.g, burst.tint.b}), 1.45f)
                           : (pick < 0.8f ? kGold : kWhite);
                size *= 1.2f - 0.7f * t;
                break;
            }
            case BurstKind::Puff: {
                // A ring of dust kicked out flat around where the nut came down, shrinking
                // away rather than fading, as it is painted among the solid parts.
                const float ring =
                    NutShape::kRadius * 1.1f + speed * (1 - (1 - t) * (1 - t)) * 0.5f;
                // Grains are spaced evenly and then nudged by a fraction of a slot, which avoids
                // the clumps that free angles would give. With 10 grains a slot is 36 degrees.
                const float around = 2 * kPiF * (static_cast<float>(i) + 0.3f * Random01(seed, i)) /
                                     static_cast<float>(burst.count);
                // The ring eases outward, covering 75% of its travel by half its life, while the
                // grains rise from 0.05 to 0.15 above the origin.
                p = p + Vec3{std::cos(around) * ring, 0.05f + 0.1f * t, std::sin(around) * ring};
                size *= 0.9f * (1 - t);
                tone = Mix(kWhite, kSteel, 0.25f);
                // Draw flushes the puffs along with the solid parts with blending off, so a lower
                // alpha would not show as fading.
                alpha = 1;
                break;
            }
            case BurstKind::Swirl: {
                // Round the column as its colours are mixed.
                const float around = a + s * 9;
                p = p + Vec3{std::cos(around) * (0.6f + 0.2f * t),
                             (Random01(seed, i + 202) - 0.5f) + 0.8f * t,
                             std::sin(around) * (0.6f + 0.2f * t)};
                tone = ConfettiTone(Random01(seed, i + 303), look_);
                break;
            }
        }
        const ScreenPoint c = view.Project(p);
        if (grounded) {
            // Pieces cannot nest, since a single open one is tracked, so a grounded burst opens
            // and closes one per grain here.
            BeginPiece(c.depth);
        }
        const float spin = a + s * 6;
        const SDL_Color color = ColorOf(tone, alpha);
        const float cx = std::cos(spin) * size, sy = std::sin(spin) * size;
        // The four corners are a quarter turn apart at distance size from the centre, so size is
        // half the diagonal. Stretch scales the vertical offsets alone, after the spin.
        const int v0 = AddVertex(c.x + cx, c.y + sy * stretch, color);
        const int v1 = AddVertex(c.x - sy, c.y + cx * stretch, color);
        const int v2 = AddVertex(c.x - cx, c.y - sy * stretch, color);
        const int v3 = AddVertex(c.x + sy, c.y - cx * stretch, color);
        AddQuad(v0, v1, v2, v3);
        if (grounded) {
            EndPiece();
        }
    }
    if (!grounded) {
        EndPiece();
    }
}

// Turns the game's playing effects into bursts, first per column and then for the board as a
// whole. Their ages come from the caller's time, and effects past their duration are dropped by
// DrawBurst even if still marked as playing.
void BoardRenderer::DrawEffects(const boltwise::GameManager& game, const BoardProjection& view,
                                double time) {
    const float distanceHop = game.config.distanceHop;
    int seed = 1;
    for (const boltwise::StickManager* stick : game.Sticks()) {
        // Counted before the skip, so hiding one column does not change the patterns of those
        // after it. The factors 7, 13 and 17 below vary the seed between a column's own effects.
        ++seed;
        if (stick == nullptr || !stick->active) {
            continue;
        }
        const float top = distanceHop * static_cast<float>(stick->CountHop());
        // A finished column sparkles in its own colour.
        const Tone tint = stick->hops.empty() || stick->hops.back() == nullptr
                              ? kGold
                              : ToneOf(Paint(stick->hops.back()->material).base);
        const auto since = [time](const boltwise::TimedEffect& e) { return time - e.playingSince; };
        if (stick->victoryEffect.playing) {
            DrawBurst({stick->position + Vec3{0, top, 0}, since(stick->victoryEffect),
                       stick->victoryEffect.duration, seed * 7, 22, 1.4f, BurstKind::Sparkle,
                       ColorOf(tint)},
                      view);
        }
        if (stick->doneEffect.playing) {
            DrawBurst({stick->position + stick->doneEffect.localPosition, since(stick->doneEffect),
                       stick->doneEffect.duration, seed * 13, 12, 0.6f, BurstKind::Sparkle,
                       ColorOf(kGold)},
                      view);
        }
        if (stick->shuffleEffect.playing) {
            DrawBurst({stick->position + Vec3{0, top * 0.5f, 0}, since(stick->shuffleEffect),
                       stick->shuffleEffect.duration, seed * 17, 18, 1.0f, BurstKind::Swirl,
                       ColorOf(tint)},
                      view);
        }
    }
    // The board's own bursts: a row done sparkles over the middle of the board, a won level
    // throws confetti up from both sides of it.
    Vec3 middle{};
    float tallest = 0;
    int counted = 0;
    for (const boltwise::StickManager* stick : game.Sticks()) {
        if (stick != nullptr && stick->active) {
            middle = middle + stick->position;
            tallest = std::max(tallest, distanceHop * static_cast<float>(stick->CountHop()));
            ++counted;
        }
    }
    // Without an active column there is no middle to throw from, and the average below would
    // divide by zero.
    if (counted == 0) {
        return;
    }
    middle = middle * (1.0f / static_cast<float>(counted));
    if (game.done1Row.playing) {
        DrawBurst({middle + Vec3{0, tallest + 1.0f, 0}, time - game.done1Row.playingSince,
                   game.done1Row.duration, 997, 24, 2.5f, BurstKind::Sparkle, ColorOf(kGold)},
                  view);
    }
    if (game.leftVictory.playing) {
        // The offset follows the camera's right axis, so the two bursts sit level on the screen
        // however the camera is turned. A size of 10 puts them 4.5 units either side of the
        // middle.
        const float half = game.mainCam.orthographicSize * 0.45f;
        const double age = time - game.leftVictory.playingSince;
        DrawBurst({middle - view.Right() * half, age, game.leftVictory.duration, 1999, 50, 3.0f,
                   BurstKind::Confetti, ColorOf(kWhite)},
                  view);
        // Both sides share leftVictory's timing, but a different seed keeps the second from
        // repeating the first's pattern.
        DrawBurst({middle + view.Right() * half, age, game.leftVictory.duration, 2999, 50, 3.0f,
                   BurstKind::Confetti, ColorOf(kWhite)},
                  view);
    }
}

}  // namespace app
