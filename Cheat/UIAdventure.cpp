// The adventure mask editor's cells and files.
#include "Cheat/UIAdventure.h"

#include "Cheat/DevFiles.h"
#include "engine/Json.h"
#include "engine/Log.h"

namespace boltwise {

// Keeps a grid of on/off cells and moves it between memory and JSON mask files. OnEnable creates
// the cells once, FillDropdown lists the files of the current folder, LoadAdventure turns the
// chosen one into cell values, and Save writes the cells under the data folder, which is separate
// from the folder being listed. Operations that return a status pass it through Report, so the
// panel's message follows the latest outcome.
UIAdventure::UIAdventure(std::filesystem::path dataFolder, std::string adventureFolder)
    : dataFolder_(std::move(dataFolder)), adventureFolder_(std::move(adventureFolder)) {}

void UIAdventure::OnEnable() {
    if (enabled_) {
        return;
    }
    // Set before the folder is listed, so a failed listing is not retried by later calls;
    // FillDropdown has to be called for that.
    enabled_ = true;
    cells.assign(maxCell, UI1Cell{});
    for (int i = 0; i < maxCell; ++i) {
        cells[static_cast<std::size_t>(i)].id = i;
    }
    inputFieldFolder = adventureFolder_;
    (void)FillDropdown();
}

engine::Status UIAdventure::FillDropdown() {
    auto names = devfiles::ListFolder(inputFieldFolder);
    if (!names) {
        return Report(engine::Error{names.error()}, "");
    }
    dropdownMask = std::move(names).value();
    // The old choice was an index into the replaced list. With an empty list, 0 is out of range
    // too and LoadAdventure answers "no mask chosen".
    dropdownMaskValue = 0;
    return Report(engine::Status::Ok(), std::to_string(dropdownMask.size()) + " masks listed");
}

// An index outside the grid is ignored, as is every index before OnEnable has created the cells.
void UIAdventure::SwapCell(int index) {
    if (index >= 0 && index < static_cast<int>(cells.size())) {
        cells[static_cast<std::size_t>(index)].SwapCell();
    }
}

engine::Status UIAdventure::LoadAdventure() {
    if (dropdownMaskValue < 0 || dropdownMaskValue >= static_cast<int>(dropdownMask.size())) {
        return Report(engine::Error{"no mask chosen"}, "");
    }
    const std::string& name = dropdownMask[static_cast<std::size_t>(dropdownMaskValue)];
    auto file = devfiles::FileInFolder(inputFieldFolder, name);
    if (!file) {
        return Report(engine::Error{file.error()}, "");
    }
    auto text = devfiles::ReadText(file.value());
    if (!text) {
        return Report(engine::Error{text.error()}, "");
    }
    auto json = engine::ParseJson(text.value());
    if (!json) {
        return Report(engine::Error{name + " is not JSON: " + json.error()}, "");
    }
    if (!json.value().is_array() || json.value().size() > static_cast<std::size_t>(maxCell)) {
        return Report(engine::Error{name + " is not an array of at most " +
                                    std::to_string(maxCell) + " integers"},
                      "");
    }
    // Values are collected first and applied only after the whole array has passed, so a bad entry
    // halfway leaves the grid as it was.
    std::vector<int> values;
    for (const auto& value : json.value()) {
        if (!value.is_number_integer()) {
            return Report(
                engine::Error{name + " holds " + engine::DumpJson(value) + ", not an integer"}, "");
        }
        values.push_back(value.get<int>());
    }
    OnEnable();
    // A short mask switches the remaining cells off: [0, 5] leaves cell 0 off, turns cell 1 on and
    // clears the other 124.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].SetValue(i < values.size() ? values[i] : 0);
    }
    return Report(engine::Status::Ok(), "loaded " + name);
}

engine::Expected<std::filesystem::path> UIAdventure::SavePath() const {
    // The level text becomes part of a file name, so it is checked before the path is built; "12"
    // gives Matrix_12.txt.
    if (inputFieldMaskLevel.empty() || !devfiles::CheckFileName(inputFieldMaskLevel)) {
        return engine::Error{"the level \"" + inputFieldMaskLevel + "\" cannot name a mask file"};
    }
    return devfiles::UnderDataFolder(dataFolder_,
                                     "New/Adventure/Matrix_" + inputFieldMaskLevel + ".txt");
}

engine::Status UIAdventure::Save() {
    // Without this, saving before the editor was opened would write an empty array instead of 126
    // zeros.
    OnEnable();
    auto path = SavePath();
    if (!path) {
        return Report(engine::Error{path.error()}, "");
    }
    engine::Json array = engine::Json::array();
    for (int value : Values()) {
        array.push_back(value);
    }
    return Report(devfiles::WriteTextAtomic(path.value(), engine::DumpJson(array, 4)),
                  "saved " + path.value().string());
}

std::vector<int> UIAdventure::Values() const {
    std::vector<int> values;
    values.reserve(cells.size());
    for (const UI1Cell& cell : cells) {
        values.push_back(cell.valueCell);
    }
    return values;
}

// Hands the status back unchanged so callers can return it directly. `done` is used only on
// success, which is why failing callers pass an empty text.
engine::Status UIAdventure::Report(engine::Status status, const std::string& done) {
    if (status) {
        message = done;
    } else {
        message = status.error();
        engine::Log::Error("UIAdventure: " + status.error());
    }
    return status;
}

}  // namespace boltwise
