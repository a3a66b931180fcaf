// Scene 1: everything after the splash. It builds the board world and the interface on a
// world in the start-up order (creation work, then start work with the record read first),
// hands every object it makes the world's services, and takes the frames, taps and
// life-cycle calls of the engine.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "board/GameConfig.h"
#include "board/SceneServices.h"
#include "board/SoundManager.h"
#include "board/Vibration.h"
#include "engine/Expected.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"
#include "platform/nativeads/NativeAds.h"

namespace boltwise {

class GameManager;
class NativeController;
class NotificationController;
class UIManager;
class World;

class MainScene {
public:
    /// A phone's portrait screen in pixels.
    static constexpr engine::Vec2 kDefaultScreen{1080, 1920};

    /// Creation work. An error, with nothing built, when the board's scene values cannot be
    /// read from `resources`.
    static engine::Expected<std::unique_ptr<MainScene>> Create(
        World& world, const engine::Resources& resources, engine::Vec2 screenSize = kDefaultScreen);
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    /// Start work: the record first, then sound, interface and board.
    void Start();
    /// One frame of `dt` seconds.
    void Tick(double dt);

    /// A tap on the node named `path` ("Owner/field"); not taken, with a reason, when it is
    /// hidden, greyed out or covered. A name nobody gave is reported as "no such node".
    engine::ui::TapResult TapNode(std::string_view path);
    engine::ui::TapResult TapAt(engine::Vec2 canvasPoint);
    /// A pointer-down on column `index`'s tap area; true when the board took it.
    bool TapColumn(int index);
    /// Whether a press on column `index` would reach the board through the interface now:
    /// taken with no node when nothing stops it at the middle of the column's tap area, else
    /// the node in the way and "covered by <path>"; "no such column" for a column not laid out.
    engine::ui::TapResult ProbeColumn(int index) const;
    /// The middle of column `index`'s tap area on the canvas, as the board's camera shows it.
    std::optional<engine::Vec2> ColumnTapPoint(int index) const;

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    World& GetWorld() { return world_; }
    GameManager& Game() { return *gameManager_; }
    UIManager& UI() { return *uiManager_; }
    SoundManager& Sound() { return soundManager_; }
    engine::ui::Canvas& Canvas() { return canvas_; }
    engine::ui::NodeDirectory& Directory() { return directory_; }
    engine::TweenManager& Tweens() { return tweens_; }
    SceneServices& Services() { return services_; }
    NotificationController& Notifications() { return *notifications_; }
    NativeController& HomeNative() { return *homeNative_; }
    NativeController& PlayNative() { return *playNative_; }
    /// The native slots' names, sent as their revenue's placement.
    static constexpr const char* kHomeNativeTag = "native_home";
    static constexpr const char* kPlayNativeTag = "native_play";

private:
    MainScene(World& world, const engine::Resources& resources, engine::Vec2 screenSize,
              const SceneValues& values);

    World& world_;
    const engine::Resources& resources_;
    // The tweens outlive the canvas, whose nodes kill theirs as they go.
    engine::TweenManager tweens_;
    engine::TaskHandle tweensAttached_;
    engine::ui::Canvas canvas_;
    engine::ui::NodeDirectory directory_;
    SceneServices services_;
    SoundManager soundManager_;
    Vibration vibration_;
    // The interface before the board, so the board, which calls it, goes first.
    std::unique_ptr<UIManager> uiManager_;
    std::unique_ptr<GameManager> gameManager_;
    std::unique_ptr<NotificationController> notifications_;
    // The native panels' slots and controllers go before the interface whose nodes they read.
    std::unique_ptr<platform::NativeAdHolder> homeNativeHolder_;
    std::unique_ptr<platform::NativeAdHolder> playNativeHolder_;
    std::unique_ptr<NativeController> homeNative_;
    std::unique_ptr<NativeController> playNative_;
};

}  // namespace boltwise
