// The top bar: the gem counter and the heart counter with its refill countdown, each with a
// plus button.
#pragma once

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class UITop {
public:
    UITop(UIManager& ui, engine::ui::Node& parent);
    ~UITop();
    UITop(const UITop&) = delete;
    UITop& operator=(const UITop&) = delete;

    UIManager& ui;
    engine::ui::Node* root = nullptr;
    engine::ui::Node* objGem = nullptr;
    engine::ui::Node* iconGem = nullptr;
    engine::ui::Node* textGem = nullptr;
    engine::ui::Node* btnMoreGem = nullptr;
    engine::ui::Node* objHeart = nullptr;
    engine::ui::Node* iconHeart = nullptr;
    /// The unlimited-hearts icon, which stays hidden.
    engine::ui::Node* iconHeartUnlimited = nullptr;
    engine::ui::Node* textTimeHeart = nullptr;
    engine::ui::Node* textCountHeart = nullptr;
    engine::ui::Node* btnMoreHeart = nullptr;

    void ShowGem();
    void ShowHeart();
    void HideHeart();
    void ShowAll();
    void HideaAll();
    void ShowGemOnly();
    void ClickMoreGemn();
    void ClickMoreHeart();

    /// Switches the whole bar on or off; off stops the countdown.
    void SetActive(bool active);
    bool IsHeartTickerRunning() const { return tickerRunning_; }

private:
    void StartHeartTicker();
    void StopHeartTicker();
    void TickHeart();

    bool tickerRunning_ = false;
};

}  // namespace boltwise
