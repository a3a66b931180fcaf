/*
 * Turns a node through a scheduler update that lasts as long as the Rotate object does.
 */
#include "Popup/Rotate.h"

#include "engine/ui/Node.h"

namespace boltwise {

Rotate::Rotate(engine::ui::Node& node, engine::Scheduler& scheduler)
    : angle(node.localEuler), node_(node), scheduler_(scheduler) {
    scheduler_.AddUpdate(
        [this](double deltaTime) {
            // Scaled by elapsed time: half a second adds 50 degrees. The angle is not wrapped at
            // 360.
            angle.y += kDegreesPerSecond * static_cast<float>(deltaTime);
            node_.localEuler = angle;
        },
        this);
}

Rotate::~Rotate() {
    scheduler_.StopAll(this);
}

}  // namespace boltwise
