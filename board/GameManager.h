// The play controller: owns the board world (columns and nuts from pools), sets levels up,
// turns taps on columns into moves, runs undo and the boosters, and saves the level in
// progress.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/GameConfig.h"
#include "board/SceneServices.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "puzzle/BoardState.h"
#include "puzzle/StructManager.h"

namespace boltwise {

class HopManager;
class PlayScreens;
class SoundManager;
class StickManager;
class Vibration;

/// The board camera: orthographic, its place and angle are scene values.
struct BoardCamera {
    engine::Vec3 position;
    engine::Vec3 euler;
    float orthographicSize = 5;
};

class GameManager {
public:
    /// Set by the scene that made it, cleared when that scene goes.
    static GameManager* instance;

    /// Creation work. `scene` holds the board values and pool sizes.
    GameManager(SceneServices& services, const SceneValues& scene, PlayScreens& screens,
                SoundManager& soundManager, Vibration& vibration);
    ~GameManager();
    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    /// Start work, after the record has been read: pools, skin, theme, then level 1 on the
    /// very first launch or the home screen otherwise, then the banner.
    void Start();

    // Level set-up.
    void Startlevel();
    /// Loads level `levelID` from the catalogue. A missing or unreadable file is logged, shown
    /// as a toast, and the home screen comes back; false then.
    bool LoadLevelFromFolder(int levelID);
    /// Starts a given level record (the developer tools); the state stays IDLE.
    void LoadLevelFromFolder(const Level& level);
    void InitLevel();
    void InitLevelSave(const LevelSave& levelSave);
    void Restart();
    void ResetLevel();
    void SaveDataLevel();
    void DeInitHops();
    void ChangeTheme();
    void SortSticks();
    void SortHops();

    // Play.
    /// A pointer down on column `index`'s tap area (board order from 0).
    void TapStick(int index);
    void UndoHop();
    void RewardStick();
    void ShufferAll();
    void SkipLevel();

    /// Runs `action` once after `delay` seconds of game time.
    engine::TaskHandle DelayDoFunction(double delay, std::function<void()> action);
    /// A short system toast.
    void ShowMessage(const std::string& msg);

    // State the interface and the tools read.
    const BoardState& Board() const { return board_; }
    const std::vector<StickManager*>& Sticks() const { return sticks; }
    const BoardCamera& MainCam() const { return mainCam; }

    Level currentLevel;
    GameState gameState = GameState::IDLE;
    GameConfig config;
    ColorHop colorConfig;
    std::vector<StickManager*> sticks;
    BoardCamera mainCam;
    int countStick = 0;
    int countMaxHop = 0;
    float distanceZStick = 0;
    float rateScreen = 0;
    bool isIntro = true;
    bool canClickHop = true;
    int cacheIndexTap1 = -1;
    bool isShowEndGame = false;
    int countRetryLevel = 0;
    bool isUndo = false;
    bool isUseHelp = false;
    std::vector<HopUndo> listHopUndo;

private:
    BoardState board_;
    // The implementation adds its own members here.
};

}  // namespace boltwise
