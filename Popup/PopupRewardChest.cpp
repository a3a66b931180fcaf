/*
 * Plays the opening of a reward chest, reveals its contents on cards and grants them. ShowPopup
 * resets the view and starts three timers, for OpenChest, EndOpenChest and ShowReward. The free,
 * claim-all and double buttons all lead to ClaimWith, which grants the rewards, clears the stored
 * promise, commits the database and ends in FinishClaim. rewardDatas1 is shared by the reveal and
 * the claim, so a random item drawn for a card is also the one granted. The popup is reused, so
 * timers and tweens of an earlier showing are cancelled first.
 */
#include "Popup/PopupRewardChest.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "InAppAdvertising/AdsPort.h"
#include "Popup/Earnings.h"
#include "Popup/HomeUI.h"
#include "Popup/ItemEffect.h"
#include "Popup/ItemReward.h"
#include "Popup/MetaLayout.h"
#include "Popup/RewardFlight.h"
#include "Popup/UIManager.h"
#include "Popup/UITop.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "data/Database.h"
#include "engine/Easing.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "PopupRewardChest";

// RandomItem is not among these: it has to be drawn into one of the three before a claim can grant
// it.
bool IsBooster(RewardType type) {
    return type == RewardType::RollBack || type == RewardType::AddStick ||
           type == RewardType::ShufferColor;
}

}  // namespace

PopupRewardChest::PopupRewardChest(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    // The chest has no panel of its own: it stands on the dimmer with the cards above it.
    objPopup = &meta::Place(Root(), "objPopup", {0, 0}, {1000, 1400});
    meta::Text(*objPopup, "txtTitle", "REWARDS", {0, 600}, {800, 120}, 80);
    particleSystem2 =
        &meta::Picture(*objPopup, "particleSystem2", "fx/chest_burst", {0, -150}, {700, 700});
    particleSystem2->SetActive(false);
    imgChest = &meta::Picture(*objPopup, "imgChest", "ui/chest_closed", {0, -150}, {420, 380});

    objReward = &meta::Place(*objPopup, "objReward", {0, 0}, {1000, 1400});
    particleSystem3 =
        &meta::Picture(*objReward, "particleSystem3", "fx/reward_shine", {0, 300}, {1000, 400});
    particleSystem3->SetActive(false);
    for (int i = 0; i < kMaxRewards; ++i) {
        // The cards are built once and reused; ShowReward activates as many as there are rewards
        // to show.
        objRewards.push_back(
            std::make_unique<ItemReward>(*objReward, "objRewards" + std::to_string(i)));
    }

    // This button and btnClaimx2 share one spot, so ShowPopup must never activate both.
    btnClaimAll = &meta::Press(*objPopup, "btnClaimAll", "ui/btn_green", {0, -480}, {520, 150},
                               "CLAIM ALL", 52, [this] { ClaimAll(); });
    meta::Picture(*btnClaimAll, "iconAds", "icons/ads", {-200, 0}, {80, 80});
    btnClaimx2 = &meta::Press(*objPopup, "btnClaimx2", "ui/btn_green", {0, -480}, {520, 150},
                              "CLAIM x2", 52, [this] { ClaimX2(); });
    meta::Picture(*btnClaimx2, "iconAds", "icons/ads", {-200, 0}, {80, 80});
    btnClaim = &meta::Press(*objPopup, "btnClaim", "ui/btn_yellow", {0, -640}, {400, 130}, "CLAIM",
                            48, [this] { ClaimReward(); });
    // Zero scale keeps the free claim out of sight until ShowReward grows it.
    btnClaim->localScale = {0, 0, 0};

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "objReward", *objReward);
    directory.Add(kOwner, "imgChest", *imgChest);
    directory.Add(kOwner, "btnClaimAll", *btnClaimAll);
    directory.Add(kOwner, "btnClaimx2", *btnClaimx2);
    directory.Add(kOwner, "btnClaim", *btnClaim);
    for (int i = 0; i < kMaxRewards; ++i) {
        directory.Add(kOwner, "objRewards" + std::to_string(i), *objRewards[i]->root);
    }
}

PopupRewardChest::~PopupRewardChest() {
    // The timers hold this pointer and are registered under it, so they have to stop with the
    // popup.
    ui.services.scheduler.StopAll(this);
}

void PopupRewardChest::ShowPopup(PopupHide mode, std::vector<RewardData> rewards, int pendingId) {
    if (rewards.size() > static_cast<std::size_t>(kMaxRewards)) {
        // Every reward is still granted by the claims; only the cards stop at four.
        engine::Log::Error("PopupRewardChest: " + std::to_string(rewards.size()) +
                           " rewards, only the first four have a card");
    }
    // Steps left from an earlier showing would otherwise open the new chest early, and old tweens
    // would fight the reset positions and scales.
    ui.services.scheduler.StopAll(this);
    for (const auto& card : objRewards) {
        ui.services.tweens.Kill(card->root);
    }
    ui.services.tweens.Kill(btnClaim);

    ui.ShowPopup(*this);
    if (ui.uiTop) {
        ui.uiTop->ShowGemOnly();
    }
    objReward->SetActive(false);
    // A win offers claim-all, a league chest offers only the free claim, and the remaining modes
    // offer the double claim.
    btnClaimAll->SetActive(mode == PopupHide::Win);
    btnClaimx2->SetActive(mode != PopupHide::Win && mode != PopupHide::Legue);
    btnClaim->localScale = {0, 0, 0};
    popupHide = mode;
    rewardDatas1 = std::move(rewards);
    // Zero means that no stored promise belongs to this chest, so ClaimWith has nothing to remove.
    pendingId_ = pendingId;

    animatorState = "Open";
    imgChest->GetImage()->sprite = "ui/chest_closed";
    auto& scheduler = ui.services.scheduler;
    // All three delays count from this call rather than from one another. Passing this as owner
    // lets StopAll cancel them together.
    scheduler.RunAfter(
        kOpenChestTime, [this] { OpenChest(); }, this);
    scheduler.RunAfter(
        kEndOpenChestTime, [this] { EndOpenChest(); }, this);
    scheduler.RunAfter(
        kShowRewardTime, [this] { ShowReward(); }, this);
}

void PopupRewardChest::OpenChest() {
    if (ui.goMask) {
        ui.goMask->SetActive(false);
    }
    imgChest->GetImage()->sprite = "ui/chest_open";
}

void PopupRewardChest::EndOpenChest() {
    particleSystem2->SetActive(true);
    // Counts how often the burst has been started, as particleSystem3Plays does for the shine.
    ++particleSystem2Plays;
    animatorState = "Opened";
}

// Spreads the cards evenly around the centre on one line. Two stand at -150 and 150, three at
// -300, 0 and 300, and four at -375, -125, 125 and 375. The default branch is laid out for four,
// the most that ShowReward asks for.
engine::Vec3 PopupRewardChest::CardPosition(int index, int count) {
    constexpr float kY = 300;
    switch (count) {
        case 1:
            return {0, kY, 0};
        case 2:
            return {index == 0 ? -150.0f : 150.0f, kY, 0};
        case 3:
            return {-300.0f + 300.0f * static_cast<float>(index), kY, 0};
        default:
            return {-375.0f + 250.0f * static_cast<float>(index), kY, 0};
    }
}

// The choice widens with the level: undo alone below 7, add-column as well from 7 to 11, and all
// three from 12. The draw r comes from the caller and must not be negative. With r = 500, level 8
// gives undo because 500 is even, while level 12 gives shuffle because 500 % 3 is 2.
RewardType PopupRewardChest::DrawRandomItem(int level, int r) {
    if (level < 7) {
        return RewardType::RollBack;
    }
    if (level < 12) {
        return r % 2 == 0 ? RewardType::RollBack : RewardType::AddStick;
    }
    switch (r % 3) {
        case 0:
            return RewardType::RollBack;
        case 1:
            return RewardType::AddStick;
        default:
            return RewardType::ShufferColor;
    }
}

void PopupRewardChest::ShowReward() {
    objReward->SetActive(true);
    particleSystem3->SetActive(true);
    ++particleSystem3Plays;

    auto& tweens = ui.services.tweens;
    for (const auto& card : objRewards) {
        // Every card starts invisible at the centre, including those an earlier chest used and
        // this one does not need.
        card->root->localScale = {0, 0, 0};
        // objReward is centred on the screen, so its origin is the screen's centre.
        card->root->localPosition = {0, 0, 0};
        card->root->SetActive(false);
    }
    // Only the width starts at zero, so the button opens sideways at full height.
    btnClaim->localScale = {0, 1, 1};

    // Capped by the number of cards; rewards beyond it stay in rewardDatas1 without one.
    const int shown = std::min(static_cast<int>(rewardDatas1.size()), kMaxRewards);
    for (int i = 0; i < shown; ++i) {
        // Taken by reference so that the drawn type replaces RandomItem in the stored list. With a
        // copy, the card would show a booster that the claim does not grant.
        RewardData& reward = rewardDatas1[static_cast<std::size_t>(i)];
        if (reward.rewardType == RewardType::RandomItem) {
            reward.rewardType =
                DrawRandomItem(ui.database.database.level, ui.services.random.Range(0, 1000));
        }
        ItemReward& card = *objRewards[static_cast<std::size_t>(i)];
        card.root->SetActive(true);
        card.SetupItem(reward);
        // Move and growth share delay and duration, so each card reaches its slot just as it
        // reaches full size.
        engine::ui::MoveLocal(tweens, *card.root, CardPosition(i, shown), kCardTime)
            .SetDelay(kCardDelay);
        engine::ui::ScaleTo(tweens, *card.root, 1.0f, kCardTime).SetDelay(kCardDelay);
    }
    engine::ui::ScaleTo(tweens, *btnClaim, 1.0f, kClaimTime)
        .SetDelay(kClaimDelay)
        .SetEase(engine::Ease::InBounce);
}

void PopupRewardChest::ClaimReward() {
    ui.soundManager.PlayButton();
    ClaimWith(Claim::Free);
}

void PopupRewardChest::ClaimAll() {
    // The mask goes up only once the reward is earned: a failed advertisement leaves the
    // chest open and the free claim still pressable.
    ui.services.ads.ShowRewarded(
        {}, [this] { ClaimWith(Claim::All); }, "ra_get_all_chest");
}

void PopupRewardChest::ClaimX2() {
    // Uses the same advertisement placement as ClaimAll; the two differ only in the kind of claim
    // passed on.
    ui.services.ads.ShowRewarded(
        {}, [this] { ClaimWith(Claim::X2); }, "ra_get_all_chest");
}

void PopupRewardChest::ClaimWith(Claim kind) {
    // An advertisement can finish after another claim has already closed the chest; without this
    // check its callback would grant the rewards again.
    if (!IsOpen()) {
        return;
    }
    if (ui.goMask) {
        ui.goMask->SetActive(true);
    }
    // Only the double claim multiplies. Take 10 gems, one undo and one add-column marked ads: the
    // free claim gives the gems and the undo, claim-all adds the add-column, and the double claim
    // gives 20 gems and two of each booster.
    const int factor = kind == Claim::X2 ? 2 : 1;
    for (std::size_t i = 0; i < rewardDatas1.size(); ++i) {
        const RewardData& reward = rewardDatas1[i];
        // Gems are granted by every kind of claim, without looking at the ads flag.
        if (reward.rewardType == RewardType::Gem) {
            ui.GetGem(kind == Claim::X2 ? "open_chest_x2" : "open_chest", factor * reward.count);
        } else if (IsBooster(reward.rewardType)) {
            if (kind == Claim::Free) {
                // A booster marked ads is left out of the free claim; the two advertisement claims
                // do not check the mark.
                if (!reward.ads) {
                    GrantBooster(i, reward.rewardType, reward.count, "reward_chest");
                }
            } else {
                GrantBooster(i, reward.rewardType, factor * reward.count, "reward_chest_ads");
            }
        }
    }
    // What the claim grants and the end of the chest's promise reach storage together: a quit
    // from here on neither loses the reward nor offers the chest again.
    if (pendingId_ != 0) {
        ui.database.RemovePendingReward(pendingId_);
        // Cleared so that the same promise is not removed twice.
        pendingId_ = 0;
    }
    ui.database.Commit();
    FinishClaim();
}

void PopupRewardChest::GrantBooster(std::size_t index, RewardType type, int count,
                                    const char* placement) {
    // The count is changed first and the flight to the home button follows. A type that is not a
    // booster returns before either happens.
    Database& database = ui.database;
    switch (type) {
        case RewardType::RollBack:
            database.SetItemRollBack(count, placement);
            break;
        case RewardType::AddStick:
            database.SetItemAddStick(count, placement);
            break;
        case RewardType::ShufferColor:
            database.SetItemShufferColor(count, placement);
            break;
        default:
            return;
    }
    // The flight starts at the reward's card. A reward past the last card, or a missing
    // particleImage, makes it start from the zero vector.
    const engine::Vec3 from = index < objRewards.size() && ui.particleImage
                                  ? ui.particleImage->PositionOf(*objRewards[index]->root)
                                  : engine::Vec3{};
    FlyToHomeButton(ui, RewardData{type, count, false}, from);
}

void PopupRewardChest::FinishClaim() {
    // A road chest offered on an ordinary home screen (it was left for later) finds the buttons
    // in place; only on the home screen after the win do they come now.
    const bool afterWin = popupHide == PopupHide::Win && ui.uiHome && ui.uiHome->isWin;
    if (afterWin) {
        ui.uiHome->AnimShowButton(true);
    } else if (popupHide == PopupHide::OnlineReward && ui.uiHome) {
        // The home screen's online-reward display is refreshed once that reward has been claimed.
        ui.uiHome->ChangeUIOnlineReward();
    }
    // Hidden before the next offer, because that offer may open this same popup, and hiding
    // afterwards would close the new chest and stop its timers.
    HideObject();
    // Another chest earned and waiting (a league week and a milestone, say) comes next; after the
    // win's road chest the win's own steps come first.
    if (!afterWin && ui.earnings && ui.uiHome && ui.uiHome->IsShown()) {
        ui.earnings->OfferNext();
    }
}

void PopupRewardChest::HideObject() {
    // Takes down the mask that ClaimWith raised, so it does not stay over the screen behind.
    if (ui.goMask) {
        ui.goMask->SetActive(false);
    }
    // Stops opening steps that are still waiting, so that none of them runs on a hidden popup.
    ui.services.scheduler.StopAll(this);
    ui.HidePoup(*this);
}

}  // namespace boltwise
