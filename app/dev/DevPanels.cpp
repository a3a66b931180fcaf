/*
 * Runs the developer windows over one ImGui layer: Draw builds a frame, and the input calls then
 * answer whether the windows take an event or leave it to the caller. Hits are judged against the
 * windows of the last frame drawn. A control pressed while drawing leaves its answer in pressed_,
 * where it waits across frames until TakePress collects it. The static helpers use none of this
 * state and work only on the tools they are given.
 */
#include "app/dev/DevPanels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "game/DeveloperTools.h"

namespace app {

DevPanels::DevPanels(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : layer_(renderer, std::move(fontFile)) {}

DevPanels::~DevPanels() = default;

void DevPanels::Draw(boltwise::DeveloperTools* tools, SDL_Rect viewport, double dt,
                     const std::vector<SDL_FRect>& columns) {
    // Opened and closed even with null tools, so the lists of windows and controls then come from
    // an empty frame and Covers no longer matches panels that have gone.
    layer_.BeginFrame(viewport, dt);
    if (tools != nullptr) {
        PanelWidgets widgets(layer_, *tools, pressed_);
        boltwise::DeveloperPanel& panel = tools->Panel();
        if (panel.Enabled()) {
            if (panel.objCheat) {
                DrawDeveloperPanel(widgets, state_, viewport);
            } else if (panel.btnShowCheat) {
                DrawShowButton(widgets, viewport);
            }
            DrawNextMove(widgets, columns);
        }
        if (boltwise::IAATableGUI* table = tools->AdTable()) {
            DrawAdTable(widgets, state_, *table, viewport);
        }
    }
    layer_.EndFrame();
}

bool DevPanels::Press(SDL_FPoint pixel) {
    layer_.MoveTo(pixel);
    if (!layer_.Covers(pixel)) {
        return false;
    }
    layer_.SetButton(true);
    holding_ = true;
    return true;
}

void DevPanels::Move(SDL_FPoint pixel) {
    layer_.MoveTo(pixel);
}

bool DevPanels::Release(SDL_FPoint pixel) {
    layer_.MoveTo(pixel);
    // Asks holding_, not Covers: a drag begun on a panel and let go over the board still frees the
    // layer's button, while a release whose press was refused is left to the caller.
    if (!holding_) {
        return false;
    }
    layer_.SetButton(false);
    holding_ = false;
    return true;
}

bool DevPanels::Wheel(SDL_FPoint pixel, float notches) {
    layer_.MoveTo(pixel);
    if (!layer_.Covers(pixel)) {
        return false;
    }
    layer_.Wheel(notches);
    return true;
}

bool DevPanels::Type(const std::string& text) {
    if (!layer_.Typing()) {
        return false;
    }
    layer_.Type(text);
    return true;
}

bool DevPanels::Key(SDL_Scancode key, bool down, Uint16 modifiers) {
    // A key let go always reaches ImGui, so none stays held after its field loses the keyboard.
    if (!down) {
        layer_.Key(key, false, modifiers);
        return layer_.Typing();
    }
    if (!layer_.Typing()) {
        return false;
    }
    layer_.Key(key, true, modifiers);
    return true;
}

namespace {

std::uint8_t Channel(float value) {
    // Clamped before scaling, since a value such as 1.2 would give 306 and wrap in eight bits; 0.5
    // gives 127.5, which rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

Rgb ToRgb(engine::Color color) {
    return Rgb{Channel(color.r), Channel(color.g), Channel(color.b)};
}

}  // namespace

BoardLook DevPanels::LookOf(boltwise::DeveloperTools* tools) {
    BoardLook look = BoardLook::Default();
    if (tools == nullptr) {
        return look;
    }
    const std::vector<boltwise::NutMaterialColor> colors = tools->NutColors();
    // Stops at the shorter of the two lists, so materials without a tool colour keep the default
    // look.
    for (std::size_t i = 0; i < colors.size() && i < look.materials.size(); ++i) {
        look.materials[i] = {ToRgb(colors[i].color), ToRgb(colors[i].emission)};
    }
    look.extraLight = tools->Panel().lightOn;
    look.softShadows = tools->Panel().softShadows;
    return look;
}

bool DevPanels::PanelKey(boltwise::DeveloperTools* tools, SDL_Keycode key) {
    // Players never meet these keys: they act only once the panel has been switched on.
    if (tools == nullptr || !tools->Panel().Enabled() || (key != SDLK_m && key != SDLK_r)) {
        return false;
    }
    tools->KeyPressed(key == SDLK_m ? 'M' : 'R');
    return true;
}

namespace {

engine::Json ControlList(const std::vector<PanelControl>& controls) {
    engine::Json list = engine::Json::array();
    for (const PanelControl& control : controls) {
        list.push_back({{"name", control.name},
                        {"rect", engine::Json::array(
                                     {std::lround(control.rect.x), std::lround(control.rect.y),
                                      std::lround(control.rect.w), std::lround(control.rect.h)})}});
    }
    return list;
}

}  // namespace

engine::Json DevPanels::Controls() const {
    return ControlList(layer_.Controls());
}

engine::Json DevPanels::Windows() const {
    return ControlList(layer_.Windows());
}

std::optional<PanelPress> DevPanels::TakePress() {
    // Moving out of an optional leaves it engaged, so the reset is what makes the next call return
    // nothing.
    std::optional<PanelPress> press = std::move(pressed_);
    pressed_.reset();
    return press;
}

}  // namespace app
