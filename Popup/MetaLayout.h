// Builders the meta-game popups share: a popup's root over a dimmer with its centred panel, and
// pictures, labels and buttons placed on it.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/ui/Node.h"

namespace boltwise::meta {

/// The popup's object: covers the screen, starts hidden, and its dimmer swallows every tap
/// that misses the panel, so nothing behind an open popup can be pressed.
inline engine::ui::Node& PopupRoot(engine::ui::Node& parent, std::string name) {
    engine::ui::Node& root = parent.AddChild(std::move(name));
    root.anchorMin = {0, 0};
    root.anchorMax = {1, 1};
    root.SetActive(false);
    engine::ui::Node& dim = root.AddChild("imgDim");
    dim.anchorMin = {0, 0};
    dim.anchorMax = {1, 1};
    dim.AddImage("ui/white").color = {0, 0, 0, 0.7f};
    dim.raycastTarget = true;
    return root;
}

inline engine::ui::Node& Panel(engine::ui::Node& root, engine::Vec2 size,
                               std::string sprite = "ui/popup_panel") {
    engine::ui::Node& panel = root.AddChild("objPopup");
    panel.size = size;
    panel.AddImage(std::move(sprite));
    panel.raycastTarget = true;
    return panel;
}

inline engine::ui::Node& Place(engine::ui::Node& parent, std::string name, engine::Vec2 at,
                               engine::Vec2 size) {
    engine::ui::Node& node = parent.AddChild(std::move(name));
    node.localPosition = {at.x, at.y, 0};
    node.size = size;
    return node;
}

inline engine::ui::Node& Picture(engine::ui::Node& parent, std::string name, std::string sprite,
                                 engine::Vec2 at, engine::Vec2 size) {
    engine::ui::Node& node = Place(parent, std::move(name), at, size);
    engine::ui::Image& image = node.AddImage(std::move(sprite));
    image.preserveAspect = true;
    image.nativeSize = size;
    return node;
}

inline engine::ui::Node& Text(engine::ui::Node& parent, std::string name, std::string text,
                              engine::Vec2 at, engine::Vec2 size, float fontSize,
                              engine::Color color = engine::Color::White()) {
    engine::ui::Node& node = Place(parent, std::move(name), at, size);
    engine::ui::Label& label = node.AddLabel(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    return node;
}

inline engine::ui::Node& Press(engine::ui::Node& parent, std::string name, std::string sprite,
                               engine::Vec2 at, engine::Vec2 size, std::function<void()> onClick) {
    engine::ui::Node& node = Place(parent, std::move(name), at, size);
    node.AddImage(std::move(sprite));
    node.raycastTarget = true;
    node.AddButton(std::move(onClick));
    return node;
}

/// A button with its caption.
inline engine::ui::Node& Press(engine::ui::Node& parent, std::string name, std::string sprite,
                               engine::Vec2 at, engine::Vec2 size, std::string caption,
                               float fontSize, std::function<void()> onClick) {
    engine::ui::Node& node =
        Press(parent, std::move(name), std::move(sprite), at, size, std::move(onClick));
    Text(node, "txtCaption", std::move(caption), {0, 0}, {size.x - 40, size.y - 20}, fontSize);
    return node;
}

/// The round close button at the panel's top right corner.
inline engine::ui::Node& CloseButton(engine::ui::Node& panel, std::function<void()> onClick) {
    const engine::Vec2 corner{panel.size.x / 2 - 50, panel.size.y / 2 - 50};
    return Press(panel, "btnClose", "ui/btn_close", corner, {110, 110}, std::move(onClick));
}

}  // namespace boltwise::meta
