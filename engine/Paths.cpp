/*
 * Picks the per-user data folder from the environment; a relative XDG_DATA_HOME is ignored, and
 * without HOME the path starts at the working directory.
 */
#include "engine/Paths.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "boltwise";
    }
    const char* home = std::getenv("HOME");
    const std::filesystem::path base = home != nullptr && *home != '\0' ? home : ".";
    return base / ".local" / "share" / "boltwise";
}

}  // namespace engine
