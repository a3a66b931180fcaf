/*
 * Registers a per-frame update that turns the node while it is active, keyed to this object so
 * that the destructor can stop it.
 */
#include "Popup/AutoRotate.h"

#include "engine/ui/Node.h"

namespace boltwise {

AutoRotate::AutoRotate(engine::ui::Node& node, engine::Scheduler& scheduler)
    : node_(node), scheduler_(scheduler) {
    scheduler_.AddUpdate(
        [this](double) {
            if (node_.ActiveInHierarchy()) {
                node_.localEuler.z += kDegreesPerFrame;
            }
        },
        this);
}

AutoRotate::~AutoRotate() {
    scheduler_.StopAll(this);
}

}  // namespace boltwise
