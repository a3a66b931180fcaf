// boltwise-tools: the developer programs of the game, one subcommand each.
#include <iostream>

#include "engine/Utf8.h"
#include "tools/Command.h"

namespace {

// Picks a subcommand by its exact name from the table the command files fill through
// RegisterCommand, and returns its status as the exit code. Requested help goes to standard
// output, help after a mistake to standard error.
void PrintHelp(std::ostream& out) {
    out << "usage: boltwise-tools COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& command : tools::Commands()) {
        out << "  " << command.name;
        // Summaries line up for names under 22 characters: "solve" gets 17 spaces.
        for (std::size_t pad = command.name.size(); pad < 22; ++pad) {
            out << ' ';
        }
        out << command.summary << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Messages quote file names, file contents and script words as given: the terminal gets
    // them as UTF-8.
    const engine::Utf8Output out(std::cout);
    const engine::Utf8Output err(std::cerr);
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        PrintHelp(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? tools::kExitUsage : tools::kExitOk;
    }
    const std::string_view name = argv[1];
    for (const auto& command : tools::Commands()) {
        if (command.name == name) {
            tools::Invocation invocation{{argv + 2, argv + argc}, std::cout, std::cerr, argv[0]};
            return command.run(invocation);
        }
    }
    std::cerr << "boltwise-tools: unknown command '" << name << "'\n\n";
    PrintHelp(std::cerr);
    return tools::kExitUsage;
}
