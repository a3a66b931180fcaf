// The play screen's rewarded offer: a button that slides in from the right edge with a random
// booster, waits out its fill, slides away and comes back a minute later with another.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class ButtonAdsInGame {
public:
    /// From the screen's top right corner: it comes to rest under the settings button, in the
    /// top bar's second row, where no booster and no column ever is.
    static constexpr engine::Vec2 kShownPosition{-112, -290};
    static constexpr engine::Vec2 kHiddenPosition{120, -290};
    static constexpr engine::Vec2 kSize{170, 170};
    static constexpr double kSlideTime = 1;
    static constexpr double kOfferTime = 10;
    static constexpr double kFirstDelay = 20;
    static constexpr double kNextDelay = 60;
    static constexpr const char* kRewardPlacement = "ads_in_game";

    ButtonAdsInGame(UIManager& ui, engine::ui::Node& parent);
    ~ButtonAdsInGame();
    ButtonAdsInGame(const ButtonAdsInGame&) = delete;
    ButtonAdsInGame& operator=(const ButtonAdsInGame&) = delete;

    UIManager& ui;
    engine::ui::Node* m_RectTransform = nullptr;
    engine::ui::Node* imgIcon = nullptr;
    engine::ui::Node* txtCount = nullptr;
    engine::ui::Node* slicedFilled = nullptr;
    std::string sprUndo = "icons/undo";
    std::string sprTube = "icons/add_stick";
    std::string sprShuffer = "icons/shuffle";
    int amount = 0;
    int typeReward = 0;

    void ShowButton();
    void HideButton();
    /// The button's press.
    void ShowAds();
    void ButtonIn(double delay);
    void ButtonOut();

    /// The advertisement placement of the offer on screen.
    static const char* PlacementFor(int typeReward);

private:
    void StopAnimations();
    void GrantReward(int type);
    void Follow();

    engine::TweenRef slide_;
    engine::TweenRef fill_;
};

}  // namespace boltwise
