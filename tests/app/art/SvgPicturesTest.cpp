// The SVG pictures as SDL2_image rasterises them: drawn at exactly the size asked, with
// corners that keep their radius when a panel is stretched, flags and theme backdrops that
// tell apart, and no picture for ids and sizes that have none.
#include "app/art/SvgPictures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/art/SvgDocument.h"
#include "tests/app/art/Raster.h"

namespace app {
namespace {

using testing::Raster;
using testing::Rasterise;

Raster Draw(std::string_view id, int width, int height) {
    const std::optional<std::string> svg = SpriteSvg(id, width, height);
    EXPECT_TRUE(svg.has_value()) << id;
    if (!svg) {
        return {};
    }
    std::optional<Raster> raster = Rasterise(*svg, width, height);
    EXPECT_TRUE(raster.has_value()) << id << ": " << IMG_GetError();
    return raster.value_or(Raster{});
}

// How far apart two pictures of the same size look: the mean colour difference, 0..255.
double Difference(const Raster& a, const Raster& b) {
    double sum = 0;
    // Alpha bytes count too. Between two opaque pictures they add nothing but still divide the
    // sum, so red, green and blue each 4 apart give a mean of 3, not 4.
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    }
    // The floor of 1 keeps two empty rasters from dividing by zero; they come out as 0 apart.
    return sum / static_cast<double>(std::max<std::size_t>(1, a.rgba.size()));
}

TEST(SvgPictures, EachIsDrawnAtExactlyTheSizeAsked) {
    // The sizes include very small, very thin and upright shapes of pictures that are usually
    // wide, and theme_0 shows that SpriteSvg takes theme ids as well.
    const struct {
        const char* id;
        int width;
        int height;
    } cases[] = {
        {"ui/btn_green", 300, 110}, {"ui/btn_green", 37, 13},   {"ui/popup_panel", 900, 1300},
        {"icons/gem", 64, 64},      {"icons/gem", 64, 20},      {"flags/fr", 90, 60},
        {"flags/fr", 60, 90},       {"league/cup_5", 4, 4},     {"house/banner", 1080, 160},
        {"theme_0", 1080, 2340},    {"ui/toggle_on", 200, 100}, {"fx/sparkle", 7, 300},
    };
    for (const auto& c : cases) {
        const Raster raster = Draw(c.id, c.width, c.height);
        EXPECT_EQ(raster.width, c.width) << c.id;
        EXPECT_EQ(raster.height, c.height) << c.id;
        EXPECT_GT(raster.Covered(), 0u) << c.id;
    }
}

// The top-left corner of a panel is the same shape however tall or wide the panel is.
TEST(SvgPictures, StretchedPanelsKeepTheirCorners) {
    for (const char* id : {"ui/popup_panel", "ui/btn_blue", "ui/card_offer", "ui/skin_cell"}) {
        const Raster square = Draw(id, 400, 400);
        const Raster tall = Draw(id, 400, 1200);
        const Raster wide = Draw(id, 1200, 400);
        // A picture scaled as a whole from 400 to 1200 would have its corner stretched three times
        // along one axis, and the alpha in these 40 x 40 pixels would differ by far more than 2.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_NEAR(square.Alpha(x, y), tall.Alpha(x, y), 2)
                    << id << " at " << x << "," << y;
                ASSERT_NEAR(square.Alpha(x, y), wide.Alpha(x, y), 2)
                    << id << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(square.Alpha(0, 0), 0) << id << " has a rounded corner";
        EXPECT_EQ(square.Alpha(200, 200), 255) << id << " is solid inside";
    }
}

TEST(SvgPictures, EveryLeagueCountryHasItsOwnFlag) {
    const nlohmann::json config = testing::ReadResourceJson("League/LeaderBoardConfig.json");
    // This also stops the test when the file did not parse, before the const lookup below, which
    // needs the key to exist.
    ASSERT_TRUE(config.contains("countries"));
    std::vector<std::pair<std::string, Raster>> flags;
    for (const auto& code : config["countries"]) {
        const std::string id = "flags/" + code.get<std::string>();
        flags.emplace_back(id, Draw(id, 48, 32));
    }
    // With fewer than two flags the loops below would compare nothing and pass.
    ASSERT_GT(flags.size(), 1u);
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // Starting at i + 1 compares each pair once and no flag with itself.
        for (std::size_t j = i + 1; j < flags.size(); ++j) {
            EXPECT_GT(Difference(flags[i].second, flags[j].second), 3.0)
                << flags[i].first << " looks like " << flags[j].first;
        }
    }
}

TEST(SvgPictures, CodesWithoutADesignStillGetAFlag) {
    const Raster invented = Draw("flags/zz", 48, 32);
    // At least half of the picture must show: more than 768 of its 1536 pixels.
    EXPECT_GT(invented.Covered(), 48u * 32u / 2);
    EXPECT_GT(Difference(invented, Draw("flags/qq", 48, 32)), 3.0);
}

// Every theme's backdrop is its own, and calm where the board sits.
TEST(SvgPictures, ThemeBackdropsDifferAndStayCalmBehindTheBoard) {
    std::vector<std::pair<std::string, Raster>> scenes;
    for (const auto& theme : testing::ReadResourceJson("Theme/ThemeDatas.json")) {
        const std::string sprite = theme.value("sprite", std::string());
        const std::optional<std::string> svg = BackgroundSvg(sprite, 54, 96);
        ASSERT_TRUE(svg.has_value()) << sprite;
        std::optional<Raster> raster = Rasterise(*svg, 54, 96);
        ASSERT_TRUE(raster.has_value()) << sprite;
        // Opaque, with gentle lightness changes in the middle of the screen.
        double sum = 0;
        double squares = 0;
        int count = 0;
        // Rows 20 to 75 across the full width give 56 * 54 = 3024 pixels, so count is never zero
        // below.
        for (int y = 20; y < 76; ++y) {
            for (int x = 0; x < 54; ++x) {
                const std::uint8_t* p = raster->At(x, y);
                ASSERT_EQ(p[3], 255) << sprite;
                // The weights add up to 1, so light runs from 0 for black to 1 for white, with
                // green counting most.
                const double light = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255;
                sum += light;
                squares += light * light;
                ++count;
            }
        }
        const double mean = sum / count;
        // The standard deviation is the root of the mean square less the squared mean. Half the
        // pixels at 0.4 and half at 0.6 give 0.26 - 0.25 = 0.01, so 0.1, which passes; halves at
        // 0.35 and 0.65 give 0.15, which fails.
        EXPECT_LT(std::sqrt(squares / count - mean * mean), 0.12) << sprite << " is busy";
        scenes.emplace_back(sprite, std::move(*raster));
    }
    ASSERT_GT(scenes.size(), 1u);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        for (std::size_t j = i + 1; j < scenes.size(); ++j) {
            EXPECT_GT(Difference(scenes[i].second, scenes[j].second), 1.5)
                << scenes[i].first << " looks like " << scenes[j].first;
        }
    }
}

TEST(SvgPictures, IdsAndSizesWithoutAPictureGiveNone) {
    // The ids cover unknown members of known families, families with nothing after the separator,
    // numbers out of range or not numbers at all, and malformed flag codes.
    for (const char* id :
         {"ui/no_such_button", "icons/", "league/cup_6", "league/cup_x", "league/title_",
          "flags/usa", "flags/U", "theme_999", "theme_", "house/popup", "nofamily", "", "hops/0",
          "hops/28", "hops/x", "ui/blank"}) {
        EXPECT_FALSE(SpriteSvg(id, 100, 100).has_value()) << id;
    }
    EXPECT_FALSE(BackgroundSvg("theme_x", 100, 100).has_value());
    // The panel is a valid sprite id, but BackgroundSvg answers only for themes.
    EXPECT_FALSE(BackgroundSvg("ui/popup_panel", 100, 100).has_value());
    // The first element is spelled as a std::pair because the type of the list is deduced from it;
    // the bare braces after it have no type of their own.
    for (const auto& [w, h] : {std::pair{0, 10}, {10, 0}, {-5, 10}}) {
        EXPECT_FALSE(SpriteSvg("ui/btn_green", w, h).has_value()) << w << "x" << h;
        EXPECT_FALSE(BackgroundSvg("theme_1", w, h).has_value()) << w << "x" << h;
    }
    // SpriteSvg gives nothing for a blank id and for an unknown one alike; IsBlankSprite is what
    // tells them apart.
    EXPECT_TRUE(IsBlankSprite("ui/blank"));
    EXPECT_FALSE(IsBlankSprite("ui/white"));
}

// Numbers in the documents are short decimals: the rasteriser reads no exponents and no
// "nan", and a lone "-0" would be noise.
TEST(SvgNumber, WritesPlainShortDecimals) {
    // Values round to two decimals and lose trailing zeros: 0.126 becomes 0.13 and 1.5 stays 1.5.
    // Large values are written out in full, and those that are not finite become 0.
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.0, "0"},          {-0.0001, "0"},   {12.0, "12"}, {1.5, "1.5"},
                 {0.126, "0.13"},     {-3.25, "-3.25"}, {1e-9, "0"},  {123456789.0, "123456789"},
                 {std::nan(""), "0"}, {INFINITY, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SvgNumber(c.value), c.text) << c.value;
    }
}

TEST(SvgPictures, TheStandInPanelIsNeutralAndFilled) {
    const std::optional<Raster> raster = Rasterise(FallbackSvg(120, 80), 120, 80);
    ASSERT_TRUE(raster.has_value());
    const std::uint8_t* middle = raster->At(60, 40);
    EXPECT_EQ(middle[3], 255);
    // Grey: no channel stands out.
    EXPECT_LT(std::abs(middle[0] - middle[2]), 40);
    // Red and green are each held to within 39 of blue, which allows a slight tint but no strong
    // colour.
    EXPECT_LT(std::abs(middle[1] - middle[2]), 40);
}

}  // namespace
}  // namespace app
