// The JSON form of the records saved with the player: keys in field order as for every record,
// read field by field so that one value of the wrong type costs that value alone. A field that
// does not read as its type keeps its default, everything around it is read, and the reading
// names the field, so a mistyped flag never throws away the player's level and gems.
#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Expected.h"
#include "engine/Json.h"

namespace boltwise {

class SavedRecordReader;

/// A record declared with BW_SAVED_JSON_RECORD.
template <typename T>
concept SavedRecord = requires(SavedRecordReader& reader, const engine::Json& json, T& record) {
    ReadSavedFields(reader, json, record);
};

/// Reads saved records and collects what did not fit. One rule holds at every depth: each
/// value is judged where it stands, and one that does not read as its type keeps the default
/// of its place (a record's field the record's default, a list element the element type's
/// default) while its neighbours are read. The types: a flag is true or false, never a
/// number; a whole-number field is a JSON integer (no fraction point, no exponent) within the
/// field's range; a real number is any number; a text is a string; a list is an array; a
/// record is an object; a record that may be absent is an object or null. A key that is
/// missing keeps the default without a word; a key the record does not know is ignored.
class SavedRecordReader {
public:
    /// What did not fit, one line per value, each starting with the value's place in quotes
    /// ("sound", "themeUnlocked[3]", "localUserDataLB[0].controller.LevelAI").
    const std::vector<std::string>& Problems() const { return problems_; }
    /// Values that did not fit beyond the lines kept in Problems.
    std::size_t Unlisted() const { return unlisted_; }
    bool Clean() const { return problems_.empty(); }
    /// The problems as one line.
    std::string Summary() const;

    template <typename T>
    void Field(const engine::Json& object, std::string_view key, T& field) {
        const auto found = object.find(key);
        if (found == object.end()) {
            return;
        }
        const std::size_t mark = path_.size();
        path_ += path_.empty() ? std::string(key) : "." + std::string(key);
        Read(*found, field);
        path_.resize(mark);
    }

    void Read(const engine::Json& json, bool& value) {
        if (!json.is_boolean()) {
            return Refuse(json, "is not true or false");
        }
        value = json.get<bool>();
    }

    void Read(const engine::Json& json, double& value) {
        if (!json.is_number()) {
            return Refuse(json, "is not a number");
        }
        value = json.get<double>();
    }

    void Read(const engine::Json& json, std::string& value) {
        if (!json.is_string()) {
            return Refuse(json, "is not a text");
        }
        value = json.get<std::string>();
    }

    template <std::integral T>
    requires(!std::same_as<T, bool>) void Read(const engine::Json& json, T& value) {
        using Limits = std::numeric_limits<T>;
        if (json.is_number_unsigned()) {
            const auto number = json.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(Limits::max())) {
                value = static_cast<T>(number);
                return;
            }
        } else if (json.is_number_integer()) {
            const auto number = json.get<std::int64_t>();
            if (number >= static_cast<std::int64_t>(Limits::min()) &&
                number <= static_cast<std::int64_t>(Limits::max())) {
                value = static_cast<T>(number);
                return;
            }
        } else {
            return Refuse(json, "is not a whole number");
        }
        Refuse(json, "is out of range (whole numbers from " + std::to_string(Limits::min()) +
                         " to " + std::to_string(Limits::max()) + ")");
    }

    template <typename T>
    void Read(const engine::Json& json, std::vector<T>& list) {
        if (!json.is_array()) {
            return Refuse(json, "is not a list");
        }
        std::vector<T> read;
        read.reserve(json.size());
        const std::size_t mark = path_.size();
        for (std::size_t i = 0; i < json.size(); ++i) {
            path_ += "[" + std::to_string(i) + "]";
            T element{};
            Read(json[i], element);
            read.push_back(std::move(element));
            path_.resize(mark);
        }
        list = std::move(read);
    }

    template <typename T>
    void Read(const engine::Json& json, std::optional<T>& value) {
        if (json.is_null()) {
            value.reset();
            return;
        }
        if (!json.is_object()) {
            return Refuse(json, "is neither a record nor null");
        }
        T record{};
        Read(json, record);
        value = std::move(record);
    }

    template <SavedRecord T>
    void Read(const engine::Json& json, T& record) {
        if (!json.is_object()) {
            return Refuse(json, "is not a record");
        }
        ReadSavedFields(*this, json, record);
    }

private:
    static constexpr std::size_t kListed = 20;

    void Refuse(const engine::Json& json, const std::string& why);

    std::string path_;
    std::vector<std::string> problems_;
    std::size_t unlisted_ = 0;
};

/// A record read over a base, with what did not fit.
template <typename T>
struct SavedReading {
    T record;
    std::vector<std::string> problems;
    /// The problems as one line ("" when there are none).
    std::string summary;
};

/// Reads `json` into a copy of `base`, field by field (see SavedRecordReader). An error only
/// when `json` is not an object, for then nothing of it can be kept.
template <SavedRecord T>
engine::Expected<SavedReading<T>> ReadSavedJson(const engine::Json& json, T base) {
    if (!json.is_object()) {
        return engine::Error{std::string("the record is a JSON ") + json.type_name() +
                             ", not an object"};
    }
    SavedRecordReader reader;
    reader.Read(json, base);
    return SavedReading<T>{std::move(base), reader.Problems(), reader.Summary()};
}

/// The same from text; an error when the text is not JSON either.
template <SavedRecord T>
engine::Expected<SavedReading<T>> ReadSavedRecord(std::string_view text, T base) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{"the record is not JSON: " + json.error()};
    }
    return ReadSavedJson(json.value(), std::move(base));
}

/// What from_json does for a saved record: reads it by the same rule, but a value that does
/// not fit is an error naming it (a JSON type error, as the JSON library reports its own).
template <SavedRecord T>
void ReadSavedRecordStrictly(const engine::Json& json, T& record) {
    auto reading = ReadSavedJson(json, record);
    if (!reading) {
        throw engine::Json::type_error::create(302, reading.error(), &json);
    }
    if (!reading.value().problems.empty()) {
        throw engine::Json::type_error::create(302, reading.value().summary, &json);
    }
    record = std::move(reading.value().record);
}

inline std::string SavedRecordReader::Summary() const {
    std::string line;
    for (const std::string& problem : problems_) {
        line += (line.empty() ? "" : "; ") + problem;
    }
    if (unlisted_ > 0) {
        line += "; and " + std::to_string(unlisted_) + " more";
    }
    return line;
}

inline void SavedRecordReader::Refuse(const engine::Json& json, const std::string& why) {
    if (problems_.size() >= kListed) {
        ++unlisted_;
        return;
    }
    // A list or record is named rather than written out (it may be nested thousands deep),
    // and a text of thousands of characters is quoted cut.
    constexpr std::size_t kLongest = 40;
    std::string shown = json.is_array()    ? std::string("a list")
                        : json.is_object() ? std::string("a record")
                                           : engine::DumpJson(json);
    if (shown.size() > kLongest) {
        shown = shown.substr(0, kLongest) + "...";
    }
    problems_.push_back("\"" + path_ + "\": " + shown + " " + why + "; it keeps its default");
}

}  // namespace boltwise

#define BW_SAVED_FIELD_TO(v1) bw_json[#v1] = bw_record.v1;
#define BW_SAVED_FIELD_FROM(v1) bw_reader.Field(bw_json, #v1, bw_record.v1);

/// Declares to_json, from_json and the field reader of a record saved with the player (put it
/// beside the struct, in its namespace, fields in declaration order). from_json refuses a
/// record with a value that does not fit; ReadSavedRecord keeps the rest of it.
#define BW_SAVED_JSON_RECORD(Type, ...)                                             \
    inline void to_json(::engine::Json& bw_json, const Type& bw_record) {           \
        bw_json = ::engine::Json::object();                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BW_SAVED_FIELD_TO, __VA_ARGS__))   \
    }                                                                               \
    inline void ReadSavedFields(::boltwise::SavedRecordReader& bw_reader,           \
                                const ::engine::Json& bw_json, Type& bw_record) {   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(BW_SAVED_FIELD_FROM, __VA_ARGS__)) \
    }                                                                               \
    inline void from_json(const ::engine::Json& bw_json, Type& bw_record) {         \
        ::boltwise::ReadSavedRecordStrictly(bw_json, bw_record);                    \
    }
