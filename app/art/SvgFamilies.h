// The picture families beyond the interface's own panels and buttons.
#pragma once

#include <string_view>

#include "app/art/SvgDocument.h"

namespace app::art {

/// Draws `family`/`name` (league/cup_3, flags/fr, map/avatar, praise/great, fx/shine,
/// house/banner ...); false when it is not a picture we have.
bool DrawFamily(SvgDocument& doc, std::string_view family, std::string_view name);

/// The scene of theme `theme` filling the document: a background, or a theme's preview card.
/// Each theme number below kThemeCount has its own palette and pattern; false past them.
bool ThemeScene(SvgDocument& doc, int theme);
/// Twelve palettes times five patterns, all different; the game has fewer themes.
inline constexpr int kThemeCount = 60;

/// The treasure chest, closed or open with its glow.
void Chest(SvgDocument& doc, bool open);
/// The pointing hand of the tutorials.
void Hand(SvgDocument& doc);

/// The league families: cups, medals, podiums, tiers, titles, rows.
bool DrawLeague(SvgDocument& doc, std::string_view name);
/// A country's flag from its two-letter code, or one of the map's level-kind flags.
bool DrawFlag(SvgDocument& doc, std::string_view name);
/// The house-ad creatives.
bool DrawHouse(SvgDocument& doc, std::string_view name);
/// The desktop native ads' pictures: the game's own promotions and their ad mark.
bool DrawNative(SvgDocument& doc, std::string_view name);
/// A skin group's preview: a bolt with nuts in that group's style.
bool DrawSkinGroup(SvgDocument& doc, std::string_view name);
/// A nut skin's picture for the shop, "hops/N".
bool DrawNutSkin(SvgDocument& doc, std::string_view name);

/// The home screen's backdrop, the splash screen's, and the game's logo mark.
void HomeBackdrop(SvgDocument& doc);
void SplashBackdrop(SvgDocument& doc);
void Logo(SvgDocument& doc);

}  // namespace app::art
