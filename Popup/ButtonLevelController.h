// One row of the level list: the level's number, a tick on levels already won and a lock on
// levels not reached yet. Rows are recycled, so a controller is filled again for each row it
// shows.
#pragma once

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

/// What the list keeps for one of its rows.
struct ListLevelInfo {
    int levelID = 0;
};

class ButtonLevelController {
public:
    /// Builds the cell's label, marks and button on `cell`, the recycled row node.
    ButtonLevelController(UIManager& ui, engine::ui::Node& cell);

    UIManager& ui;
    engine::ui::Node* cell = nullptr;
    engine::ui::Node* textLevel = nullptr;
    engine::ui::Node* goLock = nullptr;
    engine::ui::Node* goTick = nullptr;
    ListLevelInfo _buttonLevelInfo;
    /// The row this cell shows.
    int levelID = 0;

    void ConfigureCell(int levelID, int row);
    bool IsEnabled() const;

private:
    void OnClick();
};

}  // namespace boltwise
