// What the weekly run is, shown once a week at the first counted win.
#pragma once

#include <memory>

#include "Popup/PopupView.h"
#include "Popup/WeeklyClockBar.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupWeeklyTutorial final : public PopupView {
public:
    PopupWeeklyTutorial(UIManager& ui, engine::ui::Node& parent);
    ~PopupWeeklyTutorial() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* textTime = nullptr;
    engine::ui::Node* textCountWeekly = nullptr;
    engine::ui::Node* slicedFilledImage = nullptr;
    engine::ui::Node* btnPlay = nullptr;
    engine::ui::Node* btnClose = nullptr;
    std::unique_ptr<WeeklyClockBar> clockBar;

    void ShowPopup();
    void ClickClose();
    void ClickPlay();
};

}  // namespace boltwise
