// The level list: every level number from 1 to 10,000 on a recycling list, won levels ticked,
// the next one open and the rest locked, with a jump back to where the player is.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "Popup/ButtonLevelController.h"
#include "Popup/PopupView.h"
#include "engine/LifetimeToken.h"

namespace engine::ui {
class Node;
class ScrollList;
}  // namespace engine::ui

namespace boltwise {

class UIManager;

class PopupListLevel final : public PopupView {
public:
    static constexpr int kRowCount = 10000;
    static constexpr float kRowHeight = 150;
    /// Rows kept above the player's level when the list jumps back to it.
    static constexpr int kRowsAboveCurrent = 5;
    /// Where the content rests after the list's interstitial.
    static constexpr float kContentAfterAd = 300;

    PopupListLevel(UIManager& ui, engine::ui::Node& parent);
    ~PopupListLevel() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    /// The recycling scroll view's window.
    engine::ui::Node* scrollView = nullptr;
    engine::ui::Node* contentRt = nullptr;
    engine::ui::Node* btnBackToCurrentLevel = nullptr;
    engine::ui::Node* btnClose = nullptr;
    /// The cells that exist, in the order they were built; rows out of sight have none.
    std::vector<ButtonLevelController*> listButtonLevels;
    std::vector<ListLevelInfo> _listLevelInfo;

    /// Opens the list behind the "list_level" interstitial.
    void ButtonListLevel();
    void OnClickBackToCurrentLevel();
    /// Brings `row` to the top of the window, as far as the content allows.
    void ScrollTo(int row);
    void ClosePopup();

    engine::ui::ScrollList& List() const;
    /// The cell showing `row`, or null when that row is out of sight.
    ButtonLevelController* CellFor(int row) const;

private:
    std::unique_ptr<engine::ui::Node> MakeCell();
    void FillCell(int row, engine::ui::Node& node);

    std::map<const engine::ui::Node*, std::unique_ptr<ButtonLevelController>> cells_;
    engine::LifetimeToken lifetime_;
};

}  // namespace boltwise
