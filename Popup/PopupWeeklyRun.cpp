/*
 * Shows the weekly ladder as a scroll list, with the clock, the score and the current milestone's
 * first reward above it. ShowPopup reads the milestones through the home screen's weekly widget,
 * builds the list at the first opening that finds the widget, and only refreshes it afterwards.
 * List items count from the top and milestones from the bottom, so ListItemOf converts between
 * them. rows_ links each row node made for the list to the ItemWeeklyRun that fills it.
 */
#include "Popup/PopupWeeklyRun.h"

#include <string>

#include "Popup/HomeUI.h"
#include "Popup/ItemWeeklyRun.h"
#include "Popup/MetaLayout.h"
#include "Popup/PopupWeeklyTutorial.h"
#include "Popup/UIManager.h"
#include "Popup/UIWeekly.h"
#include "board/SceneServices.h"
#include "data/Database.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"

namespace boltwise {

namespace {
constexpr const char* kOwner = "PopupWeeklyRun";
}  // namespace

PopupWeeklyRun::PopupWeeklyRun(UIManager& uiManager, engine::ui::Node& parent)
    : PopupView(kOwner, meta::PopupRoot(parent, kOwner)), ui(uiManager) {
    objPopup = &meta::Panel(Root(), {980, 1600});
    meta::Text(*objPopup, "txtTitle", "WEEKLY RUN", {0, 710}, {800, 110}, 68);
    // The clock bar provides the time, score and fill nodes; the three pointers below only repeat
    // its own.
    clockBar = std::make_unique<WeeklyClockBar>(ui, *objPopup, engine::Vec2{-200, 610},
                                                engine::Vec2{-60, 500}, kOwner);
    textTime = clockBar->textTime;
    textCountWeekly = clockBar->textCountWeekly;
    slicedFilledImage = clockBar->slicedFilledImage;
    objItem = &meta::Picture(*objPopup, "objItem", "ui/reward_slot", {350, 500}, {150, 150});
    iconItem = &meta::Picture(*objItem, "iconItem", "", {0, 10}, {110, 110});
    txtCountItem = &meta::Text(*objItem, "txtCountItem", "", {0, -55}, {140, 50}, 36);
    m_LoopListView = &meta::Place(*objPopup, "m_LoopListView", {0, -80}, {900, 1000});
    m_LoopListView->clipChildren = true;
    m_LoopListView->AddScrollList();

    btnTut = &meta::Press(*objPopup, "btnTut", "ui/btn_info", {-400, 710}, {100, 100},
                          [this] { ClickTut(); });
    btnPlay = &meta::Press(*objPopup, "btnPlay", "ui/btn_green", {0, -720}, {420, 140}, "PLAY", 56,
                           [this] { ClickPlay(); });
    btnClose = &meta::CloseButton(*objPopup, [this] { ClickClose(); });

    auto& directory = ui.services.directory;
    directory.Add(kOwner, "objPopup", *objPopup);
    directory.Add(kOwner, "m_LoopListView", *m_LoopListView);
    directory.Add(kOwner, "ClickTut", *btnTut);
    directory.Add(kOwner, "ClickPlay", *btnPlay);
    directory.Add(kOwner, "ClickClose", *btnClose);
}

PopupWeeklyRun::~PopupWeeklyRun() = default;

void PopupWeeklyRun::ShowPopup() {
    ui.ShowPopup(*this);
    clockBar->StartClock();
    // Without a home screen or its widget the popup still opens, with the clock running, but the
    // list is left alone and the reward slot is hidden.
    const UIWeekly* widget = ui.uiHome ? ui.uiHome->uiWeekly.get() : nullptr;
    const WeeklyBase* milestone = widget ? widget->CurrentMilestone() : nullptr;
    if (widget != nullptr) {
        if (!initListView) {
            BuildList(static_cast<int>(widget->dataWeekly.weekly.size()));
        } else {
            // The week may have moved on since the rows were drawn.
            m_LoopListView->GetScrollList()->Refresh();
        }
        ScrollToCurrent();
    }
    // With no current milestone the goal is passed as 0.
    clockBar->ShowScore(ui.database.database.scoreWeekly, milestone ? milestone->score : 0);
    if (milestone == nullptr) {
        objItem->SetActive(false);
        return;
    }
    objItem->SetActive(!milestone->rewards.empty());
    if (milestone->rewards.empty()) {
        return;
    }
    const RewardData& reward = milestone->rewards.front();
    const auto kind = static_cast<std::size_t>(reward.rewardType);
    // A reward type with no picture gets an empty name instead of reading past the list: with four
    // pictures, the value 4 already falls outside.
    iconItem->GetImage()->sprite = kind < spritesItem.size() ? spritesItem[kind] : "";
    iconItem->SetNativeSize();
    const bool booster = reward.rewardType == RewardType::RollBack ||
                         reward.rewardType == RewardType::AddStick ||
                         reward.rewardType == RewardType::ShufferColor;
    // The slot's frame is for boosters; a gem pile stands on its own.
    objItem->GetImage()->color.a = booster ? 1.0f : 0.0f;
    txtCountItem->GetLabel()->text = "x" + std::to_string(reward.count);
}

// Runs once, guarded by initListView, so the template and binder are not added again at later
// openings.
void PopupWeeklyRun::BuildList(int count) {
    m_Count = count;
    engine::ui::ScrollList& list = *m_LoopListView->GetScrollList();
    list.AddTemplate(ItemWeeklyRun::kTemplate, ItemWeeklyRun::kHeight, [this] {
        auto row = std::make_unique<engine::ui::Node>(ItemWeeklyRun::kTemplate);
        // The x anchors 0 and 1 stretch the row across the list, so the size only has to give its
        // height.
        row->anchorMin = {0, 1};
        row->anchorMax = {1, 1};
        row->size = {0, ItemWeeklyRun::kHeight};
        // Keyed by the node's address, which stays the same when the unique_ptr is handed to the
        // list.
        rows_.emplace(row.get(), std::make_unique<ItemWeeklyRun>(*row));
        return row;
    });
    list.SetBinder(
        [this](int item, engine::ui::Node& row) { OnGetItemByIndex(ListItemOf(item), row); });
    // Comes after the template and the binder, so both are in place once the list has items to
    // show.
    list.SetItemCount(m_Count);
    initListView = true;
}

// With 10 milestones, position 0 is item 9, and item 9 gives position 0 again. Valid input runs
// from 0 to m_Count - 1.
int PopupWeeklyRun::ListItemOf(int index) const {
    // The same mapping both ways: the list's top row is the ladder's last milestone.
    return m_Count - 1 - index;
}

void PopupWeeklyRun::OnGetItemByIndex(int index, engine::ui::Node& row) {
    const auto found = rows_.find(&row);
    const UIWeekly* widget = ui.uiHome ? ui.uiHome->uiWeekly.get() : nullptr;
    // Reward ids start at 1 while positions start at 0, so position 0 asks for id 1.
    const RewardData* reward = widget ? widget->dataWeekly.GetRewardByID(index + 1) : nullptr;
    if (found == rows_.end() || reward == nullptr) {
        row.SetActive(false);
        return;
    }
    // Undoes the hiding that an earlier bind may have left on the same row.
    row.SetActive(true);
    found->second->InitUI(index, *reward, ui.database.database.indexWeekly, m_Count - 1);
}

const ItemWeeklyRun* PopupWeeklyRun::RowFor(int index) const {
    if (!initListView) {
        return nullptr;
    }
    const engine::ui::Node* row = m_LoopListView->GetScrollList()->RowFor(ListItemOf(index));
    // If the list returns no row, the null pointer is not a key in rows_, so the result is null as
    // well.
    const auto found = rows_.find(row);
    return found == rows_.end() ? nullptr : found->second.get();
}

void PopupWeeklyRun::ScrollToCurrent() {
    if (!initListView || m_Count == 0) {
        return;
    }
    engine::ui::ScrollList& list = *m_LoopListView->GetScrollList();
    // The current row sits just above the window's bottom edge, the climb ahead above it.
    list.JumpToItem(ListItemOf(ui.database.database.indexWeekly), 1);
    list.ScrollBy(kScrollOffset);
}

void PopupWeeklyRun::ClickTut() {
    // Closes first, so this popup's clock is stopped before the tutorial starts its own.
    ClickClose();
    if (ui.popupWeeklyTutorial) {
        ui.popupWeeklyTutorial->ShowPopup();
    }
}

// Pairs StopClock with the StartClock in ShowPopup; the other two buttons leave through here too,
// so the clock stops whichever one is pressed.
void PopupWeeklyRun::ClickClose() {
    ui.HidePoup(*this);
    clockBar->StopClock();
}

void PopupWeeklyRun::ClickPlay() {
    ClickClose();
    if (ui.uiHome) {
        ui.uiHome->ClickClassic();
    }
}

}  // namespace boltwise
