// The end of a league week: the player's place, the tier reached and its reward.
#pragma once

#include <array>
#include <string>

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupRewardLeague final : public PopupView {
public:
    // Tiers run from 0 to kTiers - 1, and the three tables of this size are indexed by them.
    static constexpr int kTiers = 6;
    static const std::array<std::string, kTiers> sprTitle;
    static const std::array<std::string, kTiers> strDescription;
    static const std::array<std::string, 3> sprRank1;
    static const std::array<std::string, kTiers> sprCup;

    PopupRewardLeague(UIManager& ui, engine::ui::Node& parent);
    ~PopupRewardLeague() override;

    // Held by reference, so the UIManager must outlive this popup.
    UIManager& ui;
    // The node pointers are filled by the constructor and point into the tree under Root(), which
    // this class does not free through them.
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* imgTitle = nullptr;
    engine::ui::Node* txtTitle = nullptr;
    engine::ui::Node* imgRank1 = nullptr;
    engine::ui::Node* objRank2 = nullptr;
    engine::ui::Node* txtRank2 = nullptr;
    engine::ui::Node* imgCup = nullptr;
    engine::ui::Node* btnClaim = nullptr;
    engine::ui::Node* btnClose = nullptr;

    void ShowPopup();
    // Rewrites the panel from the current record and leaderboard without opening it.
    void ChangeUI();
    void ClaimReward();
    void HidePopup();
};

}  // namespace boltwise
