/*
 * Books a win's rewards in the player's record and later opens the offers among them. EarnWin runs
 * once the level has been raised and only changes the record, which its caller saves; EarnRoadNode
 * adds the chest or theme of the node reached. WinShown clears the mark that the win's home screen
 * is still due, and OfferNext puts one stored offer on screen.
 */
#include "Popup/Earnings.h"

#include <string>
#include <vector>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "PerformanceTracker/GameEvents.h"
#include "Popup/HomeUI.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupRewardTheme.h"
#include "Popup/UIManager.h"
#include "Popup/UIWeekly.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/LvState.h"
#include "data/PendingReward.h"
#include "engine/Random.h"

namespace boltwise {

Earnings::Earnings(UIManager& ui) : ui_(ui) {}

void Earnings::EarnWin(int wonLevel) {
    Database& database = ui_.database;
    database.CreditGems(kWinGems);
    GameEvents::GemRewardFlyStarted(ui_.services.tracker, "win_game");
    database.database.pending.winLevel = wonLevel;
    // Looks at the level now in the record, not at wonLevel, so the level must be raised before
    // this call.
    EarnRoadNode();
    if (ui_.leaderBoardData) {
        ui_.leaderBoardData->AddPoint(1);
    }
    // Stays false when there is no home screen, since the weekly widget that judges the win
    // belongs to it.
    database.database.pending.weeklyPoint = ui_.uiHome && ui_.uiHome->uiWeekly->EarnWin();
}

void Earnings::EarnRoadNode() {
    Database& database = ui_.database;
    // The avatar lands on the node of the level now reached.
    switch (LvStateOfLevel(database.database.level)) {
        case LvState::chest: {
            // The factor of 10 keeps the chest's gems a multiple of ten.
            const int gems = 10 * ui_.services.random.Range(1, 3);
            const std::vector<RewardData> rewards{
                {RewardType::Gem, gems, false},
                {RewardType::RandomItem, 1, true},
            };
            database.AddPendingReward(PendingReward::Chest(PopupHide::Win, rewards));
            break;
        }
        case LvState::backgroud: {
            PendingReward offer;
            offer.theme = true;
            offer.mode = static_cast<int>(PopupHide::Win);
            database.AddPendingReward(std::move(offer));
            break;
        }
        default:
            break;
    }
}

void Earnings::WinShown() {
    GameData& record = ui_.database.database;
    // 0 means no win is waiting, so a repeated call returns without another commit.
    if (record.pending.winLevel == 0) {
        return;
    }
    record.pending.winLevel = 0;
    ui_.database.Commit();
}

bool Earnings::OfferNext(std::optional<PopupHide> mode) {
    // The offer is only read here and stays in the record, so false, or a popup that is closed
    // unanswered, does not lose it.
    const PendingReward* pending = ui_.database.FirstPendingReward(mode);
    // One offer at a time: a chest or theme on screen is answered before the next one opens.
    const bool showing = (ui_.popupRewardChest && ui_.popupRewardChest->IsOpen()) ||
                         (ui_.popupRewardTheme && ui_.popupRewardTheme->IsOpen());
    if (pending == nullptr || showing) {
        return false;
    }
    if (pending->theme) {
        if (!ui_.popupRewardTheme) {
            return false;
        }
        auto sprite = ui_.database.GetSpriteNextTheme();
        // If no next theme's picture can be found, the offer still opens, with an empty sprite
        // name.
        ui_.popupRewardTheme->SetIconTheme(sprite ? sprite.value() : std::string());
        ui_.popupRewardTheme->ShowNewTheme(pending->Mode(), pending->id);
        return true;
    }
    if (!ui_.popupRewardChest) {
        return false;
    }
    ui_.popupRewardChest->ShowPopup(pending->Mode(), pending->Rewards(), pending->id);
    return true;
}

}  // namespace boltwise
