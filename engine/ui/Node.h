// The retained scene tree of the interface: named nodes with anchored rectangles, drawn in
// sibling order, with optional picture, text, button and list parts.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/Affine.h"

namespace engine {
class TweenManager;
}

namespace engine::ui {

class Canvas;
class ScrollList;

/// An axis-aligned rectangle; `x`, `y` is its lower-left corner (y grows upwards).
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width / 2, y + height / 2}; }
    /// Edges included, so a zero-sized rectangle still contains its own corner.
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    /// Edges excluded: two rectangles that only touch share nothing.
    bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class FillMethod {
    None,        // the whole picture
    Horizontal,  // revealed from the left edge
    Vertical,    // revealed from the bottom edge
    Radial360,   // revealed clockwise from the top, like a clock hand
};

/// A picture: the renderer looks `sprite` up by name and tints it with `color`.
struct Image {
    std::string sprite;
    Color color = Color::White();
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    /// The picture's own size in canvas units; SetNativeSize gives it to the node.
    Vec2 nativeSize;
    bool preserveAspect = false;
};

enum class TextAlign { Left, Center, Right };

struct Label {
    std::string text;
    Color color = Color::White();
    float fontSize = 36;
    TextAlign align = TextAlign::Center;
    bool bold = false;
};

struct Button {
    std::function<void()> onClick;
    /// A button that is shown but greyed out: it swallows taps without acting.
    bool interactable = true;
    /// The keyboard's focus goes here first when it comes into sight: a screen's or a popup's
    /// main action.
    bool focusFirst = false;
    /// Esc presses it while nothing covers it: a popup's close control, a screen's settings.
    bool pressedByEscape = false;
};

/// A text field. Its text is the node's label; a tap on it takes the keyboard (the canvas's
/// focus), and what is typed then goes into the label and out through `onValueChanged`.
struct TextInput {
    std::function<void(const std::string&)> onValueChanged;
    /// Shown, dimmed, while the text is empty.
    std::string placeholder;
};

/// A node of the interface. It owns its children; the order of its children is the order
/// they are drawn in, so a later sibling covers an earlier one.
///
/// Layout follows the usual anchored-rectangle model: the anchors are fractions of the
/// parent's rectangle; the node's size is the anchored span plus `size`; `localPosition`
/// (x, y) places the pivot relative to the anchor point; scale and rotation (z, degrees,
/// counter-clockwise) turn about the pivot. A node without a parent takes `size` as its size
/// and `localPosition` as its pivot's place.
class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 localPosition;
    Vec2 size;
    Vec3 localScale{1, 1, 1};
    Vec3 localEuler;
    /// Multiplies the colours of this node's picture and text and of everything under it,
    /// so a whole popup fades with one value.
    Color color = Color::White();
    /// Whether a tap that lands on this node stops here. Pictures stop taps unless told not
    /// to; a full-screen mask is a picture that stops every tap behind it.
    bool raycastTarget = false;
    /// Children are neither hit nor drawn outside this node's rectangle (a list's viewport).
    bool clipChildren = false;

    // Tree.
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node& AddChild(std::string childName);
    Node& AddChild(std::unique_ptr<Node> child);
    /// Moves this node under `newParent`, as its last child, keeping its layout fields.
    void SetParent(Node& newParent);
    /// Takes this node out of its parent; the caller owns it from then on.
    std::unique_ptr<Node> Detach();
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    /// A descendant by names separated by '/' ("Panel/btnClaim"), or null.
    Node* Find(std::string_view path) const;
    /// The names from the root down to this node, joined by '/'.
    std::string Path() const;
    /// Calls `visit` on this node and every descendant in drawing order.
    void Walk(const std::function<void(Node&)>& visit);
    /// The canvas the tree hangs from, or null while detached.
    Canvas* OwnerCanvas() const;

    // Visibility.
    bool IsActiveSelf() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    /// Shown: this node and every parent are active.
    bool ActiveInHierarchy() const;

    // Parts.
    Image& AddImage(std::string sprite = {});
    Label& AddLabel(std::string text = {});
    Button& AddButton(std::function<void()> onClick = {});
    ScrollList& AddScrollList();
    /// Makes this node a text field: it gets a label, a button (so a tap reaches it) and the
    /// field part.
    TextInput& AddTextInput(std::function<void(const std::string&)> onValueChanged = {});
    Image* GetImage() const { return image_.get(); }
    Label* GetLabel() const { return label_.get(); }
    Button* GetButton() const { return button_.get(); }
    ScrollList* GetScrollList() const { return list_.get(); }
    TextInput* GetTextInput() const { return input_.get(); }
    /// A text field's whole text replaced, as if typed: the label shows it and the field's
    /// handler hears it. False, changing nothing, on a node that is not a text field.
    bool SetInputText(std::string text);
    /// Sets `size` to the picture's native size.
    void SetNativeSize();

    // Geometry, in canvas units.
    /// This node's rectangle in its own space (the pivot at the origin).
    Rect LocalRect() const;
    /// From this node's space to the canvas.
    Affine LocalToCanvas() const;
    /// The canvas position of the pivot.
    Vec2 CanvasPosition() const;
    /// The corners' bounding box on the canvas (the rectangle itself when not rotated).
    Rect CanvasRect() const;
    /// Whether the canvas point lies on this node's rectangle.
    bool ContainsCanvasPoint(Vec2 point) const;
    /// The colour this node's own picture or text is drawn with: `own` times every `color`
    /// from here to the root.
    Color DrawColor(Color own) const;

private:
    friend class Canvas;
    Vec2 ParentSize() const;
    Vec2 PivotInParent() const;
    void AttachChild(std::unique_ptr<Node> child);
    std::unique_ptr<Node> TakeChild(const Node& child);

    Node* parent_ = nullptr;
    Canvas* canvas_ = nullptr;  // set on a canvas's root only
    // Taken from the canvas when attached under it and kept when detached, so a node that
    // leaves the tree still stops its tweens when it goes.
    TweenManager* tweens_ = nullptr;
    bool active_ = true;
    std::vector<std::unique_ptr<Node>> children_;
    std::unique_ptr<Image> image_;
    std::unique_ptr<Label> label_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<ScrollList> list_;
    std::unique_ptr<TextInput> input_;
};

}  // namespace engine::ui
