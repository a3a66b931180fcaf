#include "Popup/KeyRoles.h"

#include <array>
#include <cassert>

#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {

constexpr bool kFirst = true;
constexpr bool kEscape = true;

constexpr std::array kRoles{
    // The screens. On the play screen the pause button is both: the board takes the digits, and
    // pausing is the one press that changes nothing.
    KeyRole{"HomeUI/objBtnPlay", kFirst, false},
    KeyRole{"HomeUI/objBtnNext", kFirst, false},
    KeyRole{"HomeUI/ClickSetting", false, kEscape},
    KeyRole{"UIManager/ButtonSetting", kFirst, kEscape},
    // The end of a level.
    KeyRole{"PopupEndGame/btnAddTime", kFirst, false},
    KeyRole{"PopupEndGame/btnAddMove", kFirst, false},
    KeyRole{"PopupWin/ButtonNextLevel", kFirst, false},
    KeyRole{"PopupReplay/ClickReplay", kFirst, false},
    KeyRole{"PopupReplay/ClosePopup", false, kEscape},
    KeyRole{"PopupLevelHard/ClickPlay", kFirst, false},
    // Settings: going on with the level is the main action.
    KeyRole{"PopupSetting/ClosePopup", kFirst, kEscape},
    KeyRole{"PopupSaveProblem/btnOk", kFirst, false},
    KeyRole{"PopupSaveProblem/HidePopup", false, kEscape},
    // Boosters, gems and hearts.
    KeyRole{"PopupUnlockItem/GetIt", kFirst, false},
    KeyRole{"PopupMoreItem/ClickAds", kFirst, false},
    KeyRole{"PopupMoreItem/ClosePopup", false, kEscape},
    KeyRole{"PopupFreeGem/objAds", kFirst, false},
    KeyRole{"PopupFreeGem/ClosePopup", false, kEscape},
    KeyRole{"PopupGetMoreHeart/ShowAds", kFirst, false},
    KeyRole{"PopupGetMoreHeart/ClosePopup", false, kEscape},
    // Rewards.
    KeyRole{"PopupDailyBonus/btnClaim", kFirst, false},
    KeyRole{"PopupDailyBonus/btnClose", false, kEscape},
    KeyRole{"PopupDailyReward/btnFree", kFirst, false},
    KeyRole{"PopupDailyReward/ClosePopup", false, kEscape},
    KeyRole{"PopupRewardChest/btnClaim", kFirst, false},
    KeyRole{"PopupRewardChest/btnClaimAll", kFirst, false},
    KeyRole{"PopupRewardTheme/btnClaim", kFirst, false},
    KeyRole{"PopupRewardTheme/btnClaimAds", kFirst, false},
    // Themes and skins: the shop's right-hand button uses a theme or gets one for an ad.
    KeyRole{"PopupShop/buttonSelect", kFirst, false},
    KeyRole{"PopupShop/buttonAds", kFirst, false},
    KeyRole{"PopupShop/OnClickBack", false, kEscape},
    KeyRole{"PopupShop/OnClickClaim", kFirst, false},
    // Rating: no star is chosen for the player; the first focus is "not now".
    KeyRole{"PopupRating/ClosePopUp", kFirst, kEscape},
    // The weekly run, the league and the profile.
    KeyRole{"PopupWeeklyRun/ClickPlay", kFirst, false},
    KeyRole{"PopupWeeklyRun/ClickClose", false, kEscape},
    KeyRole{"PopupWeeklyTutorial/ClickPlay", kFirst, false},
    KeyRole{"PopupWeeklyTutorial/ClickClose", false, kEscape},
    KeyRole{"PopupProfile/inputField", kFirst, false},
    KeyRole{"PopupProfile/HidePopup", false, kEscape},
    KeyRole{"PopupRank/HidePopup", kFirst, kEscape},
    KeyRole{"PopupTutorialRank/SwapToLeague", kFirst, false},
    KeyRole{"PopupTutorialRank/HidePopup", false, kEscape},
    KeyRole{"PopupRewardLeague/ClaimReward", kFirst, false},
    KeyRole{"PopupRewardLeague/HidePopup", false, kEscape},
    // The adventure and the level list.
    KeyRole{"PopupAdventure/objPlay", kFirst, false},
    KeyRole{"PopupAdventure/ClickBack", false, kEscape},
    KeyRole{"PopupListLevel/OnClickBackToCurrentLevel", kFirst, false},
    KeyRole{"PopupListLevel/ClosePopup", false, kEscape},
};

}  // namespace

std::span<const KeyRole> KeyRoles() {
    return kRoles;
}

void GiveKeyRoles(const engine::ui::NodeDirectory& directory) {
    for (const KeyRole& role : kRoles) {
        engine::ui::Node* node = directory.Find(role.button);
        assert(node != nullptr && node->GetButton() != nullptr && "a key role names no button");
        if (node == nullptr || node->GetButton() == nullptr) {
            continue;
        }
        engine::ui::Button& button = *node->GetButton();
        button.focusFirst = button.focusFirst || role.focusFirst;
        button.pressedByEscape = button.pressedByEscape || role.pressedByEscape;
    }
}

}  // namespace boltwise
