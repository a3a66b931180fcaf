// The texture cache over SDL's software renderer: pictures come at the exact size asked, are
// made once per size, stay within the cache's bound, and a missing picture shows a stand-in
// panel (said once in the log) rather than a hole; picture files a developer names load at the
// size asked, and one that does not load is said once and draws nothing.
#include "app/art/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "tests/engine/TempDir.h"

namespace app {
namespace {

// Each test gets a fresh fixture whose renderer draws into `surface`, plain memory the tests can
// read back pixel by pixel. An atlas is a local of the test body, so it is destroyed before
// TearDown takes away the renderer its textures belong to.
class SpriteAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its video driver inside SDL_Init, so this must come first; the dummy driver
        // lets the tests run with no display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        // The renderer goes before the surface it draws into, and SDL_Quit comes last. After a
        // failed SetUp this still runs, with the pointers not yet made still null.
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_Quit();
    }

    // A failed query, as on a null texture, leaves the size at 0 x 0, so a size check fails
    // instead of reading garbage.
    static SDL_Point SizeOf(SDL_Texture* texture) {
        SDL_Point size{0, 0};
        SDL_QueryTexture(texture, nullptr, nullptr, &size.x, &size.y);
        return size;
    }

    // The colour the renderer left at (x, y) of the surface.
    SDL_Color PixelAt(int x, int y) const {
        SDL_Color color{};
        // Rows are `pitch` bytes apart and a pixel takes 4 bytes: with a pitch of 1024, (40, 50)
        // lies at 50 * 1024 + 40 * 4 = 51360. Nothing checks the range, so x and y must stay
        // within 0 to 255.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        SDL_GetRGBA(*reinterpret_cast<const Uint32*>(p), surface->format, &color.r, &color.g,
                    &color.b, &color.a);
        return color;
    }

    engine::LogCapture log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(SpriteAtlasTest, APictureComesAtTheSizeAskedAndIsMadeOncePerSize) {
    SpriteAtlas atlas(renderer);
    SDL_Texture* small = atlas.Get("ui/btn_green", 120, 44);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(SizeOf(small).x, 120);
    EXPECT_EQ(SizeOf(small).y, 44);
    // The same pointer back proves the cached texture was reused, not an equal one made again.
    EXPECT_EQ(atlas.Get("ui/btn_green", 120, 44), small);
    SDL_Texture* large = atlas.Get("ui/btn_green", 240, 88);
    ASSERT_NE(large, nullptr);
    EXPECT_NE(large, small);
    EXPECT_EQ(SizeOf(large).x, 240);
    EXPECT_EQ(atlas.CachedCount(), 2u);
}

TEST_F(SpriteAtlasTest, DrawnPicturesKeepTheirColours) {
    SpriteAtlas atlas(renderer);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const struct {
        const char* id;
        int channel;  // the channel that must lead: 0 red, 1 green, 2 blue
    } cases[] = {{"ui/btn_red", 0}, {"ui/btn_green", 1}, {"ui/btn_blue", 2}};
    int x = 0;
    for (const auto& c : cases) {
        SDL_Texture* texture = atlas.Get(c.id, 80, 80);
        ASSERT_NE(texture, nullptr);
        const SDL_Rect where{x, 0, 80, 80};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        // SDL may queue draw commands; without the flush the pixel read below could predate the
        // copy.
        SDL_RenderFlush(renderer);
        const SDL_Color centre = PixelAt(x + 40, 50);
        const int channels[] = {centre.r, centre.g, centre.b};
        for (int other = 0; other < 3; ++other) {
            if (other != c.channel) {
                // The leading channel must win by more than 40: a red of 200 needs green and blue
                // both under 160.
                EXPECT_GT(channels[c.channel], channels[other] + 40) << c.id;
            }
        }
        // 80 pixels of picture and a gap of 4: the three start at 0, 84 and 168, and the last ends
        // at 248, inside the 256-pixel surface.
        x += 84;
    }
}

TEST_F(SpriteAtlasTest, TheCacheForgetsTheLeastRecentlyUsedPastItsBound) {
    SpriteAtlas atlas(renderer, 4);
    SDL_Texture* first = atlas.Get("icons/gem", 10, 10);
    // Sizes 11, 12 and 13 join size 10 and fill the bound of four exactly, so nothing is evicted
    // yet.
    for (int size = 11; size < 14; ++size) {
        ASSERT_NE(atlas.Get("icons/gem", size, size), nullptr);
    }
    EXPECT_EQ(atlas.CachedCount(), 4u);
    // Using the first again makes the 11-pixel one the oldest, which the next size evicts.
    EXPECT_EQ(atlas.Get("icons/gem", 10, 10), first);
    for (int size = 20; size < 40; ++size) {
        ASSERT_NE(atlas.Get("icons/heart", size, size), nullptr);
        EXPECT_LE(atlas.CachedCount(), 4u);
        // Checked only on the first turn: that use makes the gem the newest entry, but nothing
        // asks for it again, so later hearts push it out in its turn, when size 24 arrives.
        if (size == 20) {
            EXPECT_EQ(atlas.Get("icons/gem", 10, 10), first) << "recently used stays";
        }
    }
    EXPECT_EQ(atlas.CachedCount(), 4u);
}

TEST_F(SpriteAtlasTest, TheCacheKeepsItsPixelsWithinItsBudget) {
    // Room for two 100 x 100 pictures and a bit.
    const std::size_t budget = 100 * 100 * 4 * 2 + 1000;
    // The budget is 81,000 bytes. Ten sizes never reach the count bound of 100, so bytes alone
    // decide what is evicted.
    SpriteAtlas atlas(renderer, 100, budget);
    // Widths 100 and 101 take 40,000 + 40,400 bytes and fit together; 101 and 102 need 81,200 and
    // do not, so from 102 on each new picture is left alone.
    for (int size = 100; size < 110; ++size) {
        ASSERT_NE(atlas.Get("ui/popup_panel", size, 100), nullptr);
        EXPECT_LE(atlas.CachedBytes(), budget);
    }
    EXPECT_EQ(atlas.CachedCount(), 1u) << "two of these pictures no longer fit";
    // A picture larger than the whole budget still draws, alone.
    SDL_Texture* huge = atlas.Get("ui/popup_panel", 400, 400);
    ASSERT_NE(huge, nullptr);
    EXPECT_EQ(atlas.CachedCount(), 1u);
    EXPECT_EQ(atlas.CachedBytes(), 400u * 400u * 4u);
    // The oversized picture must stay cached, or a screen showing it would rasterise it again on
    // every request.
    EXPECT_EQ(atlas.Get("ui/popup_panel", 400, 400), huge);
}

TEST_F(SpriteAtlasTest, TheBudgetFollowsTheScreenAndALowerOneGivesMemoryBackAtOnce) {
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    struct Case {
        int width, height;
        std::size_t atLeast, atMost;
    };
    for (const Case c : {Case{540, 1170, 16 * kMiB, 32 * kMiB},   // the headless phone
                         Case{270, 585, 16 * kMiB, 32 * kMiB},    // never under the floor
                         Case{1080, 2340, 48 * kMiB, 72 * kMiB},  // a large window, more room
                         Case{0, 0, 16 * kMiB, 32 * kMiB}}) {
        const std::size_t budget = SpriteAtlas::ByteBudgetFor(c.width, c.height);
        EXPECT_GE(budget, c.atLeast) << c.width << "x" << c.height;
        EXPECT_LE(budget, c.atMost) << c.width << "x" << c.height;
        // Four bytes a pixel: one 540 x 1170 screen is 2,527,200 bytes. For 0 x 0 this product is
        // zero, so the range checks above do the work there.
        EXPECT_GE(budget, SpriteAtlas::kScreensKept * 4u * static_cast<std::size_t>(c.width) *
                              static_cast<std::size_t>(c.height))
            << "a few whole screens fit";
    }

    // The budget is 320,000 bytes, and the eight pictures below total 331,200, so width 100 is
    // already evicted before the budget is lowered.
    SpriteAtlas atlas(renderer, 100, 100 * 100 * 4 * 8);
    for (int size = 100; size < 108; ++size) {
        ASSERT_NE(atlas.Get("ui/popup_panel", size, 100), nullptr);
    }
    SDL_Texture* newest = atlas.Get("ui/popup_panel", 107, 100);
    const std::size_t lower = 100 * 100 * 4 * 3;
    // Eviction has to happen inside this call, since no Get comes before the checks. Of the
    // 120,000 bytes now allowed, widths 107 and 106 use 85,200; adding 105 would make 127,200, so
    // two remain.
    atlas.SetByteBudget(lower);
    EXPECT_LE(atlas.CachedBytes(), lower);
    EXPECT_EQ(atlas.CachedCount(), 2u);
    EXPECT_EQ(atlas.Get("ui/popup_panel", 107, 100), newest) << "the least recently used go";
}

TEST_F(SpriteAtlasTest, AMissingPictureShowsAPanelAndIsReportedOnce) {
    SpriteAtlas atlas(renderer);
    SDL_Texture* stand = atlas.Get("ui/never_drawn", 60, 30);
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(SizeOf(stand).x, 60);
    // A second size misses the cache and needs a panel of its own, yet must not repeat the
    // warning: reports are kept per id, not per size.
    ASSERT_NE(atlas.Get("ui/never_drawn", 90, 45), nullptr);
    int reports = 0;
    for (const std::string& line : log.Texts(engine::LogLevel::Warning)) {
        reports += line.find("ui/never_drawn") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(reports, 1);
}

TEST_F(SpriteAtlasTest, BlankIdsAndEmptySizesDrawNothing) {
    SpriteAtlas atlas(renderer);
    // This id is meant to draw nothing, so it gives null where an unknown id would give a panel.
    EXPECT_EQ(atlas.Get("ui/blank", 50, 50), nullptr);
    EXPECT_EQ(atlas.Get("", 50, 50), nullptr);
    EXPECT_EQ(atlas.Get("ui/btn_green", 0, 50), nullptr);
    EXPECT_EQ(atlas.Get("ui/btn_green", 50, -1), nullptr);
    EXPECT_EQ(atlas.Get("ui/btn_green", 100000, 40), nullptr) << "a runaway layout";
    EXPECT_EQ(atlas.Background("theme_0", 1080, 1 << 20), nullptr);
    EXPECT_EQ(atlas.Background("theme_0", 0, 0), nullptr);
    // Refused requests must leave no entry behind and, as the next check shows, must not be logged
    // as missing pictures.
    EXPECT_EQ(atlas.CachedCount(), 0u);
    EXPECT_TRUE(log.Texts(engine::LogLevel::Warning).empty());
}

TEST_F(SpriteAtlasTest, BackgroundsFillTheScreenAndAnUnknownThemeFallsBackToTheFirst) {
    SpriteAtlas atlas(renderer);
    SDL_Texture* scene = atlas.Background("theme_7", 270, 585);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(SizeOf(scene).x, 270);
    EXPECT_EQ(SizeOf(scene).y, 585);
    EXPECT_EQ(atlas.Background("theme_7", 270, 585), scene);
    SDL_Texture* unknown = atlas.Background("theme_nope", 270, 585);
    ASSERT_NE(unknown, nullptr);
    EXPECT_TRUE(log.Contains("theme_nope"));
}

/// A small picture file of one colour, written the way `save` writes it.
std::string WritePicture(const std::filesystem::path& path, SDL_Color color,
                         int (*save)(SDL_Surface*, const char*)) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, color.r, color.g, color.b, 255));
    const int saved = save(picture, path.c_str());
    SDL_FreeSurface(picture);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot be
    // used in a function that returns a string.
    EXPECT_EQ(saved, 0) << SDL_GetError();
    return SpriteAtlas::kPictureFilePrefix.data() + path.string();
}

int SavePng(SDL_Surface* surface, const char* path) {
    return IMG_SavePNG(surface, path);
}
// SDL_SaveBMP is a macro in SDL2 and has no address to pass, so this wrapper gives it the
// signature WritePicture takes.
int SaveBmp(SDL_Surface* surface, const char* path) {
    return SDL_SaveBMP(surface, path);
}

TEST_F(SpriteAtlasTest, APictureFileShowsStretchedToTheSizeAskedAndIsReadOncePerSize) {
    engine::testing::TempDir folder;
    const struct {
        const char* name;
        int (*save)(SDL_Surface*, const char*);
        SDL_Color color;
    } cases[] = {{"orange.png", SavePng, {230, 120, 20, 255}},
                 {"teal.bmp", SaveBmp, {20, 160, 150, 255}}};
    for (const auto& c : cases) {
        // A new atlas for each file starts with an empty cache, so the counted reads and failures
        // belong to this case.
        SpriteAtlas atlas(renderer);
        const std::string sprite = WritePicture(folder / c.name, c.color, c.save);
        SDL_Texture* picture = atlas.Get(sprite, 120, 90);
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(SizeOf(picture).x, 120);
        EXPECT_EQ(SizeOf(picture).y, 90);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        const SDL_Rect where{10, 10, 120, 90};
        SDL_RenderCopy(renderer, picture, nullptr, &where);
        SDL_RenderFlush(renderer);
        // One point near each of two opposite corners and one near the middle: the target covers x
        // 10 to 129 and y 10 to 99, so a 6 x 4 picture left unstretched would miss the far ones.
        for (const SDL_Point p : {SDL_Point{12, 12}, SDL_Point{70, 55}, SDL_Point{127, 97}}) {
            const SDL_Color seen = PixelAt(p.x, p.y);
            EXPECT_NEAR(seen.r, c.color.r, 2) << c.name << " at " << p.x << ", " << p.y;
            EXPECT_NEAR(seen.g, c.color.g, 2) << c.name;
            EXPECT_NEAR(seen.b, c.color.b, 2) << c.name;
        }
        // Gone from the disk, the size already read still shows; a new size is read afresh.
        std::filesystem::remove(folder / c.name);
        EXPECT_EQ(atlas.Get(sprite, 120, 90), picture);
        EXPECT_EQ(atlas.Get(sprite, 60, 45), nullptr);
        EXPECT_TRUE(log.Contains((folder / c.name).string()));
    }
}

TEST_F(SpriteAtlasTest, APictureFileThatDoesNotLoadDrawsNothingAndIsReportedOnce) {
    engine::testing::TempDir folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // atlas opens it.
    std::ofstream(folder / "notes.png") << "not a picture at all\n";
    std::filesystem::create_directory(folder / "a-folder.png");
    const std::string cases[] = {(folder / "missing.png").string(), (folder / "notes.png").string(),
                                 (folder / "a-folder.png").string(), ""};
    SpriteAtlas atlas(renderer);
    for (const std::string& path : cases) {
        const std::string sprite = "file:" + path;
        // Three frames at two sizes make six failed requests for each path, as a screen redrawing
        // a broken picture would, and they must yield one report.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(atlas.Get(sprite, 100, 80), nullptr) << path;
            EXPECT_EQ(atlas.Get(sprite, 50, 40), nullptr) << path;
        }
        int reports = 0;
        for (const std::string& line : log.Texts(engine::LogLevel::Error)) {
            // The words around the path pin it whole. For the empty path this looks for "file"
            // followed by two spaces; without the trailing space it would match the reports of the
            // other paths too.
            reports += line.find("file " + path + " ") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(reports, 1) << "'" << path << "'";
    }
    EXPECT_EQ(atlas.CachedCount(), 0u);
}

TEST_F(SpriteAtlasTest, PictureFilesShareTheCachesBudget) {
    engine::testing::TempDir folder;
    const std::string sprite = WritePicture(folder / "wide.png", {90, 90, 200, 255}, SavePng);
    const std::size_t budget = 100 * 100 * 4 * 2 + 1000;
    SpriteAtlas atlas(renderer, 100, budget);
    // File pictures and drawn ones are charged alike: at width 101 a pair takes 80,800 of the
    // 81,000 bytes, at 102 it would take 81,600, so each request then evicts the other kind.
    for (int size = 100; size < 106; ++size) {
        ASSERT_NE(atlas.Get(sprite, size, 100), nullptr);
        ASSERT_NE(atlas.Get("ui/popup_panel", size, 100), nullptr);
        EXPECT_LE(atlas.CachedBytes(), budget);
    }
    EXPECT_EQ(atlas.CachedCount(), 1u);
}

}  // namespace
}  // namespace app
