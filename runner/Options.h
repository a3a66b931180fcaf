// The one option parser of the programs: a command's flags declared once each with where the
// value goes, the values several programs read (a UTC time, the folders, the scene-running
// flags' values), and the preamble every command shares (--help, a refusal with the usage).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/Expected.h"
#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Number.h"

namespace runner {

/// Removes "--name VALUE" (or "--name=VALUE") from args and returns VALUE. A flag given
/// without its value is an error.
engine::Expected<std::optional<std::string>> TakeOption(std::vector<std::string>& args,
                                                        std::string_view name);
/// TakeOption for a flag that may appear once: a second copy is an error.
engine::Expected<std::optional<std::string>> TakeSingleOption(std::vector<std::string>& args,
                                                              std::string_view name);
/// Removes a bare "--name" flag and says whether it was there.
bool TakeFlag(std::vector<std::string>& args, std::string_view name);

/// What a number flag accepts: a whole number from `min` to `max`. `problem` is the message
/// for a text that is no whole number; without one it is `FLAG: not a number: "TEXT"`. A whole
/// number outside the range is refused as `FLAG: TEXT is out of range: it takes a whole number
/// from MIN to MAX`.
template <typename Int>
struct NumberRule {
    Int min = std::numeric_limits<Int>::lowest();
    Int max = std::numeric_limits<Int>::max();
    std::string problem;
};

/// Whether `text` is written as a whole number, whatever its size: digits, a '-' before them.
bool WrittenAsWholeNumber(std::string_view text);

/// Reads a whole decimal number within the rule's range; anything else is an error naming the
/// flag.
template <typename Int>
engine::Expected<Int> ParseFlagNumber(const std::string& text, const std::string& flag,
                                      const NumberRule<Int>& rule = {}) {
    const auto value = engine::ParseWholeNumber<Int>(text);
    if (value && *value >= rule.min && *value <= rule.max) {
        return *value;
    }
    if (value || WrittenAsWholeNumber(text)) {
        return engine::Error{flag + ": " + text +
                             " is out of range: it takes a whole number from " +
                             std::to_string(rule.min) + " to " + std::to_string(rule.max)};
    }
    if (!rule.problem.empty()) {
        return engine::Error{rule.problem};
    }
    return engine::Error{flag + ": not a number: \"" + text + "\""};
}

/// A command's flags, declared once each with where the value goes, then taken from the
/// arguments in the order declared; the first problem stops the reading and is returned. A flag
/// may be given once, but for EachNumber's. What is left in the arguments afterwards is the
/// command's own to read.
class OptionReader {
public:
    /// Turns a flag's text into its value, or says what is wrong with it (naming the flag).
    template <typename T>
    using Parser = std::function<engine::Expected<T>(const std::string& text)>;

    /// A bare "--flag": `target` says whether it was given.
    OptionReader& Flag(std::string flag, bool& target);
    /// "--flag TEXT" into `target` when given (it keeps its value otherwise); with
    /// `requiredProblem`, a missing flag is refused with it.
    OptionReader& Text(std::string flag, std::string& target, std::string requiredProblem = {});
    /// "--flag TEXT" into `target`, which stays empty when the flag is not given.
    OptionReader& Text(std::string flag, std::optional<std::string>& target);
    /// "--flag TEXT" read by `parse` into `target` when given; `target` keeps its value
    /// otherwise.
    template <typename T>
    OptionReader& Value(std::string flag, T& target, Parser<T> parse) {
        return Step([flag = std::move(flag), &target,
                     parse = std::move(parse)](std::vector<std::string>& args) -> engine::Status {
            auto text = TakeSingleOption(args, flag);
            if (!text) {
                return engine::Error{text.error()};
            }
            if (!text.value()) {
                return engine::Status::Ok();
            }
            auto value = parse(*text.value());
            if (!value) {
                return engine::Error{value.error()};
            }
            target = std::move(value).value();
            return engine::Status::Ok();
        });
    }
    /// "--flag N" into `target` when given; `target` keeps its value otherwise.
    template <typename Int>
    OptionReader& Number(std::string flag, Int& target, NumberRule<Int> rule = {}) {
        std::string name = flag;
        return Value<Int>(
            std::move(flag), target,
            [name = std::move(name), rule = std::move(rule)](const std::string& text) {
                return ParseFlagNumber<Int>(text, name, rule);
            });
    }
    /// "--flag N" given any number of times; each value, in the order given, goes to `each`.
    template <typename Int>
    OptionReader& EachNumber(std::string flag, std::function<void(Int)> each,
                             NumberRule<Int> rule = {}) {
        return Step([flag = std::move(flag), each = std::move(each),
                     rule = std::move(rule)](std::vector<std::string>& args) -> engine::Status {
            for (;;) {
                auto text = TakeOption(args, flag);
                if (!text) {
                    return engine::Error{text.error()};
                }
                if (!text.value()) {
                    return engine::Status::Ok();
                }
                const auto value = ParseFlagNumber<Int>(*text.value(), flag, rule);
                if (!value) {
                    return engine::Error{value.error()};
                }
                each(value.value());
            }
        });
    }
    /// --resources DIR into `target`, else the resources beside the program.
    OptionReader& Resources(std::filesystem::path& target, std::string programPath);
    /// --data-dir DIR into `target`, else the player's data folder; the folder is made when
    /// missing.
    OptionReader& DataFolder(std::filesystem::path& target);
    /// --data-dir DIR into `target`, made when missing; `target` stays empty without the flag.
    OptionReader& DataFolder(std::optional<std::filesystem::path>& target);
    /// Runs `step` at its place in the order: a check or a default that needs the flags
    /// declared before it.
    OptionReader& Then(std::function<engine::Status()> step);

    engine::Status Read(std::vector<std::string>& args) const;

private:
    OptionReader& Step(std::function<engine::Status(std::vector<std::string>&)> step);

    std::vector<std::function<engine::Status(std::vector<std::string>&)>> steps_;
};

/// A program's or a subcommand's command line, read the one way every program here reads it:
/// --help or -h prints the usage; the flags declared on Options() are taken in their order;
/// the first problem is refused as "NAME: PROBLEM" on the error stream, followed by the usage.
class CommandLine {
public:
    CommandLine(std::string name, std::string usage, int usageStatus);

    OptionReader& Options() { return options_; }
    const std::string& Usage() const { return usage_; }

    /// Reads the declared flags out of `args`. Nothing when the program goes on with what is
    /// left of them; otherwise the status it ends with: 0 once --help has printed the usage,
    /// the usage status once a problem has been refused.
    std::optional<int> Read(std::vector<std::string>& args, std::ostream& out,
                            std::ostream& err) const;
    /// Prints "NAME: PROBLEM" and the usage; returns the usage status.
    int Refuse(std::ostream& err, const std::string& problem) const;

private:
    std::string name_;
    std::string usage_;
    int usageStatus_;
    OptionReader options_;
};

/// The resources folder: `given` (from --resources) when it is a folder, else the one beside
/// the program.
engine::Expected<std::filesystem::path> FindResources(const std::optional<std::string>& given,
                                                      const std::string& programPath);
/// The data folder `given` (from --data-dir), else the player's; made when missing.
engine::Expected<std::filesystem::path> MakeDataFolder(const std::optional<std::string>& given);

// The values of the flags the programs running the scenes share; each error names its flag
// and says what it needs.
/// --now: a UTC time written yyyyMMddHHmmss that names a real date and time.
engine::Expected<engine::UtcSeconds> ParsePlayTime(const std::string& text);
/// --ad-latency: seconds, 0 or more.
engine::Expected<double> ParseAdLatency(const std::string& text);
/// --utc-offset: minutes east of UTC, within the 14 hours the zones in use lie in.
engine::Expected<std::chrono::seconds> ParseUtcOffset(const std::string& text);
/// --size: WxH in pixels, each from 64 to 8192.
engine::Expected<engine::Vec2> ParseScreenSize(const std::string& text);
/// --remote: a file holding a JSON object of remote values.
engine::Expected<engine::Json> ReadRemoteValues(const std::string& file);

}  // namespace runner
