// Small helpers for the flags the subcommands share.
#pragma once

#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Expected.h"
#include "engine/Number.h"

namespace tools {

/// Removes "--name VALUE" (or "--name=VALUE") from args and returns VALUE. A flag given
/// without its value is an error.
engine::Expected<std::optional<std::string>> TakeOption(std::vector<std::string>& args,
                                                        std::string_view name);
/// TakeOption for a flag that may appear once: a second copy is an error.
engine::Expected<std::optional<std::string>> TakeSingleOption(std::vector<std::string>& args,
                                                              std::string_view name);
/// Removes a bare "--name" flag and says whether it was there.
bool TakeFlag(std::vector<std::string>& args, std::string_view name);

/// Reads a whole decimal number; anything else is an error naming the flag.
template <typename Int>
engine::Expected<Int> ParseFlagNumber(const std::string& text, const std::string& flag) {
    if (auto value = engine::ParseWholeNumber<Int>(text)) {
        return *value;
    }
    return engine::Error{flag + ": not a number: \"" + text + "\""};
}

/// What a number flag accepts: a whole number from `min` on. `problem` is the message for
/// any other value; without one it is `FLAG: not a number: "TEXT"`.
template <typename Int>
struct NumberRule {
    Int min = std::numeric_limits<Int>::lowest();
    std::string problem;
};

/// A subcommand's flags, declared once each with where the value goes, then taken from the
/// arguments in the order declared; the first problem stops the reading and is returned.
/// What is left in the arguments afterwards is the command's own to read.
class OptionReader {
public:
    /// "--flag TEXT" into `target` when given (it keeps its value otherwise); with
    /// `requiredProblem`, a missing flag is refused with it.
    OptionReader& Text(std::string flag, std::string& target, std::string requiredProblem = {});
    /// "--flag N" into `target` when given; `target` keeps its value otherwise.
    template <typename Int>
    OptionReader& Number(std::string flag, Int& target, NumberRule<Int> rule = {}) {
        return EachNumber<Int>(
            std::move(flag), [&target](Int value) { target = value; }, std::move(rule), false);
    }
    /// "--flag N" given any number of times; each value, in the order given, goes to `each`.
    template <typename Int>
    OptionReader& EachNumber(std::string flag, std::function<void(Int)> each,
                             NumberRule<Int> rule = {}, bool repeated = true) {
        steps_.push_back([flag = std::move(flag), each = std::move(each), rule = std::move(rule),
                          repeated](std::vector<std::string>& args) -> engine::Status {
            for (;;) {
                auto text = TakeOption(args, flag);
                if (!text) {
                    return engine::Error{text.error()};
                }
                if (!text.value()) {
                    return engine::Status::Ok();
                }
                const auto value = ParseFlagNumber<Int>(*text.value(), flag);
                if (!value || value.value() < rule.min) {
                    if (!rule.problem.empty()) {
                        return engine::Error{rule.problem};
                    }
                    return engine::Error{!value ? value.error()
                                                : flag + ": needs " + std::to_string(rule.min) +
                                                      " or more, got " + *text.value()};
                }
                each(value.value());
                if (!repeated) {
                    return engine::Status::Ok();
                }
            }
        });
        return *this;
    }

    engine::Status Read(std::vector<std::string>& args) const;

private:
    std::vector<std::function<engine::Status(std::vector<std::string>&)>> steps_;
};

/// --resources DIR, else the resources beside the program.
engine::Expected<std::filesystem::path> ResourceRoot(std::vector<std::string>& args,
                                                     const std::string& programPath);
/// --data-dir DIR, else the player's data folder; the folder is created when missing.
engine::Expected<std::filesystem::path> DataDir(std::vector<std::string>& args);

}  // namespace tools
