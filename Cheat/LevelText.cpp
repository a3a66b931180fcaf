// Level texts as the level tools write them.
#include "Cheat/LevelText.h"

#include <algorithm>

namespace boltwise {
namespace {

// Turns a JSON value into text, deciding container by container whether it fits on one line.
// ToToolJsonText starts Write at depth 0; Write hands whatever IsInline accepts to WriteInline,
// and otherwise opens an indent level and calls itself for each member. Both writers append to the
// same string, so the order of calls is the order of the text.
bool IsScalar(const engine::Json& json) {
    return !json.is_structured();
}

// An object with one member is judged by that member: {"a": [1, 2]} stays on one line, while {"a":
// [[1], [2]]} is spread out because its array holds arrays.
bool IsInline(const engine::Json& json) {
    if (IsScalar(json) || json.empty()) {
        return true;
    }
    if (json.is_object() && json.size() == 1) {
        return IsInline(json.begin().value()) && json.begin().value().is_array();
    }
    return std::all_of(json.begin(), json.end(), [](const engine::Json& v) { return IsScalar(v); });
}

// The compact form with a space after each separator, as a person would type it.
void WriteInline(const engine::Json& json, std::string& out) {
    if (IsScalar(json)) {
        out += engine::DumpJson(json);
        return;
    }
    const bool object = json.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) {
            out += ", ";
        }
        first = false;
        if (object) {
            // Dumping the key as a JSON string adds its quotes and escapes.
            out += engine::DumpJson(engine::Json(it.key()));
            out += ": ";
        }
        WriteInline(it.value(), out);
    }
    out += object ? '}' : ']';
}

void Write(const engine::Json& json, int depth, std::string& out) {
    if (IsInline(json)) {
        WriteInline(json, out);
        return;
    }
    const bool object = json.is_object();
    // Members sit one level deeper than their brackets: at depth 1 they get 8 spaces and the
    // closing bracket 4.
    const std::string inner(static_cast<std::size_t>(depth + 1) * 4, ' ');
    out += object ? "{\n" : "[\n";
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) {
            out += ",\n";
        }
        first = false;
        out += inner;
        if (object) {
            out += engine::DumpJson(engine::Json(it.key()));
            out += ": ";
        }
        Write(it.value(), depth + 1, out);
    }
    out += '\n';
    out += std::string(static_cast<std::size_t>(depth) * 4, ' ');
    out += object ? '}' : ']';
}

}  // namespace

std::string ToToolJsonText(const engine::Json& json) {
    std::string out;
    Write(json, 0, out);
    out += '\n';
    return out;
}

std::string LevelToToolText(const Level& level) {
    engine::Json json;
    to_json(json, level);
    return ToToolJsonText(json);
}

}  // namespace boltwise
