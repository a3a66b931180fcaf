// The adventure mask editor: a 9 x 14 grid of picture cells, loaded from a mask file of the
// folder typed into it and saved into the data folder for the adventure to take up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Cheat/UI1Cell.h"
#include "engine/Expected.h"

namespace boltwise {

class UIAdventure {
public:
    static constexpr int maxCell = 126;
    static constexpr int kColumns = 9;
    static constexpr int kRows = 14;

    /// `dataFolder` receives saved masks; `adventureFolder` is where the shipped masks are.
    UIAdventure(std::filesystem::path dataFolder, std::string adventureFolder);

    std::vector<UI1Cell> cells;
    /// The folder field, the mask file list and its choice, and the level field. Their names
    /// are the developer panels' only ones of their kind, so a script's bare name reaches them.
    std::string inputFieldFolder;
    std::vector<std::string> dropdownMask;
    int dropdownMaskValue = 0;
    std::string inputFieldMaskLevel;
    /// What the last operation said, for the panel to show.
    std::string message;

    /// The first time the editor opens: 126 cells at 0 and the dropdownMask filled from the
    /// folder. Later calls leave the cells alone.
    void OnEnable();
    /// Lists the folder typed in `inputFieldFolder` into the dropdownMask; an error keeps the list.
    engine::Status FillDropdown();
    void SwapCell(int index);
    /// Applies the chosen mask file; a file that is missing or is not a JSON array of
    /// integers changes no cell.
    engine::Status LoadAdventure();
    /// Writes the 126 values to "New/Adventure/Matrix_<level>.txt" under the data folder.
    engine::Status Save();
    /// Where Save writes for the level field's current text.
    engine::Expected<std::filesystem::path> SavePath() const;
    std::vector<int> Values() const;

private:
    engine::Status Report(engine::Status status, const std::string& done);

    std::filesystem::path dataFolder_;
    std::string adventureFolder_;
    bool enabled_ = false;
};

}  // namespace boltwise
