/*
 * Builds the win popup's nodes once and runs its short flow on each showing. ShowPopup rolls the
 * ad reward, sends the win's gems flying and holds input behind the shared mask until EndAnim
 * lowers it. Both the Next button and the delayed job after a watched ad end in ButtonNextLevel,
 * which closes the popup and hands over to the UI manager. The ad button's active state doubles as
 * the mark that the reward is still unclaimed.
 */
#include "Popup/PopupWin.h"

#include "InAppAdvertising/AdsPort.h"
#include "Popup/DiamondEffect.h"
#include "Popup/HomeUI.h"
#include "Popup/PlayLayout.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/GameManager.h"
#include "data/Database.h"
#include "engine/KeyValueStore.h"
#include "engine/Random.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupWin";

// A free function, because the base class needs the root node before any member of PopupWin
// exists.
engine::ui::Node& MakeRoot(engine::ui::Node& parent) {
    return *layout::Frame(parent, "PopupWin", {900, 1100}).root;
}

}  // namespace

PopupWin::PopupWin(UIManager& ui_, engine::ui::Node& parent)
    : PopupView("PopupWin", MakeRoot(parent)), ui(ui_) {
    using namespace layout;
    objPopup = Root().Find("objPopup");
    Text(*objPopup, "txtTitle", "Level Complete!", {0.5f, 1}, {0, -100}, {820, 120}, 72);
    ImgFlag = &Picture(*objPopup, "ImgFlag", sprFlags[0], {0.5f, 0.5f}, {0, 180}, {260, 200});
    txtFlag = &Text(*ImgFlag, "txtFlag", "", {0.5f, 0}, {0, -40}, {260, 60}, 40);
    btnAds = &Press(*objPopup, "btnAds", "ui/btn_green", {0.5f, 0}, {0, 330}, {600, 150},
                    [this] { OnClickWatchAdsWinReward(); });
    txtBtnAds = &Text(*btnAds, "txtBtnAds", "+30", {0.5f, 0.5f}, {40, 0}, {400, 100}, 58);
    Picture(*btnAds, "iconAds", "icons/ads", {0, 0.5f}, {80, 0}, {80, 80});
    btnNext = &Press(*objPopup, "btnNext", "ui/btn_blue", {0.5f, 0}, {0, 140}, {600, 140},
                     [this] { ButtonNextLevel(); });
    Text(*btnNext, "txtNext", "Next", {0.5f, 0.5f}, {0, 0}, {400, 100}, 56);
    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtBtnAds", *txtBtnAds);
    directory.Add(kOwner, "OnClickWatchAdsWinReward", *btnAds);
    directory.Add(kOwner, "ButtonNextLevel", *btnNext);
    directory.Add(kOwner, "ImgFlag", *ImgFlag);
}

PopupWin::~PopupWin() {
    // The jobs started with RunAfter hold a raw this, so none may outlive the popup.
    ui.services.scheduler.StopAll(this);
}

void PopupWin::ShowPopup() {
    if (ui.manager != nullptr) {
        // Read before the reset and kept, since ButtonNextLevel asks later which kind of level was
        // played.
        playedKind_ = ui.manager->currentLevel.typeLevel;
        ui.manager->ResetLevel();
    }
    ui.ShowPopup(*this);
    btnAds->SetActive(true);
    ui.uiTop->ShowGemOnly();
    ui.SetMaskShown(true);
    // The label and the later payment read the same field: a roll of 4 shows "+40" and pays 40.
    levelPassedReward = 10 * ui.services.random.Range(3, 6);
    txtBtnAds->GetLabel()->text = layout::Fill("+{0}", std::to_string(levelPassedReward));
    // The win's gems were credited when the level was won; the popup only shows them.
    if (ui.diamondEffect) {
        ui.diamondEffect->StartFlyDiamond(kWinGems);
    }
    ChangeFlag();
    animatorEnabled = true;
    animatorState = "PopupWin";
    ui.services.scheduler.RunAfter(
        kAnimSeconds, [this] { EndAnim(); }, this);
}

void PopupWin::EndAnim() {
    ui.SetMaskShown(false);
    animatorEnabled = false;
}

void PopupWin::OnClickWatchAdsWinReward() {
    ui.services.ads.ShowRewarded({}, ui.Guard([this] {
        // One reward per win: a second ad started in the wait before the next level, or a
        // reward reported after the player went on, finds the offer gone.
        if (!IsOpen() || !btnAds->IsActiveSelf()) {
            return;
        }
        // Hidden before paying, so a second report fails the check above. The mask then holds off
        // taps until the delayed job moves on.
        btnAds->SetActive(false);
        ui.SetMaskShown(true);
        ui.GetGem("ad_win", levelPassedReward);
        ui.services.scheduler.RunAfter(
            kNextAfterReward, [this] { ButtonNextLevel(); }, this);
    }),
                                 "ra_end_game");
}

void PopupWin::ButtonNextLevel() {
    ui.SetMaskShown(true);
    ui.HidePoup(*this);
    Database& database = ui.database;
    const bool rateDue = ui.services.store.GetInt("rated", 0) == 0 && database.CheckLevelRate() &&
                         playedKind_ == TypeLevel::None;
    if (rateDue) {
        // The next request is put off when the rating is asked for, whether or not the player then
        // rates.
        database.AddLevelRate(kLevelsBetweenRating);
    }
    ui.ActionNextLevel(rateDue);
}

void PopupWin::ChangeFlag() {
    // The flag follows the level now in the database, not playedKind_, which belongs to the level
    // just played.
    const LvState state = HomeUI::GetLvStats(ui.database.database.level);
    if (state == LvState::normal || state == LvState::chest || state == LvState::backgroud) {
        ImgFlag->SetActive(false);
        return;
    }
    ImgFlag->SetActive(true);
    const auto index = static_cast<std::size_t>(state);
    // A state beyond the list keeps the previous picture, while its name below is still updated.
    if (index < sprFlags.size()) {
        ImgFlag->GetImage()->sprite = sprFlags[index];
    }
    txtFlag->GetLabel()->text = HomeUI::LvStateName(state);
}

}  // namespace boltwise
