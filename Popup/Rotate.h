// Turns a node steadily about its y axis, 100 degrees a second, from the angle it started at.
#pragma once

#include "engine/Math.h"
#include "engine/Scheduler.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class Rotate {
public:
    static constexpr float kDegreesPerSecond = 100;

    Rotate(engine::ui::Node& node, engine::Scheduler& scheduler);
    ~Rotate();
    Rotate(const Rotate&) = delete;
    Rotate& operator=(const Rotate&) = delete;

    engine::Vec3 angle;

private:
    engine::ui::Node& node_;
    engine::Scheduler& scheduler_;
};

}  // namespace boltwise
