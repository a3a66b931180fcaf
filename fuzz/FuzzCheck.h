// What every harness shares: a failed invariant stops the run with a message (libFuzzer
// keeps the input), the engine's log kept quiet, the shipped resources, and a move chooser
// driven by the input's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace fuzz {

/// Stops the run: an input that breaks an invariant is a finding like a crash.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "invariant broken: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void Require(bool holds, std::string_view what) {
    if (!holds) {
        Fail(what);
    }
}

/// The harness input as text; bytes that are not UTF-8 stay as they are.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Millions of inputs would each log a refusal; the log's own paths are covered by the tests.
inline void SilenceLog() {
    static const bool silenced = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)silenced;
}

/// The shipped resources: $BOLTWISE_RESOURCES, else the source tree's folder.
inline std::filesystem::path ResourcesRoot() {
    if (const char* root = std::getenv("BOLTWISE_RESOURCES"); root != nullptr && *root != '\0') {
        return root;
    }
    return BOLTWISE_SOURCE_RESOURCES;
}

/// Choices taken from the input: the same bytes always pick the same moves, and any change
/// of a byte can change every choice, so mutations explore other games of the same board.
class Chooser {
public:
    Chooser(const std::uint8_t* data, std::size_t size) {
        std::uint64_t hash = 14695981039346656037ull;
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ data[i]) * 1099511628211ull;
        }
        state_ = hash;
    }

    /// A number in [0, bound); bound must be positive.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

private:
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }

    std::uint64_t state_;
};

}  // namespace fuzz
