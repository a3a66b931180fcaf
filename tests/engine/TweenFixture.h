// What the tween tests animate and how they play time: a target with a field of every kind a
// tween drives, frames of scaled and unscaled time, and a record of the callbacks in order.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Tween.h"

namespace engine {

struct TweenTarget {
    Vec3 position;
    Vec2 anchored;
    Vec3 euler;
    Vec3 scale{1, 1, 1};
    float angle = 0;
    float fill = 0;
    float value = 0;
    Color color = Color::White();
};

class TweenFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    /// Plays `seconds` of scaled and unscaled time in frames of `frame`; the last frame is
    /// what is left.
    void Play(double seconds, double frame = kFrame) {
        for (double left = seconds; left > 1e-12; left -= frame) {
            const double dt = std::min(frame, left);
            tweens.Update(dt, dt);
        }
    }
    /// A callback that writes `name` to `events` each time it runs.
    std::function<void()> Record(std::string name) {
        return [this, name] { events.push_back(name); };
    }

    TweenManager tweens;
    TweenTarget node;
    TweenTarget other;
    std::vector<std::string> events;
};

}  // namespace engine
