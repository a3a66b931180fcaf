// The authored data the player record leans on: the theme catalogue and the adventure picture
// masks, read from the resources with errors that name the file at fault, and the masks the
// developer's mask editor saved into the player's data folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "data/ThemeData.h"
#include "engine/Expected.h"
#include "engine/Resources.h"

namespace boltwise {

struct DataAssets {
    /// Under the resource root: the catalogue file and the folder of masks.
    static constexpr std::string_view kThemeCatalogue = "Theme/ThemeDatas.json";
    static constexpr std::string_view kAdventureFolder = "Adventure";
    static constexpr int kThemeCount = 49;
    /// The cells of an adventure picture: 9 across, 14 down.
    static constexpr int kMaskCells = 9 * 14;
    /// Under the developer tools' folder: where the mask editor saves.
    static constexpr std::string_view kSavedAdventureFolder = "New/Adventure";

    std::vector<ThemeData> themeDatas;
    /// Each a JSON array of 0s and 1s, in the natural order of the file names
    /// (Matrix_2 before Matrix_10): the shipped masks, then those the developer saved.
    std::vector<std::string> textAssetAdventures;

    static engine::Expected<DataAssets> Load(const engine::Resources& resources);
    static engine::Expected<std::vector<ThemeData>> LoadThemeDatas(
        const engine::Resources& resources);
    static engine::Expected<std::vector<std::string>> LoadAdventureMasks(
        const engine::Resources& resources);
    /// The developer tools' folder inside the player's data folder `dataDir`, shared by the
    /// tools that write into it and the game that reads the saved masks back.
    static std::filesystem::path DeveloperFolder(const std::filesystem::path& dataDir);
    /// The masks saved under `developerFolder`, in natural name order. A file that cannot be
    /// read or is no mask is left out with an error in the log; no folder holds none.
    static std::vector<std::string> LoadSavedAdventureMasks(
        const std::filesystem::path& developerFolder);
    /// Appends the saved masks after the shipped ones, so a record's mask index keeps naming
    /// the mask it named.
    void AddSavedAdventureMasks(const std::filesystem::path& developerFolder);

    /// A JSON array of themes holding each id 0 … 48 exactly once; `file` names it in errors.
    static engine::Expected<std::vector<ThemeData>> ParseThemeDatas(std::string_view text,
                                                                    std::string_view file);
    /// A JSON array of at most kMaskCells cells, each 0 or 1.
    static engine::Expected<std::vector<int>> ParseMask(std::string_view text,
                                                        std::string_view file);
};

}  // namespace boltwise
