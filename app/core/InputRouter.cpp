/*
 * Routes pointer and key events to overlays, buttons, scrolling lists and board columns. Press
 * settles who owns the gesture and stores a provisional outcome, Move may turn it into a list
 * drag, and Release completes a button tap and returns the outcome. What they share lives in
 * members between the calls, so the calls must come in that order, and Cancel clears it at both
 * ends. Positions arrive in window pixels and are shifted by the viewport's corner before the
 * canvas converts them. Wheel and the key methods work without this held state.
 */
#include "app/core/InputRouter.h"

#include <cmath>

#include "app/core/FrameRenderer.h"
#include "engine/ui/NodeDirectory.h"
#include "engine/ui/ScrollList.h"
#include "game/Launch.h"

namespace app {

namespace {

/// How far (window pixels) a press on a list moves before it becomes a drag, so a slightly
/// shaky tap still taps.
constexpr float kDragStart = 8;
/// Canvas units one notch of a mouse wheel scrolls.
constexpr float kWheelNotch = 120;

// A node counts as under itself, and a null node is under nothing.
bool IsUnder(const engine::ui::Node* node, const engine::ui::Node& ancestor) {
    for (const engine::ui::Node* n = node; n != nullptr; n = n->Parent()) {
        if (n == &ancestor) {
            return true;
        }
    }
    return false;
}

/// The button a hit belongs to: the hit node or the nearest parent with a button.
engine::ui::Node* ButtonOf(engine::ui::Node* hit) {
    for (engine::ui::Node* n = hit; n != nullptr; n = n->Parent()) {
        if (n->GetButton() != nullptr) {
            return n;
        }
    }
    return nullptr;
}

}  // namespace

std::string NodeName(boltwise::Launch& launch, const engine::ui::Node& node) {
    const std::string name = FrameRenderer::ShownDirectory(launch).NameOf(node);
    return name.empty() ? node.Path() : name;
}

InputRouter::InputRouter(FrameRenderer& frame) : frame_(frame) {}

// The search runs from the top layer down: overlay, interface, then board columns, and the first
// to take the point ends it. Starting with Cancel drops whatever an unfinished earlier press left
// behind.
void InputRouter::Press(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport) {
    Cancel();
    down_ = true;
    // The player has the pointer in hand: the focus ring waits for the next key.
    FrameRenderer::ShownCanvas(launch).Focus().ShowRing(false);
    // What lies over the game (a full-screen ad, a banner) hears the pointer first.
    if (frame_.OverlayTakes(launch, pixel, viewport, true)) {
        overlayHeld_ = true;
        pressOutcome_ = {PointerOutcome::Target::Overlay, {}, -1, true, {}};
        return;
    }
    engine::ui::Canvas& canvas = FrameRenderer::ShownCanvas(launch);
    const engine::Vec2 point = canvas.ScreenToCanvas(
        {pixel.x - static_cast<float>(viewport.x), pixel.y - static_cast<float>(viewport.y)});
    engine::ui::Node* hit = canvas.HitTest(point);
    // Remembered even when a button on one of the list's rows takes the press, so Move can still
    // turn that press into a drag.
    list_ = ListAt(canvas, point);
    pressY_ = lastY_ = pixel.y;
    // A hit that BehindBoard reports does not stop the press, which then goes on to the columns.
    if (hit != nullptr && !FrameRenderer::BehindBoard(launch, *hit)) {
        engine::ui::Node* button = ButtonOf(hit);
        if (button != nullptr && button->GetButton()->interactable) {
            pressed_ = button;
            frame_.Scene().SetPressed(button);
            // Not taken yet: Release gives the final answer once it knows where the pointer came
            // up.
            pressOutcome_ = {
                PointerOutcome::Target::Button, NodeName(launch, *button), -1, false, {}};
        } else {
            pressOutcome_ = {PointerOutcome::Target::Blocked,
                             NodeName(launch, button != nullptr ? *button : *hit), -1, false,
                             button != nullptr ? "not interactable" : "covered by " + hit->Path()};
        }
        return;
    }
    const std::vector<SDL_FRect> columns = frame_.ColumnRects(launch, viewport);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const SDL_FRect& r = columns[i];
        // The rectangles are in window pixels, so the unconverted pixel is compared. Both edges
        // count as inside, so a pixel on a border shared by two columns goes to the lower index; a
        // rectangle without area is passed over.
        if (r.w > 0 && r.h > 0 && pixel.x >= r.x && pixel.x <= r.x + r.w && pixel.y >= r.y &&
            pixel.y <= r.y + r.h) {
            const int index = static_cast<int>(i);
            // The tap happens here and pressed_ stays null, so Release only reports this result
            // and does not tap a second time.
            const bool taken = launch.Main()->TapColumn(index);
            pressOutcome_ = {PointerOutcome::Target::Column,
                             {},
                             index,
                             taken,
                             taken ? "" : "the board takes no tap now"};
            return;
        }
    }
    pressOutcome_ = {PointerOutcome::Target::Nothing, {}, -1, false, "nothing there"};
}

// Two searches are needed: the walk finds the last shown list that contains the point, and the hit
// test then tells whether the node on top there belongs to that list.
engine::ui::Node* InputRouter::ListAt(engine::ui::Canvas& canvas, engine::Vec2 point) {
    engine::ui::Node* found = nullptr;
    canvas.Root().Walk([&](engine::ui::Node& node) {
        if (node.GetScrollList() != nullptr && node.ActiveInHierarchy() &&
            node.ContainsCanvasPoint(point)) {
            found = &node;  // the last in drawing order lies on top
        }
    });
    if (found == nullptr) {
        return nullptr;
    }
    // A popup over the list takes the pointer; a row or the list itself does not.
    const engine::ui::Node* hit = canvas.HitTest(point);
    return hit == nullptr || IsUnder(hit, *found) ? found : nullptr;
}

// One notch towards the person is -1, so ScrollBy gets +120 canvas units and moves on to later
// content.
bool InputRouter::Wheel(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport,
                        float notches) {
    engine::ui::Canvas& canvas = FrameRenderer::ShownCanvas(launch);
    const engine::Vec2 point = canvas.ScreenToCanvas(
        {pixel.x - static_cast<float>(viewport.x), pixel.y - static_cast<float>(viewport.y)});
    engine::ui::Node* list = ListAt(canvas, point);
    if (list == nullptr || notches == 0) {
        return false;
    }
    // Turned away from the person, the wheel brings what lies above into view.
    list->GetScrollList()->ScrollBy(-notches * kWheelNotch);
    return true;
}

void InputRouter::Move(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport) {
    if (!down_ || overlayHeld_) {
        return;
    }
    engine::ui::Canvas& canvas = FrameRenderer::ShownCanvas(launch);
    // After a press at y 100, a pointer at 108 is still a tap and one at 109 starts the drag.
    // Sideways travel does not count, and a drag once begun lasts until the release, even if the
    // finger comes back.
    if (list_ != nullptr && !dragging_ && std::abs(pixel.y - pressY_) > kDragStart) {
        dragging_ = true;
        // With no pressed button left, Release has nothing to tap when the drag ends.
        pressed_ = nullptr;
        frame_.Scene().SetPressed(nullptr);
        pressOutcome_ = {PointerOutcome::Target::List, NodeName(launch, *list_), -1, true, {}};
    }
    // On the first pass lastY_ still holds the press position, so the distance covered before the
    // drag began is scrolled too and the content does not lag behind the finger. At scale 2,
    // moving from y 100 up to 80 scrolls by 10 canvas units.
    if (dragging_) {
        // The content follows the finger: moving up shows what lies further down.
        list_->GetScrollList()->ScrollBy((lastY_ - pixel.y) / canvas.ScaleFactor());
        lastY_ = pixel.y;
        return;
    }
    if (pressed_ == nullptr) {
        return;
    }
    const engine::Vec2 point = canvas.ScreenToCanvas(
        {pixel.x - static_cast<float>(viewport.x), pixel.y - static_cast<float>(viewport.y)});
    // Only the look changes here: pressed_ is kept while the pointer is off the button, so sliding
    // back on shows it held again and a release there still acts.
    frame_.Scene().SetPressed(ButtonOf(canvas.HitTest(point)) == pressed_ ? pressed_ : nullptr);
}

PointerOutcome InputRouter::Release(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport) {
    if (!down_) {
        return {PointerOutcome::Target::Nothing, {}, -1, false, "no press"};
    }
    // Copied before Cancel below empties pressOutcome_.
    PointerOutcome outcome = pressOutcome_;
    if (overlayHeld_) {
        frame_.OverlayTakes(launch, pixel, viewport, false);
    } else if (pressed_ != nullptr) {
        engine::ui::Canvas& canvas = FrameRenderer::ShownCanvas(launch);
        const engine::Vec2 point = canvas.ScreenToCanvas(
            {pixel.x - static_cast<float>(viewport.x), pixel.y - static_cast<float>(viewport.y)});
        // A button acts only when let go on itself, so a finger can slide off to change its
        // mind.
        if (ButtonOf(canvas.HitTest(point)) == pressed_) {
            // The tap is passed on as a point and may still be refused, in which case the
            // refusal's reason goes into the outcome. Without a Main() the canvas takes the tap
            // itself.
            const engine::ui::TapResult result =
                launch.Main() != nullptr ? launch.Main()->TapAt(point) : canvas.TapAt(point);
            outcome.taken = result.taken;
            outcome.why = result.taken ? "" : result.why;
        } else {
            outcome.why = "released off the button";
        }
    }
    Cancel();
    return outcome;
}

PointerOutcome InputRouter::Click(boltwise::Launch& launch, SDL_FPoint pixel, SDL_Rect viewport) {
    Press(launch, pixel, viewport);
    return Release(launch, pixel, viewport);
}

// The scene drawer is told separately of the pressed node, so it must be cleared too, or the
// button would go on being drawn as held.
void InputRouter::Cancel() {
    down_ = false;
    overlayHeld_ = false;
    list_ = nullptr;
    dragging_ = false;
    pressed_ = nullptr;
    frame_.Scene().SetPressed(nullptr);
    pressOutcome_ = {};
}

// Digits and letters give names of one character and the other keys longer ones; Key relies on
// that length to recognise typing.
std::string InputRouter::KeyName(SDL_Keycode key, Uint16 mod) {
    if (key >= SDLK_0 && key <= SDLK_9) {
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    }
    // SDL numbers the keypad from 1 to 9 with 0 after the 9, so zero falls outside this range and
    // has its own case below.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return std::string(1, static_cast<char>('1' + (key - SDLK_KP_1)));
    }
    switch (key) {
        case SDLK_KP_0:
            return "0";
        case SDLK_TAB:
            return (mod & KMOD_SHIFT) != 0 ? "Shift+Tab" : "Tab";
        case SDLK_LEFT:
            return "Left";
        case SDLK_RIGHT:
            return "Right";
        case SDLK_UP:
            return "Up";
        case SDLK_DOWN:
            return "Down";
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_u:
            return "U";
        case SDLK_a:
            return "A";
        case SDLK_s:
            return "S";
        case SDLK_h:
            return "H";
        default:
            return {};
    }
}

bool InputRouter::Typing(boltwise::Launch& launch) {
    return FrameRenderer::ShownCanvas(launch).FocusedInput() != nullptr;
}

bool InputRouter::Type(boltwise::Launch& launch, std::string_view text) {
    return FrameRenderer::ShownCanvas(launch).TypeText(text);
}

// An empty result means the key was not used here, unlike a KeyOutcome with taken false, which is
// a key that was handled but had no effect, such as Backspace in an empty field.
std::optional<runner::KeyOutcome> InputRouter::Key(boltwise::Launch& launch, SDL_Keycode key,
                                                   Uint16 mod) {
    const std::string name = KeyName(key, mod);
    if (Typing(launch)) {
        if (key == SDLK_BACKSPACE) {
            const bool erased = FrameRenderer::ShownCanvas(launch).EraseLastCharacter();
            runner::KeyOutcome outcome;
            outcome.key = "Backspace";
            outcome.taken = erased;
            outcome.why = erased ? "" : "the field is empty";
            return outcome;
        }
        // A name may hold the letters, digits and spaces the shortcuts, columns and Space use.
        const bool typed = name.size() == 1 || name == "Space";
        if (typed) {
            return std::nullopt;
        }
    }
    // Backspace ends here when no field has the keyboard, since KeyName has no name for it.
    if (name.empty()) {
        return std::nullopt;
    }
    return runner::PressKey(launch, name);
}

}  // namespace app
