#include "Popup/ButtonLevelController.h"

#include <string>

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "engine/ui/Node.h"

namespace boltwise {

ButtonLevelController::ButtonLevelController(UIManager& uiManager, engine::ui::Node& row)
    : ui(uiManager), cell(&row) {
    row.AddImage("ui/level_cell");
    row.raycastTarget = true;
    row.AddButton([this] { OnClick(); });
    textLevel = &meta::Text(row, "textLevel", "1", {0, 0}, {260, 90}, 60);
    goTick = &meta::Picture(row, "goTick", "icons/tick", {220, 0}, {90, 90});
    goLock = &meta::Picture(row, "goLock", "icons/lock", {220, 0}, {90, 90});
}

void ButtonLevelController::ConfigureCell(int id, int row) {
    _buttonLevelInfo.levelID = id;
    levelID = row;
    const int level = ui.database.database.level;
    textLevel->GetLabel()->text = std::to_string(id + 1);
    goLock->SetActive(level < row);
    goTick->SetActive(row < level);
    cell->GetButton()->interactable = level >= row;
    // A locked row is greyed so that the player sees at a glance how far they are.
    cell->GetImage()->color =
        level >= row ? engine::Color::White() : engine::Color{0.55f, 0.55f, 0.6f, 1};
}

bool ButtonLevelController::IsEnabled() const {
    return cell->GetButton()->interactable;
}

void ButtonLevelController::OnClick() {
    // The list is for browsing: a row answers the tap but starts nothing.
    ui.soundManager.PlayButton();
}

}  // namespace boltwise
