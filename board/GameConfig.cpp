/*
 * Turns the JSON scene asset into a SceneValues, or into an error that names the source and the
 * field at fault. Loading fetches the text and hands it to the parser, which builds one reader
 * over the parsed root and runs a chain of typed reads joined by &&. A typed read walks a dotted
 * path down the tree, converts the value found and then checks its range. The first failure ends
 * the chain, and its message is returned in place of the half-filled values.
 */
#include "board/GameConfig.h"

#include <string_view>

#include "engine/Json.h"
#include "engine/Resources.h"

namespace boltwise {

namespace {

// Every field of the asset must be written: a value silently left at zero would make a
// board whose nuts never move or whose columns sit on top of each other.
class FieldReader {
public:
    FieldReader(const engine::Json& root, const std::string& source)
        : root_(root), source_(source) {}

    // Walks the path one key at a time: "config.initHop" finds "config" in the root, then
    // "initHop" inside that object. Whichever step fails, the error carries the whole path.
    const engine::Json* Find(std::string_view path, std::string& error) const {
        const engine::Json* node = &root_;
        std::string_view rest = path;
        while (!rest.empty()) {
            const auto dot = rest.find('.');
            const std::string key(rest.substr(0, dot));
            // A parent that is a number or a list rather than an object is reported as a missing
            // field too.
            if (!node->is_object() || !node->contains(key)) {
                error = source_ + ": missing field \"" + std::string(path) + "\"";
                return nullptr;
            }
            node = &(*node)[key];
            // The last key has no dot after it. Without the npos test, npos + 1 would wrap to 0
            // and the same key would be looked up again inside its own value.
            rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        }
        return node;
    }

    template <typename T>
    bool Read(std::string_view path, T& field, std::string& error) const {
        const engine::Json* node = Find(path, error);
        if (node == nullptr) {
            return false;
        }
        // ReadChecked reports a value of the wrong kind by throwing; here that becomes the same
        // false and message as a missing field.
        try {
            engine::ReadChecked(*node, field);
            return true;
        } catch (const engine::JsonFieldError& e) {
            error = source_ + ": field \"" + std::string(path) + "\": " + e.what();
            return false;
        }
    }

    bool ReadPositive(std::string_view path, float& field, std::string& error) const {
        if (!Read(path, field, error)) {
            return false;
        }
        // Written as a negated test so that NaN, which compares false with everything, is refused
        // along with zero and negatives.
        if (!(field > 0)) {
            error = source_ + ": field \"" + std::string(path) + "\" must be above 0";
            return false;
        }
        return true;
    }

    bool ReadPositive(std::string_view path, int& field, std::string& error) const {
        if (!Read(path, field, error)) {
            return false;
        }
        // An int has no NaN, so the plain comparison is enough here.
        if (field <= 0) {
            error = source_ + ": field \"" + std::string(path) + "\" must be above 0";
            return false;
        }
        return true;
    }

    bool ReadPositive(std::string_view path, double& field, std::string& error) const {
        if (!Read(path, field, error)) {
            return false;
        }
        if (!(field > 0)) {
            error = source_ + ": field \"" + std::string(path) + "\" must be above 0";
            return false;
        }
        return true;
    }

    // Components may be zero or negative, since this reads the camera's position and angles. The
    // length is checked before indexing, so lists of 2 or 4 numbers are refused.
    bool ReadVec3(std::string_view path, engine::Vec3& field, std::string& error) const {
        std::vector<float> values;
        if (!Read(path, values, error)) {
            return false;
        }
        if (values.size() != 3) {
            error = source_ + ": field \"" + std::string(path) + "\" must be a list of 3 numbers";
            return false;
        }
        field = {values[0], values[1], values[2]};
        return true;
    }

    bool ReadVec2(std::string_view path, engine::Vec2& field, std::string& error) const {
        std::vector<float> values;
        if (!Read(path, values, error)) {
            return false;
        }
        // Both parts must be above 0 because the ratio read here is later used as x divided by y.
        if (values.size() != 2 || !(values[0] > 0) || !(values[1] > 0)) {
            error = source_ + ": field \"" + std::string(path) +
                    "\" must be a list of 2 numbers above 0";
            return false;
        }
        field = {values[0], values[1]};
        return true;
    }

    bool ReadEase(std::string_view path, engine::Ease& field, std::string& error) const {
        std::string name;
        if (!Read(path, name, error)) {
            return false;
        }
        // An unknown name is an error, so a misspelt easing cannot quietly leave the field at its
        // Linear default.
        const auto ease = engine::EaseFromName(name);
        if (!ease) {
            error =
                source_ + ": field \"" + std::string(path) + "\": unknown easing \"" + name + "\"";
            return false;
        }
        field = *ease;
        return true;
    }

private:
    const engine::Json& root_;
    const std::string& source_;
};

}  // namespace

engine::Expected<SceneValues> ParseSceneValues(const std::string& text, const std::string& source) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{source + ": " + json.error()};
    }
    const FieldReader in(json.value(), source);
    SceneValues values;
    GameConfig& c = values.config;
    StickSceneValues& s = values.stick;
    CameraSetupValues& cam = values.cameraSetup;
    std::string error;
    // && stops at the first false, so `error` still holds the message of the first bad field in
    // this order. A field added to the structs needs its own read here, or it keeps its default
    // without any error.
    const bool ok =
        in.ReadPositive("config.initHop", c.initHop, error) &&
        in.ReadPositive("config.initStick", c.initStick, error) &&
        in.ReadPositive("config.maxStick", c.maxStick, error) &&
        in.ReadPositive("config.distanceXStick", c.distanceXStick, error) &&
        in.ReadPositive("config.distanceZStick", c.distanceZStick, error) &&
        in.ReadPositive("config.distanceHop", c.distanceHop, error) &&
        in.ReadPositive("config.sizeCamZoomOut", c.sizeCamZoomOut, error) &&
        in.ReadPositive("config.sizeCamOrginal", c.sizeCamOrginal, error) &&
        in.ReadPositive("config.timeMoveUp", c.timeMoveUp, error) &&
        in.ReadPositive("config.timeMoveDown", c.timeMoveDown, error) &&
        in.ReadPositive("config.timeMoveTarget", c.timeMoveTarget, error) &&
        in.ReadPositive("config.timeMove2Hop", c.timeMove2Hop, error) &&
        in.ReadPositive("stick.lidHeightFall", s.lidHeightFall, error) &&
        in.ReadPositive("stick.lidTimeFall", s.lidTimeFall, error) &&
        in.ReadEase("stick.lidEaseFall", s.lidEaseFall, error) &&
        in.ReadPositive("stick.doneEffectSeconds", s.doneEffectSeconds, error) &&
        in.ReadPositive("stick.victoryEffectSeconds", s.victoryEffectSeconds, error) &&
        in.ReadPositive("stick.shuffleEffectSeconds", s.shuffleEffectSeconds, error) &&
        in.ReadVec2("cameraSetup.maxCameraRatio", cam.maxCameraRatio, error) &&
        in.ReadPositive("cameraSetup.minCameraOrthoSize", cam.minCameraOrthoSize, error) &&
        in.ReadPositive("cameraSetup.maxCameraOrthoSize", cam.maxCameraOrthoSize, error) &&
        in.ReadVec3("camera.position", values.cameraPosition, error) &&
        in.ReadVec3("camera.euler", values.cameraEuler, error) &&
        in.ReadPositive("effects.done1RowSeconds", values.done1RowSeconds, error) &&
        in.ReadPositive("effects.leftVictorySeconds", values.leftVictorySeconds, error);
    if (!ok) {
        return engine::Error{error};
    }
    return values;
}

engine::Expected<SceneValues> LoadSceneValues(const engine::Resources& resources) {
    auto text = resources.LoadText(kSceneValuesPath);
    if (!text) {
        return engine::Error{std::string(kSceneValuesPath) + ": " + text.error()};
    }
    // The path doubles as the source name, so parse errors start with it just as the load error
    // above does.
    return ParseSceneValues(text.value(), kSceneValuesPath);
}

}  // namespace boltwise
