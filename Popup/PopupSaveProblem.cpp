/*
 * Turns the database's SaveHealth into a message for the player. ShowAtStart looks at it once,
 * OnSavingChanged after a change in how saving goes, and each picks a message, a toast or nothing.
 * ShowNotSaving and ShowKeptAside build the texts, and both end in Open, which fills the labels
 * and shows the view if it is closed. No health state is copied into the view, so each message
 * reflects the moment it is built.
 */
#include "Popup/PopupSaveProblem.h"

#include <filesystem>

#include "InAppAdvertising/AdsToast.h"
#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupSaveProblem";

// The node must carry a label, as the three text nodes made by meta::Text do.
void SetText(engine::ui::Node& node, const std::string& text) {
    node.GetLabel()->text = text;
}

}  // namespace

PopupSaveProblem::PopupSaveProblem(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1000});
    txtTitle = &meta::Text(*objPopup, "txtTitle", "", {0, 380}, {760, 110}, 64);
    txtMessage = &meta::Text(*objPopup, "txtMessage", "", {0, 90}, {800, 400}, 42);
    txtFolder = &meta::Text(*objPopup, "txtFolder", "", {0, -200}, {800, 140}, 34,
                            engine::Color{1, 0.93f, 0.7f, 1});
    btnOk = &meta::Press(*objPopup, "btnOk", "ui/btn_green", {0, -380}, {420, 140}, "OK", 56,
                         [this] { HidePopup(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTitle", *txtTitle);
    directory.Add(kOwner, "txtMessage", *txtMessage);
    directory.Add(kOwner, "txtFolder", *txtFolder);
    directory.Add(kOwner, "btnOk", *btnOk);
    directory.Add(kOwner, "HidePopup", *btnClose);
}

void PopupSaveProblem::ShowAtStart() {
    const SaveHealth& saving = ui.database.Saving();
    // The damaged-file message promises that the game saves as usual, so it needs saving to work
    // now. With a file kept aside and saves failing, the second branch is taken, and its text
    // mentions the kept file at the end.
    if (!saving.keptAs.empty() && saving.Saving()) {
        ShowKeptAside();
    } else if (!saving.storeProblem.empty() || !saving.Saving()) {
        ShowNotSaving();
    }
}

void PopupSaveProblem::OnSavingChanged() {
    const SaveHealth& saving = ui.database.Saving();
    if (saving.Saving()) {
        if (IsOpen()) {
            HidePopup();
        }
        ui.services.toast.Show(kSavedAgainToast);
    } else if (saving.failedInARow == 1) {
        // Opens on the first failure of a run. With the popup closed after that, failures 2, 3 and
        // so on give a toast and do not interrupt play again.
        ShowNotSaving();
    } else if (IsOpen()) {
        // Already on screen, so this just rewrites the text, as the reason may have changed since
        // the last failure.
        ShowNotSaving();
    } else {
        ui.services.toast.Show(kNotSavedToast);
    }
}

void PopupSaveProblem::ShowNotSaving() {
    const SaveHealth& saving = ui.database.Saving();
    // The problem of the latest save comes first. If there is none, the trouble found with the
    // store at start is the reason given.
    const std::string& why = saving.problem.empty() ? saving.storeProblem : saving.problem;
    // Gives the file name without its path, since txtFolder shows the folder: "data/old.json"
    // would read "old.json". The leading space joins it to the sentence before.
    const std::string kept =
        saving.keptAs.empty() ? ""
                              : " The saved game found at start could not be read; it is kept as " +
                                    std::filesystem::path(saving.keptAs).filename().string() + ".";
    // Both endings begin with the full stop that closes the reason, so the reason itself should
    // come without one. A writable store can recover at a later save, while an unwritable one
    // needs a restart.
    const std::string onward =
        saving.storeWritable
            ? ". You can play on; the game tries again at every save."
            : ". You can play on, but nothing of this session is kept: make room on the disk or "
              "let the folder be written, then start the game again.";
    Open("PROGRESS NOT SAVED", "Your progress cannot be saved: " + why + onward + kept);
}

void PopupSaveProblem::ShowKeptAside() {
    const SaveHealth& saving = ui.database.Saving();
    const std::string file = std::filesystem::path(saving.keptAs).filename().string();
    // Above 0, part of the old game was recovered and play continues from it. At 0 nothing was,
    // and the player is told that a new game has begun.
    if (saving.carriedOver > 0) {
        Open("SAVED GAME DAMAGED",
             "Your saved game was damaged. It is kept untouched as " + file +
                 "; everything that could still be read was carried over, and the game saves "
                 "as usual.");
    } else {
        Open("SAVED GAME UNREADABLE",
             "Your saved game could not be read. It is kept untouched as " + file +
                 ", and a new game has started, which is saved as usual.");
    }
}

// Labels are filled before the view is shown, so an old text does not appear first. An open view
// is updated in place without a second ui.ShowPopup. An unknown folder leaves its line blank.
void PopupSaveProblem::Open(const std::string& title, const std::string& message) {
    const std::string& folder = ui.database.Saving().dataFolder;
    SetText(*txtTitle, title);
    SetText(*txtMessage, message);
    SetText(*txtFolder, folder.empty() ? "" : "Data folder: " + folder);
    if (!IsOpen()) {
        ui.ShowPopup(*this);
    }
}

void PopupSaveProblem::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
