// The level editor, the colour editor and the adventure mask editor.
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/dev/PanelViews.h"
#include "engine/Number.h"
#include "game/DeveloperTools.h"

namespace app {
namespace {

// The name a control is recorded and run under: ShowColor becomes UIGenMap/ShowColor. Message is
// given the same prefix as its owner, so the two should change together or a failed press may not
// be matched to this editor.
std::string GenOp(const char* name) {
    return std::string("UIGenMap/") + name;
}

std::string ColorOp(const char* name) {
    return std::string("UIColor/") + name;
}

std::string MaskOp(const char* name) {
    return std::string("UIAdventure/") + name;
}

/// The option names of a grid cell; the first two say what they do to the slot.
const std::vector<std::string>& CellOptions() {
    // Built once, on the first call, and shared by every cell. Replacing the first two names keeps
    // all positions, so an index into this list is still the dropdown's value; it needs
    // OptionNames to give at least two.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const std::string_view name : boltwise::DropDownColor::OptionNames()) {
            all.emplace_back(name);
        }
        all[0] = "(no slot)";
        all[1] = "(empty)";
        return all;
    }();
    return names;
}

/// The board's colour of a slot code, for the grid's swatches; none for the two non-colours.
std::optional<ImVec4> CodeColour(boltwise::DeveloperTools& tools, int code) {
    const std::vector<boltwise::NutMaterialColor> colors = tools.NutColors();
    // Codes count from 1, so code 3 reads colors[2]; -1, 0 and codes past the end have no colour.
    if (code < 1 || code > static_cast<int>(colors.size())) {
        return std::nullopt;
    }
    return ToImGui(colors[static_cast<std::size_t>(code - 1)].color);
}

void DrawRows(PanelWidgets& widgets, boltwise::UIGenMap& gen) {
    for (int k = 0; k < boltwise::UIGenMap::kMaxRows; ++k) {
        if (!gen.objRows[static_cast<std::size_t>(k)]) {
            continue;
        }
        const std::string row = std::to_string(k);
        // The label counts from 1 but the argument from 0: the first row reads Row 1 and runs
        // ShowColor with 0.
        widgets.TintedButton("Row " + std::to_string(k + 1), GenOp("ShowColor"), {row},
                             gen.btnShowColors[static_cast<std::size_t>(k)],
                             ImVec2(PanelWidgets::Chars(7), 0));
        ImGui::SameLine();
        widgets.Input("columns", gen.inputFieldRows[static_cast<std::size_t>(k)],
                      GenOp("inputFieldRows[") + row + "]", PanelWidgets::Chars(4));
        // Sets rows two to a line: after row 0 the cursor stays if row 1 is shown, and after row 1
        // it wraps. The bound is tested before objRows[k + 1] is read, which matters at the last
        // row.
        if (k % 2 == 0 && k + 1 < boltwise::UIGenMap::kMaxRows &&
            gen.objRows[static_cast<std::size_t>(k + 1)]) {
            ImGui::SameLine(0, PanelWidgets::Chars(3));
        }
    }
}

// Column by column, the top slot first, as the board stacks them.
void DrawGrid(PanelWidgets& widgets, boltwise::UIGenMap& gen) {
    // The field is free text being edited, so a frame in which it is not a whole number of at
    // least 1 just draws no grid.
    const auto slots = engine::ParseWholeNumber<int>(gen.inputFieldScrew);
    const int columns = gen.gridColor;
    if (!slots || *slots < 1 || columns < 1) {
        return;
    }
    ImGui::Text("Row %d: %d columns of %d slots", gen.selectRow + 1, columns, *slots);
    const float cell = PanelWidgets::Chars(9);
    // With 500 pixels of room and cells 90 wide this is 5, so 12 columns make tables of 5, 5 and
    // 2. At least one column is kept because perLine is the loop's step and 0 would never end it.
    const int perLine = std::max(1, static_cast<int>(ImGui::GetContentRegionAvail().x / cell));
    for (int first = 0; first < columns; first += perLine) {
        const int last = std::min(columns, first + perLine);
        // Each table is named by its first column to keep their ImGui ids apart. EndTable may only
        // follow a BeginTable that returned true, hence the continue.
        if (!ImGui::BeginTable(("grid" + std::to_string(first)).c_str(), last - first,
                               ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_SizingFixedFit)) {
            continue;
        }
        for (int c = first; c < last; ++c) {
            ImGui::TableSetupColumn(("C" + std::to_string(c + 1)).c_str(),
                                    ImGuiTableColumnFlags_WidthFixed, cell);
        }
        ImGui::TableHeadersRow();
        for (int slot = 0; slot < *slots; ++slot) {
            ImGui::TableNextRow();
            for (int c = first; c < last; ++c) {
                ImGui::TableSetColumnIndex(c - first);
                // Cells are stored column after column: with 4 slots, column 2 and slot 1 give
                // cell 9. The slot count comes from the text field, not from the list, so the
                // index is checked against the list's length before use.
                const int k = c * *slots + slot;
                if (k >= static_cast<int>(gen.dropDownColors.size()) ||
                    !gen.dropDownColors[static_cast<std::size_t>(k)].shown) {
                    continue;
                }
                boltwise::DropDownColor& dropdown = gen.dropDownColors[static_cast<std::size_t>(k)];
                // Entry 0 is code -1 and entry 1 is code 0, neither with a colour; entry 2 is code
                // 1, the first colour.
                const std::optional<ImVec4> swatch =
                    CodeColour(widgets.Tools(), dropdown.dropdown - 1);
                if (swatch) {
                    ImGui::PushStyleColor(ImGuiCol_FrameBg, *swatch);
                    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
                }
                // A copy, so the list's pick does not alter the cell directly; the change goes
                // through ChangeColor, as a script's would. The control name carries the index to
                // tell cells apart, while the operation's name stays plain.
                int choice = dropdown.dropdown;
                const std::string name = GenOp("ChangeColor") + " " + std::to_string(k);
                if (widgets.Combo("", CellOptions(), choice, name, cell - 4)) {
                    widgets.Run(name, GenOp("ChangeColor"),
                                {std::to_string(k), std::to_string(choice)});
                }
                if (swatch) {
                    ImGui::PopStyleColor(2);
                }
            }
        }
        ImGui::EndTable();
    }
}

}  // namespace

// Fields edit the tools' strings in place, and the buttons here pass no arguments. The slots field
// comes before the grid, so DrawGrid parses the text as this frame left it.
void DrawLevelEditor(PanelWidgets& widgets) {
    boltwise::UIGenMap& gen = widgets.Tools().GenMap();
    widgets.Input("rows", gen.inputFieldRow, GenOp("inputFieldRow"), PanelWidgets::Chars(4));
    ImGui::SameLine();
    widgets.Input("slots", gen.inputFieldScrew, GenOp("inputFieldScrew"), PanelWidgets::Chars(4));
    ImGui::SameLine();
    widgets.Button("New rows", GenOp("GenRow"));
    ImGui::SameLine();
    widgets.Button("Hide", GenOp("HideRow"));
    if (gen.objRow) {
        DrawRows(widgets, gen);
    }
    if (gen.objColor) {
        DrawGrid(widgets, gen);
    }
    widgets.Button("Play layout (R)", GenOp("GenMap"));
    ImGui::SameLine();
    widgets.Input("colours", gen.inputFieldColor, GenOp("inputFieldColor"), PanelWidgets::Chars(4));
    ImGui::SameLine();
    widgets.Button("Random level", GenOp("RandomLevel"));

    PanelWidgets::Heading("Level files");
    // The picker holds references into gen, so it lives only for this call. Folder ends its second
    // line with Load, which is what puts Next beside it.
    widgets.Folder({gen.inputFieldCreativeLevel, GenOp("inputFieldCreativeLevel"),
                    GenOp("GetFolderLevel"), gen.dropdownCreativeLevel,
                    gen.dropdownCreativeLevelValue, GenOp("dropdownCreativeLevel"), "Load",
                    GenOp("LoadLevelFromFordel")});
    ImGui::SameLine();
    widgets.Button("Next", GenOp("NextLevel"));
    widgets.Input("", gen.inputFieldLevelIndex, GenOp("inputFieldLevelIndex"),
                  PanelWidgets::Chars(12));
    ImGui::SameLine();
    widgets.Button("Save", GenOp("SaveLevel"));
    ImGui::SameLine();
    widgets.Button("Save playable ad", GenOp("SaveToPlayableAds"));
    ImGui::SameLine();
    widgets.Button("Check colours", GenOp("CheckColorInFolder"));
    widgets.Message(gen.message, "UIGenMap/");
    if (!gen.checkLog.empty() && ImGui::TreeNode("Colour check")) {
        for (const std::string& line : gen.checkLog) {
            ImGui::TextUnformatted(line.c_str());
        }
        ImGui::TreePop();
    }
}

void DrawColorEditor(PanelWidgets& widgets) {
    boltwise::UIColor& color = widgets.Tools().Colors();
    // Combo writes the choice into color.dropdown itself, so ChangeColorMesh is run without
    // arguments, and only when the choice changed.
    if (widgets.Combo("nut colour", color.dropdownNames, color.dropdown, ColorOp("dropdown"),
                      PanelWidgets::Chars(14))) {
        widgets.Run(ColorOp("ChangeColorMesh"), ColorOp("ChangeColorMesh"));
    }
    const char* parts[] = {"Base", "Glow"};
    for (int i = 0; i < 2; ++i) {
        widgets.TintedButton(parts[i], ColorOp("ShowColor"), {std::to_string(i)},
                             color.imgBtn[static_cast<std::size_t>(i)],
                             ImVec2(PanelWidgets::Chars(8), 0));
        ImGui::SameLine();
        ImGui::ColorButton(("##swatch" + std::to_string(i)).c_str(),
                           ToImGui(color.imgSelected[static_cast<std::size_t>(i)]),
                           ImGuiColorEditFlags_NoTooltip,
                           ImVec2(PanelWidgets::Chars(6), ImGui::GetFrameHeight()));
        if (i == 0) {
            ImGui::SameLine(0, PanelWidgets::Chars(3));
        }
    }
    if (color.pickerShown) {
        // The picker widget edits this copy, not color.picker; a change is sent to ChangeColorFlex
        // as text, alpha included.
        float rgba[4] = {color.picker.r, color.picker.g, color.picker.b, color.picker.a};
        ImGui::SetNextItemWidth(
            std::min(ImGui::GetContentRegionAvail().x, PanelWidgets::Chars(34)));
        const bool moved =
            ImGui::ColorPicker4("##picker", rgba,
                                ImGuiColorEditFlags_AlphaBar | ImGuiColorEditFlags_DisplayRGB |
                                    ImGuiColorEditFlags_PickerHueBar);
        // Must come right after the picker, since Record takes the item just drawn; it runs
        // whether or not the colour moved, so a script can find the control.
        widgets.Record(ColorOp("ChangeColorFlex"));
        if (moved) {
            const std::string text =
                boltwise::ColorToString(engine::Color{rgba[0], rgba[1], rgba[2], rgba[3]});
            widgets.Run(ColorOp("ChangeColorFlex"), ColorOp("ChangeColorFlex"), {text});
        }
        ImGui::TextDisabled("%s", boltwise::ColorToString(color.picker).c_str());
    }
    widgets.Button("Default colours", ColorOp("SetColorDefault"));
    ImGui::SameLine();
    widgets.Button("Save game colours", ColorOp("SaveDataColor"));

    PanelWidgets::Heading("Colour sets");
    widgets.Folder({color.inputFieldColorFolder, ColorOp("inputFieldColorFolder"),
                    ColorOp("GetFolder"), color.dropdownColorFile, color.dropdownColorFileValue,
                    ColorOp("dropdownColorFile"), "Load", ColorOp("LoadColorFromFolder")});
    widgets.Input("", color.inputFieldSave, ColorOp("inputFieldSave"), PanelWidgets::Chars(16));
    ImGui::SameLine();
    widgets.Button("Save set", ColorOp("SaveColorToFolder"));
    widgets.Message(color.message, "UIColor/");
}

void DrawMaskEditor(PanelWidgets& widgets) {
    boltwise::UIAdventure& mask = widgets.Tools().Adventure();
    if (mask.cells.empty()) {
        ImGui::TextUnformatted("The mask editor opens with its tab.");
        return;
    }
    constexpr int kColumns = boltwise::UIAdventure::kColumns;
    constexpr int kRows = boltwise::UIAdventure::kRows;
    const int on = static_cast<int>(std::count_if(mask.cells.begin(), mask.cells.end(),
                                                  [](const auto& cell) { return cell.valueCell; }));
    ImGui::Text("%d of %d cells are adventure levels", on, boltwise::UIAdventure::maxCell);
    // The whole picture in sight at once: the cells shrink to the panel's height, and the
    // file controls stand beside them.
    const ImVec2 room = ImGui::GetContentRegionAvail();
    const float gap = std::max(2.0f, ImGui::GetStyle().ItemSpacing.x * 0.4f);
    // The smaller of two fits: each cell plus its gap must go kRows times into the height and
    // kColumns times into 55% of the width, which leaves the rest to the file controls. With 20
    // rows, 600 pixels of height and a gap of 4, the height would allow 26. At 8 pixels cells stop
    // shrinking, and the grid may then outgrow the room.
    const float side = std::max(8.0f, std::min((room.y - gap * kRows) / kRows,
                                               (room.x * 0.55f - gap * kColumns) / kColumns));
    ImGui::BeginGroup();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(gap, gap));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, side * 0.2f);
    for (int k = 0; k < static_cast<int>(mask.cells.size()); ++k) {
        if (k % kColumns != 0) {
            ImGui::SameLine();
        }
        const boltwise::UI1Cell& cell = mask.cells[static_cast<std::size_t>(k)];
        widgets.TintedButton("##" + std::to_string(k), MaskOp("SwapCell"), {std::to_string(k)},
                             cell.imgCell, ImVec2(side, side));
    }
    ImGui::PopStyleVar(2);
    ImGui::EndGroup();

    ImGui::SameLine();
    ImGui::BeginGroup();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::TextUnformatted("Mask files");
    widgets.Input("", mask.inputFieldFolder, MaskOp("inputFieldFolder"), width);
    widgets.Button("List", MaskOp("FillDropdown"));
    // A choice here only changes dropdownMaskValue; nothing is run until Load is pressed.
    widgets.Combo("", mask.dropdownMask, mask.dropdownMaskValue, MaskOp("dropdownMask"), width);
    widgets.Button("Load", MaskOp("LoadAdventure"));
    ImGui::Spacing();
    ImGui::TextUnformatted("Level");
    widgets.Input("", mask.inputFieldMaskLevel, MaskOp("inputFieldMaskLevel"), width);
    widgets.Button("Save mask", MaskOp("Save"));
    if (const auto path = mask.SavePath()) {
        ImGui::PushTextWrapPos(0);
        // The file name goes through %s so a percent sign in it is not read as a format.
        ImGui::TextDisabled("to %s", path->filename().string().c_str());
        ImGui::PopTextWrapPos();
    }
    widgets.Message(mask.message, "UIAdventure/");
    ImGui::EndGroup();
}

}  // namespace app
