#include "board/BoardView.h"

#include <algorithm>
#include <cmath>

#include "board/GameManager.h"
#include "board/StickManager.h"

namespace boltwise {

BoardCamera ShownCamera(const GameManager& game, float aspect) {
    BoardCamera camera = game.MainCam();
    const CameraAxes axes = AxesOf(camera);
    // The board's extent in the camera's own units: every foot and every column's full height.
    float left = INFINITY, right = -INFINITY, low = INFINITY, high = -INFINITY;
    const float distanceHop = game.config.distanceHop;
    for (const StickManager* stick : game.Sticks()) {
        if (stick == nullptr || !stick->active) {
            continue;
        }
        const float top = distanceHop * static_cast<float>(stick->CountHop()) + 0.3f;
        for (int i = 0; i < 8; ++i) {
            const engine::Vec3 corner =
                stick->position + engine::Vec3{(i & 1) ? kColumnFootRadius : -kColumnFootRadius,
                                               (i & 2) ? top : -kColumnFootHeight,
                                               (i & 4) ? kColumnFootRadius : -kColumnFootRadius};
            const engine::Vec3 d = corner - camera.position;
            left = std::min(left, Dot(d, axes.right));
            right = std::max(right, Dot(d, axes.right));
            low = std::min(low, Dot(d, axes.up));
            high = std::max(high, Dot(d, axes.up));
        }
    }
    if (!(left < right) || !(aspect > 0)) {
        return camera;
    }
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * aspect;
    const bool fits = left >= -halfWidth * kFitWidth && right <= halfWidth * kFitWidth &&
                      low >= -halfHeight * (kFitHeight - kFitRaise) &&
                      high <= halfHeight * (kFitHeight + kFitRaise);
    // The camera size at which a nut is kMinNutShare of the screen's width.
    const float readable = kNutWidth / (2 * aspect * kMinNutShare);
    if (fits && halfHeight <= readable) {
        return camera;
    }
    const float needed =
        std::max((right - left) * 0.5f / (kFitWidth * aspect), (high - low) * 0.5f / kFitHeight);
    // As close as readable nuts need, never so close that the band cannot hold the board.
    camera.orthographicSize = std::max(needed, std::min(halfHeight, readable));
    camera.position = camera.position + axes.right * ((left + right) * 0.5f) +
                      axes.up * ((low + high) * 0.5f - kFitRaise * camera.orthographicSize);
    return camera;
}

}  // namespace boltwise
