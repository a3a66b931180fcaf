#include "engine/Json.h"

#include <string>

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
