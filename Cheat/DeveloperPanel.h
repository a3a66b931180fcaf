// The hidden developer panel: its three tabs, the switches of the light and the interface,
// the background tools, gems, level jumps and wins, the solver with its answer stepped
// through on the board, and the batch level operations.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "Cheat/CheatManager.h"
#include "Cheat/DevGameActions.h"
#include "engine/Expected.h"
#include "engine/KeyValueStore.h"
#include "engine/Math.h"

namespace boltwise {

class DeveloperPanel {
public:
    static constexpr const char* kCheatKey = "CheatEnable";
    static constexpr const char* kFolderLevelKey = "FolderLevel";
    static constexpr const char* kDrawDebugAdsKey = "DrawDebugAds";
    static constexpr int kCheatGems = 10000;
    static constexpr const char* kCheatPlacement = "cheat";
    static constexpr engine::Color kActiveTab{0, 1, 0, 1};

    enum Tab { LevelTab = 0, ColorTab = 1, AdventureTab = 2 };

    DeveloperPanel(CheatManager& cheat, DevGameActions& game, engine::KeyValueStore& store);

    // What the panel shows.
    bool objCheat = false;
    bool btnShowCheat = false;
    /// Whether the show button reacts to taps (the M key flips it).
    bool btnShowCheatReacts = true;
    std::array<bool, 3> tabs{true, false, false};
    std::array<engine::Color, 3> imgTabs{kActiveTab, engine::Color::White(),
                                         engine::Color::White()};
    bool lightOn = false;
    bool softShadows = false;
    bool uiShown = true;
    bool wideBackground = false;
    std::string txtShadow = "Shadow OFF";
    std::string txtLight = "Light OFF";
    std::string txtUI = "Hide UI";
    std::string txtDebugAds = "Ad table OFF";

    // Its inputs.
    std::string inputFieldLevel;
    std::string inputFieldBG;
    std::vector<std::string> dropdownBG;
    int dropdownBGValue = 0;
    /// The folder of flag pictures the league's opponent templates take their countries from.
    std::string inputFieldFlags;

    /// What the last operation said, for the panel to show.
    std::string message;
    /// The solver's last answer and how many of its moves have been played on the board.
    std::optional<SolveResult> solution;
    int solutionStep = 0;

    /// The panel's start: switched on by "CheatEnable" = 1, it sets the light up and
    /// closes to its show button; hidden otherwise.
    void Start();
    /// The settings popup's fifth tap: stored already, the panel opens.
    void Enable();
    bool Enabled() const { return enabled_; }

    void ShowCheat();
    void CloseCheat();
    /// The show button's tap: opens the panel unless the M key switched it off.
    void ClickShowCheat();
    void ShowLevelCheat() { ShowTab(LevelTab); }
    void ShowColorCheat() { ShowTab(ColorTab); }
    void ShowAdventureCheat() { ShowTab(AdventureTab); }
    void OnOFFShadow();
    void OnOFFLight();
    void OnOFFUI();
    /// Flips "DrawDebugAds", which shows the ad debug table once the networks are up.
    engine::Status OnOFFDebugAds();
    void RotateScreen();
    engine::Status GetFolderBG();
    engine::Status SwapTexture();
    void AddGem();
    engine::Status GotoLevel();
    engine::Status WinLevel();
    engine::Status InitGameSolver();
    /// Plays the next move of the answer through the board's own taps.
    engine::Status StepSolution();
    /// Takes the last played move of the answer back through the board's undo.
    engine::Status StepBack();
    /// One of the batch operations by name; an error for a name that is none.
    engine::Status RunBatch(const std::string& name);
    static const std::vector<std::string>& BatchNames();

    /// The answer there is belongs to the level on the board, so its moves can be played there.
    bool AnswerFitsBoard() const;

    /// The keys the panel polls every frame.
    void KeyM();

private:
    void ShowTab(Tab tab);
    void SetUILabel();
    engine::Status Report(engine::Status status, const std::string& done);

    CheatManager& cheat_;
    DevGameActions& game_;
    engine::KeyValueStore& store_;
    bool enabled_ = false;
    /// The level the answer belongs to, so it is only played on that board.
    Level solvedLevel_;
};

}  // namespace boltwise
