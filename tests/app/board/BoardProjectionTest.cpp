// The board camera's projection: orthographic, sized by half the viewport's height, turned by
// the engine's Euler angles, with depth growing away from the camera.
#include <gtest/gtest.h>

#include <cmath>

#include "app/board/BoardProjection.h"
#include "board/GameManager.h"

namespace app {
namespace {

using engine::Vec3;

boltwise::BoardCamera Camera(Vec3 position, Vec3 euler, float size) {
    boltwise::BoardCamera camera;
    camera.position = position;
    camera.euler = euler;
    camera.orthographicSize = size;
    return camera;
}

TEST(BoardProjection, AnUnturnedCameraMapsWorldUnitsToPixelsByItsSize) {
    // Size 5 over a 1000 pixel tall viewport: 100 pixels per unit, the camera in the middle.
    const BoardProjection view(Camera({2, 3, -10}, {0, 0, 0}, 5), PixelRect{20, 40, 600, 1000});
    EXPECT_FLOAT_EQ(view.PixelsPerUnit(), 100);
    const ScreenPoint centre = view.Project({2, 3, 0});
    EXPECT_FLOAT_EQ(centre.x, 320);
    EXPECT_FLOAT_EQ(centre.y, 540);
    EXPECT_FLOAT_EQ(centre.depth, 10);
    // Right is right, up is up on the screen (pixel rows grow downwards).
    const ScreenPoint offset = view.Project({3, 4.5f, 5});
    EXPECT_FLOAT_EQ(offset.x, 420);
    EXPECT_FLOAT_EQ(offset.y, 390);
    EXPECT_FLOAT_EQ(offset.depth, 15);
}

TEST(BoardProjection, APitchedCameraLooksDownOnTheBoard) {
    // The board's camera: tipped 55 degrees forward about x.
    const BoardProjection view(Camera({3, 14, -9}, {55, 0, 0}, 6), PixelRect{0, 0, 540, 1170});
    const float s = std::sin(55 * 3.14159265f / 180), c = std::cos(55 * 3.14159265f / 180);
    EXPECT_NEAR(view.Forward().y, -s, 1e-5);
    EXPECT_NEAR(view.Forward().z, c, 1e-5);
    EXPECT_NEAR(view.Up().y, c, 1e-5);
    EXPECT_NEAR(view.Up().z, s, 1e-5);
    // The point the camera looks at lands in the middle.
    const Vec3 target = Vec3{3, 14, -9} + view.Forward() * 17;
    EXPECT_NEAR(view.Project(target).x, 270, 1e-3);
    EXPECT_NEAR(view.Project(target).y, 585, 1e-3);
    // A row farther back is higher on the screen and deeper; a nut higher up is higher on
    // the screen and nearer, so painters draw it after the one below.
    const ScreenPoint front = view.Project({3, 0, 0});
    const ScreenPoint back = view.Project({3, 0, 4});
    const ScreenPoint above = view.Project({3, 0.42f, 0});
    EXPECT_LT(back.y, front.y);
    EXPECT_GT(back.depth, front.depth);
    EXPECT_LT(above.y, front.y);
    EXPECT_LT(above.depth, front.depth);
}

TEST(BoardProjection, TurnsFollowTheEnginesOrderAndDirections) {
    struct Case {
        Vec3 euler;
        Vec3 forward;
        Vec3 up;
    };
    // Yaw turns the view to the right; roll turns the up vector to the left; pitch looks
    // down; together yaw is applied last.
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
    };
    for (const Case& k : cases) {
        const BoardProjection view(Camera({}, k.euler, 1), PixelRect{0, 0, 10, 10});
        SCOPED_TRACE(::testing::Message() << k.euler.x << "," << k.euler.y << "," << k.euler.z);
        EXPECT_NEAR(view.Forward().x, k.forward.x, 1e-5);
        EXPECT_NEAR(view.Forward().y, k.forward.y, 1e-5);
        EXPECT_NEAR(view.Forward().z, k.forward.z, 1e-5);
        EXPECT_NEAR(view.Up().x, k.up.x, 1e-5);
        EXPECT_NEAR(view.Up().y, k.up.y, 1e-5);
        EXPECT_NEAR(view.Up().z, k.up.z, 1e-5);
    }
}

TEST(BoardProjection, ACameraOfNoSizeStaysFinite) {
    const BoardProjection view(Camera({}, {55, 0, 0}, 0), PixelRect{0, 0, 540, 1170});
    const ScreenPoint p = view.Project({1, 2, 3});
    EXPECT_TRUE(std::isfinite(p.x));
    EXPECT_TRUE(std::isfinite(p.y));
}

}  // namespace
}  // namespace app
