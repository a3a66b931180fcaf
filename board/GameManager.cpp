#include "board/GameManager.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "InAppAdvertising/AdsToast.h"
#include "InAppAdvertising/IAAController.h"
#include "PerformanceTracker/GameEvents.h"
#include "PerformanceTracker/Milestones.h"
#include "board/HopManager.h"
#include "board/PlayScreens.h"
#include "board/SoundManager.h"
#include "board/StickManager.h"
#include "board/Vibration.h"
#include "data/Database.h"
#include "engine/Clock.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "platform/haptics/Haptics.h"

namespace boltwise {

GameManager* GameManager::instance = nullptr;

namespace {

constexpr const char* kLevelSaveKey = "level_save";
/// Where a "level_save" that cannot be read is kept, so that nothing the player had is lost.
constexpr const char* kUnreadableLevelSaveKey = "level_save_unreadable";
constexpr const char* kNoMoveText = "NO MORE POSSIBLE MOVES.";
constexpr const char* kUndoOverText = "Undo is over";
constexpr const char* kContainerLimitedText = "Container Limited";
constexpr const char* kUseBooster = "use_booster";
constexpr double kFloatingTextDelay = 0.8;

// Layout: columns stand a little below the slot heights' origin.
constexpr float kStickY = -0.3f;
// Lift: low columns lift to one fixed height, taller ones a slot above their third slot.
constexpr float kLiftBase = 1.45f;
// Camera: the height of a column's picture per slot, and the smallest size.
constexpr float kCameraHeightPerSlot = 0.3864f;
constexpr float kCameraHeightBase = 2;
constexpr float kMinCameraSize = 5;

// Intro: the pause before and between layers, the grow time, the pause before the drop, and
// how fast a nut drops into place.
constexpr double kIntroLayerPause = 0.4;
constexpr double kIntroGrowSeconds = 0.2;
constexpr double kIntroDropDelay = 0.2;
constexpr float kIntroDropSpeed = 8;
constexpr double kIntroSettlePerLayer = 0.2;
constexpr double kResumedWinDelay = 0.5;

// Moves: scale-up of a nut lifted while the intro still grows it; the wait before the
// no-move message (the landing, then a beat) and before the panel.
constexpr double kLiftGrowSeconds = 0.2;
constexpr double kNoMoveMessageAfterLanding = 1.0 + 0.2;
constexpr double kNoMovePanelDelay = 0.2;
constexpr double kWinSequenceDelay = 1.5;
constexpr double kShowWinDelay = 1.0;

// Early-level aids: the markers up to level 4, the no-move panel from level 4, the other
// panels from level 7 and the added-column panels from level 12.
constexpr int kLastMarkerLevel = 4;
constexpr int kFirstNoMovePanelLevel = 4;
constexpr int kFirstOtherPanelLevel = 7;
constexpr int kFirstAddedColumnPanelLevel = 12;

std::string ShortNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

GameManager::GameManager(SceneServices& services, const SceneValues& scene, PlayScreens& screens,
                         SoundManager& soundManager, Vibration& vibration)
    : config(scene.config),
      colorConfig(ColorHop::WithDefaultLooks()),
      leftVictory(scene.leftVictorySeconds, false),
      done1Row(scene.done1RowSeconds, false),
      services_(services),
      scene_(scene),
      screens_(screens),
      soundManager_(soundManager),
      vibration_(vibration),
      stickPool_(
          [this] {
              return std::make_unique<StickManager>(services_, scene_.stick, soundManager_,
                                                    vibration_, *this);
          },
          [](StickManager& stick) { stick.Deactivate(); }),
      hopPool_(
          [this] { return std::make_unique<HopManager>(services_, soundManager_, vibration_); },
          [](HopManager& hop) { hop.Deactivate(); }) {
    mainCam.position = scene.cameraPosition;
    mainCam.euler = scene.cameraEuler;
    ApplyCameraSetup();
}

GameManager::~GameManager() {
    services_.scheduler.StopAll(this);
    services_.scheduler.StopAll(&introTag_);
    services_.scheduler.StopAll(&levelTag_);
    services_.tweens.Kill(&tempObject);
}

void GameManager::ApplyCameraSetup() {
    const engine::Vec2 screen = services_.canvas.ScreenSize();
    if (!(screen.x > 0) || !(screen.y > 0)) {
        engine::Log::Warning("CameraSetup: no screen size yet; the camera keeps its size");
        return;
    }
    const auto& values = scene_.cameraSetup;
    const float aspect = screen.x / screen.y;
    const float size = std::min(
        values.maxCameraRatio.x / values.maxCameraRatio.y * values.minCameraOrthoSize / aspect,
        values.maxCameraOrthoSize);
    mainCam.orthographicSize = size;
    cameraSetupSize_ = size;
    engine::Log::Info("Height = " + ShortNumber(2 * size) +
                      " / Width = " + ShortNumber(2 * size * aspect));
}

// ---- Start ----

void GameManager::Start() {
    services_.tweens.Move(&tempObject, &tempObject, {0, 0, 0}, 1.0);
    stickPool_.Prewarm(static_cast<std::size_t>(config.initStick));
    curHopPrefab = "hops/" + std::to_string(services_.database.database.curHop + 1);
    hopPool_.Prewarm(static_cast<std::size_t>(config.initHop));
    ChangeTheme();
    if (services_.database.database.countSession == 1) {
        Startlevel();
    } else {
        screens_.ShowUIHome();
    }
    IAAController::ShowBanner(0);
}

// ---- Level set-up ----

void GameManager::Startlevel() {
    if (adventure) {
        LoadLevelFromFolder(adventure->levelID);
        return;
    }
    GameData& record = services_.database.database;
    const std::string text = services_.store.GetString(kLevelSaveKey, "");
    if (record.level <= 0) {
        record.level = 1;
    }
    if (text.empty()) {
        LoadLevelFromFolder(record.level);
        return;
    }
    LevelSave save;
    if (!ParseSavedLevel(text, save)) {
        LoadLevelFromFolder(record.level);
        return;
    }
    currentLevel = save.levelbase;
    isUseHelp = save.isUseHelp;
    screens_.ResumeCounter(save.valueMode);
    InitLevelSave(save);
    // The set-up empties the undo list; the saved one comes back after it.
    listHopUndo = save.listHopUndo;
    screens_.ShowUIPlay();
    if (currentLevel.typeLevel != TypeLevel::None) {
        screens_.ShowBar(currentLevel.typeLevel);
    }
    SaveLevelText("");
}

bool GameManager::ParseSavedLevel(const std::string& text, LevelSave& save) {
    auto parsed = ParseLevelSave(text);
    if (!parsed) {
        KeepUnreadableSave(text, parsed.error());
        return false;
    }
    if (parsed->sticks.empty()) {
        KeepUnreadableSave(text, "it holds no column");
        return false;
    }
    save = std::move(parsed).value();
    return true;
}

void GameManager::KeepUnreadableSave(const std::string& text, const std::string& problem) {
    const auto kept = services_.store.SetString(kUnreadableLevelSaveKey, text);
    if (!kept) {
        // Without a copy the text stays where it is: the level loads by number this time and
        // the next start tries the same text again.
        engine::Log::Error(std::string(kLevelSaveKey) + " is unreadable (" + problem +
                           ") and could not be kept under " + kUnreadableLevelSaveKey + ": " +
                           kept.error());
        return;
    }
    engine::Log::Error(std::string(kLevelSaveKey) + " is unreadable (" + problem +
                       "); kept under " + kUnreadableLevelSaveKey +
                       ", the level loads by its number");
    SaveLevelText("");
}

bool GameManager::ReadLevelFile(int levelID, Level& level) {
    const std::string path = "Level/Lv_" + std::to_string(levelID);
    auto text = services_.resources.LoadText(path);
    engine::Expected<Level> parsed = text ? ParseLevel(text.value(), path)
                                          : engine::Expected<Level>(engine::Error{text.error()});
    if (!parsed || parsed->data.empty()) {
        const std::string problem = !parsed ? parsed.error() : path + ": the level has no column";
        engine::Log::Error("level " + std::to_string(levelID) + " cannot be played: " + problem);
        ShowMessage("Level " + std::to_string(levelID) + " could not be loaded");
        ResetLevel();
        screens_.ShowUIHome();
        return false;
    }
    level = std::move(parsed).value();
    return true;
}

bool GameManager::LoadLevelFromFolder(int levelID) {
    Level level;
    if (!ReadLevelFile(levelID, level)) {
        return false;
    }
    currentLevel = std::move(level);
    if (currentLevel.typeLevel != TypeLevel::None) {
        screens_.ShowBar(currentLevel.typeLevel);
    }
    InitLevel();
    gameState = GameState::PLAYING;
    screens_.ShowUIPlay();
    return true;
}

void GameManager::LoadLevelFromFolder(const Level& level) {
    currentLevel = level;
    screens_.ShowPlayContents();
    InitLevel();
}

void GameManager::ResetSticks() {
    services_.scheduler.StopAll(&introTag_);
    services_.scheduler.StopAll(&levelTag_);
    LowerMask();
    for (StickManager* stick : sticks) {
        stick->ResetForNextLevel();
        stickPool_.Release(stick);
    }
    sticks.clear();
    board_ = BoardState{};
    currentFirstHop_ = nullptr;
    countStick = 0;
    leftVictory.Hide();
    done1Row.Hide();
}

void GameManager::InitLevel() {
    screens_.SetInitDone(false);
    isUndo = false;
    listHopUndo.clear();
    ResetSticks();
    gameState = GameState::IDLE;
    isShowEndGame = false;
    cacheIndexTap1 = -1;
    countStick = static_cast<int>(currentLevel.data.size());
    for (int i = 0; i < countStick; ++i) {
        InitStick(static_cast<int>(currentLevel.data[i].stick.size()), i);
    }
    SortSticks();
    InitHops();
    services_.scheduler.Start(CoSortHops(false), &introTag_);
    GameEvents::LevelStart(currentLevel.no);
    services_.database.database.countReplayLevel += 1;
}

void GameManager::InitLevelSave(const LevelSave& levelSave) {
    screens_.SetInitDone(false);
    isUndo = false;
    listHopUndo.clear();
    ResetSticks();
    gameState = GameState::IDLE;
    isShowEndGame = false;
    cacheIndexTap1 = -1;
    countStick = static_cast<int>(levelSave.sticks.size());
    const auto& base = levelSave.levelbase.data;
    // A column added by the booster comes back at full height.
    const int capacity = base.empty() ? 0 : static_cast<int>(base[0].stick.size());
    for (int i = 0; i < countStick; ++i) {
        InitStick(capacity, i);
    }
    SortSticks();
    for (int i = 0; i < countStick; ++i) {
        for (const int value : levelSave.sticks[i]) {
            const auto type = static_cast<TypeHop>(value);
            HopManager* hop = TakeHop({}, 0);
            hop->ChangeColor(colorConfig.LookOf(type));
            sticks[i]->hops.push_back(hop);
            board_.sticks[i].hops.push_back(type);
        }
    }
    services_.scheduler.Start(CoSortHops(true), &introTag_);
}

void GameManager::InitStick(int countHopMax, int index) {
    StickManager* stick = stickPool_.Get();
    stick->position = {};
    stick->Initialize(countHopMax, index);
    sticks.push_back(stick);
    StickState state;
    state.countHop = countHopMax;
    state.indexStick = index;
    board_.sticks.push_back(std::move(state));
}

HopManager* GameManager::TakeHop(engine::Vec3 at, float scale) {
    HopManager* hop = hopPool_.Get();
    hop->Activate(at, scale, curHopPrefab);
    return hop;
}

void GameManager::ReleaseHop(HopManager* hop) {
    hopPool_.Release(hop);
}

void GameManager::InitHops() {
    // The level file's reading rules (concealed nuts below each top) live with the board
    // state; the nut objects copy what it lays out.
    const BoardState laid = BoardState::FromLevel(currentLevel);
    for (std::size_t i = 0; i < laid.sticks.size() && i < sticks.size(); ++i) {
        for (const TypeHop type : laid.sticks[i].hops) {
            HopManager* hop = TakeHop({}, 0);
            hop->ChangeColor(colorConfig.LookOf(type));
            sticks[i]->hops.push_back(hop);
            board_.sticks[i].hops.push_back(type);
        }
    }
}

void GameManager::SetCountMaxHop(int value) {
    countMaxHop = value;
    board_.countMaxHop = value;
}

void GameManager::SyncSticks() {
    for (std::size_t i = 0; i < sticks.size() && i < board_.sticks.size(); ++i) {
        sticks[i]->isDone = board_.sticks[i].isDone;
        sticks[i]->countHop = board_.sticks[i].countHop;
    }
}

// ---- Layout ----

void GameManager::SortSticks() {
    countStick = static_cast<int>(sticks.size());
    SetCountMaxHop(currentLevel.data.empty() ? 0
                                             : static_cast<int>(currentLevel.data[0].stick.size()));
    distanceZStick = config.distanceZStick - 0.5f * static_cast<float>(countMaxHop - 4);
    if (currentLevel.typeLevel == TypeLevel::CreativeLevel) {
        SortCreative();
    } else {
        SortRows();
    }
}

void GameManager::SortCreative() {
    const auto& rows = currentLevel.sortStick;
    const int R = static_cast<int>(rows.size());
    const float Z = distanceZStick;
    const float dx = config.distanceXStick;
    auto r = [&rows](int k) { return rows[static_cast<std::size_t>(k)]; };
    switch (R) {
        case 1:
            mainCam.orthographicSize =
                countStick <= 4 ? config.sizeCamOrginal : config.sizeCamZoomOut;
            SortByRow(0, r(0), -2, 1.2f);
            return;
        case 2:
            SortByRow(0, r(0), 0, dx);
            SortByRow(r(0), r(1), Z, dx);
            return;
        case 3:
            SortByRow(0, r(0), -0.5f * Z, dx);
            SortByRow(r(0), r(1), 0.5f * Z, dx);
            SortByRow(r(0) + r(1), r(2), 1.5f * Z, dx);
            return;
        case 4:
            SortByRow(0, r(0), 4, 1.5f);
            SortByRow(r(0), r(1), 0, 1.5f);
            SortByRow(r(0) + r(1), r(2), -4, 1.5f);
            SortByRow(r(0) + r(1) + r(2), r(3), -8, 1.5f);
            return;
        default:
            break;
    }
    int start = 0;
    int longest = 0;
    for (int k = 0; k < R; ++k) {
        SortByRow(start, r(k), static_cast<float>(2 * R - 4 - 4 * k), 1.5f);
        start += r(k);
        longest = std::max(longest, r(k));
    }
    switch (std::max(R, longest)) {
        case 5:
            mainCam.orthographicSize = 8;
            break;
        case 6:
            mainCam.orthographicSize = 9;
            break;
        case 7:
            mainCam.orthographicSize = 10;
            break;
        case 8:
            mainCam.orthographicSize = 12;
            break;
        case 9:
            mainCam.orthographicSize = 13;
            break;
        case 10:
            mainCam.orthographicSize = 15;
            break;
        default:
            break;
    }
}

void GameManager::SortRows() {
    const engine::Vec2 screen = services_.canvas.ScreenSize();
    rateScreen = screen.y > 0 ? screen.x / screen.y : 0;
    if (!(rateScreen > 0)) {
        engine::Log::Warning("SortSticks: no screen size; the camera keeps its size");
    }
    const int n = countStick;
    const float Z = distanceZStick;
    const float dx = config.distanceXStick;
    const float h = static_cast<float>(countMaxHop) * kCameraHeightPerSlot + kCameraHeightBase;
    int widest = 0;
    float H = 0;
    if (n <= 4) {
        SortByRow(0, n, 0.5f * Z, dx);
        widest = n;
        H = 2 * h;
    } else if (n <= 8) {
        const int a = n - n / 2;
        SortByRow(0, a, 0, dx);
        SortByRow(a, n - a, Z, dx);
        widest = a;
        H = 2.5f * h;
    } else if (n == 9) {
        SortByRow(0, 4, -0.5f * Z, dx);
        SortByRow(4, 3, 0.5f * Z, dx);
        SortByRow(7, 2, 1.5f * Z, dx);
        widest = 4;
        H = 3.5f * h;
    } else if (n <= 12) {
        SortByRow(0, 4, -0.5f * Z, dx);
        SortByRow(4, 4, 0.5f * Z, dx);
        SortByRow(8, n - 8, 1.5f * Z, dx);
        widest = 4;
        H = 3.5f * h;
    } else if (n % 3 == 0) {
        const int a = n / 3;
        SortByRow(0, a, -0.5f * Z, dx);
        SortByRow(a, a, 0.5f * Z, dx);
        SortByRow(2 * a, a, 1.5f * Z, dx);
        widest = a;
        H = 3.5f * h;
    } else {
        const int a = n / 3 + 1;
        const int g = (n - a) - (n - a) / 2;
        SortByRow(0, a, -0.5f * Z, dx);
        SortByRow(a, g, 0.5f * Z, dx);
        SortByRow(a + g, n - a - g, 1.5f * Z, dx);
        widest = a;
        H = 3.5f * h;
    }
    if (rateScreen > 0) {
        const float W = (static_cast<float>(widest) + 0.5f) * dx / rateScreen;
        mainCam.orthographicSize = std::max({0.5f * W, 0.5f * H, kMinCameraSize});
    }
}

void GameManager::SortByRow(int start, int count, float zPos, float distanX) {
    if (count <= 0) {
        return;
    }
    const float x0 =
        static_cast<float>(1 - count / 2) * distanX + (count % 2 == 1 ? 0.5f * distanX : distanX);
    for (int i = 0; i < count; ++i) {
        const int index = start + i;
        if (index < 0 || index >= static_cast<int>(sticks.size())) {
            engine::Log::Warning("SortByRow: the layout names column " + std::to_string(index) +
                                 " of " + std::to_string(sticks.size()));
            return;
        }
        sticks[index]->position = {x0 + static_cast<float>(i) * distanX, kStickY, zPos};
    }
}

float GameManager::LiftHeight(int capacity) const {
    return capacity <= 2 ? kLiftBase
                         : config.distanceHop * static_cast<float>(capacity - 3) + kLiftBase;
}

engine::Vec3 GameManager::SlotPosition(int indexStick, int slot) const {
    const engine::Vec3 column = sticks[indexStick]->position;
    return {column.x, config.distanceHop * static_cast<float>(slot), column.z};
}

void GameManager::SortHops() {
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        const auto& hops = sticks[i]->hops;
        for (int j = 0; j < static_cast<int>(hops.size()); ++j) {
            hops[j]->position = SlotPosition(i, j);
        }
    }
}

engine::Routine GameManager::CoSortHops(bool checkDone) {
    isIntro = true;
    int tallest = 0;
    for (const StickManager* stick : sticks) {
        tallest = std::max(tallest, stick->countHop);
    }
    SetCountMaxHop(tallest);
    SortHops();
    if (countMaxHop > 0) {
        co_await engine::WaitSeconds{kIntroLayerPause};
    }
    const float dropHeight = config.distanceHop * static_cast<float>(countMaxHop + 1);
    for (int j = 0; j < countMaxHop; ++j) {
        for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
            if (static_cast<int>(sticks[i]->hops.size()) <= j) {
                continue;
            }
            HopManager* hop = sticks[i]->hops[j];
            const engine::Vec3 rest = SlotPosition(i, j);
            hop->position = {rest.x, dropHeight, rest.z};
            services_.tweens.Scale(hop, &hop->scale, 1.0f, kIntroGrowSeconds);
            hop->RotateHop(true, config.timeMoveDown * static_cast<float>(countMaxHop - j + 1), 0);
            const double seconds = (rest - hop->position).Length() / kIntroDropSpeed;
            services_.tweens.Move(hop, &hop->position, rest, seconds).SetDelay(kIntroDropDelay);
        }
        if (j + 1 < countMaxHop) {
            co_await engine::WaitSeconds{kIntroLayerPause};
        }
    }
    isIntro = false;
    screens_.CheckTutorial();
    co_await engine::WaitSeconds{static_cast<double>(countMaxHop) * kIntroSettlePerLayer};
    screens_.SetInitDone(true);
    if (!checkDone) {
        co_return;
    }
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        if (!board_.sticks[i].CheckEndStick(countMaxHop) || sticks[i]->isShowFinish) {
            continue;
        }
        SyncSticks();
        sticks[i]->ActionWhenDoneShow();
        const bool last = i + 1 == static_cast<int>(sticks.size());
        if (last && board_.CheckCompleted() && gameState != GameState::WIN) {
            EndGameLogic();
            services_.scheduler.RunAfter(
                kResumedWinDelay, [this] { EndGameShow(); }, &levelTag_);
        }
    }
    SyncSticks();
}

// ---- Leaving, saving, skins and themes ----

void GameManager::Restart() {
    GameEvents::LevelReplay(currentLevel.no, isUseHelp);
    countRetryLevel += 1;
    Level level;
    if (!ReadLevelFile(currentLevel.no, level)) {
        return;
    }
    currentLevel = std::move(level);
    screens_.ShowPlayContents();
    InitLevel();
}

void GameManager::ResetLevel() {
    adventure.reset();
    ResetSticks();
    isUndo = false;
    listHopUndo.clear();
    gameState = GameState::IDLE;
    isShowEndGame = false;
    cacheIndexTap1 = -1;
}

void GameManager::SaveDataLevel() {
    if (adventure) {
        // An adventure level starts afresh; the road's level in progress stays as it was.
        return;
    }
    if (currentLevel.data.empty() || !screens_.InitDone() || gameState == GameState::WIN ||
        sticks.empty()) {
        SaveLevelText("");
        return;
    }
    LevelSave save;
    save.levelbase = currentLevel;
    save.sticks = board_.ToSavedSticks();
    save.isUseHelp = isUseHelp;
    save.listHopUndo = listHopUndo;
    save.valueMode = screens_.CounterValue();
    SaveLevelText(LevelSaveToJson(save));
}

void GameManager::SaveLevelText(const std::string& text) {
    const auto written = services_.store.SetString(kLevelSaveKey, text);
    if (!written) {
        engine::Log::Error(std::string("could not write ") + kLevelSaveKey + ": " +
                           written.error());
    }
}

void GameManager::DeInitHops() {
    curHopPrefab = "hops/" + std::to_string(services_.database.database.curHop + 1);
    for (StickManager* stick : sticks) {
        std::vector<TypeHop> types;
        for (const HopManager* hop : stick->hops) {
            types.push_back(hop->typeHop);
        }
        stick->DisableAllHop();
        for (const TypeHop type : types) {
            HopManager* hop = TakeHop({}, 1);
            hop->ChangeColor(colorConfig.LookOf(type));
            stick->hops.push_back(hop);
        }
    }
    SortHops();
}

void GameManager::ChangeTheme() {
    const int theme = services_.database.database.curTheme;
    auto sprite = services_.database.GetSpriteTheme(theme);
    if (!sprite) {
        engine::Log::Error("theme " + std::to_string(theme) +
                           " has no background: " + sprite.error());
        return;
    }
    screens_.SetBackground(sprite.value());
}

engine::TaskHandle GameManager::DelayDoFunction(double delay, std::function<void()> action) {
    return services_.scheduler.RunAfter(delay, std::move(action), this);
}

void GameManager::ShowMessage(const std::string& msg) {
    services_.toast.Show(msg);
}

// ---- Taps and moves ----

void GameManager::TapStick(int index) {
    if (index < 0 || index >= static_cast<int>(sticks.size())) {
        return;
    }
    if (!screens_.CanClickHop() || isIntro || !canClickHop) {
        return;
    }
    if (services_.database.database.level == 1) {
        screens_.ButtonGuide();
    }
    if (screens_.IsItemShuffleSelecting()) {
        sticks[index]->ShuffleColor();
        return;
    }
    if (gameState == GameState::WIN || board_.sticks[index].isDone) {
        return;
    }
    if (cacheIndexTap1 >= 0) {
        if (board_.CanMove(cacheIndexTap1, index)) {
            MoveStickAToStickB(index);
        } else {
            ResetTapWithMove();
        }
        return;
    }
    if (!board_.sticks[index].IsEmpty()) {
        cacheIndexTap1 = index;
        StickHopMoveFirst();
    }
}

double GameManager::RemainingLift() const {
    return std::max(0.0, liftEndsAt_ - services_.clock.Time());
}

void GameManager::StickHopMoveFirst() {
    StickManager* source = sticks[cacheIndexTap1];
    const int n = static_cast<int>(source->hops.size());
    const int c = source->countHop;
    vibration_.Vibrate(platform::HapticPreset::LightImpact);
    currentFirstHop_ = source->hops.back();
    cacheYFirst_ = config.distanceHop * static_cast<float>(n - 1);
    liftEndsAt_ = services_.clock.Time() + config.timeMoveUp;
    HopManager* hop = currentFirstHop_;
    hop->StopMotion();
    if (hop->scale != engine::Vec3{1, 1, 1}) {
        services_.tweens.Scale(hop, &hop->scale, 1.0f, kLiftGrowSeconds);
    }
    const double t = config.timeMoveUp * (c - n + 1);
    hop->RotateHop(true, t, 0);
    const engine::Vec3 top{source->position.x, LiftHeight(c), source->position.z};
    services_.tweens.Move(hop, &hop->position, top, t);
    if (currentLevel.no <= kLastMarkerLevel) {
        ShowMarkers(hop->typeHop);
    }
}

void GameManager::ShowMarkers(TypeHop typeHop) {
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        if (i != cacheIndexTap1) {
            sticks[i]->CheckShowFull(typeHop);
        }
    }
}

void GameManager::HideMarkers() {
    for (StickManager* stick : sticks) {
        stick->HideFull();
    }
}

void GameManager::ResetTapWithMove() {
    StickManager* source = sticks[cacheIndexTap1];
    cacheIndexTap1 = -1;
    HopManager* hop = currentFirstHop_;
    currentFirstHop_ = nullptr;
    hop->StopMotion();
    if (currentLevel.no <= kLastMarkerLevel) {
        HideMarkers();
    }
    const int n = static_cast<int>(source->hops.size());
    const double t = config.timeMoveDown * (source->countHop - n + 1);
    hop->RotateHop(false, t, 0);
    const engine::Vec3 rest{source->position.x, cacheYFirst_, source->position.z};
    services_.tweens.Move(hop, &hop->position, rest, t).SetEase(engine::Ease::InQuad);
    vibration_.Vibrate(platform::HapticPreset::LightImpact);
    CheckNoMoveAfterPutBack();
}

void GameManager::MoveStickAToStickB(int indexTarget) {
    const int indexStart = cacheIndexTap1;
    StickManager* source = sticks[indexStart];
    StickManager* target = sticks[indexTarget];
    const int nS = static_cast<int>(source->hops.size());
    const int nT = static_cast<int>(target->hops.size());
    const int hidden = board_.sticks[indexStart].GetIndexHidden();
    const HopUndo undo = board_.MoveStickAToStickB(indexStart, indexTarget, currentLevel);
    const int k = undo.count;
    std::vector<HopManager*> moving;
    for (int i = 0; i < k; ++i) {
        moving.push_back(source->hops.back());
        target->hops.push_back(source->hops.back());
        source->hops.pop_back();
    }
    listHopUndo.push_back(undo);
    const double timeDelay = RemainingLift();
    MoveHop(moving[0], indexTarget, nT, k == 1);
    for (int i = 1; i < k; ++i) {
        MoveHopWithFirst(moving[i], indexTarget, indexStart, nS - 1 - i, nT + i,
                         timeDelay + config.timeMove2Hop * i, i == k - 1);
    }
    if (hidden != -1) {
        ChangeColorHiddenHop(hidden, indexStart);
    }
    cacheIndexTap1 = -1;
    currentFirstHop_ = nullptr;
    SyncSticks();
    CheckNoMoveAfterMove(timeDelay, k);
}

void GameManager::MoveHop(HopManager* hop, int indexTarget, int indexEndHop, bool isCheckEnd) {
    if (isCheckEnd && board_.sticks[indexTarget].CheckEndStick(countMaxHop) &&
        board_.CheckCompleted() && gameState != GameState::WIN) {
        SyncSticks();
        EndGameLogic();
    }
    SyncSticks();
    if (currentLevel.no <= kLastMarkerLevel) {
        HideMarkers();
    }
    hop->StopMotion();
    const StickManager* target = sticks[indexTarget];
    const int cT = target->countHop;
    const double t = config.timeMoveDown * (cT - indexEndHop);
    const engine::Vec3 over{target->position.x, LiftHeight(cT), target->position.z};
    auto sequence = services_.tweens.Sequence(hop);
    sequence.AppendInterval(RemainingLift())
        .Append(services_.tweens.Move(hop, &hop->position, over, config.timeMoveTarget))
        .Append(
            services_.tweens.Move(hop, &hop->position, SlotPosition(indexTarget, indexEndHop), t)
                .SetEase(engine::Ease::InQuad))
        .Join(hop->RotateHop(false, t, 0))
        .AppendCallback([this, indexTarget, isCheckEnd] {
            if (currentLevel.typeLevel == TypeLevel::Move) {
                screens_.ChangeMoveMode(-1);
            }
            vibration_.Vibrate(platform::HapticPreset::SoftImpact);
            if (isCheckEnd) {
                LandLastNut(indexTarget, true);
            }
        });
}

void GameManager::MoveHopWithFirst(HopManager* hop, int indexTarget, int indexStart,
                                   int indexStartHop, int indexEndHop, double timeDelayMove,
                                   bool checkEnd) {
    hop->StopMotion();
    const StickManager* source = sticks[indexStart];
    const StickManager* target = sticks[indexTarget];
    const int cS = source->countHop;
    const int cT = target->countHop;
    const double up = config.timeMoveUp * (cS - indexStartHop);
    const double down = config.timeMoveDown * (cT - indexEndHop);
    board_.sticks[indexTarget].CheckEndStick(countMaxHop);
    SyncSticks();
    const engine::Vec3 overSource{source->position.x, LiftHeight(cS), source->position.z};
    const engine::Vec3 overTarget{target->position.x, LiftHeight(cT), target->position.z};
    auto sequence = services_.tweens.Sequence(hop);
    sequence.AppendInterval(timeDelayMove)
        .Append(services_.tweens.Move(hop, &hop->position, overSource, up))
        .Join(hop->RotateHop(true, up, 0))
        .Append(services_.tweens.Move(hop, &hop->position, overTarget, config.timeMoveTarget))
        .Append(
            services_.tweens.Move(hop, &hop->position, SlotPosition(indexTarget, indexEndHop), down)
                .SetEase(engine::Ease::InQuad))
        .Join(hop->RotateHop(false, down, 0))
        .AppendCallback([this, indexTarget, checkEnd] {
            vibration_.Vibrate(platform::HapticPreset::SoftImpact);
            if (!checkEnd) {
                return;
            }
            if (board_.sticks[indexTarget].CheckEndStick(countMaxHop) && board_.CheckCompleted() &&
                gameState != GameState::WIN) {
                SyncSticks();
                EndGameLogic();
            }
            SyncSticks();
            LandLastNut(indexTarget, false);
        });
}

void GameManager::LandLastNut(int indexTarget, bool /*isOnlyNut*/) {
    StickManager* target = sticks[indexTarget];
    if (!board_.sticks[indexTarget].isDone || target->isShowFinish) {
        return;
    }
    target->ActionWhenDoneShow();
    if (gameState == GameState::WIN && !isShowEndGame) {
        isShowEndGame = true;
        services_.scheduler.RunAfter(
            kWinSequenceDelay, [this] { EndGameShow(); }, &levelTag_);
    }
}

void GameManager::ChangeColorHiddenHop(int index, int indexStick) {
    board_.ChangeColorHiddenHop(index, indexStick, currentLevel);
    const TypeHop real = board_.sticks[indexStick].hops[index];
    sticks[indexStick]->hops[index]->ChangeColorHidden(colorConfig.LookOf(real));
}

void GameManager::RaiseMask() {
    maskRaised_ = true;
    screens_.SetMaskShown(true);
}

void GameManager::LowerMask() {
    if (maskRaised_) {
        maskRaised_ = false;
        screens_.SetMaskShown(false);
    }
}

void GameManager::CheckNoMoveAfterPutBack() {
    if (!board_.CheckNoMove() || board_.CheckCompleted()) {
        return;
    }
    RaiseMask();
    screens_.ShowText(kNoMoveText, kFloatingTextDelay);
    if (currentLevel.no >= kFirstNoMovePanelLevel) {
        services_.scheduler.RunAfter(
            kNoMovePanelDelay, [this] { ShowNoMovePanel(); }, &levelTag_);
    }
    LowerMask();
}

void GameManager::CheckNoMoveAfterMove(double timeDelay, int count) {
    // A finished board has no move left by design; it is a win, not a dead end.
    if (!board_.CheckNoMove() || board_.CheckCompleted()) {
        return;
    }
    RaiseMask();
    const double wait = timeDelay + kNoMoveMessageAfterLanding + config.timeMove2Hop * (count - 1);
    services_.scheduler.RunAfter(
        wait,
        [this] {
            screens_.ShowText(kNoMoveText, kFloatingTextDelay);
            LowerMask();
            if (currentLevel.no >= kFirstNoMovePanelLevel) {
                services_.scheduler.RunAfter(
                    kNoMovePanelDelay, [this] { ShowNoMovePanel(); }, &levelTag_);
            }
        },
        &levelTag_);
}

void GameManager::ShowNoMovePanel() {
    screens_.ShowNoMove(NoMovePanelIndex());
    LowerMask();
}

int GameManager::NoMovePanelIndex() {
    if (currentLevel.no < kFirstOtherPanelLevel) {
        return 0;
    }
    const bool growing = !sticks.empty() && sticks.back()->countHop != countMaxHop;
    if (!growing || currentLevel.no < kFirstAddedColumnPanelLevel) {
        return 1;
    }
    if (currentLevel.typeLevel == TypeLevel::Hiden) {
        return 2;
    }
    return services_.random.Range(0, 1000) % 3;
}

// ---- The end of a level ----

void GameManager::EndGameLogic() {
    gameState = GameState::WIN;
    GameData& record = services_.database.database;
    record.countReplayLevel = 0;
    if (currentLevel.typeLevel == TypeLevel::Time) {
        screens_.StopLevelClock();
    }
    GameEvents::LevelWin(currentLevel.no, isUseHelp);
    isUseHelp = false;
    if (adventure) {
        if (adventure->onWon) {
            adventure->onWon();
        }
        return;
    }
    services_.database.AddLevel(currentLevel.no + 1);
    Milestones::OnLevelWon(currentLevel.no);
    SaveLevelText("");
}

void GameManager::EndGameShow() {
    vibration_.Vibrate(platform::HapticPreset::Success);
    soundManager_.PlayWin();
    leftVictory.Play(services_.scheduler, services_.clock.Time());
    services_.scheduler.RunAfter(
        kShowWinDelay, [this] { ShowWinGame(); }, &levelTag_);
}

void GameManager::ShowWinGame() {
    screens_.ShowNextStep();
}

void GameManager::PlayDone1Row() {
    done1Row.Play(services_.scheduler, services_.clock.Time());
}

// ---- Undo and boosters ----

void GameManager::UndoHop() {
    if (listHopUndo.empty() || isUndo) {
        ShowMessage(kUndoOverText);
        screens_.ShowText(kUndoOverText, kFloatingTextDelay);
        engine::Log::Info("No undo");
        return;
    }
    isUndo = true;
    services_.database.SetItemRollBack(-1, kUseBooster);
    if (cacheIndexTap1 >= 0) {
        ResetTapWithMove();
    }
    const HopUndo record = listHopUndo.back();
    HopUndoAToB(record);
    listHopUndo.pop_back();
    screens_.HideNoMove();
    screens_.UpdateUIBtnRollback();
}

void GameManager::HopUndoAToB(const HopUndo& hopUndo) {
    const int E = hopUndo.end;
    const int S = hopUndo.start;
    const int count = static_cast<int>(sticks.size());
    if (E < 0 || E >= count || S < 0 || S >= count || E == S) {
        engine::Log::Error("undo names columns " + std::to_string(S) + " and " + std::to_string(E) +
                           " of " + std::to_string(count));
        isUndo = false;
        return;
    }
    StickManager* end = sticks[E];
    StickManager* start = sticks[S];
    const int nE = static_cast<int>(end->hops.size());
    const int nS = static_cast<int>(start->hops.size());
    const int k = std::min(hopUndo.count, nE);
    if (k <= 0) {
        isUndo = false;
        return;
    }
    std::vector<HopManager*> moving;
    for (int i = 0; i < k; ++i) {
        moving.push_back(end->hops.back());
        start->hops.push_back(end->hops.back());
        end->hops.pop_back();
        board_.sticks[S].hops.push_back(board_.sticks[E].hops.back());
        board_.sticks[E].hops.pop_back();
    }
    if (currentLevel.typeLevel == TypeLevel::Move) {
        screens_.ChangeMoveMode(+1);
    }
    const double timeDelay = RemainingLift();
    for (int i = 0; i < k; ++i) {
        MoveHopUndo(moving[i], S, E, nE - i - 1, nS + i, timeDelay + config.timeMove2Hop * i,
                    i == k - 1);
    }
    SyncSticks();
}

void GameManager::MoveHopUndo(HopManager* hop, int indexTarget, int indexStart, int indexStartHop,
                              int indexEndHop, double timeDelayMove, bool doneUndo) {
    hop->StopMotion();
    // The column lost nuts, so it is no longer complete, whether or not its cap has landed.
    board_.sticks[indexStart].isDone = false;
    if (sticks[indexStart]->doneEffect.shown) {
        sticks[indexStart]->HideEffectDone();
    }
    SyncSticks();
    const StickManager* source = sticks[indexStart];
    const StickManager* target = sticks[indexTarget];
    const int cS = source->countHop;
    const int cT = target->countHop;
    const double up = config.timeMoveUp * (cS - indexStartHop);
    const double down = config.timeMoveDown * (cT - indexEndHop);
    const engine::Vec3 overSource{source->position.x, LiftHeight(cS), source->position.z};
    const engine::Vec3 overTarget{target->position.x, LiftHeight(cT), target->position.z};
    auto sequence = services_.tweens.Sequence(hop);
    sequence.AppendInterval(timeDelayMove)
        .Append(services_.tweens.Move(hop, &hop->position, overSource, up))
        .Join(hop->RotateHop(true, up, 0))
        .Append(services_.tweens.Move(hop, &hop->position, overTarget, config.timeMoveTarget))
        .Append(
            services_.tweens.Move(hop, &hop->position, SlotPosition(indexTarget, indexEndHop), down)
                .SetEase(engine::Ease::InQuad))
        .Join(hop->RotateHop(false, down, 0))
        .AppendCallback([this, doneUndo] {
            if (doneUndo) {
                isUndo = false;
            }
            vibration_.Vibrate(platform::HapticPreset::SoftImpact);
        });
}

void GameManager::RewardStick() {
    if (static_cast<int>(sticks.size()) >= config.maxStick) {
        ShowMessage(kContainerLimitedText);
        screens_.ShowText(kContainerLimitedText, kFloatingTextDelay);
        return;
    }
    services_.database.SetItemAddStick(-1, kUseBooster);
    isUseHelp = true;
    if (sticks.empty() || sticks.back()->countHop == countMaxHop) {
        InitStick(1, static_cast<int>(sticks.size()));
        SortSticks();
        SortHops();
    } else {
        sticks.back()->AddCountScrew();
        board_.sticks.back().countHop = sticks.back()->countHop;
    }
    SyncSticks();
    screens_.UpdateUIBtnAddStick();
    screens_.HideNoMove();
}

void GameManager::ShufferAll() {
    services_.database.SetItemShufferColor(-1, kUseBooster);
    screens_.HideNoMove();
    listHopUndo.clear();
    screens_.UpdateUIBtnShufferColor();
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        const StickState& state = board_.sticks[i];
        if (!state.isDone && !state.IsEmpty() && !state.CheckSameColor()) {
            sticks[i]->ShuffleColor();
        }
    }
}

void GameManager::ShuffleStickColors(int indexStick) {
    if (indexStick < 0 || indexStick >= static_cast<int>(sticks.size())) {
        return;
    }
    auto& hops = sticks[indexStick]->hops;
    const int n = static_cast<int>(hops.size());
    // A concealed nut has never moved, so its real colour is the level record's.
    auto reveal = [this, indexStick](HopManager* hop, int slot) {
        if (hop->typeHop == TypeHop::HIDDEN) {
            hop->typeHop = ColorCodeToTypeHop(currentLevel.data[indexStick].stick[slot]);
        }
    };
    for (int index = 0; index < n; ++index) {
        const int j = services_.random.Range(0, n);
        reveal(hops[index], index);
        reveal(hops[j], j);
        std::swap(hops[index]->typeHop, hops[j]->typeHop);
    }
    auto& state = board_.sticks[indexStick];
    for (int index = 0; index < n; ++index) {
        HopManager* hop = hops[index];
        hop->material = hop->materialHidden;
        hop->ChangeColorHidden(colorConfig.LookOf(hop->typeHop));
        if (index < static_cast<int>(state.hops.size())) {
            state.hops[index] = hop->typeHop;
        }
    }
}

void GameManager::SkipLevel() {
    // A second skip while the first one's victory is showing would raise the level twice.
    if (gameState == GameState::WIN) {
        return;
    }
    isUseHelp = true;
    screens_.HideNoMove();
    EndGameLogic();
    EndGameShow();
}

}  // namespace boltwise
