// The play controller: creation and start, level set-up and layout, the intro, saving the level
// in progress, skins and themes. Taps and moves, and undo and the boosters, have files of their
// own.
#include "board/GameManager.h"
#include "board/GameManagerRules.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "InAppAdvertising/AdsPort.h"
#include "InAppAdvertising/AdsToast.h"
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

using namespace game_manager;

namespace {

// Streams the value with the default format of six significant digits and no trailing zeros, so
// 7.2 prints as "7.2" where std::to_string would give "7.200000".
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
              // Both pools' factories capture this and run whenever a pool has to make an object,
              // so the manager must stay at one address for as long as its pools live.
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

// The tasks under these three tags hold this: delayed actions use the manager itself as tag, the
// intro routine introTag_, and the delayed win show levelTag_. The tween on tempObject writes into
// a member. Any of them left running would touch a destroyed manager, so a new tag needs its own
// StopAll here.
GameManager::~GameManager() {
    services_.scheduler.StopAll(this);
    services_.scheduler.StopAll(&introTag_);
    services_.scheduler.StopAll(&levelTag_);
    services_.tweens.Kill(&tempObject);
}

// Fits the camera so that the visible width, 2 * size * aspect, stays the same on every screen
// until the size reaches its upper limit. With the header's defaults a 9:22 screen gets 3.6, a
// narrower 9:24 screen about 3.93, and the 4.8 limit takes over below an aspect of about 0.307.
// SortSticks may later replace the size for the level shown.
void GameManager::ApplyCameraSetup() {
    const engine::Vec2 screen = services_.canvas.ScreenSize();
    // Written as a negated test so that NaN is refused along with zero and negative sizes; the
    // divisions below need both sides above zero.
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
    // curHop counts from 0 and the prefab names from 1, so curHop 0 gives "hops/1". TakeHop hands
    // this path to each nut it activates, so it has to be set before the first board is laid out.
    curHopPrefab = "hops/" + std::to_string(services_.database.database.curHop + 1);
    hopPool_.Prewarm(static_cast<std::size_t>(config.initHop));
    ChangeTheme();
    // The first session goes straight into a level; later ones open on the home screen.
    if (services_.database.database.countSession == 1) {
        Startlevel();
    } else {
        screens_.ShowUIHome();
    }
    services_.ads.ShowBannerAd(0);
}

// ---- Level set-up ----

void GameManager::Startlevel() {
    // An adventure level is loaded by its own number and returns before the stored text is looked
    // at, so the road's level in progress is neither resumed nor changed by it.
    if (adventure) {
        LoadLevelFromFolder(adventure->levelID);
        return;
    }
    GameData& record = services_.database.database;
    const std::string text = services_.store.GetString(kLevelSaveKey, "");
    // Raised before the saved level's number is compared with it and before StartRoadLevel builds
    // a file name from it; numbers start at 1.
    if (record.level <= 0) {
        record.level = 1;
    }
    if (text.empty()) {
        StartRoadLevel();
        return;
    }
    LevelSave save;
    if (!ParseSavedLevel(text, save)) {
        StartRoadLevel();
        return;
    }
    if (save.levelbase.no != record.level) {
        // Left from another level than the record is on (the record's write and this one's
        // did not reach the store together): winning it would move the level from the wrong
        // number. The record decides; the saved board is kept aside.
        KeepUnreadableSave(text, "it is level " + std::to_string(save.levelbase.no) +
                                     " and the player is on level " + std::to_string(record.level));
        StartRoadLevel();
        return;
    }
    // Must come before InitLevelSave: the layout takes the slot count, the level type and the
    // creative rows from currentLevel, not from the save passed in.
    currentLevel = save.levelbase;
    isUseHelp = save.isUseHelp;
    InitLevelSave(save);
    // Set after InitLevelSave, which puts the state back to IDLE.
    gameState = GameState::PLAYING;
    screens_.ShowUIPlay();
    if (currentLevel.typeLevel != TypeLevel::None) {
        screens_.ShowBar(currentLevel.typeLevel);
    }
    // The saved text stays until the level is saved again, won or left for another: a player
    // who leaves, or is stopped, while the board drops in still finds it.
}

// Fills save only on success. On failure the text has already gone through KeepUnreadableSave, so
// the caller has nothing left to do but load the level by its number.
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

// Copies the text to the second key first and clears the first key only once that write has
// succeeded, so a failed write never costs the only copy. The second key holds one text: a later
// unreadable save replaces the earlier one.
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

// Reads and checks a level without touching the board, the record or the screens, which lets
// StartRoadLevel try one number after another. Number 12 reads "Level/Lv_12". A missing file, text
// that does not parse and a level with no column all come back as errors, so callers may rely on
// at least one column.
engine::Expected<Level> GameManager::ReadLevel(int levelID) const {
    const std::string path = "Level/Lv_" + std::to_string(levelID);
    auto text = services_.resources.LoadText(path);
    if (!text) {
        return engine::Error{text.error()};
    }
    auto parsed = ParseLevel(text.value(), path);
    if (!parsed) {
        return parsed;
    }
    if (parsed->data.empty()) {
        return engine::Error{path + ": the level has no column"};
    }
    if (parsed->no != levelID) {
        // The level is the one its file is named for: a win of it raises the record from
        // that number, whatever number the file's text carries.
        engine::Log::Error(path + " names itself level " + std::to_string(parsed->no) +
                           "; it is played as level " + std::to_string(levelID));
        parsed->no = levelID;
    }
    return parsed;
}

// The reading step for callers that have no other level to fall back on. When it returns false the
// message is shown, the board and any adventure are dropped and the home screen is up, so the
// caller should just return; level is then untouched.
bool GameManager::ReadLevelFile(int levelID, Level& level) {
    auto read = ReadLevel(levelID);
    if (!read) {
        engine::Log::Error("level " + std::to_string(levelID) +
                           " cannot be played: " + read.error());
        ShowMessage("Level " + std::to_string(levelID) + " could not be loaded");
        ResetLevel();
        screens_.ShowUIHome();
        return false;
    }
    level = std::move(read).value();
    return true;
}

// Plays the record's level or, failing that, the next one that reads. With the record on 7 and
// files 7 and 8 unreadable, the record moves to 9 and level 9 is played. When nothing up to
// levelMax reads, or the record is already at or past levelMax, the player gets the message and
// the home screen.
void GameManager::StartRoadLevel() {
    GameData& record = services_.database.database;
    const int asked = record.level;
    auto read = ReadLevel(asked);
    if (read) {
        PlayLevel(std::move(read).value());
        return;
    }
    engine::Log::Error("level " + std::to_string(asked) + " cannot be played: " + read.error());
    // A catalogue file the player cannot mend must not end their game on the home screen:
    // the road goes on at the next level that reads. The broken level is passed, not won, so
    // it pays nothing; everything else in the record stays as it was.
    for (int next = asked + 1; next <= Database::levelMax; ++next) {
        auto later = ReadLevel(next);
        if (!later) {
            continue;
        }
        engine::Log::Error("level " + std::to_string(asked) + " is skipped: the road goes on at " +
                           std::to_string(next));
        record.level = next;
        // The saved board is cleared in the callback given to Commit, so that it goes along with
        // the change of level number. record.level must already hold the new number at this point.
        services_.database.Commit([this] { SaveLevelText(""); });
        ShowMessage("Level " + std::to_string(asked) + " could not be loaded: on to level " +
                    std::to_string(next));
        PlayLevel(std::move(later).value());
        return;
    }
    ShowMessage("Level " + std::to_string(asked) + " could not be loaded");
    ResetLevel();
    screens_.ShowUIHome();
}

bool GameManager::LoadLevelFromFolder(int levelID) {
    Level level;
    if (!ReadLevelFile(levelID, level)) {
        return false;
    }
    PlayLevel(std::move(level));
    return true;
}

// currentLevel has to be in place before InitLevel, which reads its columns, type and number.
// PLAYING is set afterwards because InitLevel leaves the state at IDLE.
void GameManager::PlayLevel(Level level) {
    currentLevel = std::move(level);
    if (currentLevel.typeLevel != TypeLevel::None) {
        screens_.ShowBar(currentLevel.typeLevel);
    }
    InitLevel();
    gameState = GameState::PLAYING;
    screens_.ShowUIPlay();
}

// Lays out a level the caller already holds, with no file read. Unlike PlayLevel it shows no bar
// for the level type and leaves gameState at IDLE, as InitLevel set it.
void GameManager::LoadLevelFromFolder(const Level& level) {
    currentLevel = level;
    InitLevel();
    screens_.ShowPlayContents();
}

// Returns the board to empty. The intro and the delayed win are stopped first because both work on
// the current columns, and the intro indexes sticks again after each wait. The pool owns the
// columns; sticks only borrows them, so they are released before the list is cleared.
void GameManager::ResetSticks() {
    services_.scheduler.StopAll(&introTag_);
    services_.scheduler.StopAll(&levelTag_);
    LowerMask();
    for (StickManager* stick : sticks) {
        stick->ResetForNextLevel();
        stickPool_.Release(stick);
    }
    sticks.clear();
    session_.End();
    currentFirstHop_ = nullptr;
    countStick = 0;
    leftVictory.Hide();
    done1Row.Hide();
}

// Builds a fresh board from currentLevel. The order matters: the old session ends in ResetSticks
// before the new one begins, columns exist before SortSticks places them, and nuts exist before
// the intro moves them. Each call also counts as a play, with a start event and one more in
// countReplayLevel; resuming a save does neither.
void GameManager::InitLevel() {
    screens_.SetInitDone(false);
    isUndo = false;
    ResetSticks();
    session_.Begin(currentLevel);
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
    GameEvents::LevelStart(services_.tracker, currentLevel.no);
    services_.database.database.countReplayLevel += 1;
}

void GameManager::InitLevelSave(const LevelSave& levelSave) {
    screens_.SetInitDone(false);
    isUndo = false;
    ResetSticks();
    session_.Resume(levelSave);
    gameState = GameState::IDLE;
    isShowEndGame = false;
    cacheIndexTap1 = -1;
    countStick = static_cast<int>(levelSave.sticks.size());
    // Each saved column lists only the nuts it holds, so its length says nothing of its height.
    // With four slots in the level's first column, a saved column of one nut, or of none, still
    // gets four.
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
            // Taken at scale 0, so the nut stays unseen until CoSortHops grows it as its layer
            // drops.
            HopManager* hop = TakeHop({}, 0);
            hop->ChangeColor(colorConfig.LookOf(type));
            sticks[i]->hops.push_back(hop);
            // The nut objects and the board's types are two parallel lists: entry j in both is
            // slot j counted from the bottom. Push to both or neither, or the rules and the
            // picture part ways.
            board_.sticks[i].hops.push_back(type);
        }
    }
    services_.scheduler.Start(CoSortHops(true), &introTag_);
}

// Adds a column to sticks and to board_ in the same step, so one index serves both. Callers pass
// indexes rising from 0 on a board that ResetSticks has emptied. The position is cleared because a
// pooled column may still carry its last place; SortSticks gives it the real one.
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

// Every nut comes through here, so it gets the current skin from curHopPrefab. Scale 0 suits a nut
// the intro will grow, 1 a nut that must show at once.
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

// The layout uses countMaxHop and the board state its own copy; change the value only through here
// to keep the two equal.
void GameManager::SetCountMaxHop(int value) {
    countMaxHop = value;
    board_.countMaxHop = value;
}

// ---- Layout ----

void GameManager::SortSticks() {
    countStick = static_cast<int>(sticks.size());
    SetCountMaxHop(currentLevel.data.empty() ? 0
                                             : static_cast<int>(currentLevel.data[0].stick.size()));
    // Each slot above four takes 0.5 off the step between rows and each slot below four adds 0.5:
    // six slots give the configured value less 1, three slots the value plus 0.5.
    distanceZStick = config.distanceZStick - 0.5f * static_cast<float>(countMaxHop - 4);
    if (currentLevel.typeLevel == TypeLevel::CreativeLevel) {
        SortCreative();
    } else {
        SortRows();
    }
}

// sortStick gives the number of columns in each row, and each row starts at the index where the
// one before ended: {3, 2} places columns 0 to 2, then 3 and 4. Layouts of two to four rows leave
// the camera size as it stands.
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
        // Rows sit 4 apart and are centred on z = -2: five rows land at 6, 2, -2, -6 and -10. With
        // R = 4 the formula gives the same places as the case above.
        SortByRow(start, r(k), static_cast<float>(2 * R - 4 - 4 * k), 1.5f);
        start += r(k);
        longest = std::max(longest, r(k));
    }
    // The larger of the row count and the longest row picks the size, so five rows with a longest
    // of seven use 10. Outside 5 to 10 the camera keeps its size.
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

// Splits the columns into one row up to 4, two up to 8 and three beyond, with the fuller rows
// first: 7 gives 4+3, 11 gives 4+4+3, 13 gives 5+4+4 and 14 gives 5+5+4. widest and H collect the
// width and height the camera must then take in.
void GameManager::SortRows() {
    const engine::Vec2 screen = services_.canvas.ScreenSize();
    rateScreen = screen.y > 0 ? screen.x / screen.y : 0;
    if (!(rateScreen > 0)) {
        engine::Log::Warning("SortSticks: no screen size; the camera keeps its size");
    }
    const int n = countStick;
    const float Z = distanceZStick;
    // Rows of five or more stand closer together, so that a wide late board can be shown with
    // nuts a player reads (the feet still clear each other).
    const bool wideRows = n >= 13;
    const float dx =
        wideRows ? std::min(config.distanceXStick, kWideRowPitch) : config.distanceXStick;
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
        // The row's width, with a quarter pitch spare on each side, is divided by the aspect to
        // give the view height that shows it. The orthographic size is half a view height, hence
        // the halves. Four columns at pitch 1 on an aspect of 0.5 need W = 9, a size of 4.5; the
        // larger need wins, with kMinCameraSize as the floor.
        const float W = (static_cast<float>(widest) + 0.5f) * dx / rateScreen;
        mainCam.orthographicSize = std::max({0.5f * W, 0.5f * H, kMinCameraSize});
    }
}

// Centres the row on x = 1.5 * distanX whatever its count, so rows sharing a pitch line up. At
// pitch 1, three columns stand at 0.5, 1.5 and 2.5, and four at 0, 1, 2 and 3. The integer
// division in x0 is intended to work with the odd and even terms beside it.
void GameManager::SortByRow(int start, int count, float zPos, float distanX) {
    if (count <= 0) {
        return;
    }
    const float x0 =
        static_cast<float>(1 - count / 2) * distanX + (count % 2 == 1 ? 0.5f * distanX : distanX);
    for (int i = 0; i < count; ++i) {
        const int index = start + i;
        // The creative rows come from level data and may add up to more columns than exist; the
        // rest of such a row is dropped instead of indexing past the end.
        if (index < 0 || index >= static_cast<int>(sticks.size())) {
            engine::Log::Warning("SortByRow: the layout names column " + std::to_string(index) +
                                 " of " + std::to_string(sticks.size()));
            return;
        }
        sticks[index]->position = {x0 + static_cast<float>(i) * distanX, kStickY, zPos};
    }
}

// Up to three slots the height is kLiftBase, and each further slot adds one distanceHop, so six
// slots lift by the base plus three.
float GameManager::LiftHeight(int capacity) const {
    return capacity <= 2 ? kLiftBase
                         : config.distanceHop * static_cast<float>(capacity - 3) + kLiftBase;
}

// Slot 0 lies at y = 0 and each slot above adds distanceHop. Only x and z come from the column;
// its own y is not added. indexStick must be a valid column, as it is not checked here.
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

// Drops the board in layer by layer, from the bottom up, then lets play begin. It runs over many
// frames and reads sticks and board_ after each wait, so it must be stopped through introTag_
// before either is rebuilt. checkDone is set for a resumed board, which may already hold finished
// columns or a lost level.
engine::Routine GameManager::CoSortHops(bool checkDone) {
    isIntro = true;
    int tallest = 0;
    for (const StickManager* stick : sticks) {
        tallest = std::max(tallest, stick->CountHop());
    }
    SetCountMaxHop(tallest);
    SortHops();
    session_.BoardChanged();
    if (countMaxHop > 0) {
        co_await engine::WaitSeconds{kIntroLayerPause};
    }
    // Every layer starts from the same height, countMaxHop + 1 slots up. With four slots the
    // bottom nut falls five slots and the top one two.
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
            // countMaxHop - j + 1 is the number of slots this nut falls, so it turns for one
            // timeMoveDown per slot.
            hop->RotateHop(true, config.timeMoveDown * static_cast<float>(countMaxHop - j + 1), 0);
            // Time is distance over a fixed speed, so nuts with farther to fall take longer
            // instead of moving faster.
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
    // Comes after a wait that grows with the number of layers. Until then SaveDataLevel treats a
    // fresh level as still being set up.
    screens_.SetInitDone(true);
    if (!checkDone) {
        co_return;
    }
    for (int i = 0; i < static_cast<int>(sticks.size()); ++i) {
        if (!board_.sticks[i].CheckEndStick(countMaxHop) || sticks[i]->isShowFinish) {
            continue;
        }
        sticks[i]->ActionWhenDoneShow();
        const bool last = i + 1 == static_cast<int>(sticks.size());
        if (last && board_.CheckCompleted() && gameState != GameState::WIN) {
            EndGameLogic();
            // EndGameLogic has already run; only the show waits. Under levelTag_ it is cancelled
            // by ResetSticks if the board is replaced before the delay ends.
            services_.scheduler.RunAfter(
                kResumedWinDelay, [this] { EndGameShow(); }, &levelTag_);
        }
    }
    // A level left with its moves or time run out is lost again, not played on without a limit.
    switch (session_.GetVerdict()) {
        case PlaySession::Verdict::OutOfMoves:
            screens_.ShowOutOfCounter(TypeLevel::Move);
            break;
        case PlaySession::Verdict::OutOfTime:
            screens_.ShowOutOfCounter(TypeLevel::Time);
            break;
        default:
            break;
    }
}

// ---- Leaving, saving, skins and themes ----

void GameManager::Restart() {
    GameEvents::LevelReplay(services_.tracker, currentLevel.no, isUseHelp);
    countRetryLevel += 1;
    Level level;
    if (!ReadLevelFile(currentLevel.no, level)) {
        return;
    }
    currentLevel = std::move(level);
    InitLevel();
    gameState = GameState::PLAYING;
    screens_.ShowPlayContents();
}

// Also drops the adventure, so the next Startlevel returns to the road. Save before calling this:
// with no columns left, SaveDataLevel clears the stored level instead of writing it.
void GameManager::ResetLevel() {
    adventure.reset();
    ResetSticks();
    isUndo = false;
    gameState = GameState::IDLE;
    isShowEndGame = false;
    cacheIndexTap1 = -1;
}

void GameManager::SaveDataLevel() {
    if (adventure) {
        // An adventure level starts afresh; the road's level in progress stays as it was.
        return;
    }
    // A fresh level still dropping in holds nothing its file does not; a resumed one holds
    // the player's progress from its first frame.
    const bool settingUp = !screens_.InitDone() && !session_.Resumed();
    // In each of these cases there is no board to come back to, so the stored text is cleared and
    // the next Startlevel loads the level by its number.
    if (currentLevel.data.empty() || !session_.InProgress() || session_.Won() ||
        gameState == GameState::WIN || sticks.empty() || settingUp) {
        SaveLevelText("");
        return;
    }
    SaveLevelText(LevelSaveToJson(session_.ToSave(isUseHelp)));
}

// A failed write is only logged, so callers carry on and cannot tell that the store was not
// updated.
void GameManager::SaveLevelText(const std::string& text) {
    const auto written = services_.store.SetString(kLevelSaveKey, text);
    if (!written) {
        engine::Log::Error(std::string("could not write ") + kLevelSaveKey + ": " +
                           written.error());
    }
}

// Rebuilds the nuts in the current skin during a level. The types are copied out before
// DisableAllHop and the new nuts pushed in the same order, so each keeps its slot and board_ needs
// no change. They come at full scale and SortHops puts them straight in place, with no intro.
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

// If the theme has no sprite the error is logged and the background already on screen stays.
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

// The task is tagged with the manager itself. ResetSticks stops introTag_ and levelTag_ but not
// this tag, so an action can still run after the board has been replaced and must not count on the
// old columns.
engine::TaskHandle GameManager::DelayDoFunction(double delay, std::function<void()> action) {
    return services_.scheduler.RunAfter(delay, std::move(action), this);
}

void GameManager::ShowMessage(const std::string& msg) {
    services_.toast.Show(msg);
}

}  // namespace boltwise
