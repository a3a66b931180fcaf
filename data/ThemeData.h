// One entry of the theme catalogue: its id, how the shop labels it, and its picture.
#pragma once

#include <string>

#include "engine/Json.h"

namespace boltwise {

struct ThemeData {
    enum class TypeTheme { None = 0, New = 1, Best = 2, Adventure = 3 };

    int id = 0;
    TypeTheme typeTheme = TypeTheme::None;
    /// The picture id the renderer looks up, e.g. "theme_12".
    std::string sprite;

    friend bool operator==(const ThemeData&, const ThemeData&) = default;
};

BW_JSON_RECORD(ThemeData, id, typeTheme, sprite)

}  // namespace boltwise
