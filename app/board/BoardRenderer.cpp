#include "app/board/BoardRenderer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <numbers>

#include "app/board/NutPalette.h"
#include "app/board/Shading.h"
#include "board/BoardView.h"
#include "board/GameManager.h"
#include "board/HopManager.h"
#include "board/StickManager.h"

namespace app {
using engine::Vec3;
using namespace shading;

namespace {

/// The light a material's glow adds to each of its faces.
Tone GlowOf(const MaterialLook& paint) {
    const Tone glow = ToneOf(paint.glow);
    return {glow.r * kGlowGain, glow.g * kGlowGain, glow.b * kGlowGain};
}

/// Where on the floor the key light throws the shadow of a point `height` above it, as an
/// offset along the floor: away from the light, longer the higher the point. Shortened from
/// what the light's slant would give, as the board camera looks at the floor so flatly that
/// full-length shadows would run off behind the columns instead of grounding them.
Vec3 ShadowReach(float height) {
    constexpr float kShortening = 0.55f;
    return Vec3{-kKeyLight.x, 0, -kKeyLight.z} * (kShortening * height / kKeyLight.y);
}

/// A shadow on the floor in nested bands, each as a share of its caster's radius and how
/// dark it is; the shadow map's smooth enlarging blurs the steps between them.
struct ShadowBand {
    float share;
    float alpha;
};
constexpr ShadowBand kShadowBands[] = {
    {1.4f, 0.08f}, {1.15f, 0.16f}, {0.9f, 0.24f}, {0.65f, 0.32f}};
/// The shadow map's pixels are this many window pixels across, which is also how far its
/// enlarging spreads an edge.
constexpr int kShadowMapShrink = 4;
/// How dark the bolt's shadow makes its own foot, as a brightness of the foot's metal.
constexpr float kFootShadow = 0.7f;
/// The bolt's shadow on its foot: a solid core and a rim fading into the foot, as shares of
/// the rod's radius.
constexpr float kShadowCore = 0.55f;
constexpr float kShadowRim = 1.3f;

}  // namespace

NutFinish FinishOfPrefab(std::string_view prefab) {
    // "hops/N" is skin N - 1; anything unreadable is the plain first skin.
    const auto slash = prefab.find('/');
    int number = 0;
    if (slash != std::string_view::npos) {
        const std::string_view digits = prefab.substr(slash + 1);
        std::from_chars(digits.data(), digits.data() + digits.size(), number);
    }
    const int group = number >= 1 ? (number - 1) / kSkinsInGroup : 0;
    if (group >= 2) {
        return NutFinish::Gem;
    }
    return group == 1 ? NutFinish::Gloss : NutFinish::Plain;
}

BoardRenderer::BoardRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(8192);
    indices_.reserve(16384);
    sorted_.reserve(16384);
    pieces_.reserve(512);
}

BoardRenderer::~BoardRenderer() {
    if (shadowMap_ != nullptr) {
        SDL_DestroyTexture(shadowMap_);
    }
}

void BoardRenderer::SetColorBlind(bool on) {
    colorBlind_ = on;
}

MaterialLook BoardRenderer::Paint(int material) const {
    MaterialLook paint = look_.Of(material);
    if (colorBlind_) {
        // The colour-blind set is fixed: the colour editor tunes the game's own colours and
        // glows, and only the glow carries over.
        paint.base = LookOf(material, true).color;
    }
    return paint;
}

float BoardRenderer::KeyLight(Vec3 n) const {
    return look_.extraLight ? kKeyGain * std::max(0.0f, Dot(n, kKeyLight)) : 0.0f;
}

// ---- batching ----

void BoardRenderer::BeginPiece(float depth) {
    open_ = {depth, static_cast<int>(indices_.size()), 0};
}

void BoardRenderer::EndPiece() {
    open_.count = static_cast<int>(indices_.size()) - open_.first;
    if (open_.count > 0) {
        pieces_.push_back(open_);
    }
}

int BoardRenderer::AddVertex(float x, float y, SDL_Color color) {
    vertices_.push_back(SDL_Vertex{{x, y}, color, {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
}

void BoardRenderer::AddTriangle(int a, int b, int c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
}

void BoardRenderer::AddQuad(int a, int b, int c, int d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void BoardRenderer::Flush() {
    // Far pieces first; pieces at the same depth keep the order they were made in, which
    // is how a column's parts are stacked.
    // std::sort rather than a stable sort, which would take a buffer from the heap each frame;
    // the creation order breaks ties instead.
    std::sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.first < b.first;
    });
    sorted_.clear();
    for (const Piece& piece : pieces_) {
        sorted_.insert(sorted_.end(), indices_.begin() + piece.first,
                       indices_.begin() + piece.first + piece.count);
    }
    if (!sorted_.empty()) {
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           sorted_.data(), static_cast<int>(sorted_.size()));
    }
    lastTriangles_ += static_cast<int>(sorted_.size() / 3);
    vertices_.clear();
    indices_.clear();
    pieces_.clear();
}

// ---- the frame ----

void BoardRenderer::Draw(const boltwise::GameManager& game, SDL_Rect viewport, double time) {
    const BoardProjection view = View(game, viewport);
    lastTriangles_ = 0;
    SDL_Rect oldClip;
    SDL_RenderGetClipRect(renderer_, &oldClip);
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderSetClipRect(renderer_, &viewport);
    SDL_BlendMode oldBlend;
    SDL_GetRenderDrawBlendMode(renderer_, &oldBlend);
    if (look_.ShadowsShown()) {
        // On the floor, under everything that stands on it, so painted first.
        DrawShadows(game, view, viewport);
    }

    const float distanceHop = game.config.distanceHop;
    for (const boltwise::StickManager* stick : game.Sticks()) {
        if (stick == nullptr || !stick->active) {
            continue;
        }
        DrawStick(*stick, view, distanceHop);
        for (const boltwise::HopManager* hop : stick->hops) {
            if (hop == nullptr) {
                continue;
            }
            if (hop->active) {
                DrawNut(*hop, view);
            }
            for (const auto& puff : hop->landingEffects) {
                DrawBurst(
                    {puff.position - Vec3{0, NutShape::kHeight * 0.5f, 0}, time - puff.startedAt,
                     kPuffSeconds, stick->indexStick * 31 + static_cast<int>(puff.startedAt * 60),
                     10, 0.9f, BurstKind::Puff, ColorOf(kWhite)},
                    view);
            }
        }
        DrawLid(*stick, view, distanceHop);
    }
    // Solid parts need no blending, which keeps the software renderer on its fast path.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Flush();

    for (const boltwise::StickManager* stick : game.Sticks()) {
        if (stick != nullptr && stick->active) {
            DrawHint(*stick, view, distanceHop, time);
        }
    }
    DrawEffects(game, view, time);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    Flush();

    SDL_SetRenderDrawBlendMode(renderer_, oldBlend);
    SDL_RenderSetClipRect(renderer_, hadClip ? &oldClip : nullptr);
}

// ---- columns ----

void BoardRenderer::DrawStick(const boltwise::StickManager& stick, const BoardProjection& view,
                              float distanceHop) {
    DrawBase(stick, view);
    for (int i = 0; i < boltwise::kMaxStickCapacity; ++i) {
        const auto segment = stick.sticks[static_cast<std::size_t>(i)];
        if (segment == boltwise::StickManager::Segment::Hidden) {
            continue;
        }
        const Vec3 centre{stick.position.x, distanceHop * static_cast<float>(i), stick.position.z};
        const bool top = segment == boltwise::StickManager::Segment::Top;
        if (!top && Covered(stick, i, centre)) {
            continue;
        }
        DrawSegment(centre, distanceHop, top, view);
    }
}

bool BoardRenderer::Covered(const boltwise::StickManager& stick, int slot, Vec3 centre) {
    // A nut at rest in the slot hides its stretch of thread all but a sliver, so the segment
    // is not worth its triangles; one still moving or growing in does not.
    if (slot >= static_cast<int>(stick.hops.size())) {
        return false;
    }
    const boltwise::HopManager* hop = stick.hops[static_cast<std::size_t>(slot)];
    if (hop == nullptr || !hop->active || hop->scale.x < 0.99f || hop->scale.y < 0.99f) {
        return false;
    }
    const Vec3 d = hop->position - centre;
    return std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f && std::abs(d.z) < 0.01f;
}

void BoardRenderer::DrawEllipse(Vec3 centre, float radius, const BoardProjection& view,
                                SDL_Color inner, SDL_Color outer, int sides) {
    const ScreenPoint c = view.Project(centre);
    const int middle = AddVertex(c.x, c.y, inner);
    int first = -1;
    int previous = -1;
    for (int i = 0; i < sides; ++i) {
        const float a = 2 * kPiF * static_cast<float>(i) / static_cast<float>(sides);
        const ScreenPoint p =
            view.Project(centre + Vec3{radius * std::cos(a), 0, radius * std::sin(a)});
        const int v = AddVertex(p.x, p.y, outer);
        if (previous >= 0) {
            AddTriangle(middle, previous, v);
        } else {
            first = v;
        }
        previous = v;
    }
    AddTriangle(middle, previous, first);
}

void BoardRenderer::DrawBase(const boltwise::StickManager& stick, const BoardProjection& view) {
    const Vec3 top = stick.position + Vec3{0, kFootHeight * 0.5f, 0};
    const Vec3 bottom = stick.position - Vec3{0, kFootHeight * 0.5f, 0};
    // Behind everything else of its column.
    BeginPiece(view.Project(bottom).depth + 1.0f);
    const bool glowing = stick.doneEffect.shown;
    // The foot's front half as a band, then its top.
    constexpr int kSides = 16;
    int prevTop = -1, prevBottom = -1;
    for (int i = 0; i <= kSides / 2; ++i) {
        const float a = kPiF + kPiF * static_cast<float>(i) / (kSides / 2);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const Tone tone = Lit(kFoot, Lambert(n) + KeyLight(n));
        const ScreenPoint pt = view.Project(top + n * kFootRadius);
        const ScreenPoint pb = view.Project(bottom + n * kFootRadius);
        const int vt = AddVertex(pt.x, pt.y, ColorOf(Lit(tone, 1.1f)));
        const int vb = AddVertex(pb.x, pb.y, ColorOf(Lit(tone, 0.7f)));
        if (prevTop >= 0) {
            AddQuad(prevTop, vt, vb, prevBottom);
        }
        prevTop = vt;
        prevBottom = vb;
    }
    const float lift = KeyLight({0, 1, 0}) * 0.5f;
    const Tone rim = glowing ? kGold : Lit(kFoot, 1.25f + lift);
    const Tone face = Lit(kFoot, 1.05f + lift);
    DrawEllipse(top, kFootRadius, view, ColorOf(face), ColorOf(rim), kSides);
    // The stack's soft shadow on the foot, darkest under the bolt. The key light's shadows
    // push it off toward the side away from that light, as far as the foot's edge allows.
    if (!stick.hops.empty()) {
        constexpr float kStackShadow = NutShape::kRadius * 1.08f;
        Vec3 offset{0.04f, 0, 0.05f};
        float middle = 0.55f;
        if (look_.ShadowsShown()) {
            const Vec3 away = ShadowReach(1);
            offset = away * ((kFootRadius * 0.97f - kStackShadow) / away.Length());
            middle = 0.45f;
        }
        DrawEllipse(top + offset, kStackShadow, view, ColorOf(Lit(kFoot, middle)),
                    ColorOf(Lit(kFoot, 1.0f + lift)), 12);
    } else if (look_.ShadowsShown()) {
        // A bare rod's shadow across its foot, out to the rim. It is opaque, as the solid parts
        // are painted without blending, so its soft edge fades into the foot's top beneath.
        Vec3 away = ShadowReach(1);
        // Inside the foot top's polygon, which falls short of its circle between corners.
        away = away * ((kFootRadius * 0.97f - kRodRadius * kShadowRim) / away.Length());
        const SDL_Color dark = ColorOf(Lit(kFoot, kFootShadow));
        DrawShadowOnFoot(top, top + away, dark, {top, face, rim}, view);
    }
    EndPiece();
}

void BoardRenderer::DrawSegment(Vec3 centre, float height, bool top, const BoardProjection& view) {
    // A segment sits just behind the nut of its slot, so that the nut covers it.
    BeginPiece(view.Project(centre).depth + 0.05f);
    const float px = kRodRadius * view.PixelsPerUnit();
    const ScreenPoint b = view.Project(centre - Vec3{0, height * 0.5f, 0});
    const ScreenPoint t = view.Project(centre + Vec3{0, height * 0.5f, 0});
    // Across the rod: dark edge, lit ridge left of the middle, dark edge.
    const SDL_Color edge = ColorOf(kSteelDark);
    // The key light falls on the rod's front left, where its ridge is.
    const float key = KeyLight(Vec3{-0.6f, 0, -0.8f});
    const SDL_Color ridge = ColorOf(Lit(kSteel, 1 + key));
    const int bl = AddVertex(b.x - px, b.y, edge);
    const int bm = AddVertex(b.x - px * 0.3f, b.y, ridge);
    const int br = AddVertex(b.x + px, b.y, edge);
    const int tl = AddVertex(t.x - px, t.y, edge);
    const int tm = AddVertex(t.x - px * 0.3f, t.y, ridge);
    const int tr = AddVertex(t.x + px, t.y, edge);
    AddQuad(bl, bm, tm, tl);
    AddQuad(bm, br, tr, tm);
    if (top) {
        // A rounded tip over the rod.
        const float ry = px * 0.6f;
        const SDL_Color tip = ColorOf(Lit(kSteel, 1.15f));
        const int apex = AddVertex(t.x - px * 0.3f, t.y - ry, tip);
        AddTriangle(tl, apex, tm);
        AddTriangle(tm, apex, tr);
        const int leftShoulder = AddVertex(t.x - px * 0.8f, t.y - ry * 0.8f, edge);
        const int rightShoulder = AddVertex(t.x + px * 0.8f, t.y - ry * 0.8f, edge);
        AddTriangle(tl, leftShoulder, apex);
        AddTriangle(tr, apex, rightShoulder);
    } else {
        // One groove of the thread, slanting across the front of the rod.
        const float grooveTop = t.y + (b.y - t.y) * 0.35f;
        const float grooveBottom = t.y + (b.y - t.y) * 0.55f;
        const float slant = (b.y - t.y) * 0.18f;
        const SDL_Color groove = ColorOf(Lit(kSteelDark, 0.8f));
        const int g0 = AddVertex(b.x - px, grooveTop + slant, groove);
        const int g1 = AddVertex(b.x + px, grooveTop - slant, groove);
        const int g2 = AddVertex(b.x + px, grooveBottom - slant, groove);
        const int g3 = AddVertex(b.x - px, grooveBottom + slant, groove);
        AddQuad(g0, g1, g2, g3);
        // The crest above it catches the light, which is what makes it read as a thread.
        const float crestTop = t.y + (b.y - t.y) * 0.2f;
        const SDL_Color crest = ColorOf(Lit(kSteel, 1.2f + key));
        const int c0 = AddVertex(b.x - px * 0.8f, crestTop + slant, crest);
        const int c1 = AddVertex(b.x + px * 0.6f, crestTop - slant * 0.75f, crest);
        const int c2 = AddVertex(b.x + px * 0.6f, grooveTop - slant * 0.75f, crest);
        const int c3 = AddVertex(b.x - px * 0.8f, grooveTop + slant, crest);
        AddQuad(c0, c1, c2, c3);
        if (look_.extraLight) {
            // The key light's glint on the crest: a short bright stroke on its lit side, fading
            // out to the right, where the crest turns away from the light.
            const SDL_Color glint = ColorOf(Lit(kSteel, 1.8f));
            const float crestMiddle = (crestTop + grooveTop) * 0.5f;
            const float half = (grooveTop - crestTop) * 0.3f;
            const int s0 = AddVertex(b.x - px * 0.6f, crestMiddle + slant * 0.9f - half, glint);
            const int s1 = AddVertex(b.x - px * 0.05f, crestMiddle + slant * 0.3f - half, crest);
            const int s2 = AddVertex(b.x - px * 0.05f, crestMiddle + slant * 0.3f + half, crest);
            const int s3 = AddVertex(b.x - px * 0.6f, crestMiddle + slant * 0.9f + half, glint);
            AddQuad(s0, s1, s2, s3);
        }
    }
    EndPiece();
}

void BoardRenderer::DrawLid(const boltwise::StickManager& stick, const BoardProjection& view,
                            float) {
    if (!stick.lid.shown) {
        return;
    }
    const Vec3 bottom = stick.position + stick.lid.localPosition + Vec3{0, kLidFoot, 0};
    const Vec3 top = bottom + Vec3{0, kLidHeight, 0};
    BeginPiece(view.Project(bottom).depth - 0.5f);
    constexpr int kSides = 16;
    int prevTop = -1, prevBottom = -1;
    for (int i = 0; i <= kSides / 2; ++i) {
        const float a = kPiF + kPiF * static_cast<float>(i) / (kSides / 2);
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const Tone tone = Lit(kGold, Lambert(n) + KeyLight(n));
        const ScreenPoint pt = view.Project(top + n * kLidRadius);
        const ScreenPoint pb = view.Project(bottom + n * kLidRadius);
        const int vt = AddVertex(pt.x, pt.y, ColorOf(tone));
        const int vb = AddVertex(pb.x, pb.y, ColorOf(Lit(tone, 0.75f)));
        if (prevTop >= 0) {
            AddQuad(prevTop, vt, vb, prevBottom);
        }
        prevTop = vt;
        prevBottom = vb;
    }
    // A domed crown: a sloped ring up to a smaller, brighter top.
    const Vec3 crown = top + Vec3{0, kLidHeight * 0.6f, 0};
    constexpr float kCrownShare = 0.6f;
    int prevOuter = -1, prevInner = -1, firstOuter = -1, firstInner = -1;
    for (int i = 0; i < kSides; ++i) {
        const float a = 2 * kPiF * static_cast<float>(i) / kSides;
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        const float toLight =
            std::max(0.0f, Dot(Vec3{n.x, 0.8f, n.z}, kLight)) + KeyLight(Vec3{n.x, 0.8f, n.z});
        const ScreenPoint po = view.Project(top + n * kLidRadius);
        const ScreenPoint pi = view.Project(crown + n * (kLidRadius * kCrownShare));
        const int vo = AddVertex(po.x, po.y, ColorOf(Lit(kGold, 0.85f + 0.35f * toLight)));
        const int vi = AddVertex(pi.x, pi.y, ColorOf(Lit(kGold, 1.05f + 0.3f * toLight)));
        if (prevOuter >= 0) {
            AddQuad(prevOuter, vo, vi, prevInner);
        } else {
            firstOuter = vo;
            firstInner = vi;
        }
        prevOuter = vo;
        prevInner = vi;
    }
    AddQuad(prevOuter, firstOuter, firstInner, prevInner);
    DrawEllipse(crown, kLidRadius * kCrownShare, view, ColorOf(Lit(kGold, 1.45f)),
                ColorOf(Lit(kGold, 1.15f)), kSides);
    EndPiece();
}

// ---- the key light's shadows ----

void BoardRenderer::DrawShadows(const boltwise::GameManager& game, const BoardProjection& view,
                                SDL_Rect viewport) {
    const bool mapped = ReadyShadowMap(viewport);
    shadowsBlended_ = !mapped;
    const float distanceHop = game.config.distanceHop;
    // Where each column's shadows start among the vertices, to find the map's parts in use.
    shadowCasts_.clear();
    for (const boltwise::StickManager* stick : game.Sticks()) {
        if (stick == nullptr || !stick->active) {
            continue;
        }
        shadowCasts_.push_back(static_cast<int>(vertices_.size()));
        const float floor = stick->position.y - kFootHeight * 0.5f;
        const Vec3 ground{stick->position.x, floor, stick->position.z};
        auto onFloor = [&](Vec3 p, float height) {
            return Vec3{p.x, floor, p.z} + ShadowReach(std::max(0.0f, height - floor));
        };
        const Vec3 footReach = ShadowReach(kFootHeight);
        CastShadow(ground, ground + footReach, kFootRadius * 0.85f, view);
        // The nuts resting on the bolt cast one shadow together, as one stack would; a nut
        // lifted off it or on its way casts its own.
        float stackTop = floor + kFootHeight;
        bool stacked = true;
        for (const boltwise::HopManager* hop : stick->hops) {
            if (hop == nullptr || !hop->active || hop->scale.x <= 0.01f || hop->scale.y <= 0.01f) {
                continue;
            }
            const float half = NutShape::kHeight * 0.5f * hop->scale.y;
            const Vec3 d = hop->position - stick->position;
            stacked = stacked && std::abs(d.x) < 0.01f && std::abs(d.z) < 0.01f &&
                      hop->position.y - half <= stackTop + 0.05f;
            if (stacked) {
                stackTop = std::max(stackTop, hop->position.y + half);
                continue;
            }
            CastShadow(onFloor(hop->position, hop->position.y - half),
                       onFloor(hop->position, hop->position.y + half),
                       NutShape::kRadius * hop->scale.x, view);
        }
        if (stackTop > floor + kFootHeight) {
            CastShadow(onFloor(ground, floor + kFootHeight), onFloor(ground, stackTop),
                       NutShape::kRadius, view);
        }
        const float rodTop = distanceHop * static_cast<float>(stick->CountHop()) + kLidFoot;
        if (rodTop > stackTop) {
            CastShadow(onFloor(ground, stackTop), onFloor(ground, rodTop), kRodRadius * 1.2f, view);
        }
        if (stick->lid.shown) {
            const Vec3 lid = stick->position + stick->lid.localPosition + Vec3{0, kLidFoot, 0};
            CastShadow(onFloor(lid, lid.y), onFloor(lid, lid.y + kLidHeight), kLidRadius, view);
        }
    }
    if (vertices_.empty()) {
        return;
    }
    if (!mapped) {
        // A renderer that cannot draw into a texture gets the bands blended straight on.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        Flush();
        return;
    }
    // Each band drawn over the wider ones without blending, so that overlapping shadows join
    // into one rather than darkening each other, at a fraction of the window's pixels; the
    // map is then laid over the board enlarged smoothly, which softens every edge.
    for (SDL_Vertex& v : vertices_) {
        v.position.x = (v.position.x - static_cast<float>(viewport.x)) / kShadowMapShrink;
        v.position.y = (v.position.y - static_cast<float>(viewport.y)) / kShadowMapShrink;
    }
    FindShadowAreas();
    if (ShadowsAsLastDrawn()) {
        // Nothing casting a shadow has moved: the map already holds these shadows.
        vertices_.clear();
        indices_.clear();
        pieces_.clear();
    } else {
        DrawShadowMap();
    }
    for (const SDL_Rect& area : shadowAreas_) {
        const SDL_Rect onScreen{viewport.x + area.x * kShadowMapShrink,
                                viewport.y + area.y * kShadowMapShrink, area.w * kShadowMapShrink,
                                area.h * kShadowMapShrink};
        SDL_RenderCopy(renderer_, shadowMap_, &area, &onScreen);
    }
}

bool BoardRenderer::ShadowsAsLastDrawn() const {
    return shadowMapDrawn_ && lastShadows_.size() == vertices_.size() &&
           std::equal(vertices_.begin(), vertices_.end(), lastShadows_.begin(),
                      [](const SDL_Vertex& a, const SDL_Vertex& b) {
                          return a.position.x == b.position.x && a.position.y == b.position.y &&
                                 a.color.a == b.color.a;
                      });
}

void BoardRenderer::DrawShadowMap() {
    lastShadows_.assign(vertices_.begin(), vertices_.end());
    shadowMapDrawn_ = true;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    SDL_Color ink;
    SDL_GetRenderDrawColor(renderer_, &ink.r, &ink.g, &ink.b, &ink.a);
    SDL_SetRenderTarget(renderer_, shadowMap_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    Flush();
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, ink.r, ink.g, ink.b, ink.a);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void BoardRenderer::FindShadowAreas() {
    // One rectangle of the map around each column's shadows, and rectangles that meet joined,
    // so that no part of the map is laid over the board twice and the empty rest not at all:
    // laying the map on costs by its pixels.
    shadowAreas_.clear();
    for (std::size_t c = 0; c < shadowCasts_.size(); ++c) {
        const std::size_t end = c + 1 < shadowCasts_.size()
                                    ? static_cast<std::size_t>(shadowCasts_[c + 1])
                                    : vertices_.size();
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (std::size_t i = static_cast<std::size_t>(shadowCasts_[c]); i < end; ++i) {
            const SDL_FPoint p = vertices_[i].position;
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        // A texel round it, which the smooth enlarging reads.
        SDL_Rect area{std::max(0, static_cast<int>(std::floor(x0)) - 1),
                      std::max(0, static_cast<int>(std::floor(y0)) - 1), 0, 0};
        area.w = std::min(shadowWidth_, static_cast<int>(std::ceil(x1)) + 2) - area.x;
        area.h = std::min(shadowHeight_, static_cast<int>(std::ceil(y1)) + 2) - area.y;
        if (area.w > 0 && area.h > 0) {
            shadowAreas_.push_back(area);
        }
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < shadowAreas_.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < shadowAreas_.size(); ++j) {
                if (SDL_HasIntersection(&shadowAreas_[i], &shadowAreas_[j]) == SDL_TRUE) {
                    SDL_UnionRect(&shadowAreas_[i], &shadowAreas_[j], &shadowAreas_[i]);
                    shadowAreas_.erase(shadowAreas_.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
}

bool BoardRenderer::ReadyShadowMap(SDL_Rect viewport) {
    const int width = (viewport.w + kShadowMapShrink - 1) / kShadowMapShrink;
    const int height = (viewport.h + kShadowMapShrink - 1) / kShadowMapShrink;
    if (shadowMap_ != nullptr && width == shadowWidth_ && height == shadowHeight_) {
        return true;
    }
    if (shadowMap_ != nullptr) {
        SDL_DestroyTexture(shadowMap_);
        shadowMap_ = nullptr;
    }
    if (shadowMapFailed_ || width <= 0 || height <= 0) {
        return false;
    }
    shadowMap_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   width, height);
    if (shadowMap_ == nullptr) {
        // Asked once: a renderer without target textures will not grow them later.
        shadowMapFailed_ = true;
        return false;
    }
    SDL_SetTextureBlendMode(shadowMap_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(shadowMap_, SDL_ScaleModeLinear);
    shadowMapDrawn_ = false;
    shadowWidth_ = width;
    shadowHeight_ = height;
    return true;
}

void BoardRenderer::CastShadow(Vec3 from, Vec3 to, float radius, const BoardProjection& view) {
    // Widest band first: pieces paint farthest first, and the bands' depths are their order.
    float depth = static_cast<float>(std::size(kShadowBands));
    float under = 0;
    for (const ShadowBand& band : kShadowBands) {
        // Blended straight on, a band darkens the ones under it, so it takes only what brings
        // the darkness there up to its own.
        const float alpha = shadowsBlended_ ? 1 - (1 - band.alpha) / (1 - under) : band.alpha;
        under = band.alpha;
        BeginPiece(depth--);
        DrawCapsule(from, to, radius * band.share, SDL_Color{0, 0, 0, Channel(alpha)}, view);
        EndPiece();
    }
}

namespace {

/// The outline of a flat round-ended band round the line from `from` to `to` on the floor:
/// 2 × (halfSides + 1) points, the first half turning round the far end, the second round the
/// near one.
struct CapsuleOutline {
    CapsuleOutline(Vec3 from, Vec3 to, int halfSides) : from(from), to(to), halfSides(halfSides) {
        const Vec3 line = to - from;
        const float length = line.Length();
        along = length > 1e-4f ? line * (1.0f / length) : Vec3{1, 0, 0};
    }
    int Points() const { return 2 * (halfSides + 1); }
    /// The end point `i` turns round.
    Vec3 End(int i) const { return i <= halfSides ? to : from; }
    /// Point `i`'s unit offset from its end.
    Vec3 Out(int i) const {
        const bool farEnd = i <= halfSides;
        const int step = farEnd ? i : i - halfSides - 1;
        const float a = kPiF * (static_cast<float>(step) / static_cast<float>(halfSides) - 0.5f);
        const Vec3 across{-along.z, 0, along.x};
        return (along * std::cos(a) + across * std::sin(a)) * (farEnd ? 1.0f : -1.0f);
    }

    Vec3 from;
    Vec3 to;
    int halfSides;
    Vec3 along;
};

}  // namespace

void BoardRenderer::DrawCapsule(Vec3 from, Vec3 to, float radius, SDL_Color color,
                                const BoardProjection& view) {
    constexpr int kHalfSides = 4;
    const CapsuleOutline outline(from, to, kHalfSides);
    const int sides = outline.Points();
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < sides; ++i) {
        const ScreenPoint p = view.Project(outline.End(i) + outline.Out(i) * radius);
        AddVertex(p.x, p.y, color);
    }
    // Cut into slices across the band, from the far end's tip to the near one's: the software
    // renderer visits every pixel of a triangle's bounding box, and a fan's long slivers from
    // the middle would each take in most of the band's.
    int ahead = kHalfSides / 2;
    int behind = ahead;
    for (int made = 0; made < sides - 2; ++made) {
        const int nextAhead = (ahead + 1) % sides;
        const int nextBehind = (behind + sides - 1) % sides;
        if (made % 2 == 0) {
            AddTriangle(first + behind, first + ahead, first + nextAhead);
            ahead = nextAhead;
        } else {
            AddTriangle(first + behind, first + ahead, first + nextBehind);
            behind = nextBehind;
        }
    }
}

Tone BoardRenderer::FootTop::At(Vec3 p) const {
    const Vec3 d = p - centre;
    return Mix(middle, rim, std::min(1.0f, std::hypot(d.x, d.z) / kFootRadius));
}

void BoardRenderer::DrawShadowOnFoot(Vec3 from, Vec3 to, SDL_Color dark, const FootTop& under,
                                     const BoardProjection& view) {
    // Round the rod's shadow line: a solid core, and a rim fading into the foot's own colour,
    // which blurs its edge.
    constexpr int kHalfSides = 7;
    const CapsuleOutline outline(from, to, kHalfSides);
    const int sides = outline.Points();
    const ScreenPoint c = view.Project((from + to) * 0.5f);
    const int middle = AddVertex(c.x, c.y, dark);
    const int first = static_cast<int>(vertices_.size());
    for (int i = 0; i < sides; ++i) {
        const Vec3 out = outline.Out(i);
        const Vec3 end = outline.End(i);
        const ScreenPoint core = view.Project(end + out * (kRodRadius * kShadowCore));
        const Vec3 rimAt = end + out * (kRodRadius * kShadowRim);
        const ScreenPoint rim = view.Project(rimAt);
        AddVertex(core.x, core.y, dark);
        AddVertex(rim.x, rim.y, ColorOf(under.At(rimAt)));
    }
    for (int i = 0; i < sides; ++i) {
        const int core = first + 2 * i;
        const int nextCore = first + 2 * ((i + 1) % sides);
        AddTriangle(middle, core, nextCore);
        AddQuad(core, core + 1, nextCore + 1, nextCore);
    }
}

// ---- nuts ----

void BoardRenderer::DrawNut(const boltwise::HopManager& hop, const BoardProjection& view) {
    if (hop.scale.x <= 0.01f || hop.scale.y <= 0.01f) {
        return;
    }
    BeginPiece(view.Project(hop.position).depth);
    if (hop.IsRevealing() && hop.revealMaterials.size() >= 2) {
        // The colour rises through the nut from below as the reveal runs.
        const float t =
            std::clamp(hop.revealMaterials[1].fill / boltwise::HopManager::kRevealFill, 0.0f, 1.0f);
        DrawNutBody(hop, view, hop.revealMaterials[1].colorHop, 0, t);
        DrawNutBody(hop, view, hop.revealMaterials[0].colorHop, t, 1);
        DrawSweepEdge(hop, view, hop.revealMaterials[1].colorHop, t);
        DrawSymbol(hop, view,
                   t < 0.5f ? hop.revealMaterials[0].colorHop : hop.revealMaterials[1].colorHop);
    } else {
        DrawNutBody(hop, view, hop.material, 0, 1);
        DrawSymbol(hop, view, hop.material);
    }
    EndPiece();
}

void BoardRenderer::DrawNutBody(const boltwise::HopManager& hop, const BoardProjection& view,
                                int material, float fillFrom, float fillTo) {
    if (fillTo <= fillFrom) {
        return;
    }
    const MaterialLook paint = Paint(material);
    const Tone base = ToneOf(paint.base);
    const Tone glow = GlowOf(paint);
    const NutFinish finish = FinishOfPrefab(hop.prefab);
    const float radius = NutShape::kRadius * hop.scale.x;
    const float height = NutShape::kHeight * hop.scale.y;
    const float y0 = -height * 0.5f + height * fillFrom;
    const float y1 = -height * 0.5f + height * fillTo;
    const bool withTop = fillTo >= 1;

    // Corners turn with the nut; unturned, a flat face looks at the camera. A hexagon
    // looks the same every sixth of a turn, so only the angle within one sixth matters
    // (which also keeps a nut that has spun many turns exactly as sharp as a new one).
    const float turn = std::fmod(std::fmod(hop.euler.y, 60.0f) + 60.0f, 60.0f);
    std::array<Vec3, 6> dirs;
    for (int k = 0; k < 6; ++k) {
        const float a = 60.0f * static_cast<float>(k) * kDegreeF;
        dirs[static_cast<std::size_t>(k)] = TurnY({std::cos(a), 0, std::sin(a)}, turn);
    }
    const Vec3 forward = view.Forward();
    std::array<ScreenPoint, 6> low, high;
    for (std::size_t k = 0; k < 6; ++k) {
        low[k] = view.Project(hop.position + dirs[k] * radius + Vec3{0, y0, 0});
        high[k] = view.Project(hop.position + dirs[k] * radius + Vec3{0, y1, 0});
    }
    // Side faces that face the camera, shaded by the light, brighter toward the top edge.
    const float topGain = finish == NutFinish::Plain ? 1.08f : 1.18f;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t next = (k + 1) % 6;
        Vec3 normal = dirs[k] + dirs[next];
        normal = normal * (1.0f / normal.Length());
        if (Dot(normal, forward) >= 0) {
            continue;
        }
        float light = Lambert(normal) + KeyLight(normal);
        if (finish == NutFinish::Gem) {
            // Facets catch the light unevenly as the nut turns.
            light *= 0.85f + 0.3f * std::abs(std::sin(3 * (turn + 60.0f * k) * kDegreeF));
        }
        const Tone face = Lit(base, light);
        const SDL_Color upper =
            ColorOf(Glowing(Lit(face, topGain * (withTop ? 1.0f : 0.97f)), glow));
        const SDL_Color lower = ColorOf(Glowing(Lit(face, 0.7f), glow));
        const int a = AddVertex(low[k].x, low[k].y, lower);
        const int b = AddVertex(low[next].x, low[next].y, lower);
        const int c = AddVertex(high[next].x, high[next].y, upper);
        const int d = AddVertex(high[k].x, high[k].y, upper);
        AddQuad(a, b, c, d);
    }
    if (withTop) {
        DrawNutTop(hop, view, paint, finish, dirs, high, y1);
    }
}

void BoardRenderer::DrawNutTop(const boltwise::HopManager& hop, const BoardProjection& view,
                               const MaterialLook& paint, NutFinish finish,
                               const std::array<Vec3, 6>& dirs,
                               const std::array<ScreenPoint, 6>& high, float y1) {
    const Tone base = ToneOf(paint.base);
    const Tone glow = GlowOf(paint);
    const float radius = NutShape::kRadius * hop.scale.x;
    // The top: a lit ring around the hole, its corners catching more light on the lit side.
    const float sheen =
        finish == NutFinish::Plain ? 0.25f : (finish == NutFinish::Gloss ? 0.45f : 0.6f);
    const float keyOnTop = KeyLight({0, 1, 0}) * 0.5f;
    std::array<int, 6> outer, inner;
    std::array<Tone, 6> outerTone;
    const Tone innerTone = Lit(base, 0.9f + keyOnTop);
    for (std::size_t k = 0; k < 6; ++k) {
        const float toLight = std::max(0.0f, Dot(dirs[k], kLight)) + KeyLight(dirs[k]);
        outerTone[k] = Lit(base, 1.12f + keyOnTop + sheen * toLight);
        outer[k] = AddVertex(high[k].x, high[k].y, ColorOf(Glowing(outerTone[k], glow)));
        const ScreenPoint in =
            view.Project(hop.position + dirs[k] * (radius * kHoleShare) + Vec3{0, y1, 0});
        inner[k] = AddVertex(in.x, in.y, ColorOf(Glowing(innerTone, glow)));
    }
    if (!look_.extraLight) {
        for (std::size_t k = 0; k < 6; ++k) {
            const std::size_t next = (k + 1) % 6;
            AddQuad(outer[k], outer[next], inner[next], inner[k]);
        }
    } else {
        // The key light's highlight: the ring's middle at each corner, brightest where the
        // top's slightly rounded edge reflects the light toward the camera.
        const Vec3 toCamera = view.Forward() * -1.0f;
        Vec3 half = kKeyLight + toCamera;
        half = half * (1.0f / half.Length());
        const float shine = 1.0f + sheen;
        const float middleShare = (1 + kHoleShare) * 0.5f;
        std::array<int, 6> middle;
        for (std::size_t k = 0; k < 6; ++k) {
            Vec3 rounded = dirs[k] * 0.6f + Vec3{0, 1, 0};
            rounded = rounded * (1.0f / rounded.Length());
            const float specular = std::pow(std::max(0.0f, Dot(rounded, half)), 40.0f);
            const Tone ring = Mix(outerTone[k], innerTone, 0.5f);
            const ScreenPoint at =
                view.Project(hop.position + dirs[k] * (radius * middleShare) + Vec3{0, y1, 0});
            middle[k] =
                AddVertex(at.x, at.y, ColorOf(Glowing(Lit(ring, 1 + shine * specular), glow)));
        }
        for (std::size_t k = 0; k < 6; ++k) {
            const std::size_t next = (k + 1) % 6;
            AddQuad(outer[k], outer[next], middle[next], middle[k]);
            AddQuad(middle[k], middle[next], inner[next], inner[k]);
        }
    }
    const SDL_Color hole = ColorOf(
        Glowing(Mix(kSteelDark, base, 0.25f), {glow.r * 0.25f, glow.g * 0.25f, glow.b * 0.25f}));
    std::array<int, 6> holeRing;
    for (std::size_t k = 0; k < 6; ++k) {
        const ScreenPoint in =
            view.Project(hop.position + dirs[k] * (radius * kHoleShare) + Vec3{0, y1, 0});
        holeRing[k] = AddVertex(in.x, in.y, hole);
    }
    AddTriangle(holeRing[0], holeRing[1], holeRing[2]);
    AddTriangle(holeRing[0], holeRing[2], holeRing[3]);
    AddTriangle(holeRing[0], holeRing[3], holeRing[4]);
    AddTriangle(holeRing[0], holeRing[4], holeRing[5]);
}

void BoardRenderer::DrawSweepEdge(const boltwise::HopManager& hop, const BoardProjection& view,
                                  int material, float at) {
    if (at <= 0.02f || at >= 0.98f) {
        return;
    }
    // A bright seam where the colour meets the concealed look, so the sweep reads as light
    // running up the nut.
    const MaterialLook paint = Paint(material);
    const Tone seam = Glowing(Lit(ToneOf(paint.base), 1.6f), GlowOf(paint));
    const float radius = NutShape::kRadius * hop.scale.x * 1.01f;
    const float height = NutShape::kHeight * hop.scale.y;
    const float y = -height * 0.5f + height * at;
    const float half = height * 0.06f;
    const float turn = std::fmod(std::fmod(hop.euler.y, 60.0f) + 60.0f, 60.0f);
    const Vec3 forward = view.Forward();
    for (int k = 0; k < 6; ++k) {
        const float a0 = 60.0f * static_cast<float>(k) * kDegreeF;
        const float a1 = 60.0f * static_cast<float>(k + 1) * kDegreeF;
        const Vec3 d0 = TurnY({std::cos(a0), 0, std::sin(a0)}, turn);
        const Vec3 d1 = TurnY({std::cos(a1), 0, std::sin(a1)}, turn);
        if (Dot(d0 + d1, forward) >= 0) {
            continue;
        }
        const SDL_Color c = ColorOf(seam);
        const ScreenPoint p0 = view.Project(hop.position + d0 * radius + Vec3{0, y - half, 0});
        const ScreenPoint p1 = view.Project(hop.position + d1 * radius + Vec3{0, y - half, 0});
        const ScreenPoint p2 = view.Project(hop.position + d1 * radius + Vec3{0, y + half, 0});
        const ScreenPoint p3 = view.Project(hop.position + d0 * radius + Vec3{0, y + half, 0});
        AddQuad(AddVertex(p0.x, p0.y, c), AddVertex(p1.x, p1.y, c), AddVertex(p2.x, p2.y, c),
                AddVertex(p3.x, p3.y, c));
    }
}

void BoardRenderer::DrawSymbol(const boltwise::HopManager& hop, const BoardProjection& view,
                               int material) {
    const NutLook& look = LookOf(material, colorBlind_);
    // The concealed look always wears its "?"; colours show theirs when the option is on.
    if (!colorBlind_ && look.symbol != NutSymbol::Question) {
        return;
    }
    // Upright on the front of the nut, facing the camera, so that it reads while the nut
    // spins beneath it.
    const float apothem = NutShape::kRadius * hop.scale.x * 0.866f;
    const ScreenPoint centre = view.Project(hop.position + Vec3{0, 0, -apothem});
    const float band =
        NutShape::kHeight * hop.scale.y * Dot({0, 1, 0}, view.Up()) * view.PixelsPerUnit();
    const float half = band * 0.47f;
    const bool light = ToLab(look.color).L > 62;
    const auto shape = SymbolTriangles(look.symbol);
    if (!light) {
        // White marks get a dark drop below and right of them, which keeps their edge
        // crisp at the size of a nut's front.
        const SDL_Color drop = ColorOf(Lit(ToneOf(look.color), 0.35f));
        const float off = std::max(1.0f, half * 0.14f);
        for (const SymbolPoint& p : shape) {
            indices_.push_back(
                AddVertex(centre.x + p.x * half + off, centre.y - p.y * half + off, drop));
        }
    }
    const SDL_Color ink = ColorOf(light ? kInk : kWhite);
    for (const SymbolPoint& p : shape) {
        indices_.push_back(AddVertex(centre.x + p.x * half, centre.y - p.y * half, ink));
    }
}

// ---- the camera ----

BoardProjection BoardRenderer::View(const boltwise::GameManager& game, SDL_Rect viewport) {
    const PixelRect pixels{static_cast<float>(viewport.x), static_cast<float>(viewport.y),
                           static_cast<float>(viewport.w), static_cast<float>(viewport.h)};
    const float aspect =
        viewport.h > 0 ? static_cast<float>(viewport.w) / static_cast<float>(viewport.h) : 0;
    return BoardProjection(boltwise::ShownCamera(game, aspect), pixels);
}

// ---- input ----

namespace {

/// Tall columns in close rows overlap on the screen; a tap in the shared strip goes to the
/// column whose middle is nearer, by cutting both areas at the middle of the overlap.
void SeparateOverlaps(std::vector<SDL_FRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            SDL_FRect& a = rects[i];
            SDL_FRect& b = rects[j];
            const float overlapX = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
            const float overlapY = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
            if (a.w <= 0 || b.w <= 0 || overlapX <= 0 || overlapY <= 0) {
                continue;
            }
            // Columns side by side are cut across, columns one behind the other along.
            const float apartX = std::abs((a.x + a.w * 0.5f) - (b.x + b.w * 0.5f)) / (a.w + b.w);
            const float apartY = std::abs((a.y + a.h * 0.5f) - (b.y + b.h * 0.5f)) / (a.h + b.h);
            if (apartX > apartY) {
                SDL_FRect& left = a.x < b.x ? a : b;
                SDL_FRect& right = a.x < b.x ? b : a;
                const float cut = right.x + overlapX * 0.5f;
                left.w = cut - left.x;
                right.w -= cut - right.x;
                right.x = cut;
            } else {
                SDL_FRect& upper = a.y < b.y ? a : b;
                SDL_FRect& lower = a.y < b.y ? b : a;
                const float cut = lower.y + overlapY * 0.5f;
                upper.h = cut - upper.y;
                lower.h -= cut - lower.y;
                lower.y = cut;
            }
        }
    }
}

/// Neighbours in a row share the gap between them, halfway each, so that a tap anywhere along
/// a row lands on a column: the row's two ends stay where its outer columns end.
void CloseRowGaps(std::vector<SDL_FRect>& rects) {
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SDL_FRect& a = rects[i];
        if (a.w <= 0) {
            continue;
        }
        const float middle = a.y + a.h * 0.5f;
        // The nearest column to the right whose height takes in this one's middle.
        std::size_t next = rects.size();
        for (std::size_t j = 0; j < rects.size(); ++j) {
            const SDL_FRect& b = rects[j];
            if (j == i || b.w <= 0 || b.x < a.x + a.w || middle < b.y || middle > b.y + b.h) {
                continue;
            }
            if (next == rects.size() || b.x < rects[next].x) {
                next = j;
            }
        }
        if (next == rects.size()) {
            continue;
        }
        SDL_FRect& b = rects[next];
        const float cut = (a.x + a.w + b.x) * 0.5f;
        a.w = cut - a.x;
        b.w += b.x - cut;
        b.x = cut;
    }
}

}  // namespace

std::vector<SDL_FRect> BoardRenderer::ColumnRects(const boltwise::GameManager& game,
                                                  SDL_Rect viewport) const {
    const BoardProjection view = View(game, viewport);
    std::vector<SDL_FRect> rects;
    rects.reserve(game.Sticks().size());
    for (const boltwise::StickManager* stick : game.Sticks()) {
        if (stick == nullptr || !stick->active) {
            rects.push_back({0, 0, 0, 0});
            continue;
        }
        // The box's eight corners, projected; the tap area is their bounds on the screen.
        const Vec3 centre = stick->position + stick->boxCollider.center;
        const Vec3 half = stick->boxCollider.size * 0.5f;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner =
                centre + Vec3{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                              (i & 4) ? half.z : -half.z};
            const ScreenPoint p = view.Project(corner);
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        rects.push_back({x0, y0, x1 - x0, y1 - y0});
    }
    SeparateOverlaps(rects);
    CloseRowGaps(rects);
    return rects;
}

}  // namespace app
