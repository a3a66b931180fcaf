// The keyboard's focus on the interface: the button Enter and Space press, moved by Tab and the
// arrows among the buttons a finger could press now, and where it goes when a popup or a
// screen comes and goes.
#pragma once

#include <vector>

namespace engine::ui {

class Canvas;
class Node;
struct TapResult;

/// Where Tab, Shift+Tab and the arrows take the focus.
enum class FocusStep {
    Next,      // Tab: the next button in reading order, round to the first
    Previous,  // Shift+Tab: the one before, round to the last
    Left,      // the arrows: the nearest button that way (a list scrolls on to its next row)
    Right,
    Up,
    Down,
};

/// The focus rests only on buttons a finger could reach: never on a hidden one, one parked
/// off the screen or one under a popup or a mask. A greyed-out button it may rest on, and a
/// press there is refused as a tap on it is, so the player sees that it is there.
///
/// It follows what the screen shows by looking again at every question: a button marked
/// `focusFirst` that has come into sight since the last look (a popup's main action, the home
/// screen's Play) takes it; when the focused button goes, the focus goes back to the button it
/// had before the one that went came into sight (the control that opened a popup, as soon as it
/// is back in sight), else to the main action in sight, else to the first button in reading
/// order. A look that finds no button at all (a transition's mask) forgets the way back.
class KeyFocus {
public:
    explicit KeyFocus(Canvas& canvas);

    /// The buttons the focus may rest on now, in drawing order (the last lies on top).
    std::vector<Node*> Focusable() const;
    /// Looks at the canvas again and moves the focus after it.
    void Refresh();
    /// The focused button as the canvas shows it now; null when no button can have it.
    Node* Focused();
    /// Moves the focus; false when it stays where it is (nothing that way, or nothing at all).
    bool Step(FocusStep step);
    /// Enter and Space: the focused button tapped as a finger would tap it, with the same
    /// refusals; "nothing has the focus" when no button has it.
    TapResult Press();
    /// Esc: the topmost button marked `pressedByEscape` that the focus could rest on, tapped;
    /// "nothing for Esc here" when there is none (a popup without a close control).
    TapResult PressEscape();
    /// A button a tap made act keeps the focus, so Tab goes on from where the player was.
    void Follow(Node& button);

    /// Whether the front end draws the ring: while the player uses the keys, not after a press
    /// of the pointer.
    bool RingShown() const { return ringShown_; }
    void ShowRing(bool shown) { ringShown_ = shown; }

private:
    struct Look {
        std::vector<Node*> focusable;
        std::vector<Node*> covered;
    };
    Look LookNow() const;
    /// The latest earlier focus in sight again, forgetting those after it; null when none.
    Node* WayBack(const std::vector<Node*>& focusable);
    /// Where the focus goes when the button that had it went.
    Node* Fallback(const std::vector<Node*>& focusable);
    void Remember(Node* button);
    /// An arrow up or down past the last row in sight of a scrolling list scrolls it a row and
    /// goes to the row that came into sight; null when the list is at its end or there is none.
    Node* ScrollOn(FocusStep step);

    Canvas& canvas_;
    // Pointers here are only compared with the buttons of a fresh look, never followed before
    // a look has found them on the canvas: a button may have gone with its popup.
    Node* focused_ = nullptr;
    std::vector<Node*> history_;
    std::vector<Node*> seen_;
    std::vector<Node*> covered_;
    /// The focus fell past an earlier one not yet back in sight, and goes there once it is.
    bool awaitingWayBack_ = false;
    /// The focus was put on a tapped button since the last look.
    bool tappedSinceLook_ = false;
    bool ringShown_ = false;
};

}  // namespace engine::ui
