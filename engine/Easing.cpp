// The easing curves, in the closed forms Penner published.
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace easing {
namespace {

constexpr double kPi = std::numbers::pi;
// Penner's overshoot: Back curves dip about 10% below 0 (or past 1).
constexpr double kBackOvershoot = 1.70158;
// The in-out form halves each Back curve, which would halve the dip as well. Raised to about
// 2.595, the overshoot dips about 20% before halving, so 10% remains.
constexpr double kBackInOutOvershoot = kBackOvershoot * 1.525;

// Multiplies n times, so an n of 0 or less gives 1.
double Power(double t, int n) {
    double result = 1;
    for (int i = 0; i < n; ++i) {
        result *= t;
    }
    return result;
}

double InPower(double t, int n) {
    return Power(t, n);
}
// InPower turned half round: 1 - InPower(1 - t). With n = 2, t = 0.5 gives 1 - 0.25 = 0.75.
double OutPower(double t, int n) {
    return 1 - Power(1 - t, n);
}
// The factor 2^(n-1) makes the halves meet at 0.5. With n = 3, t = 0.5 gives 4 * 0.125 = 0.5 on
// the left formula and 1 - 1/2 on the right.
double InOutPower(double t, int n) {
    return t < 0.5 ? Power(2, n - 1) * Power(t, n) : 1 - Power(-2 * t + 2, n) / 2;
}

}  // namespace

double Linear(double t) {
    return t;
}

double InSine(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double OutSine(double t) {
    return std::sin(t * kPi / 2);
}
// Half a cosine wave, running from 1 down to -1, flipped and scaled to 0..1; t = 0.25 gives about
// 0.146.
double InOutSine(double t) {
    return -(std::cos(kPi * t) - 1) / 2;
}

double InQuad(double t) {
    return InPower(t, 2);
}
double OutQuad(double t) {
    return OutPower(t, 2);
}
double InOutQuad(double t) {
    return InOutPower(t, 2);
}
double InCubic(double t) {
    return InPower(t, 3);
}
double OutCubic(double t) {
    return OutPower(t, 3);
}
double InOutCubic(double t) {
    return InOutPower(t, 3);
}
double InQuart(double t) {
    return InPower(t, 4);
}
double OutQuart(double t) {
    return OutPower(t, 4);
}
double InOutQuart(double t) {
    return InOutPower(t, 4);
}
double InQuint(double t) {
    return InPower(t, 5);
}
double OutQuint(double t) {
    return OutPower(t, 5);
}
double InOutQuint(double t) {
    return InOutPower(t, 5);
}

// The formula alone would start at 2^-10, about 0.001, so 0 is returned explicitly; at t = 1 it
// reaches 2^0 = 1 unaided.
double InExpo(double t) {
    return t <= 0 ? 0 : std::pow(2, 10 * t - 10);
}
double OutExpo(double t) {
    return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}
double InOutExpo(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // Both halves give 0.5 at t = 0.5, where each power is 2^0 = 1.
    return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. Beyond t = 1 the root's argument is negative and
// the result NaN; Evaluate keeps such t away.
double InCirc(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double OutCirc(double t) {
    return std::sqrt(1 - (t - 1) * (t - 1));
}
double InOutCirc(double t) {
    return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                   : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
}

// The coefficients differ by 1, so the curve ends at 1. It stays below 0 until t is about 0.63,
// with its lowest point near 0.42.
double InBack(double t) {
    return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
}
// Equals 1 - InBack(1 - t), written with u running from -1 to 0.
double OutBack(double t) {
    const double u = t - 1;
    return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
}
double InOutBack(double t) {
    constexpr double c = kBackInOutOvershoot;
    if (t < 0.5) {
        return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
    }
    const double u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

// A sine with a period of 0.3 in t under a growing power of two. The shift of 10.75 puts the sine
// at -1 when t = 1, so the negated product arrives at 1.
double InElastic(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
}
double OutElastic(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
}
double InOutElastic(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    // At t = 0.5 the angle is -1.125 * 80 = -90 degrees, so wave is -1 and both halves below give
    // 0.5.
    const double wave = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
    return t < 0.5 ? -(std::pow(2, 20 * t - 10) * wave) / 2
                   : (std::pow(2, -20 * t + 10) * wave) / 2 + 1;
}

// Four parabolas of one steepness. Since n = d * d, the first reaches 1 at t = 1 / d; the later
// ones dip to 0.75, 0.9375 and 0.984375, that is by 1/4, 1/16 and 1/64, and return to 1 where the
// next begins.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}
double InBounce(double t) {
    return 1 - OutBounce(1 - t);
}
// InBounce at double speed fills the lower half and OutBounce the upper; they meet at 0.5 because
// OutBounce(0) is 0.
double InOutBounce(double t) {
    return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

}  // namespace easing

namespace {

struct Curve {
    Ease ease;
    std::string_view name;
    double (*function)(double);
};

// A row's position must equal its Ease value, because Find indexes the table directly; a new curve
// goes at the end, as in the enum.
constexpr Curve kCurves[] = {
    {Ease::Linear, "Linear", easing::Linear},
    {Ease::InSine, "InSine", easing::InSine},
    {Ease::OutSine, "OutSine", easing::OutSine},
    {Ease::InOutSine, "InOutSine", easing::InOutSine},
    {Ease::InQuad, "InQuad", easing::InQuad},
    {Ease::OutQuad, "OutQuad", easing::OutQuad},
    {Ease::InOutQuad, "InOutQuad", easing::InOutQuad},
    {Ease::InCubic, "InCubic", easing::InCubic},
    {Ease::OutCubic, "OutCubic", easing::OutCubic},
    {Ease::InOutCubic, "InOutCubic", easing::InOutCubic},
    {Ease::InQuart, "InQuart", easing::InQuart},
    {Ease::OutQuart, "OutQuart", easing::OutQuart},
    {Ease::InOutQuart, "InOutQuart", easing::InOutQuart},
    {Ease::InQuint, "InQuint", easing::InQuint},
    {Ease::OutQuint, "OutQuint", easing::OutQuint},
    {Ease::InOutQuint, "InOutQuint", easing::InOutQuint},
    {Ease::InExpo, "InExpo", easing::InExpo},
    {Ease::OutExpo, "OutExpo", easing::OutExpo},
    {Ease::InOutExpo, "InOutExpo", easing::InOutExpo},
    {Ease::InCirc, "InCirc", easing::InCirc},
    {Ease::OutCirc, "OutCirc", easing::OutCirc},
    {Ease::InOutCirc, "InOutCirc", easing::InOutCirc},
    {Ease::InBack, "InBack", easing::InBack},
    {Ease::OutBack, "OutBack", easing::OutBack},
    {Ease::InOutBack, "InOutBack", easing::InOutBack},
    {Ease::InElastic, "InElastic", easing::InElastic},
    {Ease::OutElastic, "OutElastic", easing::OutElastic},
    {Ease::InOutElastic, "InOutElastic", easing::InOutElastic},
    {Ease::InBounce, "InBounce", easing::InBounce},
    {Ease::OutBounce, "OutBounce", easing::OutBounce},
    {Ease::InOutBounce, "InOutBounce", easing::InOutBounce},
};
static_assert(std::size(kCurves) == kEaseCount, "every Ease has a curve");

constexpr bool CurvesInEnumOrder() {
    for (std::size_t i = 0; i < std::size(kCurves); ++i) {
        if (kCurves[i].ease != static_cast<Ease>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(CurvesInEnumOrder(), "kCurves is indexed by Ease");

// A negative value turns into a huge index in the unsigned cast, so one comparison rejects both
// ends of the range.
const Curve* Find(Ease ease) {
    const auto index = static_cast<std::size_t>(ease);
    return index < std::size(kCurves) ? &kCurves[index] : nullptr;
}

}  // namespace

double Evaluate(Ease ease, double t) {
    // Exact ends whatever the formula's rounding, so a finished tween sits on its end value.
    if (!(t > 0)) {
        // The negated test also catches NaN, which compares false with everything and so gives 0.
        return 0;
    }
    if (t >= 1) {
        return 1;
    }
    const Curve* curve = Find(ease);
    // An Ease outside the table moves linearly.
    return curve ? curve->function(t) : t;
}

std::string_view EaseName(Ease ease) {
    const Curve* curve = Find(ease);
    return curve ? curve->name : std::string_view{};
}

// Compares exactly, case included: "OutBack" is found, "outback" is not.
std::optional<Ease> EaseFromName(std::string_view name) {
    for (const Curve& curve : kCurves) {
        if (curve.name == name) {
            return curve.ease;
        }
    }
    return std::nullopt;
}

}  // namespace engine
