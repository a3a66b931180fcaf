// Small builders the play side's screens share: a node with a picture, a label or a button at
// an anchored place, and numbers written the way the counters show them.
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Math.h"
#include "engine/ui/Node.h"

namespace boltwise::layout {

/// The shortest text that reads back as `value`: 25, not 25.0; 89.5 stays 89.5.
inline std::string Number(double value) {
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc{}) {
        return "0";
    }
    std::string text(buffer, end);
    return text == "-0" ? "0" : text;
}

/// `pattern` with its "{0}" replaced by `value`.
inline std::string Fill(std::string_view pattern, std::string_view value) {
    std::string text(pattern);
    const auto at = text.find("{0}");
    if (at != std::string::npos) {
        text.replace(at, 3, value);
    }
    return text;
}

/// A child anchored at one point of its parent (0..1 on each axis), at `offset` from it.
inline engine::ui::Node& Place(engine::ui::Node& parent, std::string name, engine::Vec2 anchor,
                               engine::Vec2 offset, engine::Vec2 size) {
    engine::ui::Node& node = parent.AddChild(std::move(name));
    node.anchorMin = node.anchorMax = anchor;
    node.localPosition = {offset.x, offset.y, 0};
    node.size = size;
    return node;
}

/// A child that covers its parent.
inline engine::ui::Node& Stretch(engine::ui::Node& parent, std::string name) {
    engine::ui::Node& node = parent.AddChild(std::move(name));
    node.anchorMin = {0, 0};
    node.anchorMax = {1, 1};
    node.size = {0, 0};
    return node;
}

inline engine::ui::Node& Picture(engine::ui::Node& parent, std::string name, std::string sprite,
                                 engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size) {
    engine::ui::Node& node = Place(parent, std::move(name), anchor, offset, size);
    node.AddImage(std::move(sprite)).preserveAspect = true;
    return node;
}

inline engine::ui::Node& Text(engine::ui::Node& parent, std::string name, std::string text,
                              engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                              float fontSize, engine::Color color = engine::Color::White()) {
    engine::ui::Node& node = Place(parent, std::move(name), anchor, offset, size);
    engine::ui::Label& label = node.AddLabel(std::move(text));
    label.fontSize = fontSize;
    label.color = color;
    label.bold = true;
    return node;
}

inline engine::ui::Node& Press(engine::ui::Node& parent, std::string name, std::string sprite,
                               engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                               std::function<void()> onClick) {
    engine::ui::Node& node = Place(parent, std::move(name), anchor, offset, size);
    node.AddImage(std::move(sprite));
    node.raycastTarget = true;
    node.AddButton(std::move(onClick));
    return node;
}

/// A popup's object: a full-screen dimmer that swallows taps, with the centred panel on it.
struct PopupFrame {
    engine::ui::Node* root = nullptr;
    engine::ui::Node* panel = nullptr;
};

inline PopupFrame Frame(engine::ui::Node& parent, std::string name, engine::Vec2 panelSize,
                        std::string panelSprite = "ui/popup_panel") {
    engine::ui::Node& root = Stretch(parent, std::move(name));
    root.AddImage("ui/dim").color = engine::Color{0, 0, 0, 0.7f};
    root.raycastTarget = true;
    engine::ui::Node& panel =
        Picture(root, "objPopup", std::move(panelSprite), {0.5f, 0.5f}, {0, 0}, panelSize);
    panel.GetImage()->preserveAspect = false;
    panel.raycastTarget = true;
    root.SetActive(false);
    return {&root, &panel};
}

}  // namespace boltwise::layout
