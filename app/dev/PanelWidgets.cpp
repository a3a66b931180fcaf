/*
 * Draws the panels' buttons, text fields, lists and messages with ImGui, which builds them afresh
 * each frame. A control is drawn, recorded in the layer under its name, and then, if it was used,
 * its operation or field is passed to the tools within the same call. The answer goes into
 * `pressed_`, a reference to the caller's optional, so it outlives this object, and `Message`
 * picks its colour from it. Recording has to follow the control directly, before its label is
 * drawn, because it applies to the item drawn last.
 */
#include "app/dev/PanelWidgets.h"

#include <imgui_stdlib.h>

#include "app/dev/ImGuiLayer.h"
#include "game/DeveloperTools.h"

namespace app {

ImVec4 ToImGui(engine::Color color) {
    return ImVec4(color.r, color.g, color.b, color.a);
}

// The width follows the font in use, so this needs a current ImGui font. With an "M" 10 pixels
// wide, 24 characters give 10 * 0.8 * 24 = 192 pixels.
float PanelWidgets::Chars(float characters) {
    return ImGui::CalcTextSize("M").x * 0.8f * characters;
}

bool PanelWidgets::Run(const std::string& control, const std::string& operation,
                       const std::vector<std::string>& arguments) {
    const boltwise::DevResult result = tools_.Run(operation, arguments);
    pressed_ = PanelPress{control, result.done, result.why};
    return result.done;
}

void PanelWidgets::Record(const std::string& name) {
    layer_.Record(name);
}

void PanelWidgets::Record(const std::string& name, SDL_FRect rect) {
    layer_.Record(name, rect);
}

bool PanelWidgets::Button(const std::string& label, const std::string& operation,
                          const std::vector<std::string>& arguments, ImVec2 size) {
    // ImGui tells buttons apart by label and ID stack, so operation and arguments go on the stack
    // to keep equal labels distinct. Each push needs its pop below, or later controls would get
    // other IDs.
    ImGui::PushID(operation.c_str());
    for (const std::string& argument : arguments) {
        ImGui::PushID(argument.c_str());
    }
    const bool pressed = ImGui::Button(label.c_str(), size);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        ImGui::PopID();
    }
    ImGui::PopID();
    // Operation "Op" with arguments "3" and "4" is recorded as "Op 3 4", and a press is stored
    // under that same name.
    std::string name = operation;
    for (const std::string& argument : arguments) {
        name += " " + argument;
    }
    layer_.Record(name);
    if (pressed) {
        Run(name, operation, arguments);
    }
    // This reports the press, not its success; the outcome is in `pressed_`.
    return pressed;
}

bool PanelWidgets::TintedButton(const std::string& label, const std::string& operation,
                                const std::vector<std::string>& arguments, engine::Color tint,
                                ImVec2 size) {
    const ImVec4 colour = ToImGui(tint);
    // Light swatches (the panels' white and green) need dark words on them.
    const float light = 0.299f * tint.r + 0.587f * tint.g + 0.114f * tint.b;
    ImGui::PushStyleColor(ImGuiCol_Button, colour);
    ImGui::PushStyleColor(ImGuiCol_ButtonHovered,
                          ImVec4(colour.x * 0.85f, colour.y * 0.85f, colour.z * 0.85f, 1));
    ImGui::PushStyleColor(ImGuiCol_ButtonActive,
                          ImVec4(colour.x * 0.7f, colour.y * 0.7f, colour.z * 0.7f, 1));
    // The weights add up to 1: pure green scores 0.587 and gets dark words, pure red 0.299 and
    // gets white ones.
    ImGui::PushStyleColor(ImGuiCol_Text,
                          light > 0.55f ? ImVec4(0.05f, 0.05f, 0.08f, 1) : ImVec4(1, 1, 1, 1));
    const bool pressed = Button(label, operation, arguments, size);
    ImGui::PopStyleColor(4);
    return pressed;
}

bool PanelWidgets::Input(const std::string& label, std::string& field, const std::string& name,
                         float width) {
    ImGui::SetNextItemWidth(width);
    const bool changed = ImGui::InputText(("##" + name).c_str(), &field);
    layer_.Record(name);
    if (!label.empty()) {
        ImGui::SameLine();
        ImGui::TextUnformatted(label.c_str());
    }
    return changed;
}

void PanelWidgets::StoredInput(const std::string& label, const std::string& current,
                               const std::string& field, float width) {
    // The text being typed lives in ImGui's own buffer until it is handed over.
    std::string text = current;
    ImGui::SetNextItemWidth(width);
    const bool entered =
        ImGui::InputText(("##" + field).c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue);
    layer_.Record(field);
    // Leaving an unchanged field hands nothing over. The deactivation test asks about the last
    // item, so it must come before the label is drawn.
    if ((entered || ImGui::IsItemDeactivatedAfterEdit()) && text != current) {
        const boltwise::DevResult result = tools_.Field(field, text);
        pressed_ = PanelPress{field, result.done, result.why};
    }
    if (!label.empty()) {
        ImGui::SameLine();
        ImGui::TextUnformatted(label.c_str());
    }
}

bool PanelWidgets::Combo(const std::string& label, const std::vector<std::string>& entries,
                         int& choice, const std::string& name, float width) {
    ImGui::SetNextItemWidth(width);
    // A choice outside the list, such as -1 or any index into an empty list, shows "(none)" and is
    // left as it is until an entry is picked.
    const char* shown = choice >= 0 && choice < static_cast<int>(entries.size())
                            ? entries[static_cast<std::size_t>(choice)].c_str()
                            : "(none)";
    bool changed = false;
    if (ImGui::BeginCombo(("##" + name).c_str(), shown)) {
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            const bool selected = i == choice;
            if (ImGui::Selectable(entries[static_cast<std::size_t>(i)].c_str(), selected)) {
                // Compared before `choice` is overwritten, so picking the current entry again does
                // not count as a change.
                changed = i != choice;
                choice = i;
            }
            if (selected) {
                ImGui::SetItemDefaultFocus();
            }
        }
        ImGui::EndCombo();
    }
    layer_.Record(name);
    if (!label.empty()) {
        ImGui::SameLine();
        ImGui::TextUnformatted(label.c_str());
    }
    return changed;
}

void PanelWidgets::Folder(const FolderPicker& picker) {
    Input("", picker.folder, picker.folderField, Chars(24));
    ImGui::SameLine();
    Button("List", picker.listOperation);
    Combo("", picker.files, picker.choice, picker.choiceField, Chars(16));
    ImGui::SameLine();
    Button(picker.openLabel, picker.openOperation);
}

void PanelWidgets::Message(const std::string& text, const std::string& owner) {
    if (text.empty()) {
        return;
    }
    // `rfind` from position 0 is a prefix test: owner "DeveloperPanel/" matches
    // "DeveloperPanel/WinLevel". Only the latest press is kept, so a later one elsewhere turns
    // this line green again.
    const bool failed = pressed_ && !pressed_->done && pressed_->control.rfind(owner, 0) == 0;
    ImGui::PushStyleColor(ImGuiCol_Text,
                          failed ? ImVec4(1, 0.45f, 0.4f, 1) : ImVec4(0.6f, 0.95f, 0.6f, 1));
    ImGui::PushTextWrapPos(0);
    ImGui::TextUnformatted(text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

void PanelWidgets::Heading(const char* text) {
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.55f, 0.8f, 1, 1));
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
    ImGui::Separator();
}

}  // namespace app
