// Records as JSON: public fields in declaration order, parsed into a fresh record so that
// missing keys keep their defaults.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Expected.h"

namespace engine {
using Json = nlohmann::ordered_json;
}

namespace nlohmann {
// Absent and null both read as "no value"; no value writes as null.
template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename BasicJson>
    static void to_json(BasicJson& j, const std::optional<T>& value) {
        if (value) {
            j = *value;
        } else {
            j = nullptr;
        }
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& j, std::optional<T>& value) {
        if (j.is_null()) {
            value.reset();
        } else {
            value = j.template get<T>();
        }
    }
};
}  // namespace nlohmann

#define BW_JSON_FROM_IF_PRESENT(v1)                                               \
    if (auto bw_it = nlohmann_json_j.find(#v1); bw_it != nlohmann_json_j.end()) { \
        bw_it->get_to(nlohmann_json_t.v1);                                        \
    }

/// Declares to_json / from_json for an ordered_json record, reading each present key with
/// READ_FIELD(field) (a macro like BW_JSON_FROM_IF_PRESENT). Records with their own reading
/// rules build on this; most use BW_JSON_RECORD.
#define BW_JSON_RECORD_READ_WITH(READ_FIELD, Type, ...)                                   \
    inline void to_json(::engine::Json& nlohmann_json_j, const Type& nlohmann_json_t) {   \
        nlohmann_json_j = ::engine::Json::object();                                       \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))          \
    }                                                                                     \
    inline void from_json(const ::engine::Json& nlohmann_json_j, Type& nlohmann_json_t) { \
        if (!nlohmann_json_j.is_object()) {                                               \
            throw ::engine::Json::type_error::create(302, #Type " must be a JSON object", \
                                                     &nlohmann_json_j);                   \
        }                                                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(READ_FIELD, __VA_ARGS__))                \
    }

/// Declares to_json / from_json for an ordered_json record (put it beside the struct, in
/// the struct's namespace). Keys follow the field order given, which must be declaration order.
#define BW_JSON_RECORD(Type, ...) \
    BW_JSON_RECORD_READ_WITH(BW_JSON_FROM_IF_PRESENT, Type, __VA_ARGS__)

namespace engine {

/// Parses a JSON text; the error says where the text went wrong.
Expected<Json> ParseJson(std::string_view text);

/// Parses a record of type T from JSON text (into a default T, so missing keys keep defaults).
template <typename T>
Expected<T> ParseRecord(std::string_view text) {
    auto json = ParseJson(text);
    if (!json) {
        return Error{json.error()};
    }
    try {
        T record{};
        from_json(json.value(), record);
        return record;
    } catch (const Json::exception& e) {
        return Error{e.what()};
    }
}

/// The compact form: no spaces, keys in field order.
template <typename T>
std::string ToJsonText(const T& record) {
    Json json;
    to_json(json, record);
    return json.dump();
}

/// The indented form the developer tools write.
template <typename T>
std::string ToIndentedJsonText(const T& record, int indent = 4) {
    Json json;
    to_json(json, record);
    return json.dump(indent);
}

}  // namespace engine
