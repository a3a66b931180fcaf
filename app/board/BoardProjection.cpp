#include "app/board/BoardProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board/GameManager.h"

namespace app {
BoardProjection::BoardProjection(const boltwise::BoardCamera& camera, PixelRect viewport)
    : position_(camera.position),
      right_(boltwise::AxesOf(camera).right),
      up_(boltwise::AxesOf(camera).up),
      forward_(boltwise::AxesOf(camera).forward),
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
