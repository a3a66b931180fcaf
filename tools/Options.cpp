/*
 * Takes flags and their values out of a command's argument vector, so that what remains is for the
 * command itself. OptionReader builds on the same calls: Text queues a step, and Read runs the
 * queued steps in order against the arguments. ResourceRoot and DataDir take their flag first and
 * then turn it into a folder, falling back to a default when it is absent. Absence is an empty
 * optional and not an error, which leaves the caller to decide whether a flag is required.
 */
#include "tools/Options.h"

#include <algorithm>
#include <system_error>

#include "engine/Paths.h"
#include "engine/Resources.h"

namespace tools {

namespace {

// "--seed" and "--seed=7" match the flag "--seed"; "--seeds" does not, because a longer word
// counts only with "=" right after the name.
bool IsFlag(const std::string& arg, const std::string& flag) {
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

// Takes the first copy alone and leaves later ones in `args`. The next argument is the value
// whatever it looks like: "--pack --seed 3" yields "--seed" and leaves "3".
engine::Expected<std::optional<std::string>> TakeOption(std::vector<std::string>& args,
                                                        std::string_view name) {
    const std::string flag(name);
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == flag) {
            if (std::next(it) == args.end()) {
                return engine::Error{flag + " needs a value"};
            }
            std::string value = *std::next(it);
            // The value is copied out first, since erasing invalidates the iterator.
            args.erase(it, std::next(it, 2));
            return std::optional<std::string>(std::move(value));
        }
        if (it->rfind(flag + "=", 0) == 0) {
            // "--name=" yields an empty string, which counts as given.
            std::string value = it->substr(flag.size() + 1);
            args.erase(it);
            return std::optional<std::string>(std::move(value));
        }
    }
    return std::optional<std::string>();
}

bool TakeFlag(std::vector<std::string>& args, std::string_view name) {
    for (auto it = args.begin(); it != args.end(); ++it) {
        if (*it == name) {
            args.erase(it);
            return true;
        }
    }
    return false;
}

// `target` is captured by reference, so it must live until Read has run.
OptionReader& OptionReader::Text(std::string flag, std::string& target,
                                 std::string requiredProblem) {
    steps_.push_back(
        [flag = std::move(flag), &target, requiredProblem = std::move(requiredProblem)](
            std::vector<std::string>& args) -> engine::Status {
            auto text = TakeOption(args, flag);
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
    return *this;
}

// Stops at the first failing step; the steps before it have already changed their targets and
// removed their arguments.
engine::Status OptionReader::Read(std::vector<std::string>& args) const {
    for (const auto& step : steps_) {
        if (auto status = step(args); !status) {
            return status;
        }
    }
    return engine::Status::Ok();
}

engine::Expected<std::filesystem::path> ResourceRoot(std::vector<std::string>& args,
                                                     const std::string& programPath) {
    auto option = TakeSingleOption(args, "--resources");
    if (!option) {
        return engine::Error{option.error()};
    }
    if (option.value()) {
        std::filesystem::path root = *option.value();
        std::error_code ec;
        // The error_code overload makes a path that cannot be examined count as no folder instead
        // of throwing.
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

engine::Expected<std::filesystem::path> DataDir(std::vector<std::string>& args) {
    auto option = TakeSingleOption(args, "--data-dir");
    if (!option) {
        return engine::Error{option.error()};
    }
    const std::filesystem::path dir =
        option.value() ? std::filesystem::path(*option.value()) : engine::DefaultDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // An existing folder is no error for create_directories; the second test confirms that the
    // path really is a folder.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        return engine::Error{"cannot use the data folder " + dir.string()};
    }
    return dir;
}

}  // namespace tools
