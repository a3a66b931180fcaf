// The board camera and where it shows a point of the board: orthographic, with the engine's
// axes (x right, y up, z away from the viewer) turned by its Euler angles.
#pragma once

#include <optional>

#include "engine/Math.h"

namespace boltwise {

/// The board camera: orthographic, its place and angle are scene values.
struct BoardCamera {
    engine::Vec3 position;
    engine::Vec3 euler;
    float orthographicSize = 5;
};

/// The dot product: a point's distance along one of the camera's axes.
inline float Dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// The camera's axes in world space: right and up on the screen, and the view direction.
struct CameraAxes {
    engine::Vec3 right;
    engine::Vec3 up;
    engine::Vec3 forward;
};

CameraAxes AxesOf(const BoardCamera& camera);

/// Where a world point of the board shows on a canvas of `canvasSize` units: the camera shows
/// 2 x orthographicSize world units over the canvas height, its position at the middle. None
/// while the camera or the canvas has no size.
std::optional<engine::Vec2> CanvasPointOf(const BoardCamera& camera, engine::Vec3 world,
                                          engine::Vec2 canvasSize);

}  // namespace boltwise
