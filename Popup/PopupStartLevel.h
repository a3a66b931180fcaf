// The banner that announces a special level kind as the level starts, gone by itself once its
// animation has played.
#pragma once

#include <string>
#include <vector>

#include "engine/Scheduler.h"
#include "puzzle/StructManager.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupStartLevel {
public:
    /// How long the banner's animation plays before it hides.
    static constexpr double kBannerSeconds = 2;

    PopupStartLevel(UIManager& ui, engine::ui::Node& parent);
    ~PopupStartLevel();
    PopupStartLevel(const PopupStartLevel&) = delete;
    PopupStartLevel& operator=(const PopupStartLevel&) = delete;

    UIManager& ui;
    engine::ui::Node* objStart = nullptr;
    engine::ui::Node* txtLevel = nullptr;
    engine::ui::Node* imgIcon = nullptr;
    /// Icon pictures by index: hard, hidden, step, time, special.
    std::vector<std::string> spritesIcon{"level_kind/hard", "level_kind/hidden", "level_kind/step",
                                         "level_kind/time", "level_kind/special"};
    /// The animator's current state; empty when none has played.
    std::string animatorState;

    void ShowBar(TypeLevel typeLevel);
    void HideObject();

private:
    engine::TaskHandle hide_;
};

}  // namespace boltwise
