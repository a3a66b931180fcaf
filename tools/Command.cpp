/*
 * Keeps the commands in one vector ordered by name: each registration inserts at its sorted place,
 * and readers get the same vector by const reference.
 */
#include "tools/Command.h"

#include <algorithm>

namespace tools {
namespace {
// A function-local static is built on first use, so a static initialiser in another file can
// register whatever the initialisation order.
std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> commands;
    return commands;
}
}  // namespace

bool RegisterCommand(CommandInfo info) {
    auto& commands = Registry();
    const auto at = std::lower_bound(
        commands.begin(), commands.end(), info.name,
        [](const CommandInfo& c, const std::string& name) { return c.name < name; });
    commands.insert(at, std::move(info));
    return true;
}

const std::vector<CommandInfo>& Commands() {
    return Registry();
}

}  // namespace tools
