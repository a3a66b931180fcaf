// Records as JSON: public fields in declaration order, parsed into a fresh record so that
// missing keys keep their defaults.
#pragma once

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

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

/// A field whose value its type cannot hold. The field's path (`data[2].stick[0]`) is filled
/// in as the error passes out through each record and list that holds it. It is a
/// Json::exception, so every reader that catches those catches this too.
class JsonFieldError : public Json::exception {
public:
    JsonFieldError(const Json& value, std::string problem);

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& field() const { return field_; }
    /// The value as written, cut short when long.
    const std::string& value() const { return value_; }

    /// Puts the name of the field, or the index in the list, that holds the faulty part.
    void Within(std::string_view fieldName);
    void Within(std::size_t index);

private:
    void Compose();

    std::string field_;
    std::string value_;
    std::string problem_;
    std::string message_;
};

/// The reason of a JSON library error without its "[json.exception...] " prefix.
std::string ReasonOf(const Json::exception& error);

namespace detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

/// Reads a JSON value into a field, refusing what the field cannot hold as written: the
/// library would cast 1e30 or 4294967297 into an int (undefined, or wrapped round to 1) and
/// cut 2.5 to 2. Integers and enumerations take only whole numbers within their range (an
/// enumeration is stored as its underlying integer); lists and optionals are read element by
/// element by the same rules; anything else reads as the library reads it. Throws
/// JsonFieldError.
template <typename T>
void ReadChecked(const Json& json, T& field) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        ReadChecked(json, raw);
        field = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (std::in_range<T>(value)) {
                field = static_cast<T>(value);
                return;
            }
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (std::in_range<T>(value)) {
                field = static_cast<T>(value);
                return;
            }
        }
        using Limits = std::numeric_limits<T>;
        throw JsonFieldError(json, "expected a whole number from " + std::to_string(Limits::min()) +
                                       " to " + std::to_string(Limits::max()));
    } else if constexpr (detail::IsVector<T>::value) {
        if (!json.is_array()) {
            throw JsonFieldError(json, "expected a list");
        }
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            try {
                ReadChecked(json[i], element);
            } catch (JsonFieldError& error) {
                error.Within(i);
                throw;
            }
            list.push_back(std::move(element));
        }
        field = std::move(list);
    } else if constexpr (detail::IsOptional<T>::value) {
        if (json.is_null()) {
            field.reset();
        } else {
            typename T::value_type value{};
            ReadChecked(json, value);
            field = std::move(value);
        }
    } else {
        try {
            json.get_to(field);
        } catch (const Json::type_error& error) {
            throw JsonFieldError(json, ReasonOf(error));
        }
    }
}

/// ReadChecked for the field `name` of a record.
template <typename T>
void ReadCheckedField(const Json& json, std::string_view name, T& field) {
    try {
        ReadChecked(json, field);
    } catch (JsonFieldError& error) {
        error.Within(name);
        throw;
    }
}

}  // namespace engine

#define BW_JSON_CHECKED_FROM_IF_PRESENT(v1)                                       \
    if (auto bw_it = nlohmann_json_j.find(#v1); bw_it != nlohmann_json_j.end()) { \
        ::engine::ReadCheckedField(*bw_it, #v1, nlohmann_json_t.v1);              \
    }

/// BW_JSON_RECORD whose fields are read by ReadChecked: a value a field cannot hold is an
/// error naming the field and the value, never a cast. For records read from files that
/// people write or that may be damaged (levels, the saved level); a record held in another
/// must be checked as well for its fields to be.
#define BW_JSON_CHECKED_RECORD(Type, ...) \
    BW_JSON_RECORD_READ_WITH(BW_JSON_CHECKED_FROM_IF_PRESENT, Type, __VA_ARGS__)

namespace engine {

/// The JSON text of `json`, compact or indented by `indent` spaces. Its texts may have come
/// from outside (a file name, a typed name, a script word); what in them is not UTF-8 is
/// written as U+FFFD, where a plain dump would throw.
std::string DumpJson(const Json& json, int indent = -1);

/// Parses a JSON text; the error says where the text went wrong, or that it is not text (a NUL
/// byte, bytes that are not UTF-8).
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
    return DumpJson(json);
}

/// The indented form the developer tools write.
template <typename T>
std::string ToIndentedJsonText(const T& record, int indent = 4) {
    Json json;
    to_json(json, record);
    return DumpJson(json, indent);
}

}  // namespace engine
