#include "Popup/UIWeekly.h"

#include "Popup/MetaLayout.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "UIWeekly";
}  // namespace

UIWeekly::UIWeekly(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    root = &meta::Picture(parent, "UIWeekly", "ui/weekly_widget", {kStartX, kStartY}, {360, 150});
    root->SetActive(false);
    meta::Picture(*root, "iconWeekly", "icons/weekly_run", {-130, 10}, {110, 110});
    engine::ui::Node& bar = meta::Picture(*root, "imgBarBack", "ui/bar_back", {50, -30}, {230, 44});
    SlicedFilledImage = &meta::Picture(bar, "SlicedFilledImage", "ui/bar_fill", {0, 0}, {220, 34});
    SlicedFilledImage->GetImage()->fillMethod = engine::ui::FillMethod::Horizontal;
    SlicedFilledImage->GetImage()->fillAmount = 0;
    txtScore = &meta::Text(bar, "txtScore", "", {0, 0}, {220, 40}, 30);
    meta::Text(*root, "txtName", "WEEKLY RUN", {50, 35}, {230, 50}, 32);

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "root", *root);
    directory.Add(kOwner, "txtScore", *txtScore);
}

UIWeekly::~UIWeekly() = default;

void UIWeekly::LoadUIStart() {
    // The widget shows the current milestone's target, and the milestone table is not in
    // the game yet: until it is, the widget stays hidden at every level.
    root->SetActive(false);
}

void UIWeekly::LoadUIAfterWin() {
    GameData& record = ui.database.database;
    if (record.level < kFirstLevel) {
        return;
    }
    if (ui.database.GetTimeEndWeekly() <= 0) {
        ui.database.ResetWeekly();
    }
    if (!record.showNewWeekly) {
        record.showNewWeekly = true;
        if (ui.popupWeeklyTutorial) {
            ui.popupWeeklyTutorial->ShowPopup();
        }
    }
}

}  // namespace boltwise
