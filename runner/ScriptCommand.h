// A command of the play script language as one row of a table: its name, the words it takes,
// what runs it and what its usage says. The runner's own commands and a host program's are
// rows of the same kind, so that what a line may say, what it does and what the help text
// lists cannot drift apart.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

class PlayRunner;
struct ScriptCommand;

/// A script line as its command's handler gets it.
struct ScriptLine {
    /// The line as written, its comment included.
    const std::string& text;
    /// Its words once the comment is gone, the command's name first.
    const std::vector<std::string>& words;
    /// From 1.
    int number;
    /// The row that runs it.
    const ScriptCommand& command;
};

/// Answers through the runner's Answer or Fail, and returns what PlayRunner::Line returns:
/// false when the script must stop.
using ScriptHandler = std::function<bool(PlayRunner& runner, const ScriptLine& line)>;

struct ScriptCommand {
    /// For a command whose words after the name are not counted.
    static constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

    std::string name;
    /// How many words may follow the name, from `fewest` to `most`.
    std::size_t fewest = 0;
    std::size_t most = 0;
    /// The answer to a line with another number of words, and to a word the handler cannot
    /// read ("wait needs a number of seconds, 0 or more").
    std::string argumentProblem;
    ScriptHandler run;
    /// The command's lines in the usage, each ending with a newline; empty for a command the
    /// row before it describes too.
    std::string usage;
    /// Whether it runs with no launch running (after `quit`): only `launch` does.
    bool withoutLaunch = false;
};

/// A command's entry in a usage: "  SYNOPSIS" and its description aligned in one column, the
/// description starting on a line of its own under a long synopsis.
std::string UsageEntry(std::string_view synopsis, std::initializer_list<std::string_view> lines);
/// The usage entries of every row, in the table's order.
std::string CommandUsage(const std::vector<ScriptCommand>& commands);

}  // namespace runner
