// The shared shape of the level batch commands: folders, seed and level count from the
// command line, a developer panel's level operations over them, errors as exit statuses.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "Cheat/CheatManager.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "tools/Command.h"
#include "tools/Options.h"

namespace tools {

/// Reads a whole decimal number; anything else is an error naming the flag.
template <typename Int>
engine::Expected<Int> ParseFlagNumber(const std::string& text, const std::string& flag) {
    Int value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return engine::Error{flag + ": not a number: \"" + text + "\""};
    }
    return value;
}

/// Takes "--name N" when present; `value` keeps its default otherwise.
template <typename Int>
engine::Status TakeNumber(std::vector<std::string>& args, const std::string& flag, Int& value) {
    auto option = TakeOption(args, flag);
    if (!option) {
        return engine::Error{option.error()};
    }
    if (option.value()) {
        auto number = ParseFlagNumber<Int>(*option.value(), flag);
        if (!number) {
            return engine::Error{number.error()};
        }
        value = number.value();
    }
    return engine::Status::Ok();
}

struct LevelBatchSpec {
    std::string name;
    /// The operation writes files, so --data-folder is required.
    bool writes = true;
    /// Takes the command's own flags before the common ones are checked.
    std::function<engine::Status(std::vector<std::string>&, boltwise::CheatManager&)> configure;
    std::function<engine::Status(boltwise::CheatManager&)> run;
};

inline int UsageError(Invocation& invocation, const LevelBatchSpec& batch,
                      const std::string& what) {
    invocation.err << batch.name << ": " << what << "\n"
                   << "usage: boltwise-tools " << batch.name << " [--resources DIR]"
                   << (batch.writes ? " --data-folder DIR" : "") << " [--count N] [--seed S]\n";
    return kExitUsage;
}

/// Runs one batch operation of the developer panel from the command line.
inline int RunLevelBatch(Invocation& invocation, const LevelBatchSpec& batch) {
    auto& args = invocation.args;
    auto resources = ResourceRoot(args, invocation.programPath);
    if (!resources) {
        return UsageError(invocation, batch, resources.error());
    }
    auto dataFolder = TakeOption(args, "--data-folder");
    if (!dataFolder) {
        return UsageError(invocation, batch, dataFolder.error());
    }
    if (batch.writes && !dataFolder.value()) {
        return UsageError(invocation, batch, "--data-folder DIR is required");
    }
    std::uint64_t seed = 1;
    // Without --count the operation runs over every level it has.
    constexpr int kEveryLevel = std::numeric_limits<int>::min();
    int count = kEveryLevel;
    if (auto status = TakeNumber(args, "--seed", seed); !status) {
        return UsageError(invocation, batch, status.error());
    }
    if (auto status = TakeNumber(args, "--count", count); !status) {
        return UsageError(invocation, batch, status.error());
    }
    if (count != kEveryLevel && count < 0) {
        return UsageError(invocation, batch, "--count: needs 0 or more levels");
    }

    const engine::Resources assets(resources.value());
    engine::Random random(seed);
    engine::SystemClock clock;
    boltwise::CheatManager manager(assets, dataFolder.value().value_or(std::string()), random,
                                   clock);
    manager.onProgress = [&invocation](const std::string& line) {
        invocation.out << line << std::endl;
    };
    if (count >= 0) {
        manager.maxLevels = count;
    }
    if (batch.configure) {
        if (auto status = batch.configure(args, manager); !status) {
            return UsageError(invocation, batch, status.error());
        }
    }
    if (!args.empty()) {
        return UsageError(invocation, batch, "unexpected argument '" + args.front() + "'");
    }
    // The operation has logged what stopped it; the files it wrote before that stay.
    if (auto status = batch.run(manager); !status) {
        invocation.err << batch.name << ": stopped; the files written so far stay\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace tools
