/*
 * Lays out the help text of script commands: each entry is formatted into its columns first, and a
 * table's finished entries are joined in row order.
 */
#include "runner/ScriptCommand.h"

namespace runner {

namespace {

/// Where a description starts: after "  ", a synopsis of up to 16 characters and two spaces.
constexpr std::size_t kDescriptionColumn = 20;

}  // namespace

std::string UsageEntry(std::string_view synopsis, std::initializer_list<std::string_view> lines) {
    std::string entry = "  " + std::string(synopsis);
    const std::string indent(kDescriptionColumn, ' ');
    bool first = true;
    for (const std::string_view line : lines) {
        // A 6-character synopsis makes 8 characters and is padded to 20; a 17-character one makes
        // 19, leaving no room for two spaces, so its description drops a line.
        if (first && entry.size() + 2 <= kDescriptionColumn) {
            entry.append(kDescriptionColumn - entry.size(), ' ');
        } else {
            entry += "\n" + indent;
        }
        entry += line;
        first = false;
    }
    return entry + "\n";
}

std::string CommandUsage(const std::vector<ScriptCommand>& commands) {
    std::string usage;
    for (const ScriptCommand& command : commands) {
        usage += command.usage;
    }
    return usage;
}

}  // namespace runner
