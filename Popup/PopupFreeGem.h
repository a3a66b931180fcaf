// Free gems for a rewarded ad, once an hour, with the time left until the next ones.
#pragma once

#include "Popup/PopupView.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupFreeGem final : public PopupView {
public:
    static constexpr int kFreeGems = 50;

    PopupFreeGem(UIManager& ui, engine::ui::Node& parent);
    ~PopupFreeGem() override;

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* objAds = nullptr;
    engine::ui::Node* objTime = nullptr;
    engine::ui::Node* txtTime = nullptr;
    engine::ui::Node* btnClose = nullptr;

    void ShowPopup();
    void ShowAds();
    void ClosePopup();
    bool IsTickerRunning() const { return tickerRunning_; }

private:
    void StartTicker();
    void StopTicker();
    void Tick();

    bool tickerRunning_ = false;
};

}  // namespace boltwise
