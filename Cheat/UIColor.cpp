// The colour editor and the colour text form.
#include "Cheat/UIColor.h"

#include <cmath>
#include <cstdio>

#include "Cheat/DevFiles.h"
#include "Cheat/DropDownColor.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Number.h"

namespace boltwise {
namespace {

// Turns colours into RGBA text and back, reads and writes colour sets as JSON, and drives an
// editor over them. A set passes through ParseDataColors into dataColors, where an entry is found
// by its position in the list, and from there into the swatches and the game's nut colour table. A
// live edit takes the shorter way, from the picker straight into that table. Choosing a nut colour
// must come before opening or moving the picker, because both need previewMaterial. The editor's
// operations end in Report, which leaves their outcome in message.
constexpr std::string_view kPrefix = "RGBA(";
// HIDDEN is the highest nut colour accepted, so valid indices run from 0 to kTableSize - 1.
constexpr int kTableSize = static_cast<int>(TypeHop::HIDDEN) + 1;

// Strips only spaces and tabs. The result is a view into the caller's text, so it must not outlive
// that text; an all-blank text ends up empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::string ColorToString(engine::Color color) {
    char text[96];
    // Three decimals lose precision: 0.12345 is written as 0.123 and reads back as that. snprintf
    // cuts a text that would not fit the buffer rather than writing past it.
    std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(color.r),
                  static_cast<double>(color.g), static_cast<double>(color.b),
                  static_cast<double>(color.a));
    return text;
}

engine::Expected<engine::Color> StringToColor(std::string_view Body_Color) {
    const std::string whole(Body_Color);
    // A text that passes has at least six characters, so the length computed below cannot wrap:
    // "RGBA()" gives 6 - 5 - 1 = 0.
    if (Body_Color.size() <= kPrefix.size() || Body_Color.substr(0, kPrefix.size()) != kPrefix ||
        Body_Color.back() != ')') {
        return engine::Error{"\"" + whole + "\" is not written as RGBA(r, g, b, a)"};
    }
    std::string_view body =
        Body_Color.substr(kPrefix.size(), Body_Color.size() - kPrefix.size() - 1);
    float parts[4];
    int count = 0;
    while (true) {
        const auto comma = body.find(',');
        // Without a further comma the position is npos, and substr then takes all that is left as
        // the last component.
        const std::string_view part = Trim(body.substr(0, comma));
        // Tested before the store, so a fifth component never writes past parts. "RGBA(1, 2, 3,
        // 4,)" also ends here, because its last comma starts a fifth, empty component.
        if (count == 4) {
            return engine::Error{"\"" + whole + "\" has more than four components"};
        }
        const auto value = engine::ParseWholeNumber<float>(part);
        if (!value) {
            return engine::Error{"\"" + whole + "\": \"" + std::string(part) +
                                 "\" is not a number"};
        }
        parts[count++] = *value;
        if (comma == std::string_view::npos) {
            break;
        }
        body.remove_prefix(comma + 1);
    }
    if (count != 4) {
        return engine::Error{"\"" + whole + "\" has " + std::to_string(count) +
                             " components, not four"};
    }
    return engine::Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string DataColorsToJson(const std::vector<DataColor>& colors) {
    engine::Json list = engine::Json::array();
    for (const DataColor& entry : colors) {
        engine::Json item = engine::Json::object();
        item["typeHop"] = static_cast<int>(entry.typeHop);
        item["color"] = entry.color;
        list.push_back(std::move(item));
    }
    return engine::DumpJson(list, 4);
}

// Stops at the first bad entry and returns its error, so a caller gets a whole set or none. An
// empty list is accepted, and repeated nut colours are kept in list order.
engine::Expected<std::vector<DataColor>> ParseDataColors(std::string_view text,
                                                         std::string_view source) {
    const std::string where(source);
    auto json = engine::ParseJson(text);
    if (!json) {
        return engine::Error{where + " is not JSON: " + json.error()};
    }
    if (!json.value().is_array()) {
        return engine::Error{where + " is not a list of colours"};
    }
    std::vector<DataColor> colors;
    for (const auto& item : json.value()) {
        // Each accepted entry is pushed before the next is read, so the size is the zero-based
        // index of the current one.
        const std::string at = where + " entry " + std::to_string(colors.size());
        if (!item.is_object() || !item.contains("typeHop") ||
            !item["typeHop"].is_number_integer() || !item.contains("color") ||
            !item["color"].is_array()) {
            return engine::Error{at + " needs an integer typeHop and a list of colour texts"};
        }
        const int type = item["typeHop"].get<int>();
        // Checked before the cast, so that only numbers in the table's range become a TypeHop.
        if (type < 0 || type >= kTableSize) {
            return engine::Error{at + ": typeHop " + std::to_string(type) + " is not a nut colour"};
        }
        DataColor entry;
        entry.typeHop = static_cast<TypeHop>(type);
        for (const auto& part : item["color"]) {
            if (!part.is_string()) {
                return engine::Error{at + ": colour " + engine::DumpJson(part) + " is not a text"};
            }
            entry.color.push_back(part.get<std::string>());
        }
        // The editor reads color[0] and color[1] without checking the length again, so both must
        // exist here.
        if (entry.color.size() < 2) {
            return engine::Error{at + " needs a base and a glow colour"};
        }
        // Only base and glow have to read as colours; later texts are kept as they are.
        for (int i = 0; i < 2; ++i) {
            if (auto read = StringToColor(entry.color[static_cast<std::size_t>(i)]); !read) {
                return engine::Error{at + ": " + read.error()};
            }
        }
        colors.push_back(std::move(entry));
    }
    return colors;
}

// Keeps a reference to game, which must outlive the editor. The default set stays plain text until
// Start or SetColorDefault parses it.
UIColor::UIColor(DevGameActions& game, std::string defaultSet, std::string colorFolder,
                 std::filesystem::path dataFolder)
    : game_(game),
      defaultSet_(std::move(defaultSet)),
      colorFolder_(std::move(colorFolder)),
      dataFolder_(std::move(dataFolder)) {}

engine::Status UIColor::Start() {
    // A list that already holds more than 13 names is kept.
    if (dropdownNames.size() <= 13) {
        dropdownNames.assign(DropDownColor::OptionNames().begin(),
                             DropDownColor::OptionNames().end());
    }
    inputFieldColorFolder = colorFolder_;
    auto set = ParseDataColors(defaultSet_, "the default colour set");
    if (!set) {
        // The names and the folder field are already set at this point, while dataColors keeps its
        // earlier content.
        return Report(engine::Error{set.error()}, "");
    }
    dataColors = std::move(set).value();
    return Report(engine::Status::Ok(), "default colours");
}

// Every check comes before the first assignment, so a refused choice leaves the earlier preview
// and swatches in place. The board's table is not touched. With dropdown at 5, ChosenColor gives 3
// and the swatches come from dataColors[3].
engine::Status UIColor::ChangeColorMesh() {
    const int chosen = ChosenColor();
    if (chosen < 0 || chosen >= kTableSize) {
        return Report(engine::Error{"option " + std::to_string(dropdown) +
                                    " is not a nut colour with a material"},
                      "");
    }
    // A parsed set may hold fewer entries than there are nut colours.
    if (chosen >= static_cast<int>(dataColors.size())) {
        return Report(engine::Error{"the colour set has no entry " + std::to_string(chosen)}, "");
    }
    const DataColor& entry = dataColors[static_cast<std::size_t>(chosen)];
    auto base = StringToColor(entry.color[0]);
    auto glow = StringToColor(entry.color[1]);
    if (!base || !glow) {
        return Report(engine::Error{!base ? base.error() : glow.error()}, "");
    }
    previewMaterial = chosen;
    imgSelected = {base.value(), glow.value()};
    return Report(engine::Status::Ok(), dropdownNames[static_cast<std::size_t>(dropdown)]);
}

engine::Status UIColor::ShowColor(int index) {
    if (index != 0 && index != 1) {
        return Report(
            engine::Error{"colour " + std::to_string(index) + " is neither base nor glow"}, "");
    }
    if (previewMaterial < 0) {
        return Report(engine::Error{"choose a nut colour first"}, "");
    }
    colorSelected = index;
    imgBtn[static_cast<std::size_t>(index)] = kSelected;
    // With index 0 or 1, 1 - index is the other button, so just one is highlighted.
    imgBtn[static_cast<std::size_t>(1 - index)] = engine::Color::White();
    const auto table = game_.NutColors();
    const NutMaterialColor& material = table.at(static_cast<std::size_t>(previewMaterial));
    // The picker starts from the board's current colour, which may differ from the set entry shown
    // in the swatch.
    picker = index == 0 ? material.color : material.emission;
    pickerShown = true;
    return Report(engine::Status::Ok(), index == 0 ? "base colour" : "glow colour");
}

// Changes base or glow according to colorSelected, which is 0 (base) until ShowColor picks the
// other. dataColors is not updated, so the edit lives in the game's table and the swatch.
engine::Status UIColor::ChangeColorFlex(engine::Color color) {
    if (previewMaterial < 0) {
        return Report(engine::Error{"choose a nut colour first"}, "");
    }
    picker = color;
    imgSelected[static_cast<std::size_t>(colorSelected)] = color;
    // The local table is edited and handed back whole, which keeps the other nut colours as they
    // were.
    auto table = game_.NutColors();
    NutMaterialColor& material = table.at(static_cast<std::size_t>(previewMaterial));
    (colorSelected == 0 ? material.color : material.emission) = color;
    game_.SetNutColors(table);
    return Report(engine::Status::Ok(), ColorToString(color));
}

// Expects a set that came through ParseDataColors. The whole set replaces dataColors, but only the
// chosen nut colour is written to the board; with dropdown at 0 or 1 neither board nor preview
// changes.
engine::Status UIColor::ApplySet(std::vector<DataColor> colors, const std::string& from) {
    dataColors = std::move(colors);
    const int chosen = ChosenColor();
    if (chosen >= 0 && chosen < kTableSize && chosen < static_cast<int>(dataColors.size())) {
        const DataColor& entry = dataColors[static_cast<std::size_t>(chosen)];
        // Both texts were read when the set was parsed.
        const engine::Color base = StringToColor(entry.color[0]).value();
        const engine::Color glow = StringToColor(entry.color[1]).value();
        imgSelected = {base, glow};
        auto table = game_.NutColors();
        table.at(static_cast<std::size_t>(chosen)) = NutMaterialColor{base, glow};
        game_.SetNutColors(table);
        previewMaterial = chosen;
    }
    return Report(engine::Status::Ok(), "colours from " + from);
}

engine::Status UIColor::SetColorDefault() {
    auto set = ParseDataColors(defaultSet_, "the default colour set");
    if (!set) {
        return Report(engine::Error{set.error()}, "");
    }
    return ApplySet(std::move(set).value(), "the default set");
}

engine::Status UIColor::GetFolder() {
    auto names = devfiles::ListFolder(inputFieldColorFolder);
    if (!names) {
        return Report(engine::Error{names.error()}, "");
    }
    dropdownColorFile = std::move(names).value();
    // The old choice could point past the end of the new list, so it returns to the first file.
    dropdownColorFileValue = 0;
    return Report(engine::Status::Ok(),
                  std::to_string(dropdownColorFile.size()) + " colour files listed");
}

engine::Status UIColor::LoadColorFromFolder() {
    // Also refuses an empty list, where choice 0 is not below size 0.
    if (dropdownColorFileValue < 0 ||
        dropdownColorFileValue >= static_cast<int>(dropdownColorFile.size())) {
        return Report(engine::Error{"no colour file chosen"}, "");
    }
    const std::string& name = dropdownColorFile[static_cast<std::size_t>(dropdownColorFileValue)];
    // The folder is read from the field now, not remembered from the time GetFolder filled the
    // list.
    auto file = devfiles::FileInFolder(inputFieldColorFolder, name);
    if (!file) {
        return Report(engine::Error{file.error()}, "");
    }
    auto text = devfiles::ReadText(file.value());
    if (!text) {
        return Report(engine::Error{text.error()}, "");
    }
    auto set = ParseDataColors(text.value(), name);
    if (!set) {
        return Report(engine::Error{set.error()}, "");
    }
    return ApplySet(std::move(set).value(), name);
}

// Writes the set held in dataColors; colours changed through the picker are in the board's table,
// which SaveDataColor writes.
engine::Status UIColor::SaveColorToFolder() {
    auto file = devfiles::FileInFolder(inputFieldColorFolder, inputFieldSave);
    if (!file) {
        return Report(engine::Error{file.error()}, "");
    }
    return Report(devfiles::WriteTextAtomic(file.value(), DataColorsToJson(dataColors)),
                  "saved " + file.value().string());
}

engine::Status UIColor::SaveDataColor() {
    std::vector<DataColor> colors;
    const auto table = game_.NutColors();
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The table index becomes the typeHop, so list position and nut colour agree when the set
        // is loaded again.
        colors.push_back(
            DataColor{static_cast<TypeHop>(i),
                      {ColorToString(table[i].color), ColorToString(table[i].emission), "", ""}});
    }
    auto path = devfiles::UnderDataFolder(dataFolder_, "New/DataColor/Default.txt");
    if (!path) {
        return Report(engine::Error{path.error()}, "");
    }
    return Report(devfiles::WriteTextAtomic(path.value(), DataColorsToJson(colors)),
                  "saved " + path.value().string());
}

// Hands the status back so that callers can report and return in one step. On failure done is
// ignored, which is why failing callers pass an empty text.
engine::Status UIColor::Report(engine::Status status, const std::string& done) {
    if (status) {
        message = done;
    } else {
        message = status.error();
        engine::Log::Error("UIColor: " + status.error());
    }
    return status;
}

}  // namespace boltwise
