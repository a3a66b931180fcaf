/*
 * Shows a line of text centred in its node and hides it after kShowSeconds. The first object
 * claims the static instance and builds the label; one made while it lives switches its own node
 * off and forwards messages to it.
 */
#include "Popup/IOSControl.h"

#include <string>

#include "engine/ui/Node.h"

namespace boltwise {

IOSControl* IOSControl::instance = nullptr;

IOSControl::IOSControl(engine::ui::Node& node, engine::Scheduler& scheduler)
    : node_(node), scheduler_(scheduler) {
    if (instance != nullptr) {
        removed_ = true;
        node_.SetActive(false);
        return;
    }
    instance = this;
    textNoti = &node_.AddChild("textNoti");
    textNoti->anchorMin = textNoti->anchorMax = {0.5f, 0.5f};
    textNoti->size = {900, 120};
    textNoti->AddLabel().fontSize = 44;
    textNoti->SetActive(false);
}

IOSControl::~IOSControl() {
    scheduler_.StopAll(this);
    if (instance == this) {
        instance = nullptr;
    }
}

void IOSControl::ShowMessage(std::string_view msg) {
    if (removed_) {
        if (instance != nullptr) {
            instance->ShowMessage(msg);
        }
        return;
    }
    textNoti->GetLabel()->text = std::string(msg);
    textNoti->SetActive(true);
    // Without this, messages at 0 s and 0.6 s would see the second hidden at 1 s instead of 1.6 s.
    hide_.Cancel();
    hide_ = scheduler_.RunAfter(
        kShowSeconds, [this] { textNoti->SetActive(false); }, this);
}

}  // namespace boltwise
