// Spins a shown node about z by a fixed step every frame: a loading wheel's speed follows the
// frame rate on purpose, it only has to look busy.
#pragma once

#include "engine/Scheduler.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class AutoRotate {
public:
    static constexpr float kDegreesPerFrame = 10;

    AutoRotate(engine::ui::Node& node, engine::Scheduler& scheduler);
    ~AutoRotate();
    AutoRotate(const AutoRotate&) = delete;
    AutoRotate& operator=(const AutoRotate&) = delete;

private:
    engine::ui::Node& node_;
    engine::Scheduler& scheduler_;
};

}  // namespace boltwise
