#include "Popup/PopupView.h"

#include "engine/ui/Node.h"

namespace boltwise {

namespace {
// One count for every popup of the process: only the order matters, never the value.
std::uint64_t nextOpening = 0;
}  // namespace

PopupView::PopupView(std::string_view className, engine::ui::Node& root)
    : className_(className), root_(root) {}

void PopupView::SetOpen(bool open) {
    if (open) {
        openedOrder_ = ++nextOpening;
    }
    root_.SetActive(open);
}

bool PopupView::IsOpen() const {
    return root_.ActiveInHierarchy();
}

}  // namespace boltwise
