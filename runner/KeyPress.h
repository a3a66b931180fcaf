// The keys of the game by name, shared by the window and both script runners: Tab, Shift+Tab
// and the arrows move the keyboard's focus, Enter and Space press the focused button, Escape
// closes the top popup (or opens the settings, or closes a full-screen ad whose close control
// shows), 0-9 tap columns 1-10, and U, A, S and H are the play screen's undo, extra column,
// shuffle and home buttons.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace boltwise {
class Launch;
}

namespace runner {

/// What one key did.
struct KeyOutcome {
    /// The key's name, as a script writes it.
    std::string key;
    /// The button it pressed ("Owner/field", else its path; "ad/close" for the full-screen
    /// ad's close control), or empty.
    std::string pressed;
    /// The column it tapped (from 0), or -1.
    int column = -1;
    /// Whether it moved the focus.
    bool moved = false;
    bool taken = false;
    /// Why it was not taken.
    std::string why;
};

/// Every name PressKey takes, in the order the usage lists them.
const std::vector<std::string>& GameKeyNames();
bool IsGameKey(std::string_view name);

/// The key `name` (one of GameKeyNames) pressed on the game as it shows now. A column is
/// pressed where the player sees it, and a button exactly as a tap presses it: what lies over
/// either keeps the key from it, and under a full-screen ad only Escape reaches its close
/// control. Every key shows the focus ring.
KeyOutcome PressKey(boltwise::Launch& launch, std::string_view name);

/// The focused button's name ("Owner/field", else its path), null when none has the focus.
engine::Json FocusName(boltwise::Launch& launch);

/// `{"key", "pressed" | "tapStick", "taken", "why", "focus"}` for a key's outcome, with the
/// focus as it is now.
engine::Json KeyAnswer(boltwise::Launch& launch, const KeyOutcome& outcome);

}  // namespace runner
