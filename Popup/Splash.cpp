/*
 * Builds the start-up screen as a small tree of nodes under a given parent and animates its
 * loading bar. The constructor makes the nodes and keeps plain pointers to those changed later, so
 * the other methods need the tree to be alive. FillLoading hands the motion to the tween manager,
 * and FillAmount reads back how far the bar has come.
 */
#include "Popup/Splash.h"

#include <string>

#include "engine/Easing.h"
#include "engine/ui/Node.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/NodeTweens.h"

namespace boltwise {
namespace {

using engine::Color;
using engine::ui::Node;

// Anchors on opposite corners with no extra size make the node cover its parent.
void Stretch(Node& node) {
    node.anchorMin = {0, 0};
    node.anchorMax = {1, 1};
    node.size = {0, 0};
}

}  // namespace

Splash::Splash(Node& parent, engine::ui::NodeDirectory& directory) {
    root = &parent.AddChild("Splash");
    Stretch(*root);

    Node& background = root->AddChild("imgBackground");
    Stretch(background);
    background.AddImage("splash/background");
    background.raycastTarget = true;

    Node& logo = root->AddChild("imgLogo");
    logo.anchorMin = logo.anchorMax = {0.5f, 0.62f};
    logo.size = {760, 520};
    logo.AddImage("splash/logo").preserveAspect = true;

    Node& bar = root->AddChild("imgLoadingFrame");
    bar.anchorMin = bar.anchorMax = {0.5f, 0.18f};
    bar.size = {780, 64};
    bar.AddImage("splash/loading_frame");

    fillLoading = &bar.AddChild("fillLoading");
    fillLoading->anchorMin = {0, 0};
    fillLoading->anchorMax = {1, 1};
    // Relative to the stretched anchors, so the fill is 768 by 52 inside the 780 by 64 frame.
    fillLoading->size = {-12, -12};
    auto& fill = fillLoading->AddImage("splash/loading_fill");
    fill.fillMethod = engine::ui::FillMethod::Horizontal;
    fill.fillAmount = 0;
    fill.color = Color{0.45f, 0.85f, 0.35f, 1};

    textVersion = &root->AddChild("textVersion");
    textVersion->anchorMin = textVersion->anchorMax = {0.5f, 0.06f};
    textVersion->size = {900, 60};
    auto& label = textVersion->AddLabel();
    label.fontSize = 34;
    label.color = Color{1, 1, 1, 0.85f};

    directory.Add("Splash", "textVersion", *textVersion);
    directory.Add("Splash", "fillLoading", *fillLoading);
}

void Splash::ShowVersion(std::string_view appVersion) {
    textVersion->GetLabel()->text = "VERSION - " + std::string(appVersion);
}

void Splash::FillLoading(engine::TweenManager& tweens) {
    // Half the bar in 2.5 s is 0.2 per second; the other half in 0.5 s is 1 per second. Linear
    // easing keeps both rates constant.
    engine::ui::FillImage(tweens, *fillLoading, kFirstFill, kFirstFillSeconds)
        .SetEase(engine::Ease::Linear);
    engine::ui::FillImage(tweens, *fillLoading, 1, kLastFillSeconds)
        .SetDelay(kFirstFillSeconds)
        .SetEase(engine::Ease::Linear);
}

float Splash::FillAmount() const {
    return fillLoading->GetImage()->fillAmount;
}

}  // namespace boltwise
