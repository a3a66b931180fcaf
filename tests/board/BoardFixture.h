// A board world on a world of fakes: the play controller with its own tween manager on the
// world's scheduler, a canvas for the screen size, levels written into a scratch resource
// folder, and a play screen that records what the board asked of it.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PerformanceTracker/TrackerManager.h"
#include "board/GameConfig.h"
#include "board/GameManager.h"
#include "board/HopManager.h"
#include "board/PlayScreens.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/StickManager.h"
#include "board/Vibration.h"
#include "data/DataAssets.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"
#include "game/World.h"

namespace boltwise::testing {

// Gives each test a playable board and records what that board asks of its play screen. SetUp
// creates the fake world, then the tweens, canvas, resources and services built on it, and last
// the GameManager that uses them all. A test writes a level, lets the intro end, taps columns and
// moves time on by hand; nothing advances between steps. Results can be read from the rules'
// board, from the nut objects or from the recorder, whose fields are plain values that a test may
// also set.
class RecordingPlayScreens final : public PlayScreens {
public:
    // Null until MakeGame has finished constructing the game, so CanClickHop checks it before
    // reading isUndo.
    const GameManager* manager = nullptr;
    bool initDone = false;
    bool shuffleSelecting = false;
    bool mask = false;
    // Counts raises only, so a test can tell that the mask was up even after it has been lowered
    // again.
    int maskRaises = 0;
    std::vector<std::string> texts;
    std::vector<int> noMovePanels;
    int hideNoMove = 0;
    int guides = 0;
    int tutorials = 0;
    int nextSteps = 0;
    int homes = 0;
    int plays = 0;
    int playContents = 0;
    std::string background;
    double counter = 0;
    // Keeps each resumed value, because counter itself goes on changing with later moves.
    std::vector<double> resumedCounters;
    bool clockStopped = false;
    std::vector<TypeLevel> bars;
    int rollbackRefreshes = 0;
    int addStickRefreshes = 0;
    int shuffleRefreshes = 0;

    // Taps are refused before the intro ends and while an undo is still running; without a manager
    // only the intro counts.
    bool CanClickHop() const override { return initDone && !(manager && manager->isUndo); }
    bool InitDone() const override { return initDone; }
    void SetInitDone(bool done) override { initDone = done; }
    bool IsItemShuffleSelecting() const override { return shuffleSelecting; }
    void SetMaskShown(bool shown) override {
        mask = shown;
        maskRaises += shown ? 1 : 0;
    }
    // Copies the text, since a string_view may not outlive the call, and ignores the duration.
    void ShowText(std::string_view text, double) override { texts.emplace_back(text); }
    void ButtonGuide() override { ++guides; }
    void CheckTutorial() override { ++tutorials; }
    void ShowNextStep() override { ++nextSteps; }
    void ShowUIHome() override { ++homes; }
    void ShowUIPlay() override { ++plays; }
    void SetBackground(std::string_view sprite) override { background = sprite; }
    void ShowPlayContents() override { ++playContents; }
    double CounterValue() const override { return counter; }
    void ResumeCounter(double value) override {
        counter = value;
        resumedCounters.push_back(value);
    }
    // The argument is a signed change, not a new total: with the counter at 10, -1 gives 9 and a
    // following +1 gives 10 again.
    void ChangeMoveMode(int countMove) override { counter += countMove; }
    void StopLevelClock() override { clockStopped = true; }
    void ShowNoMove(int index) override { noMovePanels.push_back(index); }
    void HideNoMove() override { ++hideNoMove; }
    void UpdateUIBtnRollback() override { ++rollbackRefreshes; }
    void UpdateUIBtnAddStick() override { ++addStickRefreshes; }
    void UpdateUIBtnShufferColor() override { ++shuffleRefreshes; }
    void ShowBar(TypeLevel typeLevel) override { bars.push_back(typeLevel); }
};

/// Round numbers that make positions easy to check by hand.
inline SceneValues TestSceneValues() {
    // These values are filled in directly and do not pass through ParseSceneValues, so its range
    // checks do not apply to them.
    SceneValues values;
    GameConfig& c = values.config;
    c.initHop = 32;
    c.initStick = 6;
    // A low limit lets a small level of six columns already stand at the maximum.
    c.maxStick = 6;
    c.distanceXStick = 2;
    c.distanceZStick = 4;
    c.distanceHop = 0.4f;
    c.sizeCamZoomOut = 6.5f;
    c.sizeCamOrginal = 5.5f;
    c.timeMoveUp = 0.05f;
    c.timeMoveDown = 0.05f;
    c.timeMoveTarget = 0.15f;
    c.timeMove2Hop = 0.06f;
    values.stick.lidHeightFall = 5;
    values.stick.lidTimeFall = 0.3f;
    values.stick.lidEaseFall = engine::Ease::OutBounce;
    values.stick.doneEffectSeconds = 1.5;
    values.stick.victoryEffectSeconds = 1;
    values.stick.shuffleEffectSeconds = 0.8;
    values.cameraPosition = {3, 14, -9};
    values.cameraEuler = {55, 0, 0};
    values.done1RowSeconds = 1;
    values.leftVictorySeconds = 2;
    return values;
}

/// A level text: `columns` are the level file's colour codes, bottom slot first.
inline std::string LevelText(int no, std::vector<std::vector<int>> columns,
                             TypeLevel type = TypeLevel::None, int valueMode = 0,
                             std::vector<int> sortStick = {}) {
    Level level;
    level.no = no;
    level.typeLevel = type;
    level.valueMode = valueMode;
    level.sortStick = std::move(sortStick);
    // The columns came in by value, so their contents can be moved out without touching the
    // caller's vectors.
    for (auto& column : columns) {
        level.data.push_back(Data{std::move(column)});
    }
    return LevelToJson(level);
}

class BoardTest : public ::testing::Test {
protected:
    // The size is only stored here, because the canvas that needs it does not exist until SetUp.
    explicit BoardTest(engine::Vec2 screen = {1080, 1920}) : screenSize_(screen) {}

    void SetUp() override {
        // The process id separates test processes running side by side, and the counter separates
        // the tests within one process, so no test reads another's levels.
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("boltwise_board_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // WriteLevel writes straight into this subfolder and does not create it.
        std::filesystem::create_directories(root_ / "Level");
        WorldOptions options;
        options.assets = ShippedAssets();
        world = World::WithFakes(std::move(options));
        // The scene reads the record before any board object starts.
        world->Database().ReadData();
        TrackerManager::NotifyFirebaseReadyEvent();
        // Drops what was reported during start-up, so a test finds only the events it caused.
        world->Fakes().analytics.Clear();
        attachment_ = tweens.AttachTo(world->Scheduler());
        canvas = std::make_unique<engine::ui::Canvas>(engine::Vec2{1080, 1920}, &tweens);
        canvas->SetScreenSize(screenSize_);
        resources = std::make_unique<engine::Resources>(root_);
        // The values are given by position, so their order must match SceneServices.
        services = std::make_unique<SceneServices>(SceneServices{
            world->Clock(), world->Scheduler(), tweens, world->Random(), world->Store(), *resources,
            world->Device(), world->Database(), world->Toast(), world->Controller(),
            world->GetTracker(), world->Fakes().audio, world->Fakes().haptics, *canvas, directory});
        sound = std::make_unique<SoundManager>(world->Fakes().audio, world->Database());
        vibration = std::make_unique<Vibration>(world->Fakes().haptics, world->Database());
        // Must come last, because MakeGame dereferences services, sound and vibration.
        MakeGame(TestSceneValues());
    }

    void TearDown() override {
        // The game goes first, while everything it was built from still exists.
        game.reset();
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    /// The shipped themes, so that backgrounds have pictures; read once for every test.
    static const DataAssets& ShippedAssets() {
        // Runs once, on the first call. A failed load gives empty assets rather than failing the
        // test here.
        static const DataAssets assets = [] {
            auto loaded = DataAssets::Load(engine::Resources(BOLTWISE_RESOURCES_DIR));
            return loaded.ok() ? loaded.value() : DataAssets{};
        }();
        return assets;
    }

    void MakeGame(const SceneValues& values) {
        // Assigning the new game alone would construct it while the old one still lived, with both
        // on the same scheduler, tweens and screens.
        game.reset();
        game = std::make_unique<GameManager>(*services, values, screens, *sound, *vibration);
        // Has to follow every rebuild, since the recorder reads isUndo through this pointer.
        screens.manager = game.get();
    }

    void WriteLevel(int no, const std::string& text) {
        auto written =
            engine::WriteTextFile(root_ / "Level" / ("Lv_" + std::to_string(no) + ".txt"), text);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(written.ok()) << written.error();
    }

    /// Writes the level, makes it the player's and plays it until the board takes taps.
    void Play(int no, std::vector<std::vector<int>> columns, TypeLevel type = TypeLevel::None,
              int valueMode = 0) {
        WriteLevel(no, LevelText(no, std::move(columns), type, valueMode));
        world->Database().database.level = no;
        // Reads the file just written, so WriteLevel has to come before it.
        ASSERT_TRUE(game->LoadLevelFromFolder(no));
        SettleIntro();
    }

    void SettleIntro() {
        // At most 600 frames of 1/60 second, which is ten seconds of game time. If initDone is
        // already true on entry, no time passes.
        for (int i = 0; i < 600 && !screens.initDone; ++i) {
            Step(1.0 / 60);
        }
        ASSERT_TRUE(screens.initDone) << "the intro never ended";
    }

    void Step(double seconds) { world->Scheduler().StepFor(world->ManualClock(), seconds); }

    /// Runs frames until no nut is moving (or `limit` seconds have passed).
    void Settle(double limit = 5) {
        // The limit is turned into whole frames, so 5 seconds are 300. Reaching it is not
        // reported; a test that needs stillness has to check for itself.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            // Asked before each step, so a board at rest costs no time.
            if (!AnyNutMoving()) {
                return;
            }
            Step(1.0 / 60);
        }
    }

    bool AnyNutMoving() const {
        for (const StickManager* stick : game->Sticks()) {
            for (const HopManager* hop : stick->hops) {
                // Only tweens registered on a nut count. A cap, an effect or the camera may still
                // be moving when this returns false.
                if (tweens.IsTweening(hop)) {
                    return true;
                }
            }
        }
        return false;
    }

    void Tap(int index) { game->TapStick(index); }
    // No time passes between the two taps or after them, so call Settle before checking positions.
    void Move(int from, int to) {
        Tap(from);
        Tap(to);
    }

    /// The board as the rules see it, TypeHop values per column.
    std::vector<std::vector<int>> BoardTypes() const { return game->Board().ToSavedSticks(); }
    /// The same read from the nut objects.
    std::vector<std::vector<int>> NutTypes() const {
        std::vector<std::vector<int>> out;
        for (const StickManager* stick : game->Sticks()) {
            std::vector<int> column;
            for (const HopManager* hop : stick->hops) {
                column.push_back(static_cast<int>(hop->typeHop));
            }
            // An empty column is kept as an empty vector, which gives the same shape as BoardTypes
            // and lets the two be compared directly.
            out.push_back(column);
        }
        return out;
    }

    std::vector<std::string> ToastHistory() const { return world->Toast().History(); }

    // Members are destroyed in reverse order of declaration, so the world outlives the objects
    // below it that were built from its parts.
    std::unique_ptr<World> world;
    engine::TweenManager tweens;
    std::unique_ptr<engine::ui::Canvas> canvas;
    engine::ui::NodeDirectory directory;
    std::unique_ptr<engine::Resources> resources;
    std::unique_ptr<SceneServices> services;
    std::unique_ptr<SoundManager> sound;
    std::unique_ptr<Vibration> vibration;
    RecordingPlayScreens screens;
    std::unique_ptr<GameManager> game;

private:
    engine::Vec2 screenSize_;
    std::filesystem::path root_;
    // Declared last and so destroyed first, while the tween manager and the scheduler it joins
    // still exist.
    engine::TaskHandle attachment_;
};

/// TypeHop values as the rules and a saved board see them, for writing boards inline.
inline constexpr int B = 0;   // BLUE2
// Level files use codes one higher, because 0 there is an empty slot: code 2 in a level is R here.
inline constexpr int R = 1;   // RED
inline constexpr int G = 2;   // GREEN1
inline constexpr int Y = 3;   // YELLOW
// Stands in a column for a nut whose colour is still concealed.
inline constexpr int H = 12;  // HIDDEN

using Board = std::vector<std::vector<int>>;

}  // namespace boltwise::testing
