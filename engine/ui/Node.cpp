/*
 * Builds and edits the tree of interface nodes, and works out where a node lies on the canvas and
 * what colour it is drawn with. Parents own their children, and a move between parents runs
 * through TakeChild and then AttachChild, which keep the parent links in step with ownership.
 * Layout is computed on request: LocalRect recurses up the parents for sizes, PivotInParent places
 * the pivot, and LocalToCanvas chains both into the transform that hit tests and bounds use. No
 * result is cached, so a changed field shows in the next query.
 */
#include "engine/ui/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/Tween.h"
#include "engine/ui/ScrollList.h"

namespace engine::ui {

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
    // Tweens write through raw pointers into this node, so none may outlive it.
    list_.reset();
    // The list part goes while the children still exist. Each child then stops its own tweens in
    // its own destructor, before this node does.
    children_.clear();
    if (tweens_ != nullptr) {
        tweens_->Kill(this);
    }
}

Node& Node::AddChild(std::string childName) {
    return AddChild(std::make_unique<Node>(std::move(childName)));
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    assert(child != nullptr && child->parent_ == nullptr);
    Node& added = *child;
    AttachChild(std::move(child));
    return added;
}

// Overwrites the parent link without a check, so callers pass a node that has no parent. The whole
// subtree gets the manager, since it may have been built while detached; if this node has none,
// the subtree keeps what it had.
void Node::AttachChild(std::unique_ptr<Node> child) {
    child->parent_ = this;
    if (tweens_ != nullptr) {
        child->Walk([this](Node& n) { n.tweens_ = tweens_; });
    }
    children_.push_back(std::move(child));
}

std::unique_ptr<Node> Node::TakeChild(const Node& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&](const auto& c) { return c.get() == &child; });
    assert(it != children_.end());
    // Ownership moves out before the erase, which would otherwise destroy the child.
    std::unique_ptr<Node> taken = std::move(*it);
    children_.erase(it);
    taken->parent_ = nullptr;
    return taken;
}

void Node::SetParent(Node& newParent) {
    // The search starts at `newParent` itself, so moving a node under itself is refused too. With
    // asserts compiled out, a refused move leaves the tree unchanged.
    for (const Node* n = &newParent; n != nullptr; n = n->parent_) {
        assert(n != this && "a node cannot become its own descendant");
        if (n == this) {
            return;
        }
    }
    if (parent_ == nullptr) {
        assert(false && "SetParent moves an attached node; AddChild takes a detached one");
        return;
    }
    newParent.AttachChild(parent_->TakeChild(*this));
}

std::unique_ptr<Node> Node::Detach() {
    if (parent_ == nullptr) {
        return nullptr;
    }
    return parent_->TakeChild(*this);
}

int Node::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int from = SiblingIndex();
    // `index` is the place after the move, because the node is erased before it is inserted. With
    // A B C D, moving A to 2 leaves B C D, then gives B C A D. Out-of-range values go to the
    // nearest end.
    const int to = std::clamp(index, 0, last);
    auto self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(parent_ == nullptr ? 0 : static_cast<int>(parent_->children_.size()) - 1);
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Takes one name per round and goes down into the first child that bears it, without backtracking:
// among siblings of the same name, only the first is searched. An empty path gives this node.
Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Node* next = nullptr;
        for (const auto& child : current->children_) {
            if (child->name == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    return const_cast<Node*>(current);
}

std::string Node::Path() const {
    return parent_ == nullptr ? name : parent_->Path() + "/" + name;
}

void Node::Walk(const std::function<void(Node&)>& visit) {
    visit(*this);
    // By index: a visitor may add children to the node it visits.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->Walk(visit);
    }
}

// Only the root holds the canvas pointer, so moving a subtree leaves nothing to update here.
Canvas* Node::OwnerCanvas() const {
    const Node* root = this;
    while (root->parent_ != nullptr) {
        root = root->parent_;
    }
    return root->canvas_;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (!n->active_) {
            return false;
        }
    }
    return true;
}

Image& Node::AddImage(std::string sprite) {
    if (image_ == nullptr) {
        image_ = std::make_unique<Image>();
        // Set only when the picture is first made, so a later call that swaps the sprite keeps a
        // flag the caller has turned off.
        raycastTarget = true;
    }
    image_->sprite = std::move(sprite);
    return *image_;
}

Label& Node::AddLabel(std::string text) {
    if (label_ == nullptr) {
        label_ = std::make_unique<Label>();
    }
    label_->text = std::move(text);
    return *label_;
}

Button& Node::AddButton(std::function<void()> onClick) {
    if (button_ == nullptr) {
        button_ = std::make_unique<Button>();
    }
    button_->onClick = std::move(onClick);
    raycastTarget = true;
    return *button_;
}

ScrollList& Node::AddScrollList() {
    if (list_ == nullptr) {
        list_ = std::make_unique<ScrollList>(*this);
        clipChildren = true;
        raycastTarget = true;
    }
    return *list_;
}

TextInput& Node::AddTextInput(std::function<void(const std::string&)> onValueChanged) {
    if (input_ == nullptr) {
        input_ = std::make_unique<TextInput>();
    }
    input_->onValueChanged = std::move(onValueChanged);
    // SetInputText uses the label unchecked, so a field must have one. An existing label or button
    // keeps its text or handler.
    if (label_ == nullptr) {
        AddLabel();
    }
    if (button_ == nullptr) {
        AddButton();
    }
    raycastTarget = true;
    return *input_;
}

bool Node::SetInputText(std::string text) {
    if (input_ == nullptr) {
        return false;
    }
    // The label changes before the handler runs, so a handler that reads the node sees the new
    // text.
    label_->text = std::move(text);
    if (input_->onValueChanged) {
        input_->onValueChanged(label_->text);
    }
    return true;
}

void Node::SetNativeSize() {
    if (image_ != nullptr) {
        size = image_->nativeSize;
    }
}

Vec2 Node::ParentSize() const {
    if (parent_ == nullptr) {
        return {};
    }
    const Rect r = parent_->LocalRect();
    return {r.width, r.height};
}

// Without a parent the anchored span is zero and `size` alone counts. With a parent 200 wide,
// anchors 0 to 1, size -20 and pivot 0.5, the width is 180 and x runs from -90 to 90.
Rect Node::LocalRect() const {
    const Vec2 parentSize = ParentSize();
    const float width = (anchorMax.x - anchorMin.x) * parentSize.x + size.x;
    const float height = (anchorMax.y - anchorMin.y) * parentSize.y + size.y;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Vec2 Node::PivotInParent() const {
    if (parent_ == nullptr) {
        return {localPosition.x, localPosition.y};
    }
    const Rect parentRect = parent_->LocalRect();
    // The anchor reference point sits between the anchors as the pivot sits in the node, so
    // a stretched node with zero offsets fills exactly its anchored span.
    const float spanX = (anchorMax.x - anchorMin.x) * parentRect.width;
    const float spanY = (anchorMax.y - anchorMin.y) * parentRect.height;
    // For a parent 200 wide with a centred pivot, x starts at -100. Both anchors at 0.25 give -50;
    // anchors 0 and 1 with pivot 0.5 give 0.
    const float refX = parentRect.x + anchorMin.x * parentRect.width + pivot.x * spanX;
    const float refY = parentRect.y + anchorMin.y * parentRect.height + pivot.y * spanY;
    return {refX + localPosition.x, refY + localPosition.y};
}

Affine Node::LocalToCanvas() const {
    // Read from right to left: scale, then rotate, both about the pivot at the origin, then move
    // into the parent's space. Another order would skew or shift the node.
    const Affine local = Affine::Translate(PivotInParent()) * Affine::Rotate(localEuler.z) *
                         Affine::Scale({localScale.x, localScale.y});
    return parent_ == nullptr ? local : parent_->LocalToCanvas() * local;
}

Vec2 Node::CanvasPosition() const {
    return LocalToCanvas().Apply({0, 0});
}

Rect Node::CanvasRect() const {
    const Affine m = LocalToCanvas();
    const Rect r = LocalRect();
    const Vec2 corners[] = {m.Apply(r.Min()), m.Apply({r.x + r.width, r.y}), m.Apply(r.Max()),
                            m.Apply({r.x, r.y + r.height})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Node::ContainsCanvasPoint(Vec2 point) const {
    // Testing in the node's own space keeps the answer exact for a rotated node, where CanvasRect
    // would be too large. A node scaled to zero has no inverse and contains no point.
    const auto inverse = LocalToCanvas().Inverse();
    return inverse.has_value() && LocalRect().Contains(inverse->Apply(point));
}

Color Node::DrawColor(Color own) const {
    // Alpha multiplies as well: 0.5 here under a parent at 0.5 draws an opaque picture at 0.25.
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        own = {own.r * n->color.r, own.g * n->color.g, own.b * n->color.b, own.a * n->color.a};
    }
    return own;
}

}  // namespace engine::ui
