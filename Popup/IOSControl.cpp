/*
 * Shows a message on a label and hides it again by a scheduled task; the first instance builds the
 * label, and one made while another is kept switches its node off and forwards its messages.
 */
#include "Popup/IOSControl.h"

#include <string>

#include "engine/ui/Node.h"

namespace boltwise {

IOSControl* IOSControl::kept_ = nullptr;

IOSControl::IOSControl(engine::ui::Node& node, engine::Scheduler& scheduler)
    : node_(node), scheduler_(scheduler) {
    if (kept_ != nullptr) {
        removed_ = true;
        node_.SetActive(false);
        return;
    }
    kept_ = this;
    textNoti = &node_.AddChild("textNoti");
    textNoti->anchorMin = textNoti->anchorMax = {0.5f, 0.5f};
    textNoti->size = {900, 120};
    textNoti->AddLabel().fontSize = 44;
    textNoti->SetActive(false);
}

IOSControl::~IOSControl() {
    scheduler_.StopAll(this);
    if (kept_ == this) {
        kept_ = nullptr;
    }
}

void IOSControl::ShowMessage(std::string_view msg) {
    // A removed copy has no label, so with no kept one its message is dropped.
    if (removed_) {
        if (kept_ != nullptr) {
            kept_->ShowMessage(msg);
        }
        return;
    }
    textNoti->GetLabel()->text = std::string(msg);
    textNoti->SetActive(true);
    // Without this, a message shown 0.8 s after another would vanish 0.2 s later, at the first
    // one's time.
    hide_.Cancel();
    hide_ = scheduler_.RunAfter(
        kShowSeconds, [this] { textNoti->SetActive(false); }, this);
}

}  // namespace boltwise
