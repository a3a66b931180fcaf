/*
 * Turns the scene-values JSON into a SceneValues, accepting it only when each field asked for is
 * present, has the right type and passes its checks. LoadSceneValues fetches the text and hands it
 * to ParseSceneValues, which parses it and runs one FieldReader over the tree. The reader's typed
 * methods all go through Read, which finds the node by its dotted path and converts it. The first
 * failure fills a shared error string and ends the reading, so a caller gets either a complete set
 * of values or one message naming the source.
 */
#include "board/GameConfig.h"

#include <string_view>
#include <type_traits>

#include "engine/Json.h"
#include "engine/Number.h"
#include "engine/Resources.h"

namespace boltwise {

namespace {

/// The most nuts and columns made ahead in the pools, and the most columns a board may reach:
/// far above any level's, far below what would exhaust memory.
constexpr int kMostPooledHops = 1024;
constexpr int kMostSticks = 64;
/// The longest a nut's motion, a cap's fall and an effect may take, in seconds, and the
/// largest distance or camera size in world units.
constexpr float kLongestMotion = 10;
// A double, unlike the float limits: ReadPositive deduces one type from both the field and its
// limit, so a limit must have exactly the type of the fields it bounds.
constexpr double kLongestEffect = 60;
constexpr float kFarthest = 100;

// Every field of the asset must be written: a value silently left at zero would make a
// board whose nuts never move or whose columns sit on top of each other.
class FieldReader {
public:
    FieldReader(const engine::Json& root, const std::string& source)
        : root_(root), source_(source) {}

    // Walks the tree one key per dot-separated part and returns a pointer into it, or null with
    // `error` set. The message gives the whole path, even when an outer object is what is missing.
    const engine::Json* Find(std::string_view path, std::string& error) const {
        const engine::Json* node = &root_;
        std::string_view rest = path;
        while (!rest.empty()) {
            const auto dot = rest.find('.');
            const std::string key(rest.substr(0, dot));
            // The object test comes first, so a path that runs into a number or a list is reported
            // as a missing field too.
            if (!node->is_object() || !node->contains(key)) {
                error = source_ + ": missing field \"" + std::string(path) + "\"";
                return nullptr;
            }
            node = &(*node)[key];
            // For "config.initHop" the first pass takes "config" and leaves "initHop"; the second
            // finds no dot, takes all of it and leaves nothing, which ends the loop.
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
        try {
            // A failed conversion arrives as an exception; it becomes a message here, so callers
            // deal only in a bool and `error`. Other exception types pass through.
            engine::ReadChecked(*node, field);
            return true;
        } catch (const engine::JsonFieldError& e) {
            error = source_ + ": field \"" + std::string(path) + "\": " + e.what();
            return false;
        }
    }

    /// A value above 0 and at most `most`: counts are pooled ahead and lengths of time are
    /// waited out, so a value of a billion would exhaust memory or never end.
    template <typename T>
    bool ReadPositive(std::string_view path, T& field, T most, std::string& error) const {
        if (!Read(path, field, error)) {
            return false;
        }
        // Written as a negated comparison so that a NaN, which compares false with everything, is
        // refused as well.
        if (!(field > 0)) {
            error = source_ + ": field \"" + std::string(path) + "\" must be above 0";
            return false;
        }
        // The smallest count above 0 is 1, but a length of time may be a fraction such as 0.25, so
        // its lower bound is 0 and the check above is what excludes 0 itself.
        const T least = std::is_integral_v<T> ? T{1} : T{0};
        if (auto problem = engine::OutsideBounds(path, field, least, most)) {
            error = source_ + ": field " + *problem;
            return false;
        }
        return true;
    }

    // Sets no sign or range on the components, since positions and angles may be negative. The
    // field is left untouched unless the list has exactly three numbers.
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
        // The size is tested first, so the two elements are indexed only when they exist.
        if (values.size() != 2 || !(values[0] > 0) || !(values[1] > 0)) {
            error = source_ + ": field \"" + std::string(path) +
                    "\" must be a list of 2 numbers above 0";
            return false;
        }
        field = {values[0], values[1]};
        return true;
    }

    // The easing is stored by name in the JSON; a name EaseFromName does not know is an error, not
    // a default.
    bool ReadEase(std::string_view path, engine::Ease& field, std::string& error) const {
        std::string name;
        if (!Read(path, name, error)) {
            return false;
        }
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
    // Both are references, so the parsed tree and the source string must outlive the reader; a
    // temporary passed for either would dangle.
    const engine::Json& root_;
    const std::string& source_;
};

}  // namespace

// `source` serves only as the prefix of error messages; nothing is opened by that name here.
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
    // The && chain stops at the first field that fails, so `error` holds that field's message and
    // no later read overwrites it. A new field needs its own link here, or it silently keeps its
    // default.
    const bool ok =
        in.ReadPositive("config.initHop", c.initHop, kMostPooledHops, error) &&
        in.ReadPositive("config.initStick", c.initStick, kMostSticks, error) &&
        in.ReadPositive("config.maxStick", c.maxStick, kMostSticks, error) &&
        in.ReadPositive("config.distanceXStick", c.distanceXStick, kFarthest, error) &&
        in.ReadPositive("config.distanceZStick", c.distanceZStick, kFarthest, error) &&
        in.ReadPositive("config.distanceHop", c.distanceHop, kFarthest, error) &&
        in.ReadPositive("config.sizeCamZoomOut", c.sizeCamZoomOut, kFarthest, error) &&
        in.ReadPositive("config.sizeCamOrginal", c.sizeCamOrginal, kFarthest, error) &&
        in.ReadPositive("config.timeMoveUp", c.timeMoveUp, kLongestMotion, error) &&
        in.ReadPositive("config.timeMoveDown", c.timeMoveDown, kLongestMotion, error) &&
        in.ReadPositive("config.timeMoveTarget", c.timeMoveTarget, kLongestMotion, error) &&
        in.ReadPositive("config.timeMove2Hop", c.timeMove2Hop, kLongestMotion, error) &&
        in.ReadPositive("stick.lidHeightFall", s.lidHeightFall, kFarthest, error) &&
        in.ReadPositive("stick.lidTimeFall", s.lidTimeFall, kLongestMotion, error) &&
        in.ReadEase("stick.lidEaseFall", s.lidEaseFall, error) &&
        in.ReadPositive("stick.doneEffectSeconds", s.doneEffectSeconds, kLongestEffect, error) &&
        in.ReadPositive("stick.victoryEffectSeconds", s.victoryEffectSeconds, kLongestEffect,
                        error) &&
        in.ReadPositive("stick.shuffleEffectSeconds", s.shuffleEffectSeconds, kLongestEffect,
                        error) &&
        in.ReadVec2("cameraSetup.maxCameraRatio", cam.maxCameraRatio, error) &&
        in.ReadPositive("cameraSetup.minCameraOrthoSize", cam.minCameraOrthoSize, kFarthest,
                        error) &&
        in.ReadPositive("cameraSetup.maxCameraOrthoSize", cam.maxCameraOrthoSize, kFarthest,
                        error) &&
        in.ReadVec3("camera.position", values.cameraPosition, error) &&
        in.ReadVec3("camera.euler", values.cameraEuler, error) &&
        in.ReadPositive("effects.done1RowSeconds", values.done1RowSeconds, kLongestEffect, error) &&
        in.ReadPositive("effects.leftVictorySeconds", values.leftVictorySeconds, kLongestEffect,
                        error);
    // The fields read before the failure are dropped with `values`, so a half-filled set never
    // gets out.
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
    // Parse errors already begin with the source, so they are passed on without the path being
    // added again.
    return ParseSceneValues(text.value(), kSceneValuesPath);
}

}  // namespace boltwise
