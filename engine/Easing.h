// Robert Penner's easing curves as pure functions of progress t in [0, 1].
#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// Stored as integers in scene data: append new members, never reorder.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The curve's value at t. Every curve gives exactly 0 at t <= 0 and exactly 1 at t >= 1;
/// Back and Elastic leave [0, 1] in between.
double Evaluate(Ease ease, double t);

/// "OutBack" for Ease::OutBack, and back; nothing for an unknown name.
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

namespace easing {
double Linear(double t);
double InSine(double t);
double OutSine(double t);
double InOutSine(double t);
double InQuad(double t);
double OutQuad(double t);
double InOutQuad(double t);
double InCubic(double t);
double OutCubic(double t);
double InOutCubic(double t);
double InQuart(double t);
double OutQuart(double t);
double InOutQuart(double t);
double InQuint(double t);
double OutQuint(double t);
double InOutQuint(double t);
double InExpo(double t);
double OutExpo(double t);
double InOutExpo(double t);
double InCirc(double t);
double OutCirc(double t);
double InOutCirc(double t);
double InBack(double t);
double OutBack(double t);
double InOutBack(double t);
double InElastic(double t);
double OutElastic(double t);
double InOutElastic(double t);
double InBounce(double t);
double OutBounce(double t);
double InOutBounce(double t);
}  // namespace easing

}  // namespace engine
