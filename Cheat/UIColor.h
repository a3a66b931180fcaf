// The colour editor: picks a nut colour, edits its base and glow live on the board, and
// loads and saves colour sets, each colour written as "RGBA(r, g, b, a)".
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Cheat/DevGameActions.h"
#include "engine/Expected.h"
#include "engine/Math.h"
#include "puzzle/StructManager.h"

namespace boltwise {

/// One colour of a set: the nut colour and its texts, base first, then glow; the two after
/// them are kept empty.
struct DataColor {
    TypeHop typeHop = TypeHop::BLUE2;
    std::vector<std::string> color;
};

/// "RGBA(r, g, b, a)", each component with three decimals.
std::string ColorToString(engine::Color color);
/// Reads the form above; an error says what is wrong with the text.
engine::Expected<engine::Color> StringToColor(std::string_view Body_Color);

/// A colour set as the editor writes it: an indented JSON list of DataColor.
std::string DataColorsToJson(const std::vector<DataColor>& colors);
/// Reads a colour set; every entry needs a nut colour 0 .. 12 and readable base and glow texts.
engine::Expected<std::vector<DataColor>> ParseDataColors(std::string_view text,
                                                         std::string_view source);

class UIColor {
public:
    static constexpr engine::Color kSelected{0, 1, 0, 1};

    /// `defaultSet` is the shipped colour set's text, `colorFolder` the folder the folder
    /// field starts with, `dataFolder` where SaveDataColor writes.
    UIColor(DevGameActions& game, std::string defaultSet, std::string colorFolder,
            std::filesystem::path dataFolder);

    std::vector<std::string> dropdownNames;
    int dropdown = 0;
    /// The preview mesh shows this nut colour's material (-1: none yet).
    int previewMaterial = -1;
    std::array<engine::Color, 2> imgBtn{engine::Color::White(), engine::Color::White()};
    std::array<engine::Color, 2> imgSelected{engine::Color::White(), engine::Color::White()};
    engine::Color picker = engine::Color::White();
    bool pickerShown = false;
    std::vector<DataColor> dataColors;
    int colorSelected = 0;
    std::string inputFieldColorFolder;
    std::vector<std::string> dropdownColorFile;
    int dropdownColorFileValue = 0;
    std::string inputFieldSave;
    std::string message;

    /// The editor's start: the colour names, the default set, the folder field.
    engine::Status Start();
    /// A new colour choice: the preview takes that colour's material and the swatches its set
    /// entry.
    engine::Status ChangeColorMesh();
    engine::Status ShowColor(int index);
    /// The picker moved to `color`: the selected swatch and the board's material follow.
    engine::Status ChangeColorFlex(engine::Color color);
    engine::Status SetColorDefault();
    engine::Status GetFolder();
    engine::Status LoadColorFromFolder();
    engine::Status SaveColorToFolder();
    /// The board's colour table as a set, to "New/DataColor/Default.txt" in the data folder.
    engine::Status SaveDataColor();

private:
    engine::Status ApplySet(std::vector<DataColor> colors, const std::string& from);
    engine::Status Report(engine::Status status, const std::string& done);
    /// The chosen option's nut colour, when the choice is one (options 2 and on).
    int ChosenColor() const { return dropdown > 1 ? dropdown - 2 : -1; }

    DevGameActions& game_;
    std::string defaultSet_;
    std::string colorFolder_;
    std::filesystem::path dataFolder_;
};

}  // namespace boltwise
