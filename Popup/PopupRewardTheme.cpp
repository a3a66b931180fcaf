/*
 * Offers a theme and records the player's answer. ShowNewTheme raises the mask, waits, then opens
 * the panel with either the free or the advertisement button. Every answer follows one order:
 * change the record, drop the pending offer, commit, and close. The commit comes last of the three
 * record steps so that the theme and the end of its offer are saved together. HidePopup then hands
 * control back to the home screen or to the next offer.
 */
#include "Popup/PopupRewardTheme.h"

#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/Earnings.h"
#include "Popup/HomeUI.h"
#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRewardTheme";
}  // namespace

PopupRewardTheme::PopupRewardTheme(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {900, 1300});
    meta::Text(*objPopup, "txtTitle", "NEW THEME", {0, 540}, {700, 120}, 72);
    engine::ui::Node& frame =
        meta::Picture(*objPopup, "imgFrame", "ui/theme_frame", {0, 90}, {560, 760});
    iconTheme = &meta::Picture(frame, "iconTheme", "", {0, 0}, {520, 720});
    btnClaim = &meta::Press(*objPopup, "btnClaim", "ui/btn_green", {0, -420}, {460, 150}, "CLAIM",
                            56, [this] { ClickClaim(); });
    // Shares its place with btnClaim. ShowNewTheme activates exactly one of the two.
    btnClaimAds = &meta::Press(*objPopup, "btnClaimAds", "ui/btn_green", {0, -420}, {460, 150},
                               "CLAIM", 56, [this] { ClickClaimAds(); });
    meta::Picture(*btnClaimAds, "iconAds", "icons/ads", {-170, 0}, {80, 80});
    btnLostIt = &meta::Press(*objPopup, "btnLostIt", "ui/btn_text", {0, -560}, {360, 90},
                             "No, thanks", 40, [this] { ClickLostIt(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "iconTheme", *iconTheme);
    directory.Add(kOwner, "btnClaim", *btnClaim);
    directory.Add(kOwner, "btnClaimAds", *btnClaimAds);
    directory.Add(kOwner, "ClickLostIt", *btnLostIt);
}

PopupRewardTheme::~PopupRewardTheme() {
    // The delayed opening captures this, so it must be cancelled before the object goes.
    ui.services.scheduler.StopAll(this);
}

void PopupRewardTheme::SetIconTheme(std::string_view sprite) {
    iconTheme->GetImage()->sprite = std::string(sprite);
}

// Resets idTheme to the road's offer. A caller giving an adventure theme therefore has to set
// idTheme after this call, or the answer would go to the road's theme.
void PopupRewardTheme::ShowNewTheme(PopupHide mode, int pendingId) {
    popupHide = mode;
    idTheme = -1;
    pendingId_ = pendingId;
    if (ui.goMask) {
        ui.goMask->SetActive(true);
    }
    // A second call within the delay restarts the wait, so the panel is not opened twice.
    ui.services.scheduler.StopAll(this);
    ui.services.scheduler.RunAfter(
        kShowDelay,
        [this] {
            ui.ShowPopup(*this);
            // Read when the wait ends, not when it starts, so the button follows the record as it
            // is at opening.
            const bool needsAd = ui.database.database.adsNextTheme;
            btnClaim->SetActive(!needsAd);
            btnClaimAds->SetActive(needsAd);
            if (ui.goMask) {
                ui.goMask->SetActive(false);
            }
        },
        this);
}

// The last argument, true here and false in ClickLostIt, says whether the theme is also put on.
void PopupRewardTheme::ClickClaim() {
    if (idTheme == -1) {
        ui.database.ClaimNewTheme(true, true);
    } else {
        ui.database.GetThemeAdventure(idTheme, true);
    }
    Answered();
    ApplyTheme();
    HidePopup();
}

void PopupRewardTheme::ClickClaimAds() {
    ui.services.ads.ShowRewarded(
        {},
        [this] {
            // The advertisement ends some time after the tap. If the popup was closed meanwhile,
            // the offer has been dealt with and must not be claimed again.
            if (!IsOpen()) {
                return;
            }
            ui.database.ClaimNewTheme(true, true);
            Answered();
            ApplyTheme();
            HidePopup();
        },
        "ra_get_theme");
}

void PopupRewardTheme::ClickLostIt() {
    if (idTheme == -1) {
        // A free offer is still owned, only not worn; an advertised one is dropped.
        ui.database.ClaimNewTheme(!ui.database.database.adsNextTheme, false);
    } else {
        ui.database.GetThemeAdventure(idTheme, false);
    }
    Answered();
    // A theme given away is kept even if the game is killed before it next goes to the
    // background.
    ui.database.Commit();
    HidePopup();
}

// Closing after a win brings in the home screen's buttons. Otherwise, with home on screen, the
// next earning is offered, and that comes after HidePoup so that this view is out of the way
// first.
void PopupRewardTheme::HidePopup() {
    const bool afterWin = popupHide == PopupHide::Win && ui.uiHome && ui.uiHome->isWin;
    if (afterWin) {
        ui.uiHome->AnimShowButton(true);
    }
    ui.HidePoup(*this);
    if (!afterWin && ui.earnings && ui.uiHome && ui.uiHome->IsShown()) {
        ui.earnings->OfferNext();
    }
}

// An id of 0 means no pending record belongs to this offer. Clearing the id makes a repeated call
// harmless. Nothing is committed here, so the caller must commit afterwards.
void PopupRewardTheme::Answered() {
    if (pendingId_ != 0) {
        ui.database.RemovePendingReward(pendingId_);
        pendingId_ = 0;
    }
}

// The choice is saved before the board is repainted. Without a manager there is no board to
// change, and the saved choice stands alone.
void PopupRewardTheme::ApplyTheme() {
    ui.database.Commit();
    if (ui.manager) {
        ui.manager->ChangeTheme();
    }
}

}  // namespace boltwise
