// The board's tuning: distances, timings, pool sizes and the column scene values, all read
// from one data asset so that the feel of play is changed in one place.
#pragma once

#include <string>

#include "engine/Easing.h"
#include "engine/Expected.h"
#include "engine/Math.h"

namespace engine {
class Resources;
}

namespace boltwise {

/// The play controller's tuning values.
struct GameConfig {
    /// Nut and column objects made ahead in their pools.
    int initHop = 0;
    int initStick = 0;
    /// Most columns the extra-column booster may bring a board to.
    int maxStick = 0;
    float distanceXStick = 0;
    float distanceZStick = 0;
    float distanceHop = 0;
    /// Camera sizes of a one-row creative layout: 5 columns or more, and up to 4.
    float sizeCamZoomOut = 0;
    float sizeCamOrginal = 0;
    /// Seconds per slot lifted or lowered, for the sideways move, and between the nuts of
    /// one move.
    float timeMoveUp = 0;
    float timeMoveDown = 0;
    float timeMoveTarget = 0;
    float timeMove2Hop = 0;
};

/// What every column object is authored with.
struct StickSceneValues {
    /// Where the cap waits above the column before it falls, how long and how it falls.
    float lidHeightFall = 0;
    float lidTimeFall = 0;
    engine::Ease lidEaseFall = engine::Ease::Linear;
    /// How long each particle effect plays once started.
    double doneEffectSeconds = 0;
    double victoryEffectSeconds = 0;
    double shuffleEffectSeconds = 0;
};

/// The second camera fit: the tallest screen the layout is made for and the size range.
struct CameraSetupValues {
    engine::Vec2 maxCameraRatio{9, 22};
    float minCameraOrthoSize = 3.6f;
    float maxCameraOrthoSize = 4.8f;
};

/// The whole scene asset.
struct SceneValues {
    GameConfig config;
    StickSceneValues stick;
    CameraSetupValues cameraSetup;
    engine::Vec3 cameraPosition;
    engine::Vec3 cameraEuler;
    /// How long the board's own effects (a row done, the level won) play.
    double done1RowSeconds = 0;
    double leftVictorySeconds = 0;
};

/// The resource the scene values are read from.
inline constexpr const char* kSceneValuesPath = "Config/Scene";

/// Reads a scene asset's text; every field is required, and the error names the first
/// missing or malformed one.
engine::Expected<SceneValues> ParseSceneValues(const std::string& text, const std::string& source);
/// Reads kSceneValuesPath from `resources`.
engine::Expected<SceneValues> LoadSceneValues(const engine::Resources& resources);

}  // namespace boltwise
