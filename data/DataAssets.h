// The authored data the player record leans on: the theme catalogue and the adventure picture
// masks, read from the resources with errors that name the file at fault.
#pragma once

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

    std::vector<ThemeData> themeDatas;
    /// Each a JSON array of 0s and 1s, in the natural order of the file names
    /// (Matrix_2 before Matrix_10).
    std::vector<std::string> textAssetAdventures;

    static engine::Expected<DataAssets> Load(const engine::Resources& resources);
    static engine::Expected<std::vector<ThemeData>> LoadThemeDatas(
        const engine::Resources& resources);
    static engine::Expected<std::vector<std::string>> LoadAdventureMasks(
        const engine::Resources& resources);

    /// A JSON array of themes holding each id 0 … 48 exactly once; `file` names it in errors.
    static engine::Expected<std::vector<ThemeData>> ParseThemeDatas(std::string_view text,
                                                                    std::string_view file);
    /// A JSON array of cells, each 0 or 1.
    static engine::Expected<std::vector<int>> ParseMask(std::string_view text,
                                                        std::string_view file);
};

}  // namespace boltwise
