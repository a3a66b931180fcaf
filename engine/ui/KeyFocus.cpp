#include "engine/ui/KeyFocus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {

namespace {

/// How many earlier focuses are kept for the way back: popups open over popups only a few deep.
constexpr std::size_t kHistoryDepth = 16;
/// How much a button off the focused one's row or column costs against one straight ahead.
constexpr float kAcrossWeight = 2;

bool Holds(const std::vector<Node*>& nodes, const Node* node) {
    return node != nullptr && std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

/// Top to bottom, and left to right within a row: a row is the buttons whose centres lie
/// within half the height of the row's first (highest) button.
std::vector<Node*> ReadingOrder(std::vector<Node*> nodes) {
    std::stable_sort(nodes.begin(), nodes.end(), [](const Node* a, const Node* b) {
        return a->CanvasRect().Center().y > b->CanvasRect().Center().y;
    });
    std::vector<Node*> ordered;
    ordered.reserve(nodes.size());
    for (std::size_t start = 0; start < nodes.size();) {
        const Rect first = nodes[start]->CanvasRect();
        std::size_t end = start + 1;
        while (end < nodes.size() &&
               first.Center().y - nodes[end]->CanvasRect().Center().y < first.height / 2) {
            ++end;
        }
        std::stable_sort(nodes.begin() + static_cast<std::ptrdiff_t>(start),
                         nodes.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Node* a, const Node* b) {
                             return a->CanvasRect().Center().x < b->CanvasRect().Center().x;
                         });
        ordered.insert(ordered.end(), nodes.begin() + static_cast<std::ptrdiff_t>(start),
                       nodes.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return ordered;
}

/// The button nearest to `from` in the arrow's direction: the distance that way, plus twice the
/// distance across unless the two overlap across it (then it lies straight ahead).
Node* NearestThatWay(const std::vector<Node*>& nodes, const Node& from, FocusStep step) {
    const Rect a = from.CanvasRect();
    const Vec2 c = a.Center();
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* node : nodes) {
        if (node == &from) {
            continue;
        }
        const Rect b = node->CanvasRect();
        const Vec2 p = b.Center();
        const bool horizontal = step == FocusStep::Left || step == FocusStep::Right;
        float along = 0;
        switch (step) {
            case FocusStep::Left:
                along = c.x - p.x;
                break;
            case FocusStep::Right:
                along = p.x - c.x;
                break;
            case FocusStep::Up:  // canvas y grows upwards
                along = p.y - c.y;
                break;
            case FocusStep::Down:
                along = c.y - p.y;
                break;
            case FocusStep::Next:
            case FocusStep::Previous:
                return nullptr;
        }
        // Its centre must lie past the focused button's edge that way, so a neighbour in the
        // same row, a little higher, is not "above" it.
        if (along <= (horizontal ? a.width : a.height) / 2) {
            continue;
        }
        const bool overlaps = horizontal ? b.y < a.y + a.height && a.y < b.y + b.height
                                         : b.x < a.x + a.width && a.x < b.x + b.width;
        const float across = overlaps ? 0 : std::abs(horizontal ? p.y - c.y : p.x - c.x);
        const float score = along + kAcrossWeight * across;
        if (score < bestScore) {
            bestScore = score;
            best = node;
        }
    }
    return best;
}

}  // namespace

KeyFocus::KeyFocus(Canvas& canvas) : canvas_(canvas) {}

KeyFocus::Look KeyFocus::LookNow() const {
    Look look;
    canvas_.Root().Walk([&](Node& node) {
        if (node.GetButton() == nullptr) {
            return;
        }
        const TapResult probe = canvas_.Probe(node);
        if (probe.taken || (probe.node == &node && probe.why == "not interactable")) {
            look.focusable.push_back(&node);
        } else if (std::string_view(probe.why).starts_with("covered by")) {
            look.covered.push_back(&node);
        }
    });
    return look;
}

std::vector<Node*> KeyFocus::Focusable() const {
    return LookNow().focusable;
}

void KeyFocus::Remember(Node* button) {
    history_.erase(std::remove(history_.begin(), history_.end(), button), history_.end());
    history_.push_back(button);
    if (history_.size() > kHistoryDepth) {
        history_.erase(history_.begin());
    }
}

Node* KeyFocus::WayBack(const std::vector<Node*>& focusable) {
    // The most recent way back that is in sight again; those after it belonged to what went.
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        if (Holds(focusable, *it)) {
            Node* back = *it;
            history_.erase(std::prev(it.base()), history_.end());
            return back;
        }
    }
    return nullptr;
}

Node* KeyFocus::Fallback(const std::vector<Node*>& focusable) {
    if (Node* back = WayBack(focusable)) {
        return back;
    }
    // The way back may still be sliding into place as what covered it goes: until the player
    // moves the focus, it returns there once it is in sight.
    awaitingWayBack_ = !history_.empty();
    for (auto it = focusable.rbegin(); it != focusable.rend(); ++it) {
        if ((*it)->GetButton()->focusFirst) {
            return *it;
        }
    }
    const std::vector<Node*> ordered = ReadingOrder(focusable);
    return ordered.empty() ? nullptr : ordered.front();
}

void KeyFocus::Refresh() {
    Look now = LookNow();
    // A main action that was neither in sight nor merely covered at the last look has just
    // come: a popup opened, a screen shown. The topmost one wins.
    Node* arrived = nullptr;
    for (Node* node : now.focusable) {
        if (node->GetButton()->focusFirst && !Holds(seen_, node) && !Holds(covered_, node)) {
            arrived = node;
        }
    }
    if (now.focusable.empty()) {
        focused_ = nullptr;
        history_.clear();
        awaitingWayBack_ = false;
    } else if (arrived != nullptr && arrived != focused_) {
        // A button tapped since the last look was in reach when the finger pressed it.
        if (Holds(seen_, focused_) || tappedSinceLook_) {
            Remember(focused_);
        }
        focused_ = arrived;
        awaitingWayBack_ = false;
    } else if (!Holds(now.focusable, focused_)) {
        focused_ = Fallback(now.focusable);
    } else if (awaitingWayBack_) {
        if (Node* back = WayBack(now.focusable)) {
            focused_ = back;
            awaitingWayBack_ = false;
        }
    }
    seen_ = std::move(now.focusable);
    covered_ = std::move(now.covered);
    tappedSinceLook_ = false;
}

Node* KeyFocus::Focused() {
    Refresh();
    return focused_;
}

bool KeyFocus::Step(FocusStep step) {
    Refresh();
    if (focused_ == nullptr) {
        return false;
    }
    Node* to = nullptr;
    if (step == FocusStep::Next || step == FocusStep::Previous) {
        const std::vector<Node*> ordered = ReadingOrder(seen_);
        const auto at = std::find(ordered.begin(), ordered.end(), focused_);
        const std::size_t index = static_cast<std::size_t>(at - ordered.begin());
        const std::size_t count = ordered.size();
        to = ordered[step == FocusStep::Next ? (index + 1) % count : (index + count - 1) % count];
    } else {
        to = NearestThatWay(seen_, *focused_, step);
        if (to == nullptr && (step == FocusStep::Up || step == FocusStep::Down)) {
            to = ScrollOn(step);
        }
    }
    if (to == nullptr || to == focused_) {
        return false;
    }
    awaitingWayBack_ = false;
    // Typing belongs to the field the focus is on; moving off it puts the keyboard away.
    if (canvas_.focused_ != nullptr && canvas_.focused_ != to) {
        canvas_.focused_ = nullptr;
    }
    focused_ = to;
    return true;
}

Node* KeyFocus::ScrollOn(FocusStep step) {
    for (Node* node = focused_->Parent(); node != nullptr; node = node->Parent()) {
        ScrollList* list = node->GetScrollList();
        if (list == nullptr) {
            continue;
        }
        // A row on, so the row after the focused one comes into sight; rows are kept, hidden,
        // when they scroll out, so the focused one may be measured again after.
        const float before = list->ScrollPosition();
        const float row = focused_->CanvasRect().height + list->spacing;
        list->ScrollBy(step == FocusStep::Down ? row : -row);
        if (list->ScrollPosition() == before) {
            return nullptr;  // already at that end of the list
        }
        seen_ = LookNow().focusable;
        return focused_->ActiveInHierarchy() ? NearestThatWay(seen_, *focused_, step) : nullptr;
    }
    return nullptr;
}

TapResult KeyFocus::Press() {
    Refresh();
    if (focused_ == nullptr) {
        return {false, nullptr, "nothing has the focus"};
    }
    return canvas_.Tap(*focused_);
}

TapResult KeyFocus::PressEscape() {
    Refresh();
    for (auto it = seen_.rbegin(); it != seen_.rend(); ++it) {
        if ((*it)->GetButton()->pressedByEscape) {
            return canvas_.Tap(**it);
        }
    }
    return {false, nullptr, "nothing for Esc here"};
}

void KeyFocus::Follow(Node& button) {
    focused_ = &button;
    tappedSinceLook_ = true;
    awaitingWayBack_ = false;
}

}  // namespace engine::ui
