/*
 * Shows how the league week ended and starts the payment of its reward. ShowPopup opens the view,
 * then ChangeUI repaints title, place and cup from the saved tier and from the league table, which
 * may be absent. ClaimReward asks that table whether the week can still be rewarded, saves the
 * reward as a pending chest and hands the same reward with its id to the chest popup. Table and
 * save are reached through UIManager, so no claim state is kept here.
 */
#include "Popup/PopupRewardLeague.h"

#include <algorithm>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/MetaLayout.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/PendingReward.h"
#include "data/PopupHide.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupRewardLeague";
}  // namespace

const std::array<std::string, PopupRewardLeague::kTiers> PopupRewardLeague::sprTitle{
    "league/title_0", "league/title_1", "league/title_2",
    "league/title_3", "league/title_4", "league/title_5"};
const std::array<std::string, PopupRewardLeague::kTiers> PopupRewardLeague::strDescription{
    "The Bronze League week is over!",  "The Silver League week is over!",
    "The Gold League week is over!",    "The Platinum League week is over!",
    "The Diamond League week is over!", "The Master League week is over!"};
const std::array<std::string, 3> PopupRewardLeague::sprRank1{"league/medal_1", "league/medal_2",
                                                             "league/medal_3"};
const std::array<std::string, PopupRewardLeague::kTiers> PopupRewardLeague::sprCup{
    "league/cup_0", "league/cup_1", "league/cup_2", "league/cup_3", "league/cup_4", "league/cup_5"};

PopupRewardLeague::PopupRewardLeague(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {920, 1300});
    imgTitle = &meta::Picture(*objPopup, "imgTitle", sprTitle[0], {0, 560}, {700, 180});
    txtTitle = &meta::Text(*objPopup, "txtTitle", strDescription[0], {0, 400}, {800, 120}, 44);
    imgRank1 = &meta::Picture(*objPopup, "imgRank1", sprRank1[0], {0, 160}, {240, 240});
    // The badge lies exactly where the medal does. ChangeUI must turn one off whenever it turns
    // the other on, and the badge starts off to match.
    objRank2 = &meta::Picture(*objPopup, "objRank2", "league/badge", {0, 160}, {240, 240});
    txtRank2 = &meta::Text(*objRank2, "txtRank2", "", {0, 0}, {200, 100}, 64);
    objRank2->SetActive(false);
    imgCup = &meta::Picture(*objPopup, "imgCup", sprCup[0], {0, -180}, {300, 300});
    btnClaim = &meta::Press(*objPopup, "btnClaim", "ui/btn_green", {0, -480}, {420, 140}, "CLAIM",
                            56, [this] { ClaimReward(); });
    // Closing this way goes straight to HidePopup and leaves the week unclaimed.
    btnClose = &meta::CloseButton(*objPopup, [this] { HidePopup(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "txtTitle", *txtTitle);
    directory.Add(kOwner, "imgRank1", *imgRank1);
    directory.Add(kOwner, "objRank2", *objRank2);
    directory.Add(kOwner, "txtRank2", *txtRank2);
    directory.Add(kOwner, "imgCup", *imgCup);
    directory.Add(kOwner, "ClaimReward", *btnClaim);
    directory.Add(kOwner, "HidePopup", *btnClose);
}

PopupRewardLeague::~PopupRewardLeague() = default;

void PopupRewardLeague::ShowPopup() {
    ui.ShowPopup(*this);
    ChangeUI();
}

void PopupRewardLeague::ChangeUI() {
    // The saved tier indexes the title arrays, so it is clamped first: a stored -1 shows tier 0.
    const int tier = std::clamp(ui.database.database.idRank, 0, kTiers - 1);
    imgTitle->GetImage()->sprite = sprTitle[static_cast<std::size_t>(tier)];
    txtTitle->GetLabel()->text = strDescription[static_cast<std::size_t>(tier)];
    LeaderBoardDataSO* league = ui.leaderBoardData.get();
    // Places count from zero, and -1 stands for no table. Place 0 gets "league/medal_1", while
    // place 3 is past the medals and gets the badge reading "4".
    const int place = league ? league->GetRankUser() : -1;
    const bool medal = place >= 0 && place < 3;
    imgRank1->SetActive(medal);
    objRank2->SetActive(!medal);
    if (medal) {
        imgRank1->GetImage()->sprite = sprRank1[static_cast<std::size_t>(place)];
    } else {
        // A player the table has not counted has no place to show; the claim grants nothing.
        txtRank2->GetLabel()->text = place >= 0 ? std::to_string(place + 1) : "-";
    }
    // The title names the league that was played, the cup the one the player moves to. Without a
    // table the tier stays as it is. The result is used directly as an index, so RankAfter has to
    // accept -1 and return a tier that sprCup has.
    const int reached = league ? league->RankAfter(place) : tier;
    imgCup->GetImage()->sprite = sprCup[static_cast<std::size_t>(reached)];
}

void PopupRewardLeague::ClaimReward() {
    LeaderBoardDataSO* league = ui.leaderBoardData.get();
    // A second tap, or a week already claimed elsewhere, must not pay the week twice.
    if (league != nullptr && league->CanReward()) {
        const int tier = league->RewardedLeaderBoard();
        // The week marked claimed and its chest kept pending reach storage together: a quit
        // with the chest open offers it again at the next start.
        int pendingId = 0;
        // A negative tier means there is no chest to give. The commit below still runs then, so
        // what RewardedLeaderBoard changed in the record is saved either way.
        if (tier >= 0) {
            pendingId = ui.database.AddPendingReward(
                PendingReward::Chest(PopupHide::Legue, league->RewardsOf(tier)));
        }
        ui.database.Commit();
        // The chest gets the list for the same tier as the pending entry, and the entry's id, so
        // that its claim can settle that entry.
        if (pendingId != 0 && ui.popupRewardChest) {
            ui.popupRewardChest->ShowPopup(PopupHide::Legue, league->RewardsOf(tier), pendingId);
        }
    }
    HidePopup();
}

void PopupRewardLeague::HidePopup() {
    ui.HidePoup(*this);
}

}  // namespace boltwise
