// The drawing of each developer panel, one function a panel, all over the same widgets.
#pragma once

#include <SDL.h>

#include <vector>

#include "app/dev/PanelWidgets.h"

namespace boltwise {
class IAATableGUI;
}

namespace app {

class ImGuiLayer;

/// What the drawing keeps between frames that the panels' own state does not hold.
struct PanelViewState {
    /// The tab ImGui shows, so a tab switched by a script is brought to the front.
    int shownTab = -1;
    /// The batch operation chosen in its list.
    int batchChoice = 0;
    /// The pointer went down on the ad table away from its buttons: it drags the cells wider.
    bool resizingTable = false;
};

/// The panel with its tabs: the level tools and the level editor, the colour editor, the
/// adventure mask editor.
void DrawDeveloperPanel(PanelWidgets& widgets, PanelViewState& state, SDL_Rect viewport);
/// The small button that opens the panel while it is closed.
void DrawShowButton(PanelWidgets& widgets, SDL_Rect viewport);
void DrawLevelEditor(PanelWidgets& widgets);
void DrawColorEditor(PanelWidgets& widgets);
void DrawMaskEditor(PanelWidgets& widgets);
/// The ad debug table in the top-left corner.
void DrawAdTable(PanelWidgets& widgets, PanelViewState& state, boltwise::IAATableGUI& table,
                 SDL_Rect viewport);
/// The next move of the solver's answer marked on the board's columns (window pixels).
void DrawNextMove(PanelWidgets& widgets, const std::vector<SDL_FRect>& columns);

}  // namespace app
