// Boards written inline: level texts from colour codes, the colours as the rules see them, and
// round scene values that make positions easy to check by hand, as the game's own files.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/GameConfig.h"
#include "engine/Easing.h"
#include "engine/Json.h"
#include "puzzle/StructManager.h"

namespace boltwise::testing {

/// TypeHop values as the rules and a saved board see them, for writing boards inline.
inline constexpr int B = 0;   // BLUE2
inline constexpr int R = 1;   // RED
inline constexpr int G = 2;   // GREEN1
inline constexpr int Y = 3;   // YELLOW
inline constexpr int H = 12;  // HIDDEN

using Board = std::vector<std::vector<int>>;

/// A level text: `columns` are the level file's colour codes, bottom slot first.
inline std::string LevelText(int no, std::vector<std::vector<int>> columns,
                             TypeLevel type = TypeLevel::None, int valueMode = 0,
                             std::vector<int> sortStick = {}) {
    Level level;
    level.no = no;
    level.typeLevel = type;
    level.valueMode = valueMode;
    level.sortStick = std::move(sortStick);
    for (auto& column : columns) {
        level.data.push_back(Data{std::move(column)});
    }
    return LevelToJson(level);
}

/// Where level `no` lives among the resources.
inline std::string LevelPath(int no) {
    return "Level/Lv_" + std::to_string(no) + ".txt";
}

/// Round numbers that make positions easy to check by hand: six columns at most, two units
/// apart, rows four apart.
inline SceneValues TestSceneValues() {
    SceneValues values;
    GameConfig& c = values.config;
    c.initHop = 32;
    c.initStick = 6;
    c.maxStick = 6;
    c.distanceXStick = 2;
    c.distanceZStick = 4;
    c.distanceHop = 0.4f;
    c.sizeCamZoomOut = 6.5f;
    c.sizeCamOrginal = 5.5f;
    c.timeMoveUp = 0.05f;
    c.timeMoveDown = 0.05f;
    c.timeMoveTarget = 0.15f;
    c.timeMove2Hop = 0.06f;
    values.stick.lidHeightFall = 5;
    values.stick.lidTimeFall = 0.3f;
    values.stick.lidEaseFall = engine::Ease::OutBounce;
    values.stick.doneEffectSeconds = 1.5;
    values.stick.victoryEffectSeconds = 1;
    values.stick.shuffleEffectSeconds = 0.8;
    values.cameraPosition = {3, 14, -9};
    values.cameraEuler = {55, 0, 0};
    values.done1RowSeconds = 1;
    values.leftVictorySeconds = 2;
    return values;
}

/// `values` as the text of Config/Scene.json, the file the main scene reads them from.
inline std::string SceneValuesText(const SceneValues& values) {
    const auto vec2 = [](engine::Vec2 v) { return engine::Json::array({v.x, v.y}); };
    const auto vec3 = [](engine::Vec3 v) { return engine::Json::array({v.x, v.y, v.z}); };
    const GameConfig& c = values.config;
    engine::Json json;
    json["config"] = {{"initHop", c.initHop},
                      {"initStick", c.initStick},
                      {"maxStick", c.maxStick},
                      {"distanceXStick", c.distanceXStick},
                      {"distanceZStick", c.distanceZStick},
                      {"distanceHop", c.distanceHop},
                      {"sizeCamZoomOut", c.sizeCamZoomOut},
                      {"sizeCamOrginal", c.sizeCamOrginal},
                      {"timeMoveUp", c.timeMoveUp},
                      {"timeMoveDown", c.timeMoveDown},
                      {"timeMoveTarget", c.timeMoveTarget},
                      {"timeMove2Hop", c.timeMove2Hop}};
    json["stick"] = {{"lidHeightFall", values.stick.lidHeightFall},
                     {"lidTimeFall", values.stick.lidTimeFall},
                     {"lidEaseFall", std::string(engine::EaseName(values.stick.lidEaseFall))},
                     {"doneEffectSeconds", values.stick.doneEffectSeconds},
                     {"victoryEffectSeconds", values.stick.victoryEffectSeconds},
                     {"shuffleEffectSeconds", values.stick.shuffleEffectSeconds}};
    json["cameraSetup"] = {{"maxCameraRatio", vec2(values.cameraSetup.maxCameraRatio)},
                           {"minCameraOrthoSize", values.cameraSetup.minCameraOrthoSize},
                           {"maxCameraOrthoSize", values.cameraSetup.maxCameraOrthoSize}};
    json["camera"] = {{"position", vec3(values.cameraPosition)},
                      {"euler", vec3(values.cameraEuler)}};
    json["effects"] = {{"done1RowSeconds", values.done1RowSeconds},
                       {"leftVictorySeconds", values.leftVictorySeconds}};
    return json.dump(4);
}

}  // namespace boltwise::testing
