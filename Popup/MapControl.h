// The level road of the home screen: fifteen nodes on a recycling list around the player's
// level, and the avatar that stands on the current one and jumps on after a win.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine::ui {
class Node;
class ScrollList;
}  // namespace engine::ui

namespace boltwise {

class MapItem;
class UIManager;

class MapControl {
public:
    static constexpr int kCount = 15;
    static constexpr const char* kItemTemplate = "ItemMap";
    static constexpr float kItemHeight = 300;
    /// Node 0 sits this far into the list when the road opens.
    static constexpr float kStartOffset = 150;
    /// Where the avatar stands under a node's base.
    static constexpr float kAvatarY = -15;
    static constexpr float kJumpPower = 100;
    static constexpr double kJumpTime = 1;
    static constexpr double kDelayJump = 2;
    /// From level 4 on the player's level is this node.
    static constexpr int kCurrentNode = 3;

    MapControl(UIManager& ui, engine::ui::Node& parent);
    ~MapControl();
    MapControl(const MapControl&) = delete;
    MapControl& operator=(const MapControl&) = delete;

    UIManager& ui;
    engine::ui::Node* root = nullptr;
    /// The avatar, positioned in the road's content.
    engine::ui::Node* Player = nullptr;
    engine::ui::Node* shadow = nullptr;
    /// The avatar animator's state: "Idle" or "Funny".
    std::string playeranim = "Idle";
    int indexPos = 0;
    /// The list's viewport.
    engine::ui::Node* m_LoopListView = nullptr;
    int m_Count = kCount;
    bool initListView = false;
    engine::ui::Node* content = nullptr;
    bool isWin = false;

    /// Node i shows level i + this.
    static int FirstLevelOffset(int level);

    void LoadMap(bool isWin);
    void StartJump();
    /// The road leaves the screen: a jump still to come or in the air is called off, and the
    /// league point of the win it stood for is kept.
    void Stop();

    /// The row of node `index`, or null while it is out of sight.
    MapItem* Item(int index) const;
    engine::ui::ScrollList& List() const;
    /// Whether the avatar is in the air.
    bool IsJumping() const;

private:
    /// The list runs top down; the road's node 0 is its last item.
    int NodeOfItem(int item) const;
    /// The row of node `index`, scrolled into sight first when it is out of it.
    MapItem& ItemInSight(int index);
    void BindItem(int item, engine::ui::Node& row);
    void PutAvatarOn(int index);
    void OnLanded(int newIndex);

    /// The node that keeps the plain look while the avatar stands on it, or -1.
    int normalLookNode_ = -1;
    /// After a win, until the avatar has landed on the new level.
    bool jumpPending_ = false;

    std::map<const engine::ui::Node*, std::unique_ptr<MapItem>> items_;
};

}  // namespace boltwise
