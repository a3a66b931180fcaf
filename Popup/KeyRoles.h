// What the keyboard makes of the screens' and popups' buttons: where its focus goes first when
// one comes into sight (the main action), and what Esc presses (the close control; on a screen,
// its settings button).
#pragma once

#include <span>
#include <string_view>

namespace engine::ui {
class NodeDirectory;
}

namespace boltwise {

struct KeyRole {
    /// The button's "Owner/field" name.
    std::string_view button;
    bool focusFirst = false;
    bool pressedByEscape = false;
};

/// Every screen's and popup's roles. A popup with no close control has no Esc row: Esc leaves it
/// alone. Spending actions (gems, a heart) are not a first focus where the popup offers the same
/// for an advertisement or for nothing, so a stray Enter costs nothing.
std::span<const KeyRole> KeyRoles();

/// Gives the named buttons their roles; a name the directory does not hold is a fault of the
/// table.
void GiveKeyRoles(const engine::ui::NodeDirectory& directory);

}  // namespace boltwise
