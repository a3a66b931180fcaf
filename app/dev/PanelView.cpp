// The developer panel: its tabs, the switches, the level jumps, the solver and the batch tools.
#include <imgui.h>

#include <algorithm>
#include <string>

#include "app/dev/PanelViews.h"
#include "game/DeveloperTools.h"

namespace app {
namespace {

constexpr const char* kPanel = "DeveloperPanel/";

// Forms the key for a control or operation of this panel: Op("WinLevel") gives
// "DeveloperPanel/WinLevel".
std::string Op(const char* name) {
    return std::string(kPanel) + name;
}

// The panel keeps one flag per tab, and the first one set gives the answer: false, true, false
// means tab 1. With no flag set it falls back to tab 0. The flags must be in the order of the tab
// constants, since DrawTab compares the two.
int ModelTab(const boltwise::DeveloperPanel& panel) {
    const auto shown = std::find(panel.tabs.begin(), panel.tabs.end(), true);
    return shown == panel.tabs.end() ? 0 : static_cast<int>(shown - panel.tabs.begin());
}

void DrawSwitches(PanelWidgets& widgets, boltwise::DeveloperPanel& panel) {
    PanelWidgets::Heading("Switches");
    widgets.Button(panel.txtLight, Op("OnOFFLight"));
    ImGui::SameLine();
    widgets.Button(panel.txtShadow, Op("OnOFFShadow"));
    ImGui::SameLine();
    widgets.Button(panel.txtUI, Op("OnOFFUI"));
    // The label names the picture shape that is not in use now, so it reads as what the press
    // leads to.
    widgets.Button(panel.wideBackground ? "Portrait picture" : "Wide picture", Op("RotateScreen"));
    ImGui::SameLine();
    widgets.Button(panel.txtDebugAds, Op("OnOFFDebugAds"));
    ImGui::SameLine();
    widgets.Button("+10000 gems", Op("AddGem"));
}

void DrawLevelJump(PanelWidgets& widgets, boltwise::DeveloperPanel& panel) {
    PanelWidgets::Heading("Level");
    widgets.Input("", panel.inputFieldLevel, Op("inputFieldLevel"), PanelWidgets::Chars(7));
    ImGui::SameLine();
    widgets.Button("Go to level", Op("GotoLevel"));
    ImGui::SameLine();
    widgets.Button("Win level", Op("WinLevel"));
}

void DrawSolver(PanelWidgets& widgets, boltwise::DeveloperPanel& panel) {
    PanelWidgets::Heading("Solver");
    widgets.Button("Solve level", Op("InitGameSolver"));
    ImGui::SameLine();
    widgets.Button("< Back", Op("StepBack"));
    ImGui::SameLine();
    widgets.Button("Step >", Op("StepSolution"));
    ImGui::SameLine();
    widgets.StoredInput("folder", widgets.Tools().Cheat().folderLevel, Op("FolderLevel"),
                        PanelWidgets::Chars(10));
    // Only the answer's display depends on a solution; the buttons above are drawn either way, so
    // a level can be solved from here.
    if (!panel.solution) {
        return;
    }
    const boltwise::SolveResult& answer = *panel.solution;
    const int total = static_cast<int>(answer.moves.size());
    // A result can exist without a move count, and that is shown as no answer. The progress bar
    // below goes by the list of moves instead.
    if (answer.optimalMoves) {
        ImGui::Text("%d moves, %d states searched; played %d of %d", *answer.optimalMoves,
                    answer.nodesGenerated.value_or(0), panel.solutionStep, total);
    } else {
        ImGui::TextUnformatted("No answer");
    }
    // An empty list would mean dividing by zero. The casts keep the fraction: step 3 of 12 fills
    // 0.25 of the bar, where whole numbers would give 0.
    if (total > 0) {
        ImGui::ProgressBar(static_cast<float>(panel.solutionStep) / static_cast<float>(total),
                           ImVec2(-1, 0));
    }
}

void DrawBackground(PanelWidgets& widgets, boltwise::DeveloperPanel& panel) {
    PanelWidgets::Heading("Background picture");
    widgets.Folder({panel.inputFieldBG, Op("inputFieldBG"), Op("GetFolderBG"), panel.dropdownBG,
                    panel.dropdownBGValue, Op("dropdownBG"), "Show picture", Op("SwapTexture")});
}

void DrawBatch(PanelWidgets& widgets, PanelViewState& state) {
    PanelWidgets::Heading("Level catalogue tools");
    const std::vector<std::string>& names = boltwise::DeveloperPanel::BatchNames();
    widgets.Combo("", names, state.batchChoice, Op("batch"), PanelWidgets::Chars(16));
    ImGui::SameLine();
    // The choice is kept in the view's state, apart from the list, so it is held within the list's
    // range before use. The list must have at least one name.
    const std::string& chosen = names[static_cast<std::size_t>(
        std::clamp(state.batchChoice, 0, static_cast<int>(names.size()) - 1))];
    // The chosen name is itself the operation, so the one Run button serves every entry and its
    // control name changes with the choice.
    widgets.Button("Run", Op(chosen.c_str()));
    ImGui::TextDisabled("Runs over the whole catalogue; the game waits until it ends.");
    PanelWidgets::Heading("League opponents' flags");
    widgets.Input("", widgets.Tools().Panel().inputFieldFlags, Op("inputFieldFlags"),
                  PanelWidgets::Chars(22));
    ImGui::SameLine();
    widgets.Button("Write bot data", Op("LoadDataBot"));
}

// Keeps two selections in step: the tab ImGui has open and the one the panel's model has switched
// on. shownTab remembers which tab was drawn last, and comparing it with both tells whether a
// person or the panel made the change.
void DrawTab(PanelWidgets& widgets, PanelViewState& state, int tab, const char* label,
             const char* operation) {
    // True only for the tab the panel has newly switched to. If the level tab was drawn last and
    // the panel moves to the colour tab, only the colour tab is forced open. With shownTab at -1,
    // after the panel was closed, nothing is forced and the tab ImGui opens is taken as the
    // choice.
    const bool bringForward =
        state.shownTab != -1 && tab != state.shownTab && tab == ModelTab(widgets.Tools().Panel());
    const bool open =
        ImGui::BeginTabItem(label, nullptr, bringForward ? ImGuiTabItemFlags_SetSelected : 0);
    // Recorded before the test for being open, so a script can also find the tabs that are not
    // selected. It must follow BeginTabItem directly, as it reads the last item's rectangle.
    widgets.Record(Op(operation));
    // EndTabItem may only be called for a tab that is open, so a closed one leaves here.
    if (!open) {
        return;
    }
    if (tab != state.shownTab) {
        // Picked by a person: the panel's own tab switch follows. Brought forward because the
        // panel switched: nothing more to do.
        if (tab != ModelTab(widgets.Tools().Panel())) {
            widgets.Run(Op(operation), Op(operation));
        }
        state.shownTab = tab;
        // The tabs share the window's scroll: each new one starts at its top.
        ImGui::SetScrollY(0);
    }
    boltwise::DeveloperPanel& panel = widgets.Tools().Panel();
    switch (tab) {
        case boltwise::DeveloperPanel::LevelTab:
            DrawLevelJump(widgets, panel);
            DrawSolver(widgets, panel);
            widgets.Message(panel.message, kPanel);
            DrawSwitches(widgets, panel);
            // Open at first, while the tools below start folded. Contents of a folded section are
            // not drawn, so their controls are not recorded for scripts either.
            if (ImGui::CollapsingHeader("Level editor", ImGuiTreeNodeFlags_DefaultOpen)) {
                DrawLevelEditor(widgets);
            }
            if (ImGui::CollapsingHeader("Background and catalogue tools")) {
                DrawBackground(widgets, panel);
                DrawBatch(widgets, state);
                widgets.Message(panel.message, kPanel);
            }
            break;
        case boltwise::DeveloperPanel::ColorTab:
            DrawColorEditor(widgets);
            break;
        // The adventure tab lands here, as would a tab number with no case of its own.
        default:
            DrawMaskEditor(widgets);
            break;
    }
    ImGui::EndTabItem();
}

}  // namespace

// Draws the window and its three tabs, and runs the close operation once the window is finished.
// Begin and End always pair up, even when Begin says nothing is visible, while the tab bar is
// ended only if it began.
void DrawDeveloperPanel(PanelWidgets& widgets, PanelViewState& state, SDL_Rect viewport) {
    const float w = static_cast<float>(viewport.w);
    const float h = static_cast<float>(viewport.h);
    // The lower part of the screen, over the booster bar and the banner: the board and the top
    // bar stay in sight while levels are jumped to, solved and stepped through.
    ImGui::SetNextWindowPos(ImVec2(w * 0.02f, h * 0.56f), ImGuiCond_Appearing);
    // Position and size apply only when the window appears, so it can be dragged and resized, and
    // reopening puts it back. On a 1000 by 2000 viewport it starts at (20, 1120) and measures 960
    // by 860.
    ImGui::SetNextWindowSize(ImVec2(w * 0.96f, h * 0.43f), ImGuiCond_Appearing);
    bool open = true;
    const bool shown = ImGui::Begin("Developer", &open, ImGuiWindowFlags_NoCollapse);
    {
        // The title bar's close cross, named as scripts find the panel's other controls.
        const float bar = ImGui::GetFrameHeight();
        const ImVec2 at = ImGui::GetWindowPos();
        // ImGui draws the cross itself, so there is no item to record and its place is computed: a
        // square as high as the title bar, at the window's right end. For a window at x 20, 960
        // wide with a bar of 30, it starts at x 950.
        widgets.Record(Op("CloseCheat"),
                       SDL_FRect{at.x + ImGui::GetWindowWidth() - bar, at.y, bar, bar});
    }
    if (shown) {
        if (ImGui::BeginTabBar("tabs")) {
            DrawTab(widgets, state, boltwise::DeveloperPanel::LevelTab, "Level", "ShowLevelCheat");
            DrawTab(widgets, state, boltwise::DeveloperPanel::ColorTab, "Colour", "ShowColorCheat");
            DrawTab(widgets, state, boltwise::DeveloperPanel::AdventureTab, "Adventure",
                    "ShowAdventureCheat");
            ImGui::EndTabBar();
        }
    }
    ImGui::End();
    // Handled after End, so the operation does not change the panel halfway through drawing it.
    // Resetting shownTab keeps the next opening from forcing a tab forward.
    if (!open) {
        widgets.Run(Op("CloseCheat"), Op("CloseCheat"));
        state.shownTab = -1;
    }
}

// A small see-through window, sized to its single button, at the left edge 30% of the way down: y
// 600 on a height of 2000. The position is set every frame, so it follows a resize.
void DrawShowButton(PanelWidgets& widgets, SDL_Rect viewport) {
    const float h = static_cast<float>(viewport.h);
    ImGui::SetNextWindowPos(ImVec2(0, h * 0.30f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.55f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("##showDeveloper", nullptr, flags)) {
        widgets.Button("DEV", Op("ClickShowCheat"));
    }
    ImGui::End();
}

// Marks the solver's next move on the board: a frame around the source column, another around the
// target, an arrow from one to the other and a label. It draws nothing when the answer does not
// fit the board, the board is not shown or the moves are used up.
void DrawNextMove(PanelWidgets& widgets, const std::vector<SDL_FRect>& columns) {
    const boltwise::DeveloperPanel& panel = widgets.Tools().Panel();
    // This test also guards the solution read just below: AnswerFitsBoard must be false when there
    // is no solution.
    if (!panel.AnswerFitsBoard() || columns.empty()) {
        return;
    }
    const auto& moves = panel.solution->moves;
    // solutionStep counts the moves already played, so it is also the index of the next one. When
    // it equals the number of moves, nothing is left to show.
    if (panel.solutionStep >= static_cast<int>(moves.size())) {
        return;
    }
    const boltwise::SolverMove move = moves[static_cast<std::size_t>(panel.solutionStep)];
    const int count = static_cast<int>(columns.size());
    // The move's column numbers index the drawn columns, which come from the caller, so both are
    // checked before use.
    if (move.from < 0 || move.from >= count || move.to < 0 || move.to >= count) {
        return;
    }
    const SDL_FRect from = columns[static_cast<std::size_t>(move.from)];
    const SDL_FRect to = columns[static_cast<std::size_t>(move.to)];
    // Under the panels' windows, over the game.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Line width grows with the font but stays at least 3 pixels: a font of 24 gives 4.8, and one
    // of 13 would give 2.6 and gets 3.
    const float thick = std::max(3.0f, ImGui::GetFontSize() * 0.2f);
    const ImU32 lift = IM_COL32(255, 214, 64, 230);
    const ImU32 drop = IM_COL32(80, 230, 120, 230);
    draw->AddRect(ImVec2(from.x, from.y), ImVec2(from.x + from.w, from.y + from.h), lift, 8, 0,
                  thick);
    draw->AddRect(ImVec2(to.x, to.y), ImVec2(to.x + to.w, to.y + to.h), drop, 8, 0, thick);
    const ImVec2 start(from.x + from.w / 2, from.y - thick);
    const ImVec2 end(to.x + to.w / 2, to.y - thick);
    const float rise = ImGui::GetFontSize() * 2.5f;
    // The two control points lie straight above the ends, so the curve leaves and arrives
    // vertically. With level ends it peaks at three quarters of the rise: at font size 24 the rise
    // is 60 and the peak 45.
    draw->AddBezierCubic(start, ImVec2(start.x, start.y - rise), ImVec2(end.x, end.y - rise), end,
                         lift, thick);
    // The arrowhead points down, with its tip on the curve's end just above the target column.
    draw->AddTriangleFilled(ImVec2(end.x - thick * 2, end.y - thick * 3),
                            ImVec2(end.x + thick * 2, end.y - thick * 3), end, lift);
    // Columns are counted from 1 for the reader: a move from 0 to 4 reads "next: 1 -> 5".
    const std::string label =
        "next: " + std::to_string(move.from + 1) + " -> " + std::to_string(move.to + 1);
    // The label starts at the left one of the two ends and is measured up from the higher one, so
    // it keeps above both columns whichever way the move goes.
    const ImVec2 at(std::min(start.x, end.x), std::min(start.y, end.y) - rise * 0.9f);
    const ImVec2 size = ImGui::CalcTextSize(label.c_str());
    const float pad = ImGui::GetFontSize() * 0.25f;
    // A dark plate keeps the words readable over any theme's sky.
    draw->AddRectFilled(ImVec2(at.x - pad, at.y - pad),
                        ImVec2(at.x + size.x + pad, at.y + size.y + pad), IM_COL32(20, 24, 34, 210),
                        pad);
    // Drawn after the plate, because later shapes in a draw list cover earlier ones.
    draw->AddText(at, lift, label.c_str());
}

}  // namespace app
