/*
 * Builds the nodes of a skin shop panel under a given parent and runs its actions: paging between
 * groups, buying a random skin and earning gems from an advertisement. The shown group and the
 * database record are the state behind it all, and one reset method redraws the whole panel from
 * them. A purchase is recorded before its animation starts, so the walk over the cells only
 * reveals a result already decided. That walk runs in scheduled steps with the buttons off, and
 * the reset at its end turns them on again.
 */
#include "Popup/UISkinManager.h"

#include <string>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/MetaLayout.h"
#include "Popup/UIManager.h"
#include "board/GameManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "UISkinManager";
constexpr float kCellStep = 290;

// Skins count from 0 but picture names from 1, so skin 0 uses "hops/1" and skin 13 uses "hops/14".
std::string NutPicture(int skin) {
    // The board builds its nuts from the same numbering.
    return "hops/" + std::to_string(skin + 1);
}
}  // namespace

UISkinManager::UISkinManager(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    imgTypeHop = &meta::Picture(parent, "imgTypeHop", "", {0, 560}, {320, 320});
    textTypeHop = &meta::Text(parent, "textTypeHop", "", {0, 350}, {600, 90}, 60);
    imgNextLeft = &meta::Press(parent, "imgNextLeft", "ui/arrow_left", {-400, 560}, {120, 160},
                               [this] { NextLeft(); });
    imgNextRight = &meta::Press(parent, "imgNextRight", "ui/arrow_right", {400, 560}, {120, 160},
                                [this] { NextRight(); });
    for (int i = 0; i < kGroups; ++i) {
        imgDotPage[i] = &meta::Picture(parent, "imgDotPage" + std::to_string(i), "ui/dot",
                                       {-60.0f + 60.0f * static_cast<float>(i), 270}, {36, 36});
    }
    for (int i = 0; i < kCells; ++i) {
        // Cells fill three to a row: cell 5 is column 2 of row 1, which puts it at x = 290, y =
        // -170.
        const engine::Vec2 at{-kCellStep + kCellStep * static_cast<float>(i % 3),
                              120 - kCellStep * static_cast<float>(i / 3)};
        hopSkins[i] =
            &meta::Picture(parent, "hopSkins" + std::to_string(i), spriteLock, at, {260, 260});
        // ResetUISkin looks this child up by its name and uses the result unchecked, so the two
        // names must match.
        meta::Picture(*hopSkins[i], "imgHop", "", {0, 0}, {180, 180});
    }
    btnUnlockRandom = &meta::Press(parent, "btnUnlockRandom", "ui/btn_yellow", {-240, -700},
                                   {440, 160}, [this] { ButtonUnlockRandom(); });
    meta::Text(*btnUnlockRandom, "txtCaption", "RANDOM", {40, 28}, {320, 70}, 44);
    meta::Picture(*btnUnlockRandom, "iconGem", "icons/gem", {-160, 0}, {80, 80});
    textDiamondUnlock =
        &meta::Text(*btnUnlockRandom, "textDiamondUnlock", "", {40, -35}, {320, 60}, 40);
    btnRewardDiamond = &meta::Press(parent, "btnRewardDiamond", "ui/btn_green", {240, -700},
                                    {440, 160}, [this] { ButtonRewardDiamond(); });
    meta::Picture(*btnRewardDiamond, "iconAds", "icons/ads", {-160, 0}, {80, 80});

    // If loading fails, the name, picture and price lists stay empty and loaded_ stays false,
    // which keeps every later index into them from being reached.
    auto loaded = DataSkin::Load(ui.services.resources);
    if (loaded) {
        nameTypeHop = loaded->nameTypeHop;
        spriteTypeHop = loaded->spriteTypeHop;
        priceTypeHop = loaded->priceTypeHop;
        rewardDiamond = loaded->rewardDiamond;
        timeWait = loaded->timeWait;
        loaded_ = true;
    } else {
        engine::Log::Error("UISkinManager: " + loaded.error() + "; no skin can be bought");
    }
    // Written only here, so it has to come after the load has set the amount.
    meta::Text(*btnRewardDiamond, "txtReward", "+" + std::to_string(rewardDiamond), {40, 0},
               {320, 120}, 48);

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "textTypeHop", *textTypeHop);
    directory.Add(kOwner, "imgTypeHop", *imgTypeHop);
    directory.Add(kOwner, "textDiamondUnlock", *textDiamondUnlock);
    directory.Add(kOwner, "NextLeft", *imgNextLeft);
    directory.Add(kOwner, "NextRight", *imgNextRight);
    directory.Add(kOwner, "ButtonUnlockRandom", *btnUnlockRandom);
    directory.Add(kOwner, "ButtonRewardDiamond", *btnRewardDiamond);
    for (int i = 0; i < kGroups; ++i) {
        directory.Add(kOwner, "imgDotPage" + std::to_string(i), *imgDotPage[i]);
    }
    for (int i = 0; i < kCells; ++i) {
        directory.Add(kOwner, "hopSkins" + std::to_string(i), *hopSkins[i]);
    }

    SetCanAction(loaded_);
    ResetUISkin();
}

UISkinManager::~UISkinManager() {
    // The pending walk steps hold a bare pointer to this object, so they must be cancelled before
    // it goes.
    ui.services.scheduler.StopAll(this);
}

// Without loaded data the answer stays false whatever is asked, so ResetUISkin can pass true
// freely. The handlers test the flag themselves, apart from the buttons' own interactable state.
void UISkinManager::SetCanAction(bool can) {
    canAction = can && loaded_;
    for (engine::ui::Node* button :
         {imgNextLeft, imgNextRight, btnUnlockRandom, btnRewardDiamond}) {
        button->GetButton()->interactable = canAction;
    }
}

void UISkinManager::ResetUISkin() {
    const int curHop = ui.database.database.curHop;
    if (loaded_) {
        const auto group = static_cast<std::size_t>(curType);
        textTypeHop->GetLabel()->text = nameTypeHop[group];
        textDiamondUnlock->GetLabel()->text = std::to_string(priceTypeHop[group]);
        imgTypeHop->GetImage()->sprite = spriteTypeHop[group];
    }
    SetCanAction(true);
    imgNextRight->SetActive(curType < kGroups - 1);
    imgNextLeft->SetActive(curType > 0);
    for (int i = 0; i < kGroups; ++i) {
        imgDotPage[i]->GetImage()->color =
            i == curType ? engine::Color::White() : colorPageUnSelect;
    }
    for (int i = 0; i < kCells; ++i) {
        hopSkins[i]->GetImage()->sprite = spriteLock;
        hopSkins[i]->Find("imgHop")->GetImage()->sprite = NutPicture(curType * kCells + i);
    }
    // Skin 13 is cell 4 of group 1. The test for a negative number matters because -1 / 9 is 0 in
    // C++, which would pass for group 0 and then index cell -1.
    if (curHop / kCells == curType && curHop >= 0) {
        hopSkins[curHop % kCells]->GetImage()->sprite = spriteSelected;
    }
    // Every background has just been redrawn, so Highlight has no lit cell left to restore.
    lit_ = -1;
    FillRandom();
}

void UISkinManager::FillRandom() {
    // Every skin of the shown group but the one in use: a purchase always changes the nuts,
    // and a group has nine skins, so there are always eight candidates at least.
    listRandom.clear();
    const int curHop = ui.database.database.curHop;
    for (int i = 0; i < kCells; ++i) {
        const int skin = curType * kCells + i;
        if (skin != curHop) {
            listRandom.push_back(skin);
        }
    }
}

void UISkinManager::NextRight() {
    if (!canAction || curType >= kGroups - 1) {
        return;
    }
    ++curType;
    ResetUISkin();
}

void UISkinManager::NextLeft() {
    if (!canAction || curType <= 0) {
        return;
    }
    --curType;
    ResetUISkin();
}

void UISkinManager::ButtonRewardDiamond() {
    if (!canAction) {
        return;
    }
    const int gems = rewardDiamond;
    // The reward may arrive after the scene has gone; Guard then turns the callback into nothing,
    // so the captured pointer is not touched. The amount is copied in when the button is pressed.
    ui.services.ads.ShowRewarded({}, ui.Guard([this, gems] {
        // Credited at once: the panel has no gem fly of its own.
        ui.database.SetDiamond(gems, "reward_shop");
        ui.database.Commit();
        ui.SetTextDiamond();
    }),
                                 "ra_free_diamond");
}

void UISkinManager::ButtonUnlockRandom() {
    if (!canAction) {
        return;
    }
    const int price = priceTypeHop[static_cast<std::size_t>(curType)];
    // A balance equal to the price is enough.
    if (ui.database.database.diamond < price) {
        if (ui.manager) {
            ui.manager->ShowMessage("Not enough diamonds");
        }
        return;
    }
    FillRandom();
    const int skin = listRandom[static_cast<std::size_t>(
        ui.services.random.Range(0, static_cast<int>(listRandom.size())))];
    // The payment and the skin go into the record together, ahead of one Commit, so leaving during
    // the walk costs the player nothing. listRandom must not be refilled from here until the walk
    // ends, because PickStep searches it for this skin.
    ui.database.SetDiamond(-price, "unlock_skin");
    ui.database.UnlockSkinHop(skin);
    ui.database.Commit();
    if (ui.manager) {
        ui.manager->DeInitHops();
    }
    ui.SetTextDiamond();
    // Paging during the walk would change the group and refill the candidates under it.
    SetCanAction(false);
    SetImgRandom(skin);
}

// Keeps at most one cell lit by putting the previous one back to the locked picture; -1 only
// clears. The cell marked as selected is not among the candidates, so the walk leaves its picture
// alone.
void UISkinManager::Highlight(int skin) {
    if (lit_ >= 0) {
        hopSkins[lit_ % kCells]->GetImage()->sprite = spriteLock;
    }
    lit_ = skin;
    if (skin >= 0) {
        hopSkins[skin % kCells]->GetImage()->sprite = spriteLockRandom;
    }
}

// Cancelling earlier steps first keeps two walks from sharing the same counters.
void UISkinManager::SetImgRandom(int result) {
    ui.services.scheduler.StopAll(this);
    pickResult_ = result;
    pickPass_ = 1;
    pickStep_ = 0;
    lit_ = -1;
    PickStep();
}

// Lights one candidate per call and schedules the next call after timeWait. With candidates 9 to
// 17 without 13 and result 11, the first pass lights all eight, the second lights 9, 10 and 11,
// and the pick lands ten waits after the start.
void UISkinManager::PickStep() {
    if (pickStep_ >= listRandom.size()) {
        Highlight(-1);
        if (pickPass_ == 1) {
            // Round once more; the second walk stops where the pick landed.
            pickPass_ = 2;
            pickStep_ = 0;
            PickStep();
        } else {
            // Reached when the second pass does not meet the result; the reset still gives the
            // buttons back.
            ResetUISkin();
        }
        return;
    }
    const int skin = listRandom[pickStep_];
    Highlight(skin);
    if (pickPass_ == 2 && skin == pickResult_) {
        ui.services.scheduler.RunAfter(
            kLandedSeconds, [this] { ResetUISkin(); }, this);
        return;
    }
    ++pickStep_;
    ui.services.scheduler.RunAfter(
        timeWait, [this] { PickStep(); }, this);
}

// Only a real change writes the manager's flag, so repeated calls with the same value leave it as
// it is. A walk in progress carries on while the tab is hidden.
void UISkinManager::SetShown(bool shown) {
    if (shown == shown_) {
        return;
    }
    shown_ = shown;
    if (ui.manager) {
        ui.manager->canClickHop = !shown;
    }
}

}  // namespace boltwise
