// The files the developer panels read and write in folders typed into them: one place that
// keeps a typed name inside its folder, lists a folder, and writes so that a crash leaves
// either the old file or the new one, never half of one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Expected.h"

namespace boltwise::devfiles {

/// Refuses, with the reason, a name that is not one entry of a folder: empty, with a
/// separator, "." or "..".
engine::Status CheckFileName(std::string_view name);

/// The file `name` inside `folder`. Refused, with the reason: an empty name, a name with a
/// separator, "." or "..", an absolute name, or a folder that is not an existing directory.
engine::Expected<std::filesystem::path> FileInFolder(std::string_view folder,
                                                     std::string_view name);

/// The names of the regular files in `folder`, sorted, those ending ".meta" left out.
engine::Expected<std::vector<std::string>> ListFolder(std::string_view folder);

/// The whole file; an error names the file.
engine::Expected<std::string> ReadText(const std::filesystem::path& file);

/// Writes `text` beside `file` under a temporary name, then renames it over `file`; the
/// folders on the way are made. On failure `file` is as it was.
engine::Status WriteTextAtomic(const std::filesystem::path& file, std::string_view text);

/// `relative` under `dataFolder`; a path that would leave it is refused.
engine::Expected<std::filesystem::path> UnderDataFolder(const std::filesystem::path& dataFolder,
                                                        std::string_view relative);

}  // namespace boltwise::devfiles
