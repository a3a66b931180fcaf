// The interface canvas: the root of the scene tree, its size for the screen it is shown on,
// and where a tap lands.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/ui/KeyFocus.h"
#include "engine/ui/Node.h"

namespace engine {
class TweenManager;
}

namespace engine::ui {

/// What became of a tap.
struct TapResult {
    bool taken = false;
    /// The button that acted, or the node that stopped the tap; null when nothing was hit.
    Node* node = nullptr;
    /// Why it was not taken: "hidden", "off screen", "not interactable", "covered by <path>",
    /// "no button".
    std::string why;
};

/// Layouts are authored for `referenceResolution`; on another screen the canvas scales by a
/// blend, in log space, of the width ratio and the height ratio (`matchWidthOrHeight` 0 keeps
/// the reference width, 1 the reference height), and its size in canvas units follows.
class Canvas {
public:
    explicit Canvas(Vec2 referenceResolution, TweenManager* tweens = nullptr);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Node& Root() { return *root_; }
    const Node& Root() const { return *root_; }
    /// Nodes made under this canvas kill their tweens here when they are destroyed, attached
    /// or not; the manager must outlive the canvas and every node taken from it.
    TweenManager* Tweens() const { return tweens_; }

    /// Screen size in pixels; the root takes the canvas size it gives.
    void SetScreenSize(Vec2 pixels);
    void SetMatchWidthOrHeight(float match);
    float MatchWidthOrHeight() const { return match_; }
    Vec2 ScreenSize() const { return screen_; }
    Vec2 ReferenceResolution() const { return reference_; }
    /// Pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas in canvas units.
    Vec2 Size() const;
    /// From a screen pixel (origin at the top left, y down) to canvas units (origin at the
    /// bottom left, y up).
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 point) const;

    /// The topmost shown node at `point` that stops taps, or null.
    Node* HitTest(Vec2 point) const;
    /// A tap at a canvas point: the button under it, if any, acts. A point off the screen
    /// reaches nothing.
    TapResult TapAt(Vec2 point);
    /// A tap on `button` where it shows (its centre, or the middle of the part of it on the
    /// screen when its centre is past an edge), as a finger would: it acts only when it is
    /// shown, on the screen, interactable and not covered.
    TapResult Tap(Node& button);
    /// Whether a tap on `button` would reach it now, without acting.
    TapResult Probe(Node& button) const;
    /// Every button a tap would reach now, in drawing order.
    std::vector<Node*> ReachableButtons() const;

    /// The text field that has the keyboard: the last one tapped, until a tap lands elsewhere
    /// or it is hidden. Null when none.
    Node* FocusedInput() const;
    /// Text typed on the keyboard goes to the end of the focused field; false when none.
    bool TypeText(std::string_view text);
    /// Erases the focused field's last character (a whole UTF-8 sequence); false when none or
    /// when it is empty.
    bool EraseLastCharacter();

    /// The keyboard's focus: the button Enter and Space press, moved by Tab and the arrows.
    KeyFocus& Focus() { return keys_; }

private:
    friend class KeyFocus;
    void Relayout();
    TapResult Resolve(Node* hit) const;
    /// Where a finger presses `button`, whose centre is `centre`: none when no part of it is
    /// on the screen.
    std::optional<Vec2> PressPoint(const Node& button, Vec2 centre) const;
    void FocusOnTap(const TapResult& result);

    Vec2 reference_;
    Vec2 screen_;
    float match_ = 0;
    TweenManager* tweens_;
    std::unique_ptr<Node> root_;
    Node* focused_ = nullptr;
    KeyFocus keys_{*this};
};

}  // namespace engine::ui
