// The ad debug table: a grid in the top-left corner, sized by the table's own cells (shrunk to
// fit a narrow window), with its Show buttons, the interval cell and the log.
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "InAppAdvertising/IAATableGUI.h"
#include "app/dev/PanelViews.h"
#include "game/DeveloperTools.h"

namespace app {
namespace {

// Thickness of the grid's lines in window pixels. It is not scaled, so the lines stay visible when
// the table is shrunk.
constexpr float kLine = 4;
constexpr const char* kTable = "IAATableGUI/";

// The full name of a table operation, such as "IAATableGUI/ToggleLog", which is what the widgets
// are given for a button.
std::string TableOp(const char* name) {
    return std::string(kTable) + name;
}

/// Text centred in a cell, `size` pixels high.
void CellText(ImDrawList* draw, ImVec2 at, ImVec2 cell, const std::string& text, float size,
              ImU32 colour) {
    ImFont* font = ImGui::GetFont();
    // Measuring stops at the cell's width, so text too long for its cell starts near the left edge
    // and is cut on the right, instead of being centred and losing both ends.
    const ImVec2 extent = font->CalcTextSizeA(size, cell.x, 0, text.c_str());
    const ImVec2 start(at.x + std::max(0.0f, (cell.x - extent.x) / 2),
                       at.y + std::max(0.0f, (cell.y - extent.y) / 2));
    // Intersected with the clip already in force, so a cell never draws outside the window.
    draw->PushClipRect(at, ImVec2(at.x + cell.x, at.y + cell.y), true);
    draw->AddText(font, size, start, colour, text.c_str());
    draw->PopClipRect();
}

// Types other than success and error share white.
ImU32 LogColour(boltwise::IAALogType type) {
    switch (type) {
        case boltwise::IAALogType::Success:
            return IM_COL32(90, 230, 110, 255);
        case boltwise::IAALogType::Error:
            return IM_COL32(255, 90, 80, 255);
        default:
            return IM_COL32(255, 255, 255, 255);
    }
}

// The log scrolls in a child window of its own, placed `top` pixels below the table window's top
// edge.
void DrawLog(boltwise::IAATableGUI& table, float scale, float top) {
    const float width = table.TableWidth() * scale;
    ImGui::SetCursorPos(ImVec2(0, top));
    // Set before the child begins, because its scrollbar takes its width from the style. A cell
    // 180 wide at scale 0.5 gives 15 pixels, the same amount taken off the wrap width below.
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, table.cellWidth / 6 * scale);
    ImGui::BeginChild("log", ImVec2(width, table.logHeight * scale), false,
                      ImGuiWindowFlags_AlwaysVerticalScrollbar);
    const float size = static_cast<float>(table.textSize) * scale;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    for (const boltwise::IAALog& entry : boltwise::IAATableGUI::logContainer) {
        const float height = table.LogEntryHeight(entry) * scale;
        const ImVec2 at = ImGui::GetCursorScreenPos();
        const float wrap = width - table.cellWidth / 6 * scale;
        const ImVec2 extent =
            ImGui::GetFont()->CalcTextSizeA(size, FLT_MAX, wrap, entry.content.c_str());
        // Text put straight on the draw list takes no room in the layout, so the Dummy after it
        // reserves the entry's height, moves the cursor on and lets the child know how far it can
        // scroll.
        draw->AddText(ImGui::GetFont(), size,
                      ImVec2(at.x + kLine, at.y + std::max(0.0f, (height - extent.y) / 2)),
                      LogColour(entry.type), entry.content.c_str(), nullptr, wrap);
        ImGui::Dummy(ImVec2(wrap, std::max(height, extent.y)));
    }
    // Read before EndChild, while the child is still the current window; afterwards these calls
    // would give the table window's scroll.
    table.scrollPosition = engine::Vec2{ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

}  // namespace

// Draws the whole table anew each frame from the table's present values. Button presses go through
// `widgets` by operation name; `state` only remembers, between frames, whether a drag is resizing
// the table.
void DrawAdTable(PanelWidgets& widgets, PanelViewState& state, boltwise::IAATableGUI& table,
                 SDL_Rect viewport) {
    // The table's cells are phone pixels; a narrower window shows it smaller rather than cut.
    const float scale =
        std::min(1.0f, static_cast<float>(viewport.w) / (table.TableWidth() + kLine));
    const float cw = table.cellWidth * scale;
    const float ch = table.cellHeight * scale;
    const int rows = table.numRows;
    // The title row, the header row and the data rows, then one and a half cells for the buttons.
    // Four data rows of 60-pixel cells make 90 + 360 = 450.
    const float height = 1.5f * ch + static_cast<float>(rows + 2) * ch;
    const float logTop = height;
    const float total = height + (table.showLog ? table.logHeight * scale : 0);
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(table.TableWidth() * scale + kLine, total), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.94f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollWithMouse;
    // ImGui wants End even when Begin returns false, and both style values pushed above have to be
    // popped on this way out too.
    if (!ImGui::Begin("##adTable", nullptr, flags)) {
        ImGui::End();
        ImGui::PopStyleVar(2);
        return;
    }
    ImDrawList* draw = ImGui::GetWindowDrawList();
    const ImVec2 origin = ImGui::GetWindowPos();
    const float big = static_cast<float>(table.textSize) * scale;
    const float small = static_cast<float>(table.SmallTextSize()) * scale;
    const ImU32 white = IM_COL32(255, 255, 255, 255);
    // The top-left corner of a cell in screen pixels, as the draw list needs. SetCursorPos counts
    // from the window's corner instead, so the buttons work out their places without `origin`.
    auto cellAt = [&](int column, int row) {
        return ImVec2(origin.x + static_cast<float>(column) * cw,
                      origin.y + static_cast<float>(row) * ch);
    };

    // The frame: the title row spans four columns, so only the outer lines and the LOG
    // column's reach the top.
    for (int i = 0; i <= boltwise::IAATableGUI::numCols; ++i) {
        const bool fromTop = i == 0 || i == 4 || i == 5;
        const ImVec2 top = cellAt(i, fromTop ? 0 : 1);
        draw->AddRectFilled(top, ImVec2(top.x + kLine, origin.y + height), white);
    }
    // The lines under the title, the header, the first data row and the last data row.
    for (const int row : {1, 2, 3, rows + 2}) {
        const ImVec2 left = cellAt(0, row);
        draw->AddRectFilled(
            left, ImVec2(left.x + table.TableWidth() * scale + kLine, left.y + kLine), white);
    }

    CellText(draw, cellAt(0, 0), ImVec2(4 * cw, ch), boltwise::IAATableGUI::kTitle, big, white);
    ImGui::SetCursorPos(ImVec2(4 * cw + kLine, kLine));
    widgets.Button(table.showLog ? "LOG ^" : "LOG", TableOp("ToggleLog"), {},
                   ImVec2(cw - 2 * kLine, ch - 2 * kLine));
    const std::vector<std::string>& header = boltwise::IAATableGUI::Header();
    for (int c = 0; c < boltwise::IAATableGUI::numCols; ++c) {
        CellText(draw, cellAt(c, 1), ImVec2(cw, ch), header[static_cast<std::size_t>(c)], big,
                 white);
    }
    // Data row 0 sits in grid row 2, below the title and the header. The first column is set in
    // the larger text.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < boltwise::IAATableGUI::numCols; ++c) {
            CellText(draw, cellAt(c, r + 2), ImVec2(cw, ch), table.labelContent.Get(r, c),
                     c == 0 ? big : small, white);
        }
    }
    const int buttonRow = table.ButtonRow();
    const char* shows[] = {"Open", "Inter", "Reward", "Banner"};
    for (int c = 0; c < boltwise::IAATableGUI::numCols; ++c) {
        ImGui::SetCursorPos(ImVec2(static_cast<float>(c) * cw + 0.05f * cw,
                                   static_cast<float>(buttonRow) * ch + 0.25f * ch));
        const ImVec2 size(0.9f * cw, ch);
        // A button takes its text size from the window's font, so the window is scaled until that
        // font has the small height: 26 wanted from a font of 13 is a scale of 2. It is put back
        // to 1 for what follows.
        ImGui::SetWindowFontScale(small / ImGui::GetFont()->FontSize);
        if (c == 0) {
            // ImGui hides what follows ## but counts it in the widget's identity, so an empty cell
            // still has one.
            const std::string interval = table.IntervalCell();
            widgets.Button(interval.empty() ? "##interval" : interval + "##interval",
                           TableOp("PressInterval"), {}, size);
        } else {
            // The suffix tells the four buttons apart, as all of them read "Show". The column
            // number is the operation's argument: column 2 is "Show##Inter" with "2".
            widgets.Button(std::string("Show##") + shows[c - 1], TableOp("Show"),
                           {std::to_string(c)}, size);
        }
        ImGui::SetWindowFontScale(1);
    }
    if (table.showLog) {
        DrawLog(table, scale, logTop);
    }
    // A drag across the table widens its cells; one that starts on its buttons does not.
    if (ImGui::IsMouseClicked(0)) {
        state.resizingTable =
            ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) && !ImGui::IsAnyItemHovered();
    }
    if (!ImGui::IsMouseDown(0)) {
        state.resizingTable = false;
    }
    if (state.resizingTable && ImGui::GetIO().MouseDelta.x != 0) {
        // The movement is in window pixels and the table's cells are unscaled, so 10 pixels at
        // scale 0.5 count as 20. The new width shows from the next frame, as this one is already
        // laid out.
        table.Resize(ImGui::GetIO().MouseDelta.x / scale);
    }
    ImGui::End();
    ImGui::PopStyleVar(2);
}

}  // namespace app
