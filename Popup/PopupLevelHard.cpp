/*
 * Puts a choice before a hard level: play it or pass to the next. Each of the two buttons hides
 * the popup and raises the same counter in the database, so the counter follows answers, not
 * openings.
 */
#include "Popup/PopupLevelHard.h"

#include "Popup/PlayLayout.h"
#include "Popup/UIManager.h"
#include "data/Database.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupLevelHard";

// Has to run inside the initializer list, where the base class takes its root, so it depends on
// nothing but the parent.
engine::ui::Node& MakeRoot(engine::ui::Node& parent) {
    return *layout::Frame(parent, "PopupLevelHard", {900, 900}).root;
}

}  // namespace

PopupLevelHard::PopupLevelHard(UIManager& ui_, engine::ui::Node& parent)
    : PopupView("PopupLevelHard", MakeRoot(parent)), ui(ui_) {
    using namespace layout;
    // The texts and buttons below are attached to this child of the frame, and it is used without
    // a check.
    objPopup = Root().Find("objPopup");
    Text(*objPopup, "txtTitle", "hard level", {0.5f, 1}, {0, -90}, {800, 110}, 72);
    Picture(*objPopup, "imgIcon", "level_kind/hard", {0.5f, 0.5f}, {0, 90}, {300, 300});
    engine::ui::Node& play = Press(*objPopup, "btnPlay", "ui/btn_green", {0.5f, 0}, {0, 280},
                                   {560, 140}, [this] { ClickPlay(); });
    Text(play, "txtPlay", "Play", {0.5f, 0.5f}, {0, 0}, {400, 100}, 56);
    engine::ui::Node& skip = Press(*objPopup, "btnSkip", "ui/btn_grey", {0.5f, 0}, {0, 110},
                                   {560, 130}, [this] { ClickSkip(); });
    Text(skip, "txtSkip", "Skip", {0.5f, 0.5f}, {0, 0}, {400, 100}, 52);
    ui.services.directory.Add(kOwner, "objPopup", *objPopup);
    ui.services.directory.Add(kOwner, "ClickPlay", play);
    ui.services.directory.Add(kOwner, "ClickSkip", skip);
}

void PopupLevelHard::ShowPopup() {
    ui.ShowPopup(*this);
}

// The play screen is brought up first, and the popup is then taken away.
void PopupLevelHard::ClickPlay() {
    ui.ShowUIPlay();
    ui.HidePoup(*this);
    ++ui.database.database.levelHardShowed;
}

// The popup is hidden and the answer counted before ActionNextLevel moves the game on.
void PopupLevelHard::ClickSkip() {
    ui.HidePoup(*this);
    ++ui.database.database.levelHardShowed;
    ui.ActionNextLevel(false);
}

}  // namespace boltwise
