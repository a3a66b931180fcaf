// The JSON form of the records saved with the player: keys in field order as for every record,
// but a stored number too large for its field reads as the field's limit instead of wrapping
// round or, for a fraction, overflowing the conversion.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "engine/Json.h"

namespace boltwise {

/// Reads one field; a number is cut toward zero and kept within the field's range, anything
/// else reads as the JSON library reads it (a wrong kind is a type error).
template <typename T>
void ReadRecordField(const engine::Json& json, T& field) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        using Limits = std::numeric_limits<T>;
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            field = value > static_cast<std::uint64_t>(Limits::max()) ? Limits::max()
                                                                      : static_cast<T>(value);
            return;
        }
        if (json.is_number_integer()) {
            field = static_cast<T>(
                std::clamp<std::int64_t>(json.get<std::int64_t>(), Limits::min(), Limits::max()));
            return;
        }
        if (json.is_number_float()) {
            // JSON holds no NaN or infinity, so the value is finite.
            const double value = json.get<double>();
            if (value >= static_cast<double>(Limits::max())) {
                field = Limits::max();
            } else if (value <= static_cast<double>(Limits::min())) {
                field = Limits::min();
            } else {
                field = static_cast<T>(value);
            }
            return;
        }
    }
    json.get_to(field);
}

}  // namespace boltwise

#define BW_RECORD_FROM_IF_PRESENT(v1)                                             \
    if (auto bw_it = nlohmann_json_j.find(#v1); bw_it != nlohmann_json_j.end()) { \
        ::boltwise::ReadRecordField(*bw_it, nlohmann_json_t.v1);                  \
    }

/// BW_JSON_RECORD for a record saved with the player (see ReadRecordField).
#define BW_SAVED_JSON_RECORD(Type, ...) \
    BW_JSON_RECORD_READ_WITH(BW_RECORD_FROM_IF_PRESENT, Type, __VA_ARGS__)
