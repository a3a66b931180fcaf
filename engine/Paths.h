// Where the player's data lives on a desktop machine.
#pragma once

#include <filesystem>

namespace engine {

/// $XDG_DATA_HOME/boltwise, or ~/.local/share/boltwise when XDG_DATA_HOME is unset or empty.
std::filesystem::path DefaultDataDir();

}  // namespace engine
