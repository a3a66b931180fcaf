// The scene tree's drawing on its own, on a hand-made canvas: how much of a picture each fill
// reveals and where, a turned node, nested clipping, and a held button drawn smaller and
// darker; a picture file on a node. A plain white picture tinted red shows exactly where paint
// went.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <array>
#include <cstdlib>

#include "app/art/SpriteAtlas.h"
#include "app/core/SceneDrawer.h"
#include "app/core/TextCache.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/TempDir.h"

namespace app {
namespace {

using engine::ui::FillMethod;

// A 1080 × 1920 layout on a 270 × 480 screen: a quarter pixel per canvas unit.
constexpr int kScreenWidth = 270;
constexpr int kScreenHeight = 480;
constexpr engine::Color kRed{1, 0, 0, 1};

class Drawing : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        atlas_ = std::make_unique<SpriteAtlas>(renderer_);
        auto text = TextCache::Open(renderer_, FontFiles::System());
        ASSERT_TRUE(text.ok()) << text.error();
        text_ = std::move(text).value();
        drawer_ = std::make_unique<SceneDrawer>(renderer_, *atlas_, *text_);
        canvas_.SetScreenSize({kScreenWidth, kScreenHeight});
    }
    void TearDown() override {
        drawer_.reset();
        text_.reset();
        atlas_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }

    /// A red square of `side` canvas units in the middle of the canvas (pixel 135, 240).
    engine::ui::Node& Square(engine::ui::Node& parent, float side, const char* name = "square") {
        engine::ui::Node& node = parent.AddChild(name);
        node.size = {side, side};
        node.AddImage("ui/white").color = kRed;
        return node;
    }

    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        drawer_->Draw(canvas_);
        SDL_RenderFlush(renderer_);
    }

    SDL_Color Pixel(int x, int y) const {
        const Uint32 value =
            static_cast<const Uint32*>(surface_->pixels)[y * surface_->pitch / 4 + x];
        SDL_Color c{};
        SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    bool Red(int x, int y) const {
        const SDL_Color c = Pixel(x, y);
        return c.r > 150 && c.g < 40 && c.b < 40;
    }
    /// The middles of the square's quarters: top left, top right, bottom left, bottom right.
    std::array<bool, 4> Quarters() const {
        return {Red(110, 215), Red(160, 215), Red(110, 265), Red(160, 265)};
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SpriteAtlas> atlas_;
    std::unique_ptr<TextCache> text_;
    std::unique_ptr<SceneDrawer> drawer_;
    engine::ui::Canvas canvas_{{1080, 1920}};
};

TEST_F(Drawing, EachFillRevealsItsOwnPartOfThePicture) {
    struct Case {
        FillMethod method;
        float amount;
        float rotation;
        std::array<bool, 4> painted;  // top left, top right, bottom left, bottom right
    } cases[] = {
        {FillMethod::None, 0.3f, 0, {true, true, true, true}},
        {FillMethod::Horizontal, 0.5f, 0, {true, false, true, false}},
        {FillMethod::Vertical, 0.5f, 0, {false, false, true, true}},
        {FillMethod::Radial360, 0.25f, 0, {false, true, false, false}},
        {FillMethod::Radial360, 0.5f, 0, {false, true, false, true}},
        {FillMethod::Radial360, 0.75f, 0, {false, true, true, true}},
        {FillMethod::Radial360, 0, 0, {false, false, false, false}},
        // Turned a quarter anticlockwise, the left half revealed lies at the bottom.
        {FillMethod::Horizontal, 0.5f, 90, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        engine::ui::Node& square = Square(canvas_.Root(), 400);
        square.GetImage()->fillMethod = c.method;
        square.GetImage()->fillAmount = c.amount;
        square.localEuler.z = c.rotation;
        Draw();
        EXPECT_EQ(Quarters(), c.painted) << "fill " << static_cast<int>(c.method) << " amount "
                                         << c.amount << " turned " << c.rotation;
        square.Detach();
    }
}

TEST_F(Drawing, ClippingNestsAndAColourFadeReachesTheChildren) {
    engine::ui::Node& outer = canvas_.Root().AddChild("outer");
    outer.size = {200, 200};
    outer.clipChildren = true;
    engine::ui::Node& inner = outer.AddChild("inner");
    inner.size = {200, 200};
    inner.localPosition = {100, 0, 0};
    inner.clipChildren = true;
    Square(inner, 400);
    Draw();
    // Only where both clips overlap: canvas x 540 to 640, pixels 135 to 160.
    EXPECT_TRUE(Red(150, 240));
    EXPECT_FALSE(Red(125, 240)) << "outside the inner clip";
    EXPECT_FALSE(Red(170, 240)) << "outside the outer clip";
    EXPECT_FALSE(Red(150, 270)) << "below both";
    // Below the clips the canvas draws everywhere again.
    Square(canvas_.Root(), 80, "after").localPosition = {-400, 0, 0};
    outer.color.a = 0;
    Draw();
    EXPECT_TRUE(Red(35, 240)) << "a later sibling is not clipped by the nodes before it";
    EXPECT_FALSE(Red(150, 240)) << "a parent faded out takes its children along";
}

TEST_F(Drawing, AHeldButtonIsDrawnSmallerAndDarker) {
    engine::ui::Node& button = Square(canvas_.Root(), 400);
    button.AddButton();
    Draw();
    // The edge is 50 pixels from the middle; 48 lies inside it unless the button shrank.
    EXPECT_TRUE(Red(135 + 48, 240));
    const Uint8 released = Pixel(135, 240).r;
    drawer_->SetPressed(&button);
    Draw();
    EXPECT_FALSE(Red(135 + 48, 240));
    EXPECT_TRUE(Red(135 + 40, 240));
    EXPECT_LT(Pixel(135, 240).r, released * 0.9);
    drawer_->SetPressed(nullptr);
    Draw();
    EXPECT_TRUE(Red(135 + 48, 240));
}

TEST_F(Drawing, ANodeShowsAPictureFileAndDrawsNothingForOneThatDoesNotLoad) {
    engine::testing::TempDir folder;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 220, 10, 20, 255));
    ASSERT_EQ(IMG_SavePNG(picture, (folder / "red.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(picture);

    engine::LogCapture log;
    engine::ui::Node& node = canvas_.Root().AddChild("picture");
    node.size = {400, 400};
    node.AddImage("file:" + (folder / "red.png").string());
    Draw();
    EXPECT_EQ(Quarters(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FALSE(Red(60, 240)) << "the picture reaches past its node";

    node.GetImage()->sprite = "file:" + (folder / "gone.png").string();
    Draw();
    Draw();
    EXPECT_EQ(Quarters(), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
}

}  // namespace
}  // namespace app
