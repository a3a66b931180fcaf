// The interface's pictures as SVG text, drawn by code for the exact pixel size they are shown
// at. No SDL here, so the pictures can be checked as plain text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

/// The SVG document of `sprite` drawn for `width` × `height` pixels, or nothing when the id
/// has no picture of its own ("ui/blank" is deliberately empty and also yields nothing).
std::optional<std::string> SpriteSvg(std::string_view sprite, int width, int height);

/// The full-screen background of a theme sprite ("theme_0"...), or nothing for an unknown one.
std::optional<std::string> BackgroundSvg(std::string_view themeSprite, int width, int height);

/// A neutral rounded panel, shown in place of a picture that is missing so no hole appears.
std::string FallbackSvg(int width, int height);

/// True when `sprite` is an id the interface knows it draws nothing for.
bool IsBlankSprite(std::string_view sprite);

}  // namespace app
