/*
 * Builds a fixed guide panel once, in the constructor, and leaves showing and hiding it to the
 * UIManager. The OK button leads on to the rank popup, while the close button only dismisses the
 * guide. Each button is registered in the directory under the name of the method it runs.
 */
#include "Popup/PopupTutorialRank.h"

#include "Popup/MetaLayout.h"
#include "Popup/PopupRank.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupTutorialRank";
}  // namespace

PopupTutorialRank::PopupTutorialRank(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1300});
    meta::Text(*objPopup, "txtTitle", "LEAGUE", {0, 560}, {700, 110}, 68);
    meta::Picture(*objPopup, "imgGuide", "league/guide", {0, 120}, {780, 700});
    meta::Text(*objPopup, "txtGuide", "Win levels to earn cups and climb the weekly table!",
               {0, -360}, {800, 140}, 40);
    btnPlay = &meta::Press(*objPopup, "btnPlay", "ui/btn_green", {0, -520}, {420, 140}, "OK", 56,
                           [this] { SwapToLeague(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "SwapToLeague", *btnPlay);
    directory.Add(kOwner, "HidePopup", *btnClose);
}

PopupTutorialRank::~PopupTutorialRank() = default;

void PopupTutorialRank::ShowPopup() {
    ui.ShowPopup(*this);
}

void PopupTutorialRank::SwapToLeague() {
    if (ui.popupRank) {
        // Opened before the guide is hidden, so the UIManager sees the two overlap for a moment.
        // Without a rank popup, OK still closes the guide.
        ui.popupRank->ShowPopup();
    }
    HidePopup();
}

void PopupTutorialRank::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
