// Small helpers for the flags the subcommands share.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"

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

/// --resources DIR, else the resources beside the program.
engine::Expected<std::filesystem::path> ResourceRoot(std::vector<std::string>& args,
                                                     const std::string& programPath);
/// --data-dir DIR, else the player's data folder; the folder is created when missing.
engine::Expected<std::filesystem::path> DataDir(std::vector<std::string>& args);

}  // namespace tools
