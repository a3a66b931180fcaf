// The weekly run's ladder of milestones with the time left in the week.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Popup/PopupView.h"
#include "Popup/WeeklyClockBar.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class ItemWeeklyRun;
class UIManager;
struct WeeklyBase;

class PopupWeeklyRun final : public PopupView {
public:
    PopupWeeklyRun(UIManager& ui, engine::ui::Node& parent);
    ~PopupWeeklyRun() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* textTime = nullptr;
    engine::ui::Node* textCountWeekly = nullptr;
    engine::ui::Node* slicedFilledImage = nullptr;
    engine::ui::Node* objItem = nullptr;
    engine::ui::Node* iconItem = nullptr;
    engine::ui::Node* txtCountItem = nullptr;
    engine::ui::Node* m_LoopListView = nullptr;
    engine::ui::Node* btnTut = nullptr;
    engine::ui::Node* btnPlay = nullptr;
    engine::ui::Node* btnClose = nullptr;
    std::unique_ptr<WeeklyClockBar> clockBar;
    /// Reward pictures by RewardType.
    std::vector<std::string> spritesItem{"icons/gem_pile", "icons/undo", "icons/add_stick",
                                         "icons/shuffle"};
    int m_Count = 0;
    bool initListView = false;

    /// The ladder climbs upwards: the first milestone is the list's last row.
    static constexpr float kScrollOffset = 50;

    void ShowPopup();
    /// Fills `row` with milestone position `index` (from 0).
    void OnGetItemByIndex(int index, engine::ui::Node& row);
    /// The list's item that shows milestone position `index`.
    int ListItemOf(int index) const;
    /// The row showing milestone position `index`, when it is in sight.
    const ItemWeeklyRun* RowFor(int index) const;
    void ClickTut();
    void ClickClose();
    void ClickPlay();

private:
    void BuildList(int count);
    void ScrollToCurrent();

    std::map<const engine::ui::Node*, std::unique_ptr<ItemWeeklyRun>> rows_;
};

}  // namespace boltwise
