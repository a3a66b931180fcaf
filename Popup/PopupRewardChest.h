// The chest every list of rewards opens in: the road chest after a win, a weekly milestone and
// the league reward. Cards fly in, then a free claim, a claim of everything for an
// advertisement, or a doubled claim for an advertisement, depending on who opened it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Popup/PopupView.h"
#include "data/PopupHide.h"
#include "data/RewardData.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class ItemReward;
class UIManager;

class PopupRewardChest final : public PopupView {
public:
    static constexpr int kMaxRewards = 4;
    /// The opening animation's moments, from ShowPopup.
    static constexpr double kOpenChestTime = 0.3;
    static constexpr double kEndOpenChestTime = 0.9;
    static constexpr double kShowRewardTime = 1.1;
    /// The cards fly in after this, and the free claim grows in after kClaimDelay.
    static constexpr double kCardDelay = 0.7;
    static constexpr double kCardTime = 0.5;
    static constexpr double kClaimDelay = 3;
    static constexpr double kClaimTime = 0.5;

    PopupRewardChest(UIManager& ui, engine::ui::Node& parent);
    ~PopupRewardChest() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* imgChest = nullptr;
    engine::ui::Node* objReward = nullptr;
    engine::ui::Node* btnClaimAll = nullptr;
    engine::ui::Node* btnClaimx2 = nullptr;
    engine::ui::Node* btnClaim = nullptr;
    engine::ui::Node* particleSystem2 = nullptr;
    engine::ui::Node* particleSystem3 = nullptr;
    std::vector<std::unique_ptr<ItemReward>> objRewards;
    std::vector<RewardData> rewardDatas1;
    PopupHide popupHide = PopupHide::None;
    /// The chest's animation state: "Idle", "Open", then "Opened".
    std::string animatorState = "Idle";
    /// How many times each effect was played.
    int particleSystem2Plays = 0;
    int particleSystem3Plays = 0;

    /// Opens the chest on `rewards` (one to four) in `mode`; `pendingId` names the record's
    /// pending reward it shows, which the claim answers.
    void ShowPopup(PopupHide mode, std::vector<RewardData> rewards, int pendingId = 0);
    void OpenChest();
    void EndOpenChest();
    void ShowReward();
    void ClaimReward();
    void ClaimAll();
    void ClaimX2();
    void HideObject();

    /// Where card i of n lands, in objReward's space.
    static engine::Vec3 CardPosition(int index, int count);
    /// The booster a RandomItem reward becomes at `level` for a draw r in [0, 1000).
    static RewardType DrawRandomItem(int level, int r);

private:
    enum class Claim { Free, All, X2 };
    void ClaimWith(Claim kind);
    void GrantBooster(std::size_t index, RewardType type, int count, const char* placement);
    void FinishClaim();

    int pendingId_ = 0;
};

}  // namespace boltwise
