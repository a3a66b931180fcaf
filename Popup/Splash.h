// The start-up screen: the version line and the loading bar, drawn on the splash scene's own
// canvas.
#pragma once

#include <string_view>

#include "engine/Tween.h"

namespace engine::ui {
class Node;
class NodeDirectory;
}  // namespace engine::ui

namespace boltwise {

class Splash {
public:
    /// The bar's first half runs slowly while the scene decides, then it snaps full.
    static constexpr float kFirstFill = 0.5f;
    static constexpr double kFirstFillSeconds = 2.5;
    static constexpr double kLastFillSeconds = 0.5;

    /// Builds the screen under `parent` and names its fields as "Splash/<field>".
    Splash(engine::ui::Node& parent, engine::ui::NodeDirectory& directory);

    engine::ui::Node* root = nullptr;
    engine::ui::Node* textVersion = nullptr;
    engine::ui::Node* fillLoading = nullptr;

    /// "VERSION - " and the application's version.
    void ShowVersion(std::string_view appVersion);
    /// Both fill tweens at once: the second waits out the first, so the bar is full 3 s later.
    void FillLoading(engine::TweenManager& tweens);
    float FillAmount() const;
};

}  // namespace boltwise
