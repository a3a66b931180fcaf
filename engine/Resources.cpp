/*
 * Finds text assets under a root folder and reads or writes whole files. Lookups pass through
 * Locate, which refuses some paths and then tries a few extensions, so Exists and LoadText agree
 * on which file a name means. Failures come back as values carrying a message, not as exceptions
 * from the file calls that take an error code.
 */
#include "engine/Resources.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Asset paths come from code and data files; none may climb out of the resource root.
bool IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') {
        return false;
    }
    // Whole components are compared, so "a..b" passes while "a/../b" is refused, even though it
    // would stay under the root.
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
    if (!IsSafeRelative(path)) {
        return std::nullopt;
    }
    const std::filesystem::path base = root_ / std::filesystem::path(path);
    for (const char* extension : {".txt", ".json", ""}) {
        std::filesystem::path candidate = base;
        // Appends to the file name without a separator and keeps any dot already there: "Lv_1.2"
        // becomes "Lv_1.2.txt".
        candidate += extension;
        std::error_code ec;
        // With an error code, a missing file simply reads as false and the next extension is
        // tried.
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

Expected<std::string> Resources::LoadText(std::string_view path) const {
    const auto file = Locate(path);
    if (!file) {
        return Error{"resource not found: " + std::string(path) + " (under " + root_.string() +
                     ")"};
    }
    return ReadTextFile(*file);
}

bool Resources::Exists(std::string_view path) const {
    return Locate(path).has_value();
}

std::optional<std::filesystem::path> Resources::FindBeside(const std::filesystem::path& program) {
    std::error_code ec;
    // Resolves symbolic links, so a program started through a link looks beside its real location.
    // If that fails, the path is used as given.
    std::filesystem::path dir = std::filesystem::weakly_canonical(program, ec).parent_path();
    if (ec) {
        dir = program.parent_path();
    }
    for (const auto& candidate :
         {dir / "resources", dir / ".." / "share" / "boltwise" / "resources"}) {
        if (std::filesystem::is_directory(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

Expected<std::string> ReadTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Error{"cannot read " + path.string()};
    }
    std::ostringstream text;
    // An empty file sets the fail bit on the output stream only, so it reads as an empty string
    // and not as an error.
    text << in.rdbuf();
    if (in.bad()) {
        return Error{"cannot read " + path.string()};
    }
    return text.str();
}

Status WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return Error{"cannot create " + path.parent_path().string() + ": " + ec.message()};
        }
    }
    std::filesystem::path temporary = path;
    // Staying in the target's folder keeps the rename within one file system.
    temporary += ".tmp";
    {
        // The stream closes at the end of this block, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!out) {
            return Error{"cannot write " + temporary.string()};
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        return Error{"cannot write " + path.string() + ": " + ec.message()};
    }
    return Status::Ok();
}

}  // namespace engine
