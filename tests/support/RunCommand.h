// Runs a program from a test through the shell and collects what it printed, for the tests
// that drive the built tools from the outside.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct CommandResult {
    /// The program's exit status; -1 when it did not run or did not exit normally.
    int exitCode = -1;
    /// What it wrote to standard output (and to standard error when the line redirects it).
    std::string output;
};

/// Single quotes for the shell, so paths with spaces or quotes pass through unchanged.
inline std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

/// Runs `line` with /bin/sh and waits for it.
inline CommandResult RunCommand(const std::string& line) {
    CommandResult result;
    FILE* pipe = popen(line.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer;
    std::size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
