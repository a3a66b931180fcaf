// A board world drawn headless: the game's board on the scene rig, SDL's software renderer on a
// 540 x 1170 surface, and ways to read back what was drawn where.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/board/BoardProjection.h"
#include "app/board/BoardRenderer.h"
#include "app/board/NutPalette.h"
#include "tests/support/BoardScene.h"

namespace app::testing {

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 1170;

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

/// Hue in degrees and chroma (0..255) of a colour, the two things shading leaves alone.
struct HueChroma {
    float hue = 0;
    float chroma = 0;
};

inline HueChroma HueOf(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    const float c = hi - lo;
    if (c <= 0) {
        return {0, 0};
    }
    float h = 0;
    if (hi == r) {
        h = std::fmod((g - b) / c + 6.0f, 6.0f);
    } else if (hi == g) {
        h = (b - r) / c + 2;
    } else {
        h = (r - g) / c + 4;
    }
    return {h * 60, c};
}

inline float HueGap(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360 - d);
}

/// Shading changes a colour's lightness, not its hue: a chromatic look is found by its hue, a
/// grey one by being grey and about as light.
inline void ExpectDrawnAs(Pixel pixel, int material, const std::string& where) {
    const Rgb want = LookOf(material).color;
    const HueChroma expected = HueOf(want.r, want.g, want.b);
    const HueChroma got = HueOf(pixel.r, pixel.g, pixel.b);
    const std::string seen = where + " drawn as (" + std::to_string(pixel.r) + "," +
                             std::to_string(pixel.g) + "," + std::to_string(pixel.b) + "), look " +
                             std::string(LookOf(material).name);
    if (expected.chroma > 40) {
        EXPECT_GT(got.chroma, 20) << seen;
        EXPECT_LT(HueGap(got.hue, expected.hue), 16) << seen;
    } else {
        EXPECT_LT(got.chroma, expected.chroma + 16) << seen;
        const float ratio = static_cast<float>(std::max({pixel.r, pixel.g, pixel.b})) /
                            static_cast<float>(std::max({want.r, want.g, want.b}));
        EXPECT_GT(ratio, 0.45f) << seen;
        EXPECT_LT(ratio, 1.6f) << seen;
    }
}

class BoardRenderTest : public boltwise::testing::BoardScene {
protected:
    BoardRenderTest() : BoardScene(engine::Vec2{kWidth, kHeight}) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr) << SDL_GetError();
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr) << SDL_GetError();
        painter = std::make_unique<BoardRenderer>(sdl_);
    }

    void TearDown() override {
        painter.reset();
        if (sdl_ != nullptr) {
            SDL_DestroyRenderer(sdl_);
        }
        if (surface_ != nullptr) {
            SDL_FreeSurface(surface_);
        }
        SDL_Quit();
    }

    SDL_Renderer* Sdl() const { return sdl_; }
    const SDL_Surface& Surface() const { return *surface_; }
    SDL_Rect Viewport() const { return {0, 0, kWidth, kHeight}; }

    /// Clears to a plain backdrop and draws the board as it stands.
    void Render() {
        SDL_SetRenderDrawColor(sdl_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
        SDL_RenderClear(sdl_);
        painter->Draw(*game, Viewport(), world->Clock().Time());
        SDL_RenderFlush(sdl_);
        SaveShotIfAsked();
    }

    Pixel At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, kWidth - 1);
        const int py = std::clamp(static_cast<int>(y), 0, kHeight - 1);
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + py * surface_->pitch;
        const Uint8* p = row + px * 4;
        return {p[0], p[1], p[2]};
    }

    BoardProjection View() const { return BoardRenderer::View(*game, Viewport()); }

    /// A point on a nut's front on the screen, the part of a nut that stays in view when
    /// other nuts stand on it, beside the middle where a symbol may be drawn.
    ScreenPoint FrontOf(const boltwise::HopManager& hop) const {
        const float r = NutShape::kRadius * hop.scale.x;
        return View().Project(hop.position + engine::Vec3{-0.35f * r, 0, -0.75f * r});
    }

    /// Writes the frame as a PNG into $BOLTWISE_BOARD_SHOTS, for a developer to look at.
    void SaveShotIfAsked() const {
        const char* folder = std::getenv("BOLTWISE_BOARD_SHOTS");
        if (folder == nullptr) {
            return;
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path =
            std::string(folder) + "/" + info->name() + "_" + std::to_string(shots_++) + ".png";
        stbi_write_png(path.c_str(), kWidth, kHeight, 4, surface_->pixels, surface_->pitch);
    }

    static constexpr SDL_Color kBackdrop{40, 44, 70, 255};

    std::unique_ptr<BoardRenderer> painter;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    mutable int shots_ = 0;
};

}  // namespace app::testing
