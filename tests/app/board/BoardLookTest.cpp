// The board's look as the developer panels tune it: a material's colour and glow where its nuts
// are and nowhere else, the key light on the nuts, its soft shadows on the floor only while it
// shines, and the untouched look drawing exactly as before.
#include <gtest/gtest.h>

#include <vector>

#include "BoardRenderFixture.h"
#include "app/board/BoardLook.h"
#include "app/board/Shading.h"

namespace app::testing {
namespace {

using boltwise::HopManager;

constexpr int kYellow = 3;  // the material of column value 4
constexpr Rgb kMagenta{200, 40, 190};

class BoardLookTest : public BoardRenderTest {
protected:
    /// Yellow nuts on a blue one beside a red stack.
    void PlayYellowAndRed() { Play(1, {{1, 4, 4, 4}, {2, 2, 2, 0}, {0, 0, 0, 0}}); }

    std::vector<Uint8> Frame() {
        Render();
        const SDL_Surface& surface = Surface();
        const auto* bytes = static_cast<const Uint8*>(surface.pixels);
        return {bytes, bytes + static_cast<std::size_t>(surface.pitch) * kHeight};
    }

    /// Where each nut shows: its front, its top ring on the lit side, and its hidden-from-light
    /// right face, so a change has to reach every face to pass.
    std::vector<ScreenPoint> FacesOf(const HopManager& hop) const {
        const float r = NutShape::kRadius * hop.scale.x;
        const float top = NutShape::kHeight * 0.5f * hop.scale.y;
        return {FrontOf(hop), View().Project(hop.position + engine::Vec3{-0.7f * r, top, 0}),
                View().Project(hop.position + engine::Vec3{0.6f * r, 0, -0.6f * r})};
    }

    const HopManager& TopYellow() const { return *game->Sticks()[0]->hops.back(); }
    const HopManager& TopRed() const { return *game->Sticks()[1]->hops.back(); }

    static int Sum(Pixel p) { return p.r + p.g + p.b; }
};

TEST_F(BoardLookTest, TheDefaultLookDrawsExactlyWhatAnUntunedRendererDraws) {
    EXPECT_EQ(painter->Look(), BoardLook::Default());
    for (int i = 0; i < kNutLookCount; ++i) {
        EXPECT_EQ(BoardLook::Default().Of(i).base, LookOf(i).color) << "material " << i;
        EXPECT_EQ(BoardLook::Default().Of(i).glow, Rgb{}) << "material " << i;
    }
    // A concealed nut mid-reveal, a done column's burst and its cap use the look too.
    Play(1, {{4, 4, 4, 4}, {2, 3, 1}, {0, 0, 0, 0}}, boltwise::TypeLevel::Hiden);
    Step(0.2);
    const std::vector<Uint8> untuned = Frame();
    painter->SetLook(BoardLook::Default());
    EXPECT_EQ(Frame(), untuned);
    // Shadows asked for without the light cast nothing.
    BoardLook unlit = BoardLook::Default();
    unlit.softShadows = true;
    painter->SetLook(unlit);
    EXPECT_EQ(Frame(), untuned);
}

TEST_F(BoardLookTest, AMaterialsNewColourShowsOnItsNutsAndNowhereElse) {
    PlayYellowAndRed();
    const std::vector<Uint8> before = Frame();
    const Pixel redBefore = At(FrontOf(TopRed()).x, FrontOf(TopRed()).y);
    BoardLook look = BoardLook::Default();
    look.materials[kYellow].base = kMagenta;
    painter->SetLook(look);
    Render();
    const HueChroma magenta = HueOf(kMagenta.r, kMagenta.g, kMagenta.b);
    const Rgb yellow = LookOf(kYellow).color;
    const HueChroma old = HueOf(yellow.r, yellow.g, yellow.b);
    for (const HopManager* hop : game->Sticks()[0]->hops) {
        if (hop->material != kYellow) {
            continue;
        }
        const Pixel p = At(FrontOf(*hop).x, FrontOf(*hop).y);
        const HueChroma got = HueOf(p.r, p.g, p.b);
        EXPECT_LT(HueGap(got.hue, magenta.hue), 16) << "yellow nut not repainted";
        EXPECT_GT(HueGap(got.hue, old.hue), 60) << "yellow nut still yellow";
    }
    const Pixel redAfter = At(FrontOf(TopRed()).x, FrontOf(TopRed()).y);
    EXPECT_EQ(Sum(redAfter), Sum(redBefore));
    EXPECT_EQ(redAfter.r, redBefore.r) << "another material changed with it";

    // And back: the palette's look restores the frame exactly.
    painter->SetLook(BoardLook::Default());
    EXPECT_EQ(Frame(), before);
}

TEST_F(BoardLookTest, AGlowLiftsEveryFaceOfItsMaterial) {
    PlayYellowAndRed();
    // On a dark colour, so the lift is not lost at white.
    BoardLook look = BoardLook::Default();
    look.materials[kYellow].base = {60, 30, 90};
    painter->SetLook(look);
    Render();
    std::vector<Pixel> plain;
    for (const ScreenPoint& p : FacesOf(TopYellow())) {
        plain.push_back(At(p.x, p.y));
    }
    const Pixel red = At(FrontOf(TopRed()).x, FrontOf(TopRed()).y);

    look.materials[kYellow].glow = {0, 160, 60};
    painter->SetLook(look);
    Render();
    const std::vector<ScreenPoint> faces = FacesOf(TopYellow());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const Pixel lit = At(faces[i].x, faces[i].y);
        EXPECT_GT(lit.g, plain[i].g + 60) << "face " << i << " does not glow green";
        EXPECT_GE(lit.r, plain[i].r) << "face " << i;
        EXPECT_GE(lit.b, plain[i].b) << "face " << i;
    }
    const Pixel redNow = At(FrontOf(TopRed()).x, FrontOf(TopRed()).y);
    EXPECT_EQ(redNow.g, red.g) << "the glow spilled onto another material";

    // A glow past white on a light colour clamps rather than wrapping round to dark.
    look.materials[kYellow] = {{250, 250, 250}, {255, 255, 255}};
    painter->SetLook(look);
    Render();
    const Pixel white = At(FrontOf(TopYellow()).x, FrontOf(TopYellow()).y);
    EXPECT_EQ(Sum(white), 3 * 255);
}

TEST_F(BoardLookTest, TheKeyLightBrightensTheNutsAndItsShadowsDarkenTheFloorOnlyWhileOn) {
    PlayYellowAndRed();
    const ScreenPoint front = FrontOf(TopYellow());
    Render();
    const Pixel before = At(front.x, front.y);

    BoardLook look = BoardLook::Default();
    look.extraLight = true;
    painter->SetLook(look);
    const std::vector<Uint8> lit = Frame();
    const Pixel nutLit = At(front.x, front.y);
    EXPECT_GT(Sum(nutLit), Sum(before) + 20) << "the front-left face is turned to the light";

    look.softShadows = true;
    painter->SetLook(look);
    const std::vector<Uint8> shadowed = Frame();
    EXPECT_EQ(At(front.x, front.y).r, nutLit.r) << "the shadow fell over the nut casting it";
    // On the open floor the shadow only darkens, and it lies on the far side of each column
    // from the light, so the floor right of the yellow column's middle darkens and the floor
    // left of it hardly does.
    const float middle = View().Project(game->Sticks()[0]->position).x;
    const float footHalf = shading::kFootRadius * View().PixelsPerUnit();
    constexpr int kFloor = kBackdrop.r + kBackdrop.g + kBackdrop.b;
    long right = 0, left = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * Surface().pitch + x * 4;
            const int was = lit[at] + lit[at + 1] + lit[at + 2];
            const int now = shadowed[at] + shadowed[at + 1] + shadowed[at + 2];
            if (was != kFloor) {
                continue;
            }
            ASSERT_LE(now, was) << "a shadow brightened the floor at (" << x << ", " << y << ")";
            if (x > middle && x < middle + 2 * footHalf) {
                right += was - now;
            } else if (x < middle && x > middle - 2 * footHalf) {
                left += was - now;
            }
        }
    }
    EXPECT_GT(right, 2000) << "no shadow beside the yellow column";
    EXPECT_GT(right, 8 * left) << "the shadow is not thrown away from the light";
}

TEST_F(BoardLookTest, TheShadowsFollowANutThatMovesAndStayPutWhenNothingDoes) {
    PlayYellowAndRed();
    BoardLook look = BoardLook::Default();
    look.extraLight = true;
    look.softShadows = true;
    painter->SetLook(look);
    const std::vector<Uint8> resting = Frame();
    Tap(0);
    Step(0.3);
    const std::vector<Uint8> lifted = Frame();
    EXPECT_NE(lifted, resting);
    EXPECT_EQ(Frame(), lifted) << "a still board drawn again from the kept shadows";
    // A renderer that never saw the nut at rest draws the same.
    painter = std::make_unique<BoardRenderer>(Sdl());
    painter->SetLook(look);
    EXPECT_EQ(Frame(), lifted) << "the shadows from before the nut moved were kept";
}

TEST_F(BoardLookTest, UnderTheKeyLightAndItsShadowsEveryNutStillShowsItsColour) {
    // A full board in two rows: the shadows fall toward the row behind, and the highlights
    // must not wash any colour out.
    std::vector<std::vector<int>> columns;
    for (int i = 0; i < 12; ++i) {
        columns.push_back({i + 1, (i + 5) % 12 + 1, i + 1, 0});
    }
    Play(1, columns);
    BoardLook look = BoardLook::Default();
    look.extraLight = true;
    look.softShadows = true;
    painter->SetLook(look);
    Render();
    for (std::size_t i = 0; i < game->Sticks().size(); ++i) {
        const auto& hops = game->Sticks()[i]->hops;
        for (std::size_t j = 0; j < hops.size(); ++j) {
            const ScreenPoint p = FrontOf(*hops[j]);
            ExpectDrawnAs(At(p.x, p.y), hops[j]->material,
                          "nut " + std::to_string(j) + " of column " + std::to_string(i));
        }
    }
}

}  // namespace
}  // namespace app::testing
