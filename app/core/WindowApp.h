// The game in a window on the real clock: a portrait window fitted to the screen, mouse,
// touch and keys, the real sound device when one opens, and the phone's life cycle mapped
// onto the window's (focus lost is going to the background, closing is quitting).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/core/FrameRenderer.h"

namespace app {

/// The window's shape: a phone held upright.
inline constexpr double kPortraitAspect = 9.0 / 19.5;

/// The window size for a screen whose usable area is `usableWidth` × `usableHeight`: as tall
/// as fits with a margin, as wide as the portrait shape asks, and never wider than the area.
SDL_Point FitPortraitWindow(int usableWidth, int usableHeight);

/// `boltwise` with the arguments after the program's name; the exit status.
/// `overlays` draws over the game each frame (unset: nothing).
int RunWindow(std::vector<std::string> args, const std::string& programPath, std::ostream& out,
              std::ostream& err, const Overlays& overlays = {});

}  // namespace app
