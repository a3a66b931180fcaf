#include "engine/Json.h"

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

}  // namespace

JsonFieldError::JsonFieldError(const Json& value, std::string problem)
    : Json::exception(0, ""), problem_(std::move(problem)) {
    // A whole list or a long text in a message hides the field it names.
    constexpr std::size_t kShownChars = 80;
    value_ = value.dump();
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

Expected<Json> ParseJson(std::string_view text) {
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
