// Folder listing, contained names and atomic writes for the developer panels.
#include "Cheat/DevFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace boltwise::devfiles {
namespace fs = std::filesystem;

namespace {

// Checks names and folders typed into the panels, and lists, reads and writes files. FileInFolder
// tests the name, then the folder, and joins the two without asking whether the file exists.
// ReadText and WriteTextAtomic take a path as given, so name checks belong before them. Failures
// come back as errors that carry a reason.
engine::Expected<fs::path> ExistingFolder(std::string_view folder) {
    if (folder.empty()) {
        return engine::Error{"no folder given"};
    }
    std::error_code error;
    const fs::path path{std::string(folder)};
    if (!fs::is_directory(path, error)) {
        return engine::Error{"the folder " + path.string() + " does not exist"};
    }
    return path;
}

}  // namespace

engine::Status CheckFileName(std::string_view name) {
    const std::string typed(name);
    if (typed.empty()) {
        return engine::Error{"no file name given"};
    }
    // A name is one entry of the folder: anything that could walk elsewhere is refused
    // before the folder is even looked at.
    if (typed.find('/') != std::string::npos || typed.find('\\') != std::string::npos) {
        return engine::Error{"the file name \"" + typed + "\" must not contain a separator"};
    }
    if (typed == "." || typed == "..") {
        return engine::Error{"the file name \"" + typed + "\" is not a file of the folder"};
    }
    // A string_view can carry a NUL, while system file calls end a name there and would reach a
    // different file.
    if (typed.find('\0') != std::string::npos) {
        return engine::Error{"the file name contains a NUL character"};
    }
    return engine::Status::Ok();
}

engine::Expected<fs::path> FileInFolder(std::string_view folder, std::string_view name) {
    if (auto checked = CheckFileName(name); !checked) {
        return engine::Error{checked.error()};
    }
    auto path = ExistingFolder(folder);
    if (!path) {
        return engine::Error{path.error()};
    }
    return path.value() / std::string(name);
}

engine::Expected<std::vector<std::string>> ListFolder(std::string_view folder) {
    auto path = ExistingFolder(folder);
    if (!path) {
        return engine::Error{path.error()};
    }
    std::vector<std::string> names;
    std::error_code error;
    // If the folder cannot be opened, the loop runs zero times and `error` is reported after it.
    for (const auto& entry : fs::directory_iterator(path.value(), error)) {
        // Has its own code, so an entry whose kind cannot be read is skipped without failing the
        // listing.
        std::error_code kindError;
        if (!entry.is_regular_file(kindError)) {
            continue;
        }
        std::string name = entry.path().filename().string();
        // The size test comes first because the subtraction is unsigned and would wrap on a
        // shorter name.
        if (name.size() >= 5 && name.compare(name.size() - 5, 5, ".meta") == 0) {
            continue;
        }
        names.push_back(std::move(name));
    }
    if (error) {
        return engine::Error{"cannot list " + path.value().string() + ": " + error.message()};
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

engine::Expected<std::string> ReadText(const fs::path& file) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return engine::Error{"the file " + file.string() + " does not exist"};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return engine::Error{"cannot open " + file.string()};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, since copying an empty file sets the fail bit on `text`; an empty
    // file thus gives an empty string.
    if (in.bad()) {
        return engine::Error{"cannot read " + file.string()};
    }
    return text.str();
}

engine::Status WriteTextAtomic(const fs::path& file, std::string_view text) {
    std::error_code error;
    // A bare file name has no parent folder to make.
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), error);
        if (error) {
            return engine::Error{"cannot make the folder " + file.parent_path().string() + ": " +
                                 error.message()};
        }
    }
    fs::path temporary = file;
    // "a.txt" is first written as "a.txt.writing" in the same folder, so the rename stays within
    // one file system.
    temporary += ".writing";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return engine::Error{"cannot write " + temporary.string()};
        }
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Forces buffered bytes out now, so that a full disk shows up before the old file is
        // replaced.
        out.flush();
        if (!out) {
            // Windows does not delete a file that is still open, so the stream is closed first.
            out.close();
            fs::remove(temporary, error);
            return engine::Error{"cannot write " + temporary.string()};
        }
    }
    fs::rename(temporary, file, error);
    if (error) {
        // A separate code keeps the rename's reason for the message below.
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return engine::Error{"cannot replace " + file.string() + ": " + error.message()};
    }
    return engine::Status::Ok();
}

engine::Expected<fs::path> UnderDataFolder(const fs::path& dataFolder, std::string_view relative) {
    // Folds inner dot-dots so that a path that climbs out starts with "..": "a/../../b" becomes
    // "../b".
    const fs::path path = fs::path(std::string(relative)).lexically_normal();
    if (path.empty() || path.is_absolute() || *path.begin() == "..") {
        return engine::Error{"refusing a path outside the data folder: " + std::string(relative)};
    }
    return dataFolder / path;
}

}  // namespace boltwise::devfiles
