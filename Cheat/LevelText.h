// Level texts as the level tools write them: indented JSON with each column on one line.
#pragma once

#include <string>
#include <string_view>

#include "engine/Json.h"
#include "puzzle/StructManager.h"

namespace boltwise {

/// Indented JSON in which a container of plain values (a column's slots, a report row) stays
/// on one line, so a level reads as its board and stays small.
std::string ToToolJsonText(const engine::Json& json);

/// The text the level tools write for a level record.
std::string LevelToToolText(const Level& level);

}  // namespace boltwise
