// Where the board camera puts a world point on the window: an orthographic camera with the
// engine's axes (x right, y up, z away from the viewer) turned by its Euler angles, fitted so
// that its size is half the viewport's height in world units.
#pragma once

#include "engine/Math.h"

namespace boltwise {
struct BoardCamera;
}

namespace app {

/// A rectangle of window pixels, free of any windowing library.
struct PixelRect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

/// A projected point: window pixels, and its distance along the camera's view in world units
/// (larger is farther, so painters draw larger depths first).
struct ScreenPoint {
    float x = 0;
    float y = 0;
    float depth = 0;
};

class BoardProjection {
public:
    BoardProjection(const boltwise::BoardCamera& camera, PixelRect viewport);

    ScreenPoint Project(engine::Vec3 world) const;
    /// Window pixels per world unit, the same across and up.
    float PixelsPerUnit() const { return pixelsPerUnit_; }

    /// The camera's axes in world space: right and up on the screen, and the view direction.
    engine::Vec3 Right() const { return right_; }
    engine::Vec3 Up() const { return up_; }
    engine::Vec3 Forward() const { return forward_; }

private:
    engine::Vec3 position_;
    engine::Vec3 right_;
    engine::Vec3 up_;
    engine::Vec3 forward_;
    float centreX_ = 0;
    float centreY_ = 0;
    float pixelsPerUnit_ = 1;
};

/// The dot product, which the painters use to face surfaces toward the camera and light.
inline float Dot(engine::Vec3 a, engine::Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace app
