// The part every popup shares: a root node switched on and off, and the moment it was last
// opened, so the popups open at one time can be listed in the order they appeared.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui {
class Node;
}

namespace boltwise {

class PopupView {
public:
    /// `root` is the popup's object in the scene tree; the popup does not own it.
    PopupView(std::string_view className, engine::ui::Node& root);
    virtual ~PopupView() = default;
    PopupView(const PopupView&) = delete;
    PopupView& operator=(const PopupView&) = delete;

    /// The popup's class name, as scripts and tests name it.
    const std::string& ClassName() const { return className_; }
    engine::ui::Node& Root() const { return root_; }

    /// The width, in canvas units, the popups' panels are laid out for with their margins.
    static constexpr float kDesignWidth = 1000;

    /// Switches the popup's object on; an object switched on again counts as opened again.
    /// Opening fits its content to the screen's width.
    void SetOpen(bool open);
    /// Scales the content (everything but the dimmer) down to fit a screen narrower than
    /// kDesignWidth; full size otherwise.
    void FitToScreen();
    /// Scales `node`, laid out for a screen `designWidth` wide, down to the screen's width.
    static void FitWidth(engine::ui::Node& node, float designWidth);
    /// Shown: its object and every parent are active.
    bool IsOpen() const;
    /// Increases with every opening of any popup.
    std::uint64_t OpenedOrder() const { return openedOrder_; }

private:
    std::string className_;
    engine::ui::Node& root_;
    std::uint64_t openedOrder_ = 0;
};

}  // namespace boltwise
