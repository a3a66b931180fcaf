#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

/// The topmost node at `point` under (and including) `node` that stops taps. Children are
/// drawn after their parent, and later siblings after earlier ones, so the search runs the
/// other way round.
Node* HitBelow(const Node& node, Vec2 point) {
    if (!node.IsActiveSelf()) {
        return nullptr;
    }
    const bool inside = node.ContainsCanvasPoint(point);
    if (!node.clipChildren || inside) {
        const auto& children = node.Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if (Node* hit = HitBelow(**it, point)) {
                return hit;
            }
        }
    }
    return node.raycastTarget && inside ? const_cast<Node*>(&node) : nullptr;
}

/// A list's viewport stops its rows from being hit outside it; a row that is scrolled out of
/// sight cannot be tapped.
bool VisibleThroughClips(const Node& node, Vec2 point) {
    for (const Node* n = node.Parent(); n != nullptr; n = n->Parent()) {
        if (n->clipChildren && !n->ContainsCanvasPoint(point)) {
            return false;
        }
    }
    return true;
}

}  // namespace

Canvas::Canvas(Vec2 referenceResolution, TweenManager* tweens)
    : reference_(referenceResolution),
      screen_(referenceResolution),
      tweens_(tweens),
      root_(std::make_unique<Node>("Canvas")) {
    root_->canvas_ = this;
    root_->tweens_ = tweens;
    root_->pivot = {0, 0};
    Relayout();
}

Canvas::~Canvas() {
    root_.reset();
}

void Canvas::SetScreenSize(Vec2 pixels) {
    screen_ = pixels;
    Relayout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Relayout();
}

float Canvas::ScaleFactor() const {
    if (screen_.x <= 0 || screen_.y <= 0 || reference_.x <= 0 || reference_.y <= 0) {
        return 1;
    }
    // Blending the logarithms keeps a screen twice as wide and half as tall at scale 1 for a
    // match of 0.5, where a plain average would not.
    const float logWidth = std::log2(screen_.x / reference_.x);
    const float logHeight = std::log2(screen_.y / reference_.y);
    return std::exp2(Lerp(logWidth, logHeight, match_));
}

Vec2 Canvas::Size() const {
    const float scale = ScaleFactor();
    return {screen_.x / scale, screen_.y / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const {
    const float scale = ScaleFactor();
    return {pixel.x / scale, (screen_.y - pixel.y) / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 point) const {
    const float scale = ScaleFactor();
    return {point.x * scale, screen_.y - point.y * scale};
}

void Canvas::Relayout() {
    root_->size = Size();
    root_->localPosition = {};
}

Node* Canvas::HitTest(Vec2 point) const {
    return HitBelow(*root_, point);
}

TapResult Canvas::Resolve(Node* hit) const {
    if (hit == nullptr) {
        return {false, nullptr, "no button"};
    }
    // A tap on a button's own picture or text belongs to the button.
    for (Node* n = hit; n != nullptr; n = n->Parent()) {
        if (Button* button = n->GetButton()) {
            if (!button->interactable) {
                return {false, n, "not interactable"};
            }
            return {true, n, {}};
        }
    }
    return {false, hit, "no button"};
}

std::optional<Vec2> Canvas::PressPoint(const Node& button, Vec2 centre) const {
    const Rect screen = root_->CanvasRect();
    if (screen.Contains(centre)) {
        return centre;
    }
    const Rect rect = button.CanvasRect();
    const float x0 = std::max(rect.x, screen.x);
    const float y0 = std::max(rect.y, screen.y);
    const float x1 = std::min(rect.x + rect.width, screen.x + screen.width);
    const float y1 = std::min(rect.y + rect.height, screen.y + screen.height);
    if (x0 >= x1 || y0 >= y1) {
        return std::nullopt;
    }
    const Vec2 inside{(x0 + x1) / 2, (y0 + y1) / 2};
    if (!button.ContainsCanvasPoint(inside) || !VisibleThroughClips(button, inside)) {
        return std::nullopt;
    }
    return inside;
}

TapResult Canvas::TapAt(Vec2 point) {
    if (!root_->CanvasRect().Contains(point)) {
        const TapResult outside{false, nullptr, "off screen"};
        FocusOnTap(outside);
        return outside;
    }
    TapResult result = Resolve(HitTest(point));
    FocusOnTap(result);
    if (result.taken && result.node->GetButton()->onClick) {
        result.node->GetButton()->onClick();
    }
    return result;
}

TapResult Canvas::Probe(Node& button) const {
    if (button.GetButton() == nullptr) {
        return {false, &button, "no button"};
    }
    if (!button.ActiveInHierarchy()) {
        return {false, &button, "hidden"};
    }
    if (button.OwnerCanvas() != this) {
        return {false, &button, "hidden"};
    }
    const Vec2 centre = button.LocalToCanvas().Apply(button.LocalRect().Center());
    if (!button.ContainsCanvasPoint(centre) || !VisibleThroughClips(button, centre)) {
        return {false, &button, "hidden"};
    }
    // A finger presses the part of the button that is on the screen; one parked past an edge
    // (an offer waiting to slide in) has none.
    const std::optional<Vec2> press = PressPoint(button, centre);
    if (!press) {
        return {false, &button, "off screen"};
    }
    TapResult result = Resolve(HitTest(*press));
    if (result.node == &button) {
        return result;
    }
    if (result.node == nullptr) {
        return {false, &button, "hidden"};
    }
    return {false, result.node, "covered by " + result.node->Path()};
}

TapResult Canvas::Tap(Node& button) {
    TapResult result = Probe(button);
    FocusOnTap(result);
    if (result.taken && button.GetButton()->onClick) {
        button.GetButton()->onClick();
    }
    return result;
}

std::vector<Node*> Canvas::ReachableButtons() const {
    std::vector<Node*> reachable;
    root_->Walk([&](Node& node) {
        if (node.GetButton() != nullptr && Probe(node).taken) {
            reachable.push_back(&node);
        }
    });
    return reachable;
}

void Canvas::FocusOnTap(const TapResult& result) {
    if (result.taken) {
        keys_.Follow(*result.node);
    }
    focused_ = result.taken && result.node->GetTextInput() != nullptr ? result.node : nullptr;
}

Node* Canvas::FocusedInput() const {
    // A field that went away with its popup no longer takes keys; the pointer is only
    // trusted while the field still hangs from this canvas.
    if (focused_ == nullptr) {
        return nullptr;
    }
    bool attached = false;
    root_->Walk([&](Node& node) { attached = attached || &node == focused_; });
    return attached && focused_->ActiveInHierarchy() ? focused_ : nullptr;
}

bool Canvas::TypeText(std::string_view text) {
    Node* field = FocusedInput();
    if (field == nullptr) {
        return false;
    }
    return field->SetInputText(field->GetLabel()->text + std::string(text));
}

bool Canvas::EraseLastCharacter() {
    Node* field = FocusedInput();
    if (field == nullptr || field->GetLabel()->text.empty()) {
        return false;
    }
    std::string text = field->GetLabel()->text;
    // Continuation bytes are 10xxxxxx: step back over them to the sequence's first byte.
    std::size_t end = text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    text.erase(end);
    return field->SetInputText(std::move(text));
}

}  // namespace engine::ui
