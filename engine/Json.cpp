#include "engine/Json.h"

#include "engine/Utf8.h"

#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

/// Deeper than any document of ours. Copying, comparing and writing a JSON value recurse once
/// per level, so a text of a hundred thousand "[" would overflow the stack after parsing.
constexpr int kMaxJsonDepth = 512;

bool NestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) {
                return true;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

/// What makes `text` no text at all, where it first shows: a NUL byte or bytes that are not
/// UTF-8. The JSON reader would take a NUL for the end of the input, and would quote a stray
/// byte as it is in a message that then cannot be written as JSON.
std::optional<std::string> NotText(std::string_view text) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t at = 0; at < text.size();) {
        const auto where = [&] {
            return " at line " + std::to_string(line) + ", column " + std::to_string(column);
        };
        if (text[at] == '\0') {
            return "not text: a NUL byte" + where();
        }
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        if (length == 0) {
            constexpr char kHex[] = "0123456789ABCDEF";
            const auto value = static_cast<unsigned char>(text[at]);
            return std::string("not UTF-8 text: the byte 0x") + kHex[value >> 4] +
                   kHex[value & 15] + where();
        }
        if (text[at] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
        at += length;
    }
    return std::nullopt;
}

}  // namespace

JsonFieldError::JsonFieldError(const Json& value, std::string problem)
    : Json::exception(0, ""), problem_(std::move(problem)) {
    // A whole list or a long text in a message hides the field it names.
    constexpr std::size_t kShownChars = 80;
    value_ = DumpJson(value);
    if (value_.size() > kShownChars) {
        value_ = value_.substr(0, kShownChars) + "...";
    }
    Compose();
}

void JsonFieldError::Within(std::string_view fieldName) {
    if (field_.empty() || field_.front() == '[') {
        field_ = std::string(fieldName) + field_;
    } else {
        field_ = std::string(fieldName) + "." + field_;
    }
    Compose();
}

void JsonFieldError::Within(std::size_t index) {
    const std::string element = "[" + std::to_string(index) + "]";
    field_ = field_.empty() || field_.front() == '[' ? element + field_ : element + "." + field_;
    Compose();
}

void JsonFieldError::Compose() {
    message_ = (field_.empty() ? std::string("value ") : "field \"" + field_ + "\" holds ") +
               value_ + "; " + problem_;
}

std::string ReasonOf(const Json::exception& error) {
    const std::string what = error.what();
    const auto end = what.find("] ");
    if (what.rfind("[json.exception.", 0) == 0 && end != std::string::npos) {
        return what.substr(end + 2);
    }
    return what;
}

std::string DumpJson(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Expected<Json> ParseJson(std::string_view text) {
    if (auto problem = NotText(text)) {
        return Error{std::move(*problem)};
    }
    if (NestedTooDeep(text)) {
        return Error{"JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        return Error{e.what()};
    }
}

}  // namespace engine
