// Read-only text assets by path: "Level/Lv_12" is Level/Lv_12.txt under the resource root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Expected.h"

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

    /// The text of the asset; tries the path with ".txt", with ".json", then as given.
    Expected<std::string> LoadText(std::string_view path) const;
    bool Exists(std::string_view path) const;
    const std::filesystem::path& Root() const { return root_; }

    /// The folder "resources" beside the program, or under ../share/boltwise once installed.
    static std::optional<std::filesystem::path> FindBeside(const std::filesystem::path& program);

private:
    std::optional<std::filesystem::path> Locate(std::string_view path) const;

    std::filesystem::path root_;
};

/// Reads a whole file; an error names the file.
Expected<std::string> ReadTextFile(const std::filesystem::path& path);
/// Writes a whole file through a temporary beside it, so readers never see half of it.
Status WriteTextFile(const std::filesystem::path& path, std::string_view text);

}  // namespace engine
