/*
 * Reads command lines by taking known flags out of the argument list and turning their texts into
 * checked values. The declaring methods of OptionReader do no reading: each appends a step, and
 * Read later runs the steps in that order, every flag step removing what it used from the shared
 * list. The steps hold their targets by reference, so the targets must outlive the last Read.
 * CommandLine puts the help and refusal handling around this. The free functions at the end
 * convert single values and report bad input as an Error.
 */
#include "runner/Options.h"

#include <algorithm>
#include <ostream>
#include <system_error>

#include "data/DateTimeUtil.h"
#include "engine/Paths.h"
#include "engine/Resources.h"

namespace runner {

namespace {

bool IsFlag(const std::string& arg, const std::string& flag) {
    // Searching backwards from position 0 tests the prefix alone. The "=" keeps "--size" from
    // matching "--sizes=3".
    return arg == flag || arg.rfind(flag + "=", 0) == 0;
}

}  // namespace

engine::Expected<std::optional<std::string>> TakeSingleOption(std::vector<std::string>& args,
                                                              std::string_view name) {
    const std::string flag(name);
    // A second copy would otherwise be left for the command to misread as its action, and
    // which of the two values wins would be a guess.
    if (std::count_if(args.begin(), args.end(),
                      [&](const std::string& arg) { return IsFlag(arg, flag); }) > 1) {
        return engine::Error{flag + " is given more than once"};
    }
    return TakeOption(args, name);
}

engine::Expected<std::optional<std::string>> TakeOption(std::vector<std::string>& args,
                                                        std::string_view name) {
    const std::string flag(name);
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == flag) {
            // Whatever follows the flag is its value, even a text that starts with dashes; only
            // the end of the list counts as missing.
            if (std::next(it) == args.end()) {
                return engine::Error{flag + " needs a value"};
            }
            // Copied out before the erase, which destroys the element and invalidates the
            // iterator; that is also why each branch returns at once.
            std::string value = *std::next(it);
            args.erase(it, std::next(it, 2));
            return std::optional<std::string>(std::move(value));
        }
        if (it->rfind(flag + "=", 0) == 0) {
            // "--name=" yields an empty string, which counts as given, unlike the empty optional
            // returned when the flag is absent.
            std::string value = it->substr(flag.size() + 1);
            args.erase(it);
            return std::optional<std::string>(std::move(value));
        }
    }
    return std::optional<std::string>();
}

// Removes the first exact match only: a second copy stays in args, and "--flag=x" is not
// recognised.
bool TakeFlag(std::vector<std::string>& args, std::string_view name) {
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == name) {
            args.erase(it);
            return true;
        }
    }
    return false;
}

// Lets ParseFlagNumber tell a number too large for its type from a text that is no number. "-12"
// passes; "", "-" and "+5" do not.
bool WrittenAsWholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

OptionReader& OptionReader::Step(std::function<engine::Status(std::vector<std::string>&)> step) {
    steps_.push_back(std::move(step));
    return *this;
}

OptionReader& OptionReader::Flag(std::string flag, bool& target) {
    return Step([flag = std::move(flag), &target](std::vector<std::string>& args) {
        // Written on every Read, so an absent flag sets the target to false whatever it held
        // before.
        target = TakeFlag(args, flag);
        return engine::Status::Ok();
    });
}

OptionReader& OptionReader::Text(std::string flag, std::string& target,
                                 std::string requiredProblem) {
    return Step([flag = std::move(flag), &target, requiredProblem = std::move(requiredProblem)](
                    std::vector<std::string>& args) -> engine::Status {
        auto text = TakeSingleOption(args, flag);
        // There are two layers: the outer result fails on a misused flag, while the optional
        // inside it is empty when the flag is absent.
        if (!text) {
            return engine::Error{text.error()};
        }
        if (!text.value() && !requiredProblem.empty()) {
            return engine::Error{requiredProblem};
        }
        if (text.value()) {
            target = std::move(*text.value());
        }
        return engine::Status::Ok();
    });
}

OptionReader& OptionReader::Text(std::string flag, std::optional<std::string>& target) {
    return Step(
        [flag = std::move(flag), &target](std::vector<std::string>& args) -> engine::Status {
            auto text = TakeSingleOption(args, flag);
            if (!text) {
                return engine::Error{text.error()};
            }
            // Assigned even when the flag is absent, which clears any earlier value; the plain
            // string overload leaves its target alone.
            target = std::move(text).value();
            return engine::Status::Ok();
        });
}

OptionReader& OptionReader::Resources(std::filesystem::path& target, std::string programPath) {
    return Step([&target, programPath = std::move(programPath)](
                    std::vector<std::string>& args) -> engine::Status {
        auto given = TakeSingleOption(args, "--resources");
        if (!given) {
            return engine::Error{given.error()};
        }
        // Runs with or without the flag, so a program with no resources beside it fails at this
        // step.
        auto root = FindResources(given.value(), programPath);
        if (!root) {
            return engine::Error{root.error()};
        }
        target = std::move(root).value();
        return engine::Status::Ok();
    });
}

OptionReader& OptionReader::DataFolder(std::filesystem::path& target) {
    return Step([&target](std::vector<std::string>& args) -> engine::Status {
        auto given = TakeSingleOption(args, "--data-dir");
        if (!given) {
            return engine::Error{given.error()};
        }
        auto dir = MakeDataFolder(given.value());
        if (!dir) {
            return engine::Error{dir.error()};
        }
        target = std::move(dir).value();
        return engine::Status::Ok();
    });
}

OptionReader& OptionReader::DataFolder(std::optional<std::filesystem::path>& target) {
    return Step([&target](std::vector<std::string>& args) -> engine::Status {
        auto given = TakeSingleOption(args, "--data-dir");
        if (!given) {
            return engine::Error{given.error()};
        }
        // Must return before MakeDataFolder, which takes an empty optional as a request for the
        // default folder and would create it.
        if (!given.value()) {
            return engine::Status::Ok();
        }
        auto dir = MakeDataFolder(given.value());
        if (!dir) {
            return engine::Error{dir.error()};
        }
        target = std::move(dir).value();
        return engine::Status::Ok();
    });
}

OptionReader& OptionReader::Then(std::function<engine::Status()> step) {
    // The step is not handed the arguments; it works from targets that earlier steps have filled.
    return Step([step = std::move(step)](std::vector<std::string>&) { return step(); });
}

engine::Status OptionReader::Read(std::vector<std::string>& args) const {
    for (const auto& step : steps_) {
        // Stopping here undoes nothing: flags read so far are gone from args and their targets are
        // already written.
        if (auto status = step(args); !status) {
            return status;
        }
    }
    return engine::Status::Ok();
}

CommandLine::CommandLine(std::string name, std::string usage, int usageStatus)
    : name_(std::move(name)), usage_(std::move(usage)), usageStatus_(usageStatus) {}

std::optional<int> CommandLine::Read(std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) const {
    // Asked before any declared flag, so help is printed even when other arguments are wrong. It
    // also catches a "--help" standing where another flag's value would be.
    if (TakeFlag(args, "--help") || TakeFlag(args, "-h")) {
        out << usage_;
        return 0;
    }
    if (const auto read = options_.Read(args); !read) {
        return Refuse(err, read.error());
    }
    return std::nullopt;
}

int CommandLine::Refuse(std::ostream& err, const std::string& problem) const {
    err << name_ << ": " << problem << "\n" << usage_;
    return usageStatus_;
}

engine::Expected<std::filesystem::path> FindResources(const std::optional<std::string>& given,
                                                      const std::string& programPath) {
    // A given folder that does not exist is an error; there is no fallback to the one beside the
    // program.
    if (given) {
        std::filesystem::path root = *given;
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as no folder, where
        // the other would throw.
        if (!std::filesystem::is_directory(root, ec)) {
            return engine::Error{"--resources: no such folder: " + root.string()};
        }
        return root;
    }
    if (auto beside = engine::Resources::FindBeside(programPath)) {
        return *beside;
    }
    return engine::Error{"no resources folder beside " + programPath + "; pass --resources DIR"};
}

engine::Expected<std::filesystem::path> MakeDataFolder(const std::optional<std::string>& given) {
    const std::filesystem::path dir =
        given ? std::filesystem::path(*given) : engine::DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A folder that is already there is no error for create_directories. The second test refuses a
    // path that exists as something else.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        return engine::Error{"cannot use the data folder " + dir.string()};
    }
    return dir;
}

engine::Expected<engine::UtcSeconds> ParsePlayTime(const std::string& text) {
    const engine::Error wrong{"--now needs a UTC time as yyyyMMddHHmmss, not '" + text + "'"};
    if (text.size() != 14 || text.find_first_not_of("0123456789") != std::string::npos) {
        return wrong;
    }
    // The check above makes value() sure to hold: fourteen digits are at most 99999999999999, well
    // within 64 bits.
    const std::int64_t stamp = engine::ParseWholeNumber<std::int64_t>(text).value();
    const boltwise::DateTime time = boltwise::DateTimeUtil::ToTime(stamp);
    // Digits alone do not make a date, so the stamp is converted and written back; one that does
    // not come back unchanged is refused.
    if (boltwise::DateTimeUtil::ToLong(time) != stamp) {
        return wrong;
    }
    return time.ToUtc();
}

engine::Expected<double> ParseAdLatency(const std::string& text) {
    const auto latency = engine::ParseWholeNumber<double>(text);
    // Zero is accepted; the result is tested for a value before it is read.
    if (!latency || *latency < 0) {
        return engine::Error{"--ad-latency needs seconds, 0 or more, not '" + text + "'"};
    }
    return *latency;
}

engine::Expected<std::chrono::seconds> ParseUtcOffset(const std::string& text) {
    const auto minutes = engine::ParseWholeNumber<int>(text);
    // 14 * 60 is 840, so 840 and -840 pass and 841 does not. The message spells these limits out
    // and must change with them.
    if (!minutes || *minutes < -14 * 60 || *minutes > 14 * 60) {
        return engine::Error{"--utc-offset needs minutes from -840 to 840, not '" + text + "'"};
    }
    // The caller gets seconds: 330 minutes become 19800.
    return std::chrono::seconds{std::chrono::minutes(*minutes)};
}

engine::Expected<engine::Vec2> ParseScreenSize(const std::string& text) {
    // Split at the first 'x': "1280x720" gives 1280 and 720. Without an 'x' both halves stay empty
    // and the check below refuses the text.
    const auto x = text.find('x');
    const auto w =
        x == std::string::npos ? std::nullopt : engine::ParseWholeNumber<int>(text.substr(0, x));
    const auto h =
        x == std::string::npos ? std::nullopt : engine::ParseWholeNumber<int>(text.substr(x + 1));
    // The emptiness tests must come first, as the comparisons read both values. The limits also
    // keep the casts to float exact.
    if (!w || !h || *w < 64 || *h < 64 || *w > 8192 || *h > 8192) {
        return engine::Error{"--size needs WxH, each from 64 to 8192 pixels, not '" + text + "'"};
    }
    return engine::Vec2{static_cast<float>(*w), static_cast<float>(*h)};
}

engine::Expected<engine::Json> ReadRemoteValues(const std::string& file) {
    auto text = engine::ReadTextFile(file);
    if (!text) {
        return engine::Error{"--remote: " + text.error()};
    }
    auto json = engine::ParseJson(text.value());
    // Valid JSON of another kind, such as an array or a bare number, is refused too. Broken JSON
    // gets the same message, without the parser's own reason.
    if (!json || !json->is_object()) {
        return engine::Error{"--remote: " + file + " is not a JSON object of remote values"};
    }
    return std::move(json).value();
}

}  // namespace runner
