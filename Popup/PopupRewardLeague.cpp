#include "Popup/PopupRewardLeague.h"

#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRewardLeague";
}  // namespace

PopupRewardLeague::PopupRewardLeague(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1300});
    imgTitle = &meta::Picture(*objPopup, "imgTitle", "league/title_0", {0, 560}, {700, 180});
    txtTitle = &meta::Text(*objPopup, "txtTitle", "", {0, 400}, {800, 120}, 44);
    imgRank1 = &meta::Picture(*objPopup, "imgRank1", "league/medal_1", {0, 160}, {240, 240});
    objRank2 = &meta::Picture(*objPopup, "objRank2", "league/badge", {0, 160}, {240, 240});
    txtRank2 = &meta::Text(*objRank2, "txtRank2", "", {0, 0}, {200, 100}, 64);
    objRank2->SetActive(false);
    imgCup = &meta::Picture(*objPopup, "imgCup", "league/cup_0", {0, -180}, {300, 300});
    // The claim is drawn; it grants the tier's chest once the league's rewards are in.
    engine::ui::Node& claim =
        meta::Picture(*objPopup, "btnClaim", "ui/btn_green", {0, -480}, {420, 140});
    meta::Text(claim, "txtCaption", "CLAIM", {0, 0}, {380, 110}, 56);
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "HidePopup", *btnClose);
}

PopupRewardLeague::~PopupRewardLeague() = default;

void PopupRewardLeague::ShowPopup() {
    ui.ShowPopup(*this);
}

void PopupRewardLeague::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
