// The scene asset, the rows the columns are laid out in and the camera sizes.
#include <cmath>

#include "engine/Log.h"
#include "tests/support/BoardScene.h"

namespace boltwise::testing {
namespace {

// Reads the real asset instead of the fixture's values, so a change to the shipped numbers that
// leaves the pools too small fails here.
TEST(SceneValues, ShippedAssetLoadsAndItsPoolsHoldTheLargestBoard) {
    const engine::Resources shipped(BOLTWISE_RESOURCES_DIR);
    auto values = LoadSceneValues(shipped);
    ASSERT_TRUE(values.ok()) << values.error();
    // The booster can bring a board to maxStick columns of the tallest capacity, 8.
    EXPECT_GE(values->config.initStick, values->config.maxStick);
    // With a maxStick of 14 this asks for at least 112 nuts.
    EXPECT_GE(values->config.initHop, values->config.maxStick * 8);
    EXPECT_EQ(values->cameraSetup.maxCameraRatio, (engine::Vec2{9, 22}));
}

// One edit to the shipped text: the first occurrence of from is replaced by to, and the error then
// has to contain expectedInError.
struct MalformedCase {
    const char* name;
    std::string from;
    std::string to;
    std::string expectedInError;
};

class SceneValuesMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SceneValuesMalformed, NamesTheField) {
    const engine::Resources shipped(BOLTWISE_RESOURCES_DIR);
    auto text = shipped.LoadText(kSceneValuesPath);
    ASSERT_TRUE(text.ok());
    std::string edited = text.value();
    const auto at = edited.find(GetParam().from);
    // If the asset's wording changes, the case stops here. Otherwise it would go on to parse text
    // that had not been edited.
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    edited.replace(at, GetParam().from.size(), GetParam().to);
    // The second argument is the name used in error messages, which the last expectation looks
    // for.
    auto values = ParseSceneValues(edited, "Config/Scene");
    ASSERT_FALSE(values.ok());
    EXPECT_NE(values.error().find(GetParam().expectedInError), std::string::npos) << values.error();
    EXPECT_NE(values.error().find("Config/Scene"), std::string::npos) << values.error();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneValuesMalformed,
    ::testing::Values(
        MalformedCase{"Missing", "\"timeMoveUp\"", "\"timeMoveUpp\"", "config.timeMoveUp"},
        MalformedCase{"Text", "\"maxStick\": 14", "\"maxStick\": \"many\"", "config.maxStick"},
        MalformedCase{"Fraction", "\"initStick\": 14", "\"initStick\": 14.5", "config.initStick"},
        MalformedCase{"Zero", "\"timeMoveTarget\": 0.15", "\"timeMoveTarget\": 0",
                      "config.timeMoveTarget"},
        MalformedCase{"Easing", "\"OutBounce\"", "\"Bouncy\"", "stick.lidEaseFall"},
        MalformedCase{"ShortVector", "[3, 14, -9]", "[3, 14]", "camera.position"},
        MalformedCase{"NotJson", "{", "{{", "Config/Scene"},
        // Counts are pooled ahead and lengths of time waited out: a billion nuts ended the
        // game for want of memory, and an effect of a year would never end.
        MalformedCase{"BillionNuts", "\"initHop\": 112", "\"initHop\": 1000000000",
                      "\"config.initHop\" is 1000000000; it must be from 1 to 1024"},
        MalformedCase{"ManyColumnsPooled", "\"initStick\": 14", "\"initStick\": 65",
                      "\"config.initStick\" is 65; it must be from 1 to 64"},
        MalformedCase{"ManyColumnsAllowed", "\"maxStick\": 14", "\"maxStick\": 2147483647",
                      "config.maxStick"},
        MalformedCase{"EndlessMotion", "\"timeMoveUp\": 0.05", "\"timeMoveUp\": 1e30",
                      "config.timeMoveUp"},
        MalformedCase{"EndlessEffect", "\"leftVictorySeconds\": 2",
                      "\"leftVictorySeconds\": 31536000", "effects.leftVictorySeconds"},
        MalformedCase{"FarColumns", "\"distanceXStick\": 2", "\"distanceXStick\": 1e20",
                      "config.distanceXStick"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row of count columns, all standing at depth z.
struct Row {
    int count;
    float z;
};

struct LayoutCase {
    const char* name;
    int columns;
    int capacity;
    std::vector<Row> rows;
    float cameraSize;
    /// The distance between neighbours in a row: closer in rows of five or more.
    float pitch = 2;
};

class RowLayout : public BoardScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RowLayout, PlacesRowsCentredAndSizesTheCamera) {
    const LayoutCase& c = GetParam();
    std::vector<std::vector<int>> columns(c.columns, std::vector<int>(c.capacity, 0));
    Play(20, columns);
    const auto& sticks = game->Sticks();
    ASSERT_EQ(static_cast<int>(sticks.size()), c.columns);
    int index = 0;
    for (const Row& row : c.rows) {
        float sum = 0;
        for (int i = 0; i < row.count; ++i, ++index) {
            const engine::Vec3 at = sticks[index]->position;
            EXPECT_FLOAT_EQ(at.z, row.z) << "column " << index;
            EXPECT_FLOAT_EQ(at.y, -0.3f);
            if (i > 0) {
                EXPECT_FLOAT_EQ(at.x - sticks[index - 1]->position.x, c.pitch)
                    << "column " << index;
            }
            sum += at.x;
        }
        // Every row is centred on 1.5 column distances.
        EXPECT_FLOAT_EQ(sum / static_cast<float>(row.count), 1.5f * c.pitch)
            << "row ending at " << index;
    }
    EXPECT_EQ(index, c.columns);
    EXPECT_NEAR(game->MainCam().orthographicSize, c.cameraSize, 1e-3);
}

// Screen 1080 x 1920, column distance 2, row distance 4 at capacity 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowLayout,
    ::testing::Values(
        // One row at half the row distance; width 4.5 columns over the screen ratio.
        LayoutCase{"Four", 4, 4, {{4, 2}}, 8}, LayoutCase{"Seven", 7, 4, {{4, 0}, {3, 4}}, 8},
        LayoutCase{"Nine", 9, 4, {{4, -2}, {3, 2}, {2, 6}}, 8},
        LayoutCase{"Twelve", 12, 4, {{4, -2}, {4, 2}, {4, 6}}, 8},
        // Rows of five stand 1.5 apart: width 5.5 x 1.5 over the screen ratio.
        LayoutCase{"Fourteen", 14, 4, {{5, -2}, {5, 2}, {4, 6}}, 7.33333f, 1.5f},
        LayoutCase{"Fifteen", 15, 4, {{5, -2}, {5, 2}, {5, 6}}, 7.33333f, 1.5f},
        // Capacity 6 brings the rows one unit closer; rows of 3 stand at x = 1, 3, 5.
        LayoutCase{"SixTallColumns", 6, 6, {{3, 0}, {3, 3}}, 6.22222f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScene, RowOfThreeStandsAtOneThreeFive) {
    Play(20, {{1, 0}, {2, 0}, {0, 0}});
    std::vector<float> xs;
    for (const StickManager* stick : game->Sticks()) {
        xs.push_back(stick->position.x);
    }
    EXPECT_EQ(xs, (std::vector<float>{1, 3, 5}));
}

class WideScreenBoard : public BoardScene {
protected:
    WideScreenBoard() : BoardScene({1920, 1080}) {}
};

TEST_F(WideScreenBoard, CameraNeverGoesBelowFive) {
    // Width 4.5 x 2 / 1.78 and height 2 x (4 x 0.3864 + 2) both halve to less than 5.
    Play(20, {{1, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    // The halves are about 2.53 for the width and 3.55 for the height, so the lower limit of 5
    // decides.
    EXPECT_FLOAT_EQ(game->MainCam().orthographicSize, 5);
}

TEST_F(WideScreenBoard, TallColumnsSizeTheCameraByHeight) {
    // Three columns of 8: height 2 x (8 x 0.3864 + 2) = 10.18, halved.
    Play(20, std::vector<std::vector<int>>(3, std::vector<int>(8, 0)));
    // The width of three columns halves to about 1.97, so the height wins and lies just above the
    // limit of 5.
    EXPECT_NEAR(game->MainCam().orthographicSize, 5.0912f, 1e-4);
}

// A level that sets its own rows: sortStick gives the number of columns in each, and rows the
// depths expected for them.
struct CreativeCase {
    const char* name;
    std::vector<int> sortStick;
    std::vector<Row> rows;
    float distanceX;
    float cameraSize;  // 0: the camera keeps the size it had
};

class CreativeLayout : public BoardScene, public ::testing::WithParamInterface<CreativeCase> {};

TEST_P(CreativeLayout, FollowsTheLevelsRows) {
    const CreativeCase& c = GetParam();
    int total = 0;
    for (int n : c.sortStick) {
        total += n;
    }
    Launch({{30, LevelText(30, std::vector<std::vector<int>>(total, {1, 0, 0, 0}),
                           TypeLevel::CreativeLevel, 0, c.sortStick)}});
    const float before = game->MainCam().orthographicSize;
    StartLevel(30);
    int index = 0;
    for (const Row& row : c.rows) {
        for (int i = 0; i < row.count; ++i, ++index) {
            const auto* stick = game->Sticks()[index];
            EXPECT_FLOAT_EQ(stick->position.z, row.z) << "column " << index;
            if (i > 0) {
                EXPECT_FLOAT_EQ(stick->position.x - game->Sticks()[index - 1]->position.x,
                                c.distanceX);
            }
        }
    }
    EXPECT_FLOAT_EQ(game->MainCam().orthographicSize, c.cameraSize == 0 ? before : c.cameraSize);
}

// For a single row, 5.5 and 6.5 are the fixture's sizeCamOrginal and sizeCamZoomOut, chosen by the
// row's length. With five rows the first z is 2 x 5 - 4 = 6, and the row of six outweighs the five
// rows for the camera.
INSTANTIATE_TEST_SUITE_P(
    Cases, CreativeLayout,
    ::testing::Values(
        CreativeCase{"OneRowOfFour", {4}, {{4, -2}}, 1.2f, 5.5f},
        CreativeCase{"OneRowOfFive", {5}, {{5, -2}}, 1.2f, 6.5f},
        CreativeCase{"TwoRows", {3, 2}, {{3, 0}, {2, 4}}, 2, 0},
        CreativeCase{"FourRows", {2, 2, 2, 2}, {{2, 4}, {2, 0}, {2, -4}, {2, -8}}, 1.5f, 0},
        // Five rows: z from 2R - 4 down by 4, camera by the larger of R and the
        // longest row.
        CreativeCase{
            "FiveRows", {1, 6, 1, 1, 1}, {{1, 6}, {6, 2}, {1, -2}, {1, -6}, {1, -10}}, 1.5f, 9}),
    [](const auto& info) { return std::string(info.param.name); });

struct CameraSetupCase {
    const char* name;
    engine::Vec2 screen;
    float size;
    const char* log;
};

class CameraSetupFit : public BoardScene, public ::testing::WithParamInterface<CameraSetupCase> {};

TEST_P(CameraSetupFit, SizesTheCameraAtCreationAndLogsIt) {
    RigOptions options = Options({});
    options.screen = GetParam().screen;
    engine::LogCapture log;
    LaunchWith(options);
    EXPECT_NEAR(game->CameraSetupSize(), GetParam().size, 1e-4);
    EXPECT_NEAR(game->MainCam().orthographicSize, GetParam().size, 1e-4);
    EXPECT_TRUE(log.Contains(GetParam().log));
}

// The logged height is twice the size, and the width is that height times the screen ratio:
// 5.23636 x 0.5625 = 2.94545. For 600 x 2000 the formula gives about 4.91, which is cut to 4.8,
// hence 9.6 and 2.88.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraSetupFit,
    ::testing::Values(
        // 9/22 x 3.6 / (1080/1920): a phone screen is wider than the tallest one planned for.
        CameraSetupCase{"Phone", {1080, 1920}, 2.61818f, "Height = 5.23636 / Width = 2.94545"},
        // A very tall screen is capped at the largest size.
        CameraSetupCase{"VeryTall", {600, 2000}, 4.8f, "Height = 9.6 / Width = 2.88"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace boltwise::testing
