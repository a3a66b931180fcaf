/*
 * Draws a scrolling road of level nodes with an avatar on the current one, and after a win makes
 * it hop one node on. LoadMap stops what was running, rebinds the rows and places the avatar; for
 * a win it also schedules StartJump, whose tween ends in OnLanded. The landing reports the win,
 * then opens an offer or brings up the home screen's buttons. Rows are rebound as the list moves,
 * so a MapItem is looked up by node number when it is needed.
 */
#include "Popup/MapControl.h"

#include <chrono>
#include <string>
#include <vector>

#include "LeaderBoard/LeaderBoardDataSO.h"
#include "Popup/Earnings.h"
#include "Popup/HomeUI.h"
#include "Popup/MapItem.h"
#include "Popup/PopupRewardChest.h"
#include "Popup/PopupRewardTheme.h"
#include "Popup/UIManager.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "data/DateTimeUtil.h"
#include "data/PopupHide.h"
#include "data/RewardData.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"

namespace boltwise {

namespace {

constexpr const char* kOwner = "MapControl";

/// Moves `node` under `parent` where it stays on screen where it was.
void ReparentKeepingPlace(engine::ui::Node& node, engine::ui::Node& parent) {
    const engine::Vec2 before = node.CanvasPosition();
    node.SetParent(parent);
    const engine::Vec2 delta = before - node.CanvasPosition();
    // The offset is measured on the canvas but applied in the parent's space. Subtracting the
    // mapped origin cancels the parent's translation and leaves its scale and rotation: under a
    // parent scaled by 2, a canvas offset of 10 becomes a local step of 5.
    const auto toLocal = parent.LocalToCanvas().Inverse();
    if (!toLocal) {
        return;
    }
    const engine::Vec2 origin = toLocal->Apply({0, 0});
    const engine::Vec2 step = toLocal->Apply(delta) - origin;
    node.localPosition.x += step.x;
    node.localPosition.y += step.y;
}

}  // namespace

MapControl::MapControl(UIManager& uiManager, engine::ui::Node& parent) : ui(uiManager) {
    root = &parent.AddChild("MapControl");
    root->anchorMin = {0, 0};
    root->anchorMax = {1, 1};

    // The road runs between the top bar and the Play button.
    m_LoopListView = &root->AddChild("m_LoopListView");
    m_LoopListView->anchorMin = {0, 0};
    m_LoopListView->anchorMax = {1, 1};
    m_LoopListView->size = {0, -560};
    m_LoopListView->localPosition = {0, 20, 0};
    m_LoopListView->clipChildren = true;
    engine::ui::ScrollList& list = m_LoopListView->AddScrollList();
    // Node 0 at the bottom: the road climbs as the player goes on.
    list.paddingBottom = kStartOffset;
    // Each row gets its MapItem once, keyed by the row's address; later binds and lookups find it
    // through that key.
    list.AddTemplate(kItemTemplate, kItemHeight, [this] {
        auto row = std::make_unique<engine::ui::Node>(kItemTemplate);
        items_.emplace(row.get(), std::make_unique<MapItem>(ui, *row));
        return row;
    });
    list.SetBinder([this](int item, engine::ui::Node& row) { BindItem(item, row); });
    content = &list.Content();

    Player = &content->AddChild("Player");
    Player->size = {160, 200};
    Player->pivot = {0.5f, 0};
    Player->AddImage("map/avatar").preserveAspect = true;
    shadow = &Player->AddChild("shadow");
    shadow->size = {140, 40};
    shadow->AddImage("map/avatar_shadow").color = {0, 0, 0, 0.35f};
    shadow->SetAsFirstSibling();

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "Player", *Player);
    directory.Add(kOwner, "m_LoopListView", *m_LoopListView);
}

MapControl::~MapControl() {
    ui.services.scheduler.StopAll(this);
}

// A node's level is its index plus this offset. Levels 1 to 3 start the road at level 1, so level
// 3 stands on node 2; from level 4 on the current level stays at node kCurrentNode and the road's
// numbers move instead.
int MapControl::FirstLevelOffset(int level) {
    return level < 4 ? 1 : level - kCurrentNode;
}

engine::ui::ScrollList& MapControl::List() const {
    return *m_LoopListView->GetScrollList();
}

// The list counts from the top and the road from the bottom, so with 10 nodes item 0 is node 9.
// The formula is its own inverse, and Item uses it to turn a node into a list item.
int MapControl::NodeOfItem(int item) const {
    return m_Count - 1 - item;
}

MapItem* MapControl::Item(int index) const {
    engine::ui::Node* row = List().RowFor(NodeOfItem(index));
    if (row == nullptr) {
        return nullptr;
    }
    const auto found = items_.find(row);
    return found == items_.end() ? nullptr : found->second.get();
}

// A node scrolled out may have no row, so the list jumps to it first. The index must lie on the
// road, and a later jump may rebind the returned item to another node.
MapItem& MapControl::ItemInSight(int index) {
    if (Item(index) == nullptr) {
        List().JumpToItem(NodeOfItem(index), 0.5f);
    }
    return *Item(index);
}

bool MapControl::IsJumping() const {
    return ui.services.tweens.IsTweening(Player);
}

void MapControl::LoadMap(bool win) {
    Stop();
    isWin = win;
    engine::ui::ScrollList& list = List();
    if (!initListView) {
        initListView = true;
        list.SetItemCount(m_Count);
    } else {
        list.Refresh();
    }
    list.SetScrollPosition(list.MaxScroll());

    const int level = ui.database.database.level;
    // Cleared before the avatar is placed, so that rows bound by a jump on the way don't give the
    // previous node the plain look.
    normalLookNode_ = -1;
    if (!isWin) {
        PutAvatarOn(level < 4 ? level - 1 : kCurrentNode);
        playeranim = "Idle";
        shadow->SetActive(true);
        return;
    }
    // In win mode the record already holds the next level, so the avatar starts one node back:
    // with level 3 recorded it stands on node 1 and hops to node 2.
    PutAvatarOn(level < 4 ? level - 2 : kCurrentNode - 1);
    playeranim = "Idle";
    shadow->SetActive(true);
    jumpPending_ = true;
    ui.services.scheduler.RunAfter(
        kDelayJump, [this] { StartJump(); }, this);
}

void MapControl::Stop() {
    ui.services.scheduler.StopAll(this);
    ui.services.tweens.Kill(Player);
    if (jumpPending_) {
        // Leaving before the landing cancels only the jump: the win's point and offers are
        // already in the record, and the offers wait for the next home screen.
        jumpPending_ = false;
        // The win is reported here or in OnLanded, whichever comes first; clearing jumpPending_
        // keeps it from being reported twice.
        if (ui.earnings) {
            ui.earnings->WinShown();
        }
    }
}

void MapControl::PutAvatarOn(int index) {
    indexPos = index;
    MapItem& item = ItemInSight(index);
    // The avatar's node looks plain whatever it was: the avatar stands for it.
    normalLookNode_ = index;
    item.SwaptoNormal();
    // The node's base only serves to find the spot. The avatar then moves to the list's content,
    // so it scrolls with the road but doesn't depend on a row that may be rebound.
    Player->SetParent(*item.objBase);
    Player->localPosition = {0, kAvatarY, 0};
    ReparentKeepingPlace(*Player, *content);
}

void MapControl::StartJump() {
    const int next = indexPos + 1;
    if (next >= m_Count) {
        return;
    }
    shadow->SetActive(false);
    MapItem& target = ItemInSight(next);
    // With the target's base as parent, the tween can end at the same fixed local position
    // whichever node it is.
    ReparentKeepingPlace(*Player, *target.objBase);
    playeranim = "Funny";
    ui.services.tweens
        .Jump(Player, &Player->localPosition, {0, kAvatarY, 0}, kJumpPower, 1, kJumpTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this, next] { OnLanded(next); });
}

void MapControl::OnLanded(int newIndex) {
    jumpPending_ = false;
    // The old node is finished with before the new one is looked up, since that lookup may scroll
    // the list and rebind rows.
    ItemInSight(indexPos).SwaptoLevelWin();
    MapItem& landed = ItemInSight(newIndex);
    landed.SwaptoNormal();
    normalLookNode_ = newIndex;
    indexPos = newIndex;
    Player->SetParent(*landed.objBase);
    Player->localPosition = {0, kAvatarY, 0};
    ReparentKeepingPlace(*Player, *content);
    playeranim = "Idle";
    shadow->SetActive(true);
    if (!ui.earnings) {
        return;
    }
    ui.earnings->WinShown();
    // The node's chest or theme offer was earned with the win; the landing opens it.
    if (!ui.earnings->OfferNext(PopupHide::Win) && ui.uiHome) {
        // Reached only when no offer opened; otherwise the flag and buttons are left alone here.
        ui.uiHome->ChangeFlagWin();
        ui.uiHome->AnimShowButton(true);
    }
}

void MapControl::BindItem(int item, engine::ui::Node& row) {
    const auto found = items_.find(&row);
    if (found == items_.end()) {
        return;
    }
    MapItem& node = *found->second;
    const int index = NodeOfItem(item);
    node.LoadLevel(index);
    // This must follow LoadLevel, which sets the row up for its level; without it the avatar's
    // node would lose its plain look when scrolled away and back.
    if (index == normalLookNode_) {
        node.SwaptoNormal();
    }
}

}  // namespace boltwise
