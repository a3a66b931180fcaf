#include "app/board/BoardProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/GameManager.h"

namespace app {
namespace {

constexpr float kCameraDegree = std::numbers::pi_v<float> / 180.0f;

/// The engine turns an object about z, then x, then y (all in degrees, left-handed, clockwise
/// when looking along the axis), so a camera pitched by a positive x looks down.
engine::Vec3 RotateByEuler(engine::Vec3 v, engine::Vec3 euler) {
    const float cz = std::cos(euler.z * kCameraDegree), sz = std::sin(euler.z * kCameraDegree);
    const float cx = std::cos(euler.x * kCameraDegree), sx = std::sin(euler.x * kCameraDegree);
    const float cy = std::cos(euler.y * kCameraDegree), sy = std::sin(euler.y * kCameraDegree);
    const engine::Vec3 aboutZ{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    const engine::Vec3 aboutX{aboutZ.x, aboutZ.y * cx - aboutZ.z * sx,
                              aboutZ.y * sx + aboutZ.z * cx};
    return {aboutX.x * cy + aboutX.z * sy, aboutX.y, -aboutX.x * sy + aboutX.z * cy};
}

}  // namespace

BoardProjection::BoardProjection(const boltwise::BoardCamera& camera, PixelRect viewport)
    : position_(camera.position),
      right_(RotateByEuler({1, 0, 0}, camera.euler)),
      up_(RotateByEuler({0, 1, 0}, camera.euler)),
      forward_(RotateByEuler({0, 0, 1}, camera.euler)),
      centreX_(viewport.x + viewport.w * 0.5f),
      centreY_(viewport.y + viewport.h * 0.5f) {
    // A camera of size 0 (a board not laid out yet) would divide by zero; a tiny size shows
    // nothing useful but stays finite.
    const float size = std::max(camera.orthographicSize, 1e-3f);
    pixelsPerUnit_ = viewport.h * 0.5f / size;
}

ScreenPoint BoardProjection::Project(engine::Vec3 world) const {
    const engine::Vec3 d = world - position_;
    return {centreX_ + Dot(d, right_) * pixelsPerUnit_, centreY_ - Dot(d, up_) * pixelsPerUnit_,
            Dot(d, forward_)};
}

}  // namespace app
