// The play screen over the board: level number, the counter of a timed or move-limited level
// and its clock, the three boosters, skip, home and settings, the no-move notices and the
// advertisement spots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "puzzle/StructManager.h"

namespace engine::ui {
class Node;
}

namespace boltwise {

class ButtonAdsInGame;
class ButtonAnimation;
class NativeController;
class UIManager;

class PlayUI {
public:
    // The player's level from which each booster is offered.
    static constexpr int kRollBackUnlockLevel = 4;
    static constexpr int kAddStickUnlockLevel = 7;
    static constexpr int kShufferUnlockLevel = 12;
    static constexpr int kNoMovePanels = 3;
    static constexpr const char* kSkipPlacement = "ra_skip_level";

    PlayUI(UIManager& ui, engine::ui::Node& parent);
    ~PlayUI();
    PlayUI(const PlayUI&) = delete;
    PlayUI& operator=(const PlayUI&) = delete;

    UIManager& ui;
    /// The screen's object.
    engine::ui::Node* root = nullptr;
    engine::ui::Node* textLevel = nullptr;
    engine::ui::Node* objMode = nullptr;
    engine::ui::Node* txtMode = nullptr;
    engine::ui::Node* btnRollBack = nullptr;
    engine::ui::Node* btnAddStick = nullptr;
    engine::ui::Node* btnShufferColor = nullptr;
    engine::ui::Node* btnRollBackLock = nullptr;
    engine::ui::Node* btnAddStickLock = nullptr;
    engine::ui::Node* btnShufferColorLock = nullptr;
    engine::ui::Node* txtCountUndo = nullptr;
    engine::ui::Node* txtCountAddStick = nullptr;
    engine::ui::Node* txtCountShufferColor = nullptr;
    engine::ui::Node* objAddUndo = nullptr;
    engine::ui::Node* objAddstick = nullptr;
    engine::ui::Node* objAddShufferColor = nullptr;
    engine::ui::Node* uiTextGuide = nullptr;
    engine::ui::Node* notiPause = nullptr;
    engine::ui::Node* btnSkip = nullptr;
    engine::ui::Node* btnHome = nullptr;
    engine::ui::Node* btnSetting = nullptr;
    std::vector<engine::ui::Node*> objNoMoves;
    std::unique_ptr<ButtonAdsInGame> buttonAds;
    /// The native advertisement spot and the advertisement it shows.
    engine::ui::Node* nativeController = nullptr;
    engine::ui::Node* nativeAd = nullptr;
    /// The spot's controller, set by the scene; the package hides and unhides the ad.
    NativeController* native = nullptr;

    void ShowUI();
    void HideUI();
    bool IsShown() const;
    void UpdateUI();
    void SetTextLevel(int level);
    /// Shows the counter panel of a `typeLevel` level with `value`; the counter itself is the
    /// level session's.
    void ChangeTextMode(TypeLevel typeLevel, float value);
    /// Moves given back by a reward.
    void ChangeMoveMode(int countMove);
    /// Seconds given back by a reward.
    void ChangeTimeMode(float time);
    /// The counter label for the session's value as it stands.
    void ShowCounter();
    /// Seconds or moves left, as the level's session holds them.
    float ValueLevel() const;
    /// The level clock is counting down now.
    bool ClockRunning() const;
    void ShowNoMove(int index);
    void HideNoMove();
    void CheckNotiPause();
    void ShowUnlockItem();
    /// The booster the level being started introduces (0 undo, 1 extra column, 2 shuffle), or
    /// -1 when it introduces none or the player has it already.
    int BoosterToIntroduce() const;
    void UpdateUIBtnRollback();
    void UpdateUIBtnAddStick();
    void UpdateUIBtnShufferColor();
    void ShowNative();
    void HideNative();

    // Buttons.
    void ButtonItemRollBack();
    void ButtonItemAddStick();
    /// The shuffle booster.
    void ClickAdsReplay();
    void ButtonRewardSkipLevel();
    void ClickHome();

private:
    void BuildNodes(engine::ui::Node& parent);
    engine::ui::Node& AddBooster(engine::ui::Node& bar, const char* button, const char* lock,
                                 const char* count, const char* badge, const char* icon, float slot,
                                 void (PlayUI::*handler)());
    void RefreshBooster(int unlockLevel, int count, engine::ui::Node& button,
                        engine::ui::Node& lock, engine::ui::Node& label, engine::ui::Node& badge);
    void TickClock(double deltaTime);
    TypeLevel CurrentKind() const;
    int PlayerLevel() const;

    std::vector<std::unique_ptr<ButtonAnimation>> pulses_;
};

}  // namespace boltwise
