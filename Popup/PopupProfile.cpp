#include "Popup/PopupProfile.h"

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupProfile";
}  // namespace

PopupProfile::PopupProfile(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1400});
    meta::Text(*objPopup, "txtTitle", "PROFILE", {0, 610}, {700, 110}, 68);
    iconFlag = &meta::Picture(*objPopup, "iconFlag", "flags/none", {-300, 430}, {150, 100});
    // The name field and the flag grid are drawn; editing and choosing come with the league.
    inputField = &meta::Picture(*objPopup, "inputField", "ui/input", {90, 430}, {560, 110});
    inputField->AddLabel("").fontSize = 44;
    flagItems = &meta::Place(*objPopup, "flagItems", {0, -120}, {840, 900});
    flagItems->clipChildren = true;
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "HidePopup", *btnClose);
}

PopupProfile::~PopupProfile() = default;

void PopupProfile::ShowPopup() {
    ui.ShowPopup(*this);
}

void PopupProfile::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
