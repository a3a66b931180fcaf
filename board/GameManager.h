// The play controller: owns the board world (columns and nuts from pools), sets levels up,
// turns taps on columns into moves, runs undo and the boosters, and saves the level in
// progress.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardCamera.h"
#include "board/GameConfig.h"
#include "board/PlaySession.h"
#include "board/SceneServices.h"
#include "board/TimedEffect.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "puzzle/BoardState.h"
#include "puzzle/StructManager.h"

namespace boltwise {

class HopManager;
class PlayScreens;
class SoundManager;
class StickManager;
class Vibration;

class GameManager {
public:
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
    /// A pointer down on column `index`'s tap area (board order from 0); true when the board
    /// took it (what the tap then does is the rules' business).
    bool TapStick(int index);
    /// The board takes taps now: nothing locks it and its intro is over.
    bool TakesTaps() const;
    void UndoHop();
    void RewardStick();
    void ShufferAll();
    void SkipLevel();

    /// Runs `action` once after `delay` seconds of game time.
    engine::TaskHandle DelayDoFunction(double delay, std::function<void()> action);
    /// A short system toast.
    void ShowMessage(const std::string& msg);

    // State the interface and the tools read.
    const BoardState& Board() const { return session_.Board(); }
    /// The level being played: its board, counter, undo list and verdicts.
    const PlaySession& Session() const { return session_; }
    PlaySession& Session() { return session_; }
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

    // ---- Adventure hook (the interface's adventure plays its levels on this board) ----
    struct AdventureLevel {
        /// The catalogue level the adventure level plays.
        int levelID = 0;
        /// Records the win in the adventure, in place of raising the record's level.
        std::function<void()> onWon;
    };
    /// Set while the board plays an adventure level: Startlevel plays `levelID` and leaves
    /// "level_save" alone (it belongs to the road's level), SaveDataLevel keeps nothing, and a
    /// win runs `onWon` and leaves the record's level and milestones alone. ResetLevel clears it.
    std::optional<AdventureLevel> adventure;
    bool IsAdventureLevel() const { return adventure.has_value(); }

    // Used by the columns.
    /// Gives a nut object back to its pool.
    void ReleaseHop(HopManager* hop);
    /// The board's effect for a finished column.
    void PlayDone1Row();
    /// Plays one of the board's particle bursts from now, unless the player asked for reduced
    /// motion, when none is shown at all.
    void PlayBurst(TimedEffect& effect);
    /// Draws new colours for column `indexStick`, revealing its concealed nuts, and stores them
    /// with the booster spent; answers the column's nuts, whose looks still show the old ones.
    std::vector<HopManager*> ShuffleStickColors(int indexStick);
    /// Gives the shuffled nuts the looks of the colours `drawn` for them at the tap.
    void ShowShuffledColors(const std::vector<HopManager*>& nuts,
                            const std::vector<TypeHop>& drawn);

    /// The nut lifted from column cacheIndexTap1, or null.
    HopManager* CurrentFirstHop() const { return currentFirstHop_; }
    /// The camera fit done at creation, before any layout.
    float CameraSetupSize() const { return cameraSetupSize_; }
    const engine::Pool<HopManager>& HopPool() const { return hopPool_; }
    const engine::Pool<StickManager>& StickPool() const { return stickPool_; }

    /// The nut template of the current skin, "hops/" + skin number.
    std::string curHopPrefab;
    /// Moved to the origin at start; nothing reads it but the renderer.
    engine::Vec3 tempObject{0, 1, 0};
    TimedEffect leftVictory;
    TimedEffect done1Row;

    /// Height a nut of a column with `capacity` slots is lifted to.
    float LiftHeight(int capacity) const;
    /// Where the nut in slot `slot` of column `indexStick` rests.
    engine::Vec3 SlotPosition(int indexStick, int slot) const;
    /// The three legs of a nut's flight from slot `indexStartHop` of column `indexStart` to
    /// slot `indexEndHop` of `indexTarget`, after `timeDelayMove`; the caller appends what
    /// happens on landing.
    engine::SequenceHandle FlyHop(HopManager* hop, int indexStart, int indexTarget,
                                  int indexStartHop, int indexEndHop, double timeDelayMove);

private:
    /// Stores the record with the level in progress after a booster changed the board.
    void CommitBoosterUse();
    /// A booster changes only a level still being played.
    bool BoardTakesBoosters() const;
    void ApplyCameraSetup();
    void SetCountMaxHop(int value);
    void ResetSticks();
    void SortByRow(int start, int count, float zPos, float distanX);
    void SortCreative();
    void SortRows();
    void InitStick(int countHopMax, int index);
    void InitHops();
    HopManager* TakeHop(engine::Vec3 at, float scale);
    engine::Routine CoSortHops(bool checkDone);
    bool ParseSavedLevel(const std::string& text, LevelSave& save);
    void KeepUnreadableSave(const std::string& text, const std::string& problem);
    /// Level `levelID` of the catalogue, numbered as its file is named; an error when the file
    /// is missing, does not read as a level or has no column.
    engine::Expected<Level> ReadLevel(int levelID) const;
    /// ReadLevel that, when the level cannot be read, logs it, says so in a toast and brings
    /// the home screen back.
    bool ReadLevelFile(int levelID, Level& level);
    /// Plays the record's level from the catalogue. When its file cannot be read, the road
    /// moves on to the next level that can, saying so; with none left the home screen stays.
    void StartRoadLevel();
    /// Lays out `level` and shows the play screen.
    void PlayLevel(Level level);

    void StickHopMoveFirst();
    /// Puts the nut in hand back on its column; `refused` when the tap asked for a move the
    /// rules refuse, which the nut answers with a shake and a sound of its own.
    void ResetTapWithMove(bool refused = false);
    void MoveStickAToStickB(int indexTarget);
    void MoveHop(HopManager* hop, int indexTarget, int indexEndHop, bool isCheckEnd);
    void MoveHopWithFirst(HopManager* hop, int indexTarget, int indexStart, int indexStartHop,
                          int indexEndHop, double timeDelayMove, bool checkEnd);
    void LandLastNut(int indexTarget);
    double FirstNutFlight(int indexTarget, int indexEndHop) const;
    void ChangeColorHiddenHop(int index, int indexStick);
    void ShowMarkers(TypeHop typeHop);
    void HideMarkers();
    void CheckNoMoveAfterPutBack();
    void CheckNoMoveAfterMove(double timeDelay, int count);
    void ShowNoMovePanel();
    int NoMovePanelIndex();
    void RaiseMask();
    void LowerMask();
    double RemainingLift() const;
    void EndGameLogic();
    void EndGameShow();
    void ShowWinGame();
    void HopUndoAToB(const HopUndo& hopUndo);
    void MoveHopUndo(HopManager* hop, int indexTarget, int indexStart, int indexStartHop,
                     int indexEndHop, double timeDelayMove, bool doneUndo);
    void SaveLevelText(const std::string& text);

    SceneServices& services_;
    SceneValues scene_;
    PlayScreens& screens_;
    SoundManager& soundManager_;
    Vibration& vibration_;
    PlaySession session_;
    /// The session's board, which the set-up lays out column by column.
    BoardState& board_{session_.LayoutBoard()};
    engine::Pool<StickManager> stickPool_;
    engine::Pool<HopManager> hopPool_;
    HopManager* currentFirstHop_ = nullptr;
    float cacheYFirst_ = 0;
    /// Clock time at which the lift of the nut in hand ends.
    double liftEndsAt_ = 0;
    float cameraSetupSize_ = 0;
    bool maskRaised_ = false;
    // Owner tags: the intro routine, and everything timed that belongs to the board on show
    // (the win sequence, the no-move message), stopped whenever the board is torn down.
    char introTag_ = 0;
    char levelTag_ = 0;
};

}  // namespace boltwise
