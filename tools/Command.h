// The subcommands of boltwise-tools. Each lives in its own file and registers itself here.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

/// What a command is handed: its arguments (after the command name) and the two streams.
struct Invocation {
    std::vector<std::string> args;
    std::ostream& out;
    std::ostream& err;
    /// Path of the running program, to find the resources beside it.
    std::string programPath;
};

using CommandMain = std::function<int(Invocation&)>;

struct CommandInfo {
    std::string name;
    std::string summary;  // one line for the help text
    CommandMain run;
};

/// Adds a command; call from a static initialiser in the command's file.
bool RegisterCommand(CommandInfo info);
const std::vector<CommandInfo>& Commands();

/// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

}  // namespace tools
