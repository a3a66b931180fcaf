// Loading and checking the theme catalogue and the adventure masks.
#include "data/DataAssets.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>
#include <tuple>

#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Number.h"

namespace boltwise {
namespace {

// Reads the theme catalogue and the adventure masks from disk and refuses text that breaks their
// format, handing back either usable data or an error. Loading the shipped data is all or nothing:
// the first bad file ends it. Mask files are listed, sorted by natural name and parsed once as a
// check, but what is kept is their text, to be parsed again when a picture is needed. The
// developer's saved masks take the same path, except that a bad one is logged and left out. The
// two parse functions work on text alone and touch no disk.
engine::Error FileError(std::string_view file, const std::string& problem) {
    return engine::Error{std::string(file) + ": " + problem};
}

/// "Matrix_12" sorts as ("Matrix_", 12, "Matrix_12") so that numbers compare as numbers.
std::tuple<std::string, unsigned long long, std::string> NaturalKey(
    const std::filesystem::path& file) {
    // Only digits at the very end of the stem count as the number. "Level_007" gives ("Level_",
    // 7), while "12_a" ends in a letter and gets the value 0.
    const std::string stem = file.stem().string();
    std::size_t digits = stem.size();
    // The cast matters for file names with bytes above 127: a plain char may be negative there,
    // and std::isdigit is undefined for such a value.
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(stem[digits - 1]))) {
        --digits;
    }
    // The bounds on its length keep std::stoull from throwing: an empty text holds no number, and
    // nineteen nines are still below the largest 64-bit unsigned value.
    const std::string number = stem.substr(digits);
    // Twenty digits or more cannot be a mask number we wrote; they sort by their text.
    const unsigned long long value = number.empty() || number.size() > 19 ? 0 : std::stoull(number);
    // The full file name settles ties, so "Matrix_3.json" and "Matrix_3.txt", or "Matrix_2" and
    // "Matrix_02", still have one fixed order.
    return {stem.substr(0, digits), value, file.filename().string()};
}

/// The JSON array in `text`; `notArray` says what the file should have held instead.
engine::Expected<engine::Json> ParseArray(std::string_view text, std::string_view file,
                                          const std::string& notArray) {
    auto json = engine::ParseJson(text);
    if (!json) {
        return FileError(file, json.error());
    }
    // An object or a bare number is valid JSON too, so the shape needs its own test before callers
    // walk the entries by index.
    if (!json.value().is_array()) {
        return FileError(file, notArray);
    }
    return json;
}

// Folders are passed over, and so is an entry whose kind cannot be read, because the test is then
// false. The extension is compared as written: "Matrix_1.TXT" is not taken.
bool IsMaskFile(const std::filesystem::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec)) {
        return false;
    }
    const std::string extension = entry.path().extension().string();
    return extension == ".txt" || extension == ".json";
}

/// The mask files of `folder` in natural name order.
engine::Expected<std::vector<std::filesystem::path>> ListMaskFiles(
    const std::filesystem::path& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // If the folder cannot be opened, the iterator starts at its end, the loop does not run, and
    // ec carries the reason to the check below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (IsMaskFile(entry)) {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        return engine::Error{"cannot list " + folder.string() + ": " + ec.message()};
    }
    // A directory is listed in no promised order, and the player record names its mask by position
    // in the list. Without the sort the same index could mean another picture on another device.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return NaturalKey(a) < NaturalKey(b); });
    return files;
}

/// The text of the mask file, checked.
engine::Expected<std::string> ReadMask(const std::filesystem::path& file) {
    auto text = engine::ReadTextFile(file);
    if (!text) {
        return engine::Error{text.error()};
    }
    // The parsed cells are dropped; this only proves that the text will parse when the picture is
    // asked for later.
    if (auto cells = DataAssets::ParseMask(text.value(), file.string()); !cells) {
        return engine::Error{cells.error()};
    }
    return text;
}

}  // namespace

engine::Expected<DataAssets> DataAssets::Load(const engine::Resources& resources) {
    auto themes = LoadThemeDatas(resources);
    if (!themes) {
        return engine::Error{themes.error()};
    }
    auto masks = LoadAdventureMasks(resources);
    if (!masks) {
        return engine::Error{masks.error()};
    }
    return DataAssets{std::move(themes).value(), std::move(masks).value()};
}

engine::Expected<std::vector<ThemeData>> DataAssets::LoadThemeDatas(
    const engine::Resources& resources) {
    const std::filesystem::path file = resources.Root() / kThemeCatalogue;
    auto text = engine::ReadTextFile(file);
    if (!text) {
        return engine::Error{"theme catalogue missing: " + text.error()};
    }
    return ParseThemeDatas(text.value(), file.string());
}

engine::Expected<std::vector<std::string>> DataAssets::LoadAdventureMasks(
    const engine::Resources& resources) {
    const std::filesystem::path folder = resources.Root() / kAdventureFolder;
    std::error_code ec;
    // False for a missing folder and for a plain file of that name alike. An empty folder passes
    // and gives an empty list, not an error.
    if (!std::filesystem::is_directory(folder, ec)) {
        return engine::Error{"adventure mask folder missing: " + folder.string()};
    }
    auto files = ListMaskFiles(folder);
    if (!files) {
        return engine::Error{files.error()};
    }
    std::vector<std::string> masks;
    for (const auto& file : files.value()) {
        auto text = ReadMask(file);
        if (!text) {
            return engine::Error{text.error()};
        }
        masks.push_back(std::move(text).value());
    }
    return masks;
}

std::filesystem::path DataAssets::DeveloperFolder(const std::filesystem::path& dataDir) {
    return dataDir / "dev";
}

std::vector<std::string> DataAssets::LoadSavedAdventureMasks(
    const std::filesystem::path& developerFolder) {
    const std::filesystem::path folder = developerFolder / kSavedAdventureFolder;
    std::error_code ec;
    if (!std::filesystem::exists(folder, ec)) {
        return {};
    }
    // The developer's own files: one bad save must not keep the game from starting.
    auto files = ListMaskFiles(folder);
    if (!files) {
        engine::Log::Error("saved adventure masks skipped: " + files.error());
        return {};
    }
    std::vector<std::string> masks;
    for (const auto& file : files.value()) {
        auto text = ReadMask(file);
        if (!text) {
            engine::Log::Error("saved adventure mask skipped: " + text.error());
            // No placeholder is left for a skipped file, so positions count only the masks that
            // passed.
            continue;
        }
        masks.push_back(std::move(text).value());
    }
    return masks;
}

// Each call appends again, so call it once, and before the assets are moved into the Database.
void DataAssets::AddSavedAdventureMasks(const std::filesystem::path& developerFolder) {
    std::vector<std::string> saved = LoadSavedAdventureMasks(developerFolder);
    textAssetAdventures.insert(textAssetAdventures.end(), std::make_move_iterator(saved.begin()),
                               std::make_move_iterator(saved.end()));
}

engine::Expected<std::vector<ThemeData>> DataAssets::ParseThemeDatas(std::string_view text,
                                                                     std::string_view file) {
    auto json = ParseArray(text, file, "the theme catalogue must be a JSON array of themes");
    if (!json) {
        return engine::Error{json.error()};
    }
    const engine::Json& doc = json.value();
    std::vector<ThemeData> themes;
    std::set<int> ids;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& item = doc[i];
        const std::string where = "theme entry " + std::to_string(i);
        if (!item.is_object()) {
            return FileError(file, where + " is not an object");
        }
        for (const char* key : {"id", "typeTheme"}) {
            if (!item.contains(key) || !item[key].is_number_integer()) {
                return FileError(file, where + ": \"" + key + "\" must be an integer");
            }
        }
        // The sprite may be absent; only a sprite of the wrong kind is refused.
        if (item.contains("sprite") && !item["sprite"].is_string()) {
            return FileError(file, where + ": \"sprite\" must be a text");
        }
        // The record keeps one owned flag per id, so an id is a place in it, not a label.
        if (auto problem = engine::OutsideBounds("id", item["id"].get<std::int64_t>(),
                                                 std::int64_t{0}, std::int64_t{kThemeCount - 1})) {
            return FileError(file, where + ": " + *problem);
        }
        const std::int64_t type = item["typeTheme"].get<std::int64_t>();
        // Adventure serves as the upper limit, so a kind added after it in the enum is refused
        // here until this line names the new last one.
        if (type < 0 || type > static_cast<int>(ThemeData::TypeTheme::Adventure)) {
            return FileError(file, where + ": unknown typeTheme " + std::to_string(type));
        }
        ThemeData theme;
        from_json(item, theme);
        if (!ids.insert(theme.id).second) {
            return FileError(file, "theme id " + std::to_string(theme.id) + " appears twice");
        }
        themes.push_back(std::move(theme));
    }
    // Range and duplicates are already checked, so a full pass here means exactly one entry per
    // id. An empty array gets through the loop above and fails here on id 0.
    for (int id = 0; id < kThemeCount; ++id) {
        if (!ids.contains(id)) {
            return FileError(file, "theme id " + std::to_string(id) + " is missing (ids 0 to " +
                                       std::to_string(kThemeCount - 1) + " are needed)");
        }
    }
    // The themes stay in file order, which need not be id order; look one up by its id, not by its
    // position.
    return themes;
}

engine::Expected<std::vector<int>> DataAssets::ParseMask(std::string_view text,
                                                         std::string_view file) {
    auto json = ParseArray(text, file, "an adventure mask must be a JSON array of 0s and 1s");
    if (!json) {
        return engine::Error{json.error()};
    }
    const engine::Json& doc = json.value();
    // The limit is 9 * 14 = 126 cells, so 127 are refused. A shorter array is accepted, and an
    // empty one gives no cells.
    if (doc.size() > static_cast<std::size_t>(kMaskCells)) {
        return FileError(file, std::to_string(doc.size()) + " cells; a picture has at most " +
                                   std::to_string(kMaskCells));
    }
    std::vector<int> cells;
    cells.reserve(doc.size());
    for (std::size_t i = 0; i < doc.size(); ++i) {
        const auto& cell = doc[i];
        // The kind is tested before the value is read, so true, "1" and 1.0 are refused instead of
        // being converted.
        if (!cell.is_number_integer() ||
            (cell.get<std::int64_t>() != 0 && cell.get<std::int64_t>() != 1)) {
            return FileError(file, "cell " + std::to_string(i) + " is " + engine::DumpJson(cell) +
                                       ", not 0 or 1");
        }
        cells.push_back(cell.get<int>());
    }
    return cells;
}

}  // namespace boltwise
