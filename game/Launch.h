// One launch of the game, as the engine runs it: a world, the splash scene, then the main
// scene once the splash hands over. The hand-over happens between frames, so the splash is
// never destroyed from inside one of its own callbacks.
#pragma once

#include <memory>

#include "engine/Expected.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "game/MainScene.h"
#include "game/SplashScene.h"

namespace boltwise {

class World;

class Launch {
public:
    /// Builds the splash on `world` and runs its creation and start work.
    Launch(std::unique_ptr<World> world, engine::Resources resources,
           engine::Vec2 screenSize = MainScene::kDefaultScreen);
    ~Launch();
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;

    /// One frame of `dt` seconds, then the hand-over when the splash asked for it. False, with
    /// the reason in Problem(), when the main scene could not be built.
    bool Tick(double dt);
    /// Frames of the target frame rate for `seconds`.
    bool RunFor(double seconds);
    double FrameSeconds() const { return 1.0 / frameRate_; }

    World& GetWorld() { return *world_; }
    const engine::Resources& Resources() const { return resources_; }
    SplashScene* Splash() { return splash_.get(); }
    MainScene* Main() { return main_.get(); }
    const std::string& Problem() const { return problem_; }
    /// When the splash asked for the app-open ad (clock seconds), kept past the hand-over;
    /// negative when it did not.
    double AppOpenRequestedAt() const {
        return splash_ != nullptr ? splash_->AppOpenRequestedAt() : appOpenRequestedAt_;
    }

    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    bool HandOver();

    std::unique_ptr<World> world_;
    engine::Resources resources_;
    engine::Vec2 screenSize_;
    int frameRate_ = SplashScene::kTargetFrameRate;
    bool loadAsked_ = false;
    double appOpenRequestedAt_ = -1;
    std::string problem_;
    std::unique_ptr<SplashScene> splash_;
    std::unique_ptr<MainScene> main_;
};

}  // namespace boltwise
