// A person's pointer and keys turned into the game's taps. A press first asks the interface:
// whatever there stops taps (a button, a popup's panel, a mask) takes it, and a button acts
// when the pointer is let go on it again. A press the interface lets through lands on the
// board, where a column acts on the press itself. Keys move the keyboard's focus and press the
// same buttons and columns a finger would; a press of the pointer puts the focus ring away.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Canvas.h"
#include "runner/KeyPress.h"

namespace boltwise {
class Launch;
}

namespace app {

class FrameRenderer;

/// What a press and its release did.
struct PointerOutcome {
    enum class Target { Nothing, Overlay, Button, Blocked, Column, List };
    Target target = Target::Nothing;
    /// The button's "Owner/field" name (its path when it has none) or the node in the way.
    std::string path;
    int column = -1;
    bool taken = false;
    /// Why it was not taken.
    std::string why;
};

class InputRouter {
public:
    explicit InputRouter(FrameRenderer& frame);

    /// A pointer goes down at a window pixel of `viewport`.
    void Press(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport);
    /// The pointer moves while held: a held button looks pressed only while it is under it.
    /// A press on a scrolling list that moves far enough up or down drags the list instead,
    /// and then no button under it acts.
    void Move(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport);
    /// A mouse wheel turned by `notches` (positive away from the person) over `pixel`: the
    /// scrolling list there, unless something covers it, scrolls. True when one did.
    bool Wheel(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport, float notches);
    /// The pointer comes up; the outcome of the whole press.
    PointerOutcome Release(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport);
    /// Press and release at one pixel, as a quick click.
    PointerOutcome Click(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport);
    /// Forgets a press whose release will never come (the window lost the pointer).
    void Cancel();

    /// A key with its modifiers, by the game's name for it (runner::PressKey: Tab, Shift+Tab and
    /// the arrows move the focus, Enter and Space press, Esc closes, 1-9 and 0 columns, U, A, S,
    /// H the play screen's buttons). While a text field has the keyboard, Backspace erases, and
    /// letters, digits and spaces are left to the typing; the keys that move, press and close
    /// still act. Nothing for a key the game has no use for.
    std::optional<runner::KeyOutcome> Key(boltwise::Launch& launch, SDL_Keycode key, Uint16 mod);

    /// Whether a text field has the keyboard now.
    static bool Typing(boltwise::Launch& launch);
    /// Typed text for the text field that has the keyboard; false when none has it.
    static bool Type(boltwise::Launch& launch, std::string_view text);

    /// The game's name for a key (runner::GameKeyNames), or empty for one it has no use for.
    static std::string KeyName(SDL_Keycode key, Uint16 mod);

private:
    /// The shown scrolling list at a canvas point that nothing covers, or null.
    static engine::ui::Node* ListAt(engine::ui::Canvas& canvas, engine::Vec2 point);

    FrameRenderer& frame_;
    bool down_ = false;
    bool overlayHeld_ = false;
    /// The list a press landed on, dragged once the pointer moves far enough.
    engine::ui::Node* list_ = nullptr;
    bool dragging_ = false;
    float pressY_ = 0;
    float lastY_ = 0;
    engine::ui::Node* pressed_ = nullptr;
    PointerOutcome pressOutcome_;
};

/// The name a script and the answers use for a node: its "Owner/field" name, else its path.
std::string NodeName(boltwise::Launch& launch, const engine::ui::Node& node);

}  // namespace app
