/*
 * Offers a way on when a level runs out of time or moves. ShowPopup picks the wording, picture and
 * extra button for the level type through Dress. AddTime and AddMove each show a rewarded
 * advertisement; once it is earned they extend the running level, report the revival and hide the
 * popup. ClickRetry hands the restart to the UIManager without an advertisement.
 */
#include "Popup/PopupEndGame.h"

#include "InAppAdvertising/AdsPort.h"
#include "PerformanceTracker/GameEvents.h"
#include "Popup/PlayLayout.h"
#include "Popup/PlayUI.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupEndGame";

engine::ui::Node& MakeRoot(engine::ui::Node& parent) {
    return *layout::Frame(parent, "PopupEndGame", {900, 1000}).root;
}

}  // namespace

PopupEndGame::PopupEndGame(UIManager& ui_, engine::ui::Node& parent)
    : PopupView("PopupEndGame", MakeRoot(parent)), ui(ui_) {
    using namespace layout;
    // Relies on layout::Frame having made a child with exactly this name, since the result is used
    // at once.
    objPopup = Root().Find("objPopup");
    txtTitle = &Text(*objPopup, "txtTitle", "out of time", {0.5f, 1}, {0, -90}, {800, 110}, 72);
    image = &Picture(*objPopup, "image", sprTime, {0.5f, 0.5f}, {0, 130}, {360, 360});
    txtDest = &Text(*objPopup, "txtDest", "add more time to continue!", {0.5f, 0.5f}, {0, -110},
                    {800, 90}, 44);
    btnAddTime = &Press(*objPopup, "btnAddTime", "ui/btn_green", {0.5f, 0}, {0, 290}, {560, 150},
                        [this] { AddTime(); });
    // The label is fixed text, while AddTime grants kExtraSeconds, so the two must be changed
    // together. The same goes for "+3 moves" and kExtraMoves.
    Text(*btnAddTime, "txtAddTime", "+30s", {0.5f, 0.5f}, {30, 0}, {400, 100}, 56);
    Picture(*btnAddTime, "iconAds", "icons/ads", {0, 0.5f}, {80, 0}, {80, 80});
    // Takes the same place as btnAddTime. Dress keeps one of the two active, so they do not cover
    // each other.
    btnAddMove = &Press(*objPopup, "btnAddMove", "ui/btn_green", {0.5f, 0}, {0, 290}, {560, 150},
                        [this] { AddMove(); });
    Text(*btnAddMove, "txtAddMove", "+3 moves", {0.5f, 0.5f}, {30, 0}, {400, 100}, 56);
    Picture(*btnAddMove, "iconAds", "icons/ads", {0, 0.5f}, {80, 0}, {80, 80});
    btnRetry = &Press(*objPopup, "btnRetry", "ui/btn_orange", {0.5f, 0}, {0, 120}, {560, 130},
                      [this] { ClickRetry(); });
    Text(*btnRetry, "txtRetry", "Retry", {0.5f, 0.5f}, {30, 0}, {400, 100}, 52);
    Picture(*btnRetry, "iconHeart", "icons/heart", {0, 0.5f}, {80, 0}, {80, 80});
    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTitle", *txtTitle);
    directory.Add(kOwner, "txtDest", *txtDest);
    directory.Add(kOwner, "btnAddTime", *btnAddTime);
    directory.Add(kOwner, "btnAddMove", *btnAddMove);
    // Registered under its handler's name, unlike the two extra buttons, so lookups must use
    // "ClickRetry".
    directory.Add(kOwner, "ClickRetry", *btnRetry);
}

void PopupEndGame::ShowPopup(TypeLevel typeLevel) {
    ui.ShowPopup(*this);
    if (typeLevel == TypeLevel::Time) {
        Dress("out of time", "add more time to continue!", sprTime, true);
    } else if (typeLevel == TypeLevel::Move) {
        Dress("out of move", "add more move to continue!", sprMove, false);
    }
}

// Sets each part that differs between the two cases, so nothing remains from the previous showing.
// The `time` flag selects which of the overlapping buttons is active.
void PopupEndGame::Dress(const char* title, const char* text, const std::string& picture,
                         bool time) {
    txtTitle->GetLabel()->text = title;
    txtDest->GetLabel()->text = text;
    image->GetImage()->sprite = picture;
    // Comes after the sprite change, so that the size follows the new picture rather than the one
    // before it.
    image->SetNativeSize();
    btnAddTime->SetActive(time);
    btnAddMove->SetActive(!time);
}

void PopupEndGame::AddMove() {
    ui.services.ads.ShowRewarded({}, ui.Guard([this] {
        // A reward reported after the player retried or left belongs to no level any more.
        if (!IsOpen()) {
            return;
        }
        // The level is extended before the popup goes away. uiPlaying is used directly and must be
        // set by then.
        ui.uiPlaying->ChangeMoveMode(kExtraMoves);
        GameEvents::LevelRevive(ui.services.tracker,
                                ui.manager != nullptr ? ui.manager->currentLevel.no : 0,
                                GameEvents::ReviveReason::OutOfMove);
        HidePopup();
    }),
                                 "ra_adventure_add_move");
}

void PopupEndGame::AddTime() {
    ui.services.ads.ShowRewarded({}, ui.Guard([this] {
        // Same rule as in AddMove: once the popup is closed, the reward is dropped, with no
        // seconds added and no revival reported.
        if (!IsOpen()) {
            return;
        }
        ui.uiPlaying->ChangeTimeMode(kExtraSeconds);
        GameEvents::LevelRevive(ui.services.tracker,
                                ui.manager != nullptr ? ui.manager->currentLevel.no : 0,
                                GameEvents::ReviveReason::OutOfTime);
        HidePopup();
    }),
                                 "ra_adventure_add_time");
}

// After this the popup is hidden, so an advertisement reward that arrives later stops at the
// IsOpen check.
void PopupEndGame::ClickRetry() {
    ui.ButtonRetry();
    HidePopup();
}

void PopupEndGame::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
