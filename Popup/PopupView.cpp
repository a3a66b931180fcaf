#include "Popup/PopupView.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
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
        FitToScreen();
    }
    root_.SetActive(open);
}

void PopupView::FitToScreen() {
    const engine::ui::Canvas* canvas = root_.OwnerCanvas();
    if (canvas == nullptr) {
        return;
    }
    // Popups are laid out for a screen kDesignWidth wide; a narrower phone (the canvas keeps
    // its height on tall screens) shrinks their content rather than cutting its sides off.
    const float fit = std::min(1.0f, canvas->Size().x / kDesignWidth);
    for (const auto& child : root_.Children()) {
        // The dimmer and content stretched across the screen already fit it.
        const bool stretched = child->anchorMin.x != child->anchorMax.x;
        if (child->name != "imgDim" && !stretched) {
            child->localScale.x = fit;
            child->localScale.y = fit;
        }
    }
}

bool PopupView::IsOpen() const {
    return root_.ActiveInHierarchy();
}

void PopupView::FitWidth(engine::ui::Node& node, float designWidth) {
    const engine::ui::Canvas* canvas = node.OwnerCanvas();
    if (canvas == nullptr || designWidth <= 0) {
        return;
    }
    const float fit = std::min(1.0f, canvas->Size().x / designWidth);
    node.localScale.x = fit;
    node.localScale.y = fit;
}

}  // namespace boltwise
