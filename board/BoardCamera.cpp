#include "board/BoardCamera.h"

#include <cmath>
#include <numbers>

namespace boltwise {

namespace {

constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

/// The engine turns an object about z, then x, then y (all in degrees, left-handed, clockwise
/// when looking along the axis), so a camera pitched by a positive x looks down.
engine::Vec3 RotateByEuler(engine::Vec3 v, engine::Vec3 euler) {
    const float cz = std::cos(euler.z * kDegree), sz = std::sin(euler.z * kDegree);
    const float cx = std::cos(euler.x * kDegree), sx = std::sin(euler.x * kDegree);
    const float cy = std::cos(euler.y * kDegree), sy = std::sin(euler.y * kDegree);
    const engine::Vec3 aboutZ{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    const engine::Vec3 aboutX{aboutZ.x, aboutZ.y * cx - aboutZ.z * sx,
                              aboutZ.y * sx + aboutZ.z * cx};
    return {aboutX.x * cy + aboutX.z * sy, aboutX.y, -aboutX.x * sy + aboutX.z * cy};
}

}  // namespace

CameraAxes AxesOf(const BoardCamera& camera) {
    return {RotateByEuler({1, 0, 0}, camera.euler), RotateByEuler({0, 1, 0}, camera.euler),
            RotateByEuler({0, 0, 1}, camera.euler)};
}

std::optional<engine::Vec2> CanvasPointOf(const BoardCamera& camera, engine::Vec3 world,
                                          engine::Vec2 canvasSize) {
    if (camera.orthographicSize <= 0 || canvasSize.y <= 0) {
        return std::nullopt;
    }
    const CameraAxes axes = AxesOf(camera);
    const engine::Vec3 d = world - camera.position;
    const float unitsToCanvas = canvasSize.y / (2 * camera.orthographicSize);
    return engine::Vec2{canvasSize.x / 2 + Dot(d, axes.right) * unitsToCanvas,
                        canvasSize.y / 2 + Dot(d, axes.up) * unitsToCanvas};
}

}  // namespace boltwise
