// The weekly league table: the tiers, the podium and the places below it, and the time left.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>

#include "Popup/PopupView.h"
#include "engine/Math.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;
struct LeaderBoardPersonalUserData;

/// One place of the table: a podium row or a row of the list.
class UserRank {
public:
    /// The pictures and colours per tier 0..5; the frame and bar colours then hold an
    /// ordinary row's (6) and the player's (7), the text colours an ordinary row's and the
    /// player's.
    static const std::array<std::string, 4> spritesRank;
    static const std::array<engine::Color, 8> colorsFrame;
    static const std::array<std::string, 6> spritesCup;
    static const std::array<engine::Color, 8> colorsBarScore;
    static const std::array<engine::Color, 2> colorText;

    /// A row `size` in canvas units: narrower than a list row, it is laid out as a podium
    /// place. The list's rows stretch across it, so their own size says nothing of this.
    UserRank(UIManager& ui, engine::ui::Node& row, engine::Vec2 size);

    UIManager& ui;
    engine::ui::Node* root = nullptr;
    engine::ui::Node* imageFrame = nullptr;
    engine::ui::Node* imageBarScore = nullptr;
    engine::ui::Node* imageRank = nullptr;
    engine::ui::Node* textRank = nullptr;
    engine::ui::Node* imageFlag = nullptr;
    engine::ui::Node* textName = nullptr;
    engine::ui::Node* textScore = nullptr;
    engine::ui::Node* imgCup = nullptr;

    /// Shows table entry `index` (0-based place) in tier `rank`'s colours.
    void ChangeLeague(int rank, int index, bool isUser);
    void ChangeUI(int index, bool isUser);
};

class PopupRank final : public PopupView {
public:
    static constexpr int kTiers = 6;
    static constexpr float kRowHeight = 150;
    static const std::array<std::string, kTiers> sprTopSelect;
    static const std::array<std::string, kTiers> sprTopUnSelect;
    static const std::array<std::string, kTiers> spritesTitle;
    static const std::array<std::string, kTiers> nameRanks;
    static const std::array<std::string, kTiers> spritesMid;
    static const std::array<std::string, kTiers> spritesMid2;

    PopupRank(UIManager& ui, engine::ui::Node& parent);
    ~PopupRank() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    std::array<engine::ui::Node*, kTiers> imagesTop{};
    engine::ui::Node* imgTitle = nullptr;
    engine::ui::Node* textTtile = nullptr;
    engine::ui::Node* imageMid = nullptr;
    engine::ui::Node* imageMid2 = nullptr;
    engine::ui::Node* top1 = nullptr;
    engine::ui::Node* top2 = nullptr;
    engine::ui::Node* top3 = nullptr;
    engine::ui::Node* m_LoopListView = nullptr;
    engine::ui::Node* txtTime = nullptr;
    engine::ui::Node* btnTut = nullptr;
    engine::ui::Node* btnClose = nullptr;
    engine::ui::Node* btnEndLeague = nullptr;
    /// The podium's places 1, 2 and 3.
    std::array<std::unique_ptr<UserRank>, 3> podium;
    /// Places 4..200.
    int m_Count = 197;
    bool initListView = false;
    int userRank = -1;

    void ShowPopup();
    void ShowTut();
    void HidePopup();
    void EndLeague();
    void ChangeUIRank(int rank);
    void MoveScroll(int index);
    /// Fills the list's row at position `index` (place index + 4).
    void OnGetItemByIndex(engine::ui::Node& row, int index);

private:
    void TickTime();
    UserRank& RowView(engine::ui::Node& row);

    std::map<engine::ui::Node*, std::unique_ptr<UserRank>> rows_;
};

}  // namespace boltwise
