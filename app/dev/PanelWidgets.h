// The controls every developer panel is made of: each runs the same named operation a script's
// `dev` line runs, remembers where it was drawn under that name, and keeps what the press
// answered so the panel can show it.
#pragma once

#include <SDL.h>
#include <imgui.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace boltwise {
class DeveloperTools;
}

namespace app {

class ImGuiLayer;

/// What the last pressed control did.
struct PanelPress {
    /// The control's name: the operation ("DeveloperPanel/WinLevel") or field it works on.
    std::string control;
    bool done = true;
    std::string why;
};

/// A folder's files as the panels pick them: the folder field with its List button, then the
/// listed names with the button that opens the chosen one. Fields are named as `dev` names
/// them.
struct FolderPicker {
    std::string& folder;
    std::string folderField;
    std::string listOperation;
    const std::vector<std::string>& files;
    int& choice;
    std::string choiceField;
    std::string openLabel;
    std::string openOperation;
};

class PanelWidgets {
public:
    PanelWidgets(ImGuiLayer& layer, boltwise::DeveloperTools& tools,
                 std::optional<PanelPress>& pressed)
        : layer_(layer), tools_(tools), pressed_(pressed) {}

    boltwise::DeveloperTools& Tools() { return tools_; }
    /// The width of `characters` average characters, for fields and grids.
    static float Chars(float characters);

    /// A button running `operation` with `arguments`; true when it was pressed.
    bool Button(const std::string& label, const std::string& operation,
                const std::vector<std::string>& arguments = {}, ImVec2 size = ImVec2(0, 0));
    /// The same, drawn in `tint` (a panel's green "selected" colour, a swatch).
    bool TintedButton(const std::string& label, const std::string& operation,
                      const std::vector<std::string>& arguments, engine::Color tint,
                      ImVec2 size = ImVec2(0, 0));
    /// A one-line text field editing `field` in place.
    bool Input(const std::string& label, std::string& field, const std::string& name, float width);
    /// A text field whose text is handed to the tools' field `field` (stored on the way) once
    /// typing ends with Enter or by leaving it; `current` is what it shows until then.
    void StoredInput(const std::string& label, const std::string& current, const std::string& field,
                     float width);
    /// A list to choose from; true when the choice changed.
    bool Combo(const std::string& label, const std::vector<std::string>& entries, int& choice,
               const std::string& name, float width);
    /// The two lines of a FolderPicker; the open button ends the second line.
    void Folder(const FolderPicker& picker);
    /// Runs an operation as a control would and keeps its answer.
    bool Run(const std::string& control, const std::string& operation,
             const std::vector<std::string>& arguments = {});
    /// Remembers the item just drawn under `name`.
    void Record(const std::string& name);
    /// Remembers `rect` (window pixels) as the control `name`: a part ImGui draws itself.
    void Record(const std::string& name, SDL_FRect rect);
    /// A panel's own report line, in red when the last press there failed.
    void Message(const std::string& text, const std::string& owner);
    /// A heading between groups of controls.
    static void Heading(const char* text);

private:
    ImGuiLayer& layer_;
    boltwise::DeveloperTools& tools_;
    std::optional<PanelPress>& pressed_;
};

ImVec4 ToImGui(engine::Color color);

}  // namespace app
