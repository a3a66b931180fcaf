// The settings popup, which is also the pause menu of a level: sound and vibration toggles,
// music, the colour-blind symbols, reduced motion, continue to home, retry, the shop, the player's
// name and flag, and the hidden spot that switches the developer tools on.
#pragma once

#include <string>
#include <string_view>

#include "Popup/PopupView.h"

namespace engine {
class KeyValueStore;
}
namespace engine::ui {
class Node;
}

namespace boltwise {

class UIManager;

class PopupSetting final : public PopupView {
public:
    static constexpr int kCheatTaps = 5;
    static constexpr const char* kCheatKey = "CheatEnable";
    /// 1 when every nut colour also wears its symbol and the nuts take the colour-blind set.
    /// Kept in the key-value store beside the player record; absent means off.
    static constexpr const char* kColorBlindKey = "ColorBlind";

    /// Whether the colour-blind symbols are on, for a renderer that reads it every frame.
    static bool ColorBlind(const engine::KeyValueStore& store);

    PopupSetting(UIManager& ui, engine::ui::Node& parent);

    UIManager& ui;
    engine::ui::Node* objPopup = nullptr;
    engine::ui::Node* soundON = nullptr;
    engine::ui::Node* soundOFF = nullptr;
    engine::ui::Node* happticON = nullptr;
    engine::ui::Node* happticOFF = nullptr;
    engine::ui::Node* musicON = nullptr;
    engine::ui::Node* musicOFF = nullptr;
    engine::ui::Node* colorBlindON = nullptr;
    engine::ui::Node* colorBlindOFF = nullptr;
    engine::ui::Node* reducedMotionON = nullptr;
    engine::ui::Node* reducedMotionOFF = nullptr;
    engine::ui::Node* notiHome = nullptr;
    engine::ui::Node* txtVersion = nullptr;
    /// The player's name; its label holds what was typed.
    engine::ui::Node* inputField = nullptr;
    engine::ui::Node* imgFlag = nullptr;
    /// The flag pictures are "<spriteAtlasFlag>/<flag code>".
    std::string spriteAtlasFlag = "flags";
    int countClick = 0;
    /// The developer panel was asked for by the hidden spot. The panel itself belongs to the
    /// developer tools, which this build does not show yet.
    bool cheatPanelRequested = false;

    void ShowPopup();
    void ClosePopup();
    void Continue();
    void Retry();
    void ClickShop();
    void ButtonSoundOnOff();
    void ButtonHapticOnOff();
    void ButtonMusicOnOff();
    void ButtonColorBlindOnOff();
    /// Reduced motion, kept in the player record with the other settings; it reaches the
    /// tweens made from now on and the board's bursts at once.
    void ButtonReducedMotionOnOff();
    void ChangeName();
    void ClickCheat();

private:
    void Refresh();
    void ShowToggle(engine::ui::Node& on, engine::ui::Node& off, bool value);
    engine::ui::Node& AddToggle(engine::ui::Node& panel, const char* label, float y,
                                const char* handler, void (PopupSetting::*click)(),
                                engine::ui::Node** on, engine::ui::Node** off, const char* onName,
                                const char* offName);
};

}  // namespace boltwise
