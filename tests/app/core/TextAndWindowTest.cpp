// Text layout and the window's shape on their own: broken bytes in a name, lines that wrap to
// fit a label, the fallback face for glyphs the rounded font lacks, and a portrait window on
// any screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/core/TextCache.h"
#include "app/core/WindowApp.h"

namespace app {
namespace {

TEST(Utf8, MalformedBytesReadAsReplacementCharacters) {
    struct Case {
        const char* text;
        std::u32string expected;
    } cases[] = {
        {"Abc", U"Abc"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xF0\x9F\x8E\x81!", U"\U0001F381!"},
        {"a\xFF"
         "b",
         U"a\uFFFDb"},                            // a byte that starts nothing
        {"\xE2\x82", U"\uFFFD\uFFFD"},            // cut short at the end
        {"\xC3(", U"\uFFFD("},                    // a lead byte without its follower
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate is not a character
    };
    for (const Case& c : cases) {
        const auto points = DecodeUtf8(c.text);
        EXPECT_EQ(std::u32string(points.begin(), points.end()), c.expected) << c.text;
    }
    for (const char32_t point : {U'a', U'\u00E9', U'\u20AC', U'\U0001F381'}) {
        const auto back = DecodeUtf8(EncodeUtf8(point));
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0], point);
    }
}

class Text : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        auto cache = TextCache::Open(renderer_, FontFiles::System());
        ASSERT_TRUE(cache.ok()) << cache.error();
        cache_ = std::move(cache).value();
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        SDL_Quit();
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<TextCache> cache_;
};

TEST_F(Text, LongTextWrapsAtSpacesToTheWidthGiven) {
    const std::string text = "No more moves! Try a booster to carry on";
    const SDL_Point one = cache_->Measure(text, 30, false, 0);
    const SDL_Point wrapped = cache_->Measure(text, 30, false, one.x / 2);
    EXPECT_LE(wrapped.x, one.x / 2);
    EXPECT_GE(wrapped.y, 2 * one.y);
    // Its own line breaks are kept without any width.
    const SDL_Point two = cache_->Measure("Level\n12", 30, false, 0);
    EXPECT_EQ(two.y, 2 * one.y);
    // A single word wider than the line is not split.
    const SDL_Point word = cache_->Measure("Unbreakable", 30, false, 10);
    EXPECT_EQ(word.y, one.y);
    EXPECT_EQ(word.x, cache_->Measure("Unbreakable", 30, false, 0).x);
}

TEST_F(Text, GlyphsTheRoundedFontLacksStillGetInk) {
    // A gift, a heart and an arrow: the reminders and the daily bonus carry such signs.
    for (const char* sign : {"\xE2\x99\xA5", "\xE2\x9E\x9C", "\xE2\x98\x85"}) {
        const TextPicture picture = cache_->Get(sign, 40, false, 0, 0);
        ASSERT_NE(picture.texture, nullptr) << sign;
        EXPECT_GT(picture.width, 10) << sign;
    }
    // Bold and regular are cached apart; asking again gives the same texture.
    const TextPicture regular = cache_->Get("Play", 40, false, 0, 0);
    const TextPicture bold = cache_->Get("Play", 40, true, 0, 0);
    EXPECT_NE(regular.texture, bold.texture);
    EXPECT_EQ(cache_->Get("Play", 40, false, 0, 0).texture, regular.texture);
}

TEST_F(Text, ManyTextsAndSizesStayWithinTheBudgetAndReadEachFontOnce) {
    // Room for a handful of labels: the level numbers of a long session at every size a
    // label is fitted at, regular and bold, must not grow past it.
    constexpr std::size_t kBudget = 256 * 1024;
    auto opened = TextCache::Open(renderer_, FontFiles::System(), kBudget);
    ASSERT_TRUE(opened.ok()) << opened.error();
    TextCache& cache = *opened.value();
    const int readsAtOpen = cache.FontFileReads();
    const TextPicture kept = cache.Get("Level", 30, true, 0, 0);
    ASSERT_NE(kept.texture, nullptr);
    for (int level = 1; level <= 300; ++level) {
        const int size = 6 + level % 55;
        const std::string text = "Level " + std::to_string(level) + " \xE2\x99\xA5";
        ASSERT_NE(cache.Get(text, size, level % 2 == 0, 0, level % 3 - 1).texture, nullptr) << text;
        (void)cache.Measure(text, size + 1, level % 2 == 1, 100);
        ASSERT_LE(cache.CachedBytes(), kBudget) << text;
        ASSERT_LE(cache.OpenFaces(), TextCache::kFacesKept) << text;
        // Used every time, so never the least recently used.
        ASSERT_EQ(cache.Get("Level", 30, true, 0, 0).texture, kept.texture) << text;
    }
    EXPECT_GT(cache.CachedCount(), 1u);
    EXPECT_EQ(cache.FontFileReads(), readsAtOpen) << "every size comes from the files read once";
    // Four roles over at most four files: Quicksand regular and bold, DejaVu regular and bold.
    EXPECT_LE(readsAtOpen, 4);
}

TEST(TextFonts, NoFontFileIsAClearError) {
    FontFiles missing;
    missing.regular = {"/nonexistent/Rounded.ttf"};
    missing.bold = missing.regular;
    missing.fallback = missing.regular;
    missing.fallbackBold = missing.regular;
    auto cache = TextCache::Open(nullptr, missing);
    ASSERT_FALSE(cache.ok());
    EXPECT_NE(cache.error().find("/nonexistent/Rounded.ttf"), std::string::npos);
    SDL_Quit();
}

TEST(WindowShape, APortraitWindowFitsAnyScreen) {
    struct Case {
        int width, height;
    } screens[] = {{1920, 1040}, {1280, 760}, {3840, 2100}, {400, 1200}, {1080, 2300}};
    for (const Case& screen : screens) {
        const SDL_Point size = FitPortraitWindow(screen.width, screen.height);
        EXPECT_LE(size.x, screen.width) << screen.width << "x" << screen.height;
        EXPECT_LE(size.y, screen.height) << screen.width << "x" << screen.height;
        EXPECT_NEAR(static_cast<double>(size.x) / size.y, kPortraitAspect, 0.01)
            << screen.width << "x" << screen.height;
        // It uses the height it can: no more than a small margin is left above and below.
        EXPECT_TRUE(size.y >= screen.height * 0.9 || size.x == screen.width)
            << screen.width << "x" << screen.height;
    }
}

}  // namespace
}  // namespace app
