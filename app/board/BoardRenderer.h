// The board in 2.5D: bolts with their threads, caps and bases, nuts as shaded hexagonal prisms
// that spin as they screw up and down, and the board's particle bursts, drawn in painter's
// order as the board camera sees them, all through one batch of coloured triangles; in the
// colours and light the developer panels tune, with the key light's soft shadows drawn small
// into a shadow map of their own and laid under everything.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/board/BoardLook.h"
#include "app/board/BoardProjection.h"
#include "app/board/Shading.h"
#include "engine/Math.h"

namespace boltwise {
class GameManager;
class HopManager;
class StickManager;
}  // namespace boltwise

namespace app {

/// The nut's body in world units, shared with whoever needs to find a drawn nut on the screen.
struct NutShape {
    /// Corner radius of the hexagon.
    static constexpr float kRadius = 0.46f;
    /// The prism's height; the world position is the middle of its axis.
    static constexpr float kHeight = 0.40f;
};

/// Skins change a nut's finish, never its colour: the classic group is plain, the candy
/// group glossy, the gemstone group faceted with a sharp sheen.
enum class NutFinish { Plain, Gloss, Gem };
/// Skins to a group, as the skin shop lays them out.
inline constexpr int kSkinsInGroup = 9;
/// The finish of a nut template "hops/N" (skin N - 1).
NutFinish FinishOfPrefab(std::string_view prefab);

class BoardRenderer {
public:
    explicit BoardRenderer(SDL_Renderer* renderer);
    ~BoardRenderer();
    BoardRenderer(const BoardRenderer&) = delete;
    BoardRenderer& operator=(const BoardRenderer&) = delete;

    /// Every colour also carries its own symbol on the nut, and the nuts take the colour-blind
    /// set of colours.
    void SetColorBlind(bool on);
    bool ColorBlind() const { return colorBlind_; }

    /// The nuts' colours and glows and the developer's key light, from the next Draw on.
    void SetLook(const BoardLook& look) { look_ = look; }
    const BoardLook& Look() const { return look_; }

    /// The board world of `game` as its orthographic camera sees it, filling `viewport`
    /// (window pixels); `time` (seconds) drives the particle bursts. The board stamps its
    /// effects with the game clock (engine::Clock::Time(), scaled frame time), so `time` must
    /// be read from that same clock, not from the real-time clock.
    void Draw(const boltwise::GameManager& game, SDL_Rect viewport, double time);

    /// Each column's tap area in window pixels, by column index (inactive columns: empty rect):
    /// its box on the screen, cut where it meets a box behind it, and widened halfway to its
    /// neighbours in the row, so a row has no dead ground between its columns.
    std::vector<SDL_FRect> ColumnRects(const boltwise::GameManager& game, SDL_Rect viewport) const;

    /// The projection Draw and ColumnRects use: the board camera, except that a board reaching
    /// past the viewport is widened and centred until it fits.
    static BoardProjection View(const boltwise::GameManager& game, SDL_Rect viewport);

    /// Triangles sent by the last Draw, for the frame statistics and benchmarks.
    int LastTriangleCount() const { return lastTriangles_; }

private:
    /// One piece painted as a unit: its triangles are the indices [first, first + count).
    struct Piece {
        float depth = 0;
        int first = 0;
        int count = 0;
    };

    void BeginPiece(float depth);
    void EndPiece();
    int AddVertex(float x, float y, SDL_Color color);
    void AddTriangle(int a, int b, int c);
    void AddQuad(int a, int b, int c, int d);

    /// A material as painted now: the look's, in the colour-blind set while that is on.
    MaterialLook Paint(int material) const;
    /// What the key light adds to a face with outward normal `n`; nothing while it is off.
    float KeyLight(engine::Vec3 n) const;

    void DrawStick(const boltwise::StickManager& stick, const BoardProjection& view,
                   float distanceHop);
    static bool Covered(const boltwise::StickManager& stick, int slot, engine::Vec3 centre);
    void DrawBase(const boltwise::StickManager& stick, const BoardProjection& view);
    void DrawSegment(engine::Vec3 centre, float height, bool top, const BoardProjection& view);
    void DrawLid(const boltwise::StickManager& stick, const BoardProjection& view,
                 float distanceHop);
    void DrawHint(const boltwise::StickManager& stick, const BoardProjection& view,
                  float distanceHop, double time);
    void DrawNut(const boltwise::HopManager& hop, const BoardProjection& view);
    void DrawNutBody(const boltwise::HopManager& hop, const BoardProjection& view, int material,
                     float fillFrom, float fillTo);
    void DrawNutTop(const boltwise::HopManager& hop, const BoardProjection& view,
                    const MaterialLook& paint, NutFinish finish,
                    const std::array<engine::Vec3, 6>& dirs, const std::array<ScreenPoint, 6>& high,
                    float y1);
    void DrawShadows(const boltwise::GameManager& game, const BoardProjection& view,
                     SDL_Rect viewport);
    /// The shadow map at a fraction of `viewport`'s size; false when the renderer cannot
    /// draw into a texture.
    bool ReadyShadowMap(SDL_Rect viewport);
    void FindShadowAreas();
    /// Whether the shadow map already holds the shadows now in the vertex buffer.
    bool ShadowsAsLastDrawn() const;
    void DrawShadowMap();
    void CastShadow(engine::Vec3 from, engine::Vec3 to, float radius, const BoardProjection& view);
    void DrawCapsule(engine::Vec3 from, engine::Vec3 to, float radius, SDL_Color color,
                     const BoardProjection& view);
    /// A bare foot's top as it is painted: its middle's colour fading to its rim's.
    struct FootTop {
        engine::Vec3 centre;
        shading::Tone middle;
        shading::Tone rim;

        shading::Tone At(engine::Vec3 p) const;
    };
    void DrawShadowOnFoot(engine::Vec3 from, engine::Vec3 to, SDL_Color dark, const FootTop& under,
                          const BoardProjection& view);
    void DrawSweepEdge(const boltwise::HopManager& hop, const BoardProjection& view, int material,
                       float at);
    void DrawSymbol(const boltwise::HopManager& hop, const BoardProjection& view, int material);
    void DrawEffects(const boltwise::GameManager& game, const BoardProjection& view, double time);
    enum class BurstKind { Confetti, Sparkle, Puff, Swirl };
    struct Burst {
        engine::Vec3 origin;
        double age = 0;
        double duration = 0;
        int seed = 0;
        int count = 0;
        float spread = 0;
        BurstKind kind = BurstKind::Sparkle;
        SDL_Color tint{255, 255, 255, 255};
    };
    void DrawBurst(const Burst& burst, const BoardProjection& view);
    void DrawEllipse(engine::Vec3 centre, float radius, const BoardProjection& view,
                     SDL_Color inner, SDL_Color outer, int sides);
    void Flush();

    SDL_Renderer* renderer_;
    bool colorBlind_ = false;
    BoardLook look_ = BoardLook::Default();
    // The key light's shadows, drawn small and laid over the floor enlarged.
    SDL_Texture* shadowMap_ = nullptr;
    int shadowWidth_ = 0;
    int shadowHeight_ = 0;
    bool shadowMapFailed_ = false;
    // Without a shadow map the bands are blended onto the window one over another.
    bool shadowsBlended_ = false;
    std::vector<int> shadowCasts_;
    // The shadows the map holds, as last drawn into it.
    std::vector<SDL_Vertex> lastShadows_;
    bool shadowMapDrawn_ = false;
    std::vector<SDL_Rect> shadowAreas_;
    int lastTriangles_ = 0;
    // Kept between frames so that a frame allocates nothing once the buffers have grown.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> sorted_;
    std::vector<Piece> pieces_;
    Piece open_;
};

}  // namespace app
