// Scene 0: the splash. It registers the ad consent provider, shows the version and the
// loading bar, and on every launch after the first may show the app-open ad before it hands
// over to the main scene.
#pragma once

#include <functional>
#include <string_view>

#include "Popup/Splash.h"
#include "engine/Math.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NodeDirectory.h"

namespace boltwise {

class World;

class SplashScene {
public:
    static constexpr int kTargetFrameRate = 60;
    /// How long the splash shows before it decides anything.
    static constexpr double kWaitSeconds = 2;
    static constexpr std::string_view kFirstOpenKey = "FIRSTOPEN";
    static constexpr std::string_view kAppOpenPlacement = "Open_Ads";

    /// Creation work. `loadScene` is the hand-over to the main scene; it is called once, from
    /// inside a frame, so the owner replaces this scene only after the frame.
    SplashScene(World& world, std::function<void()> loadScene,
                engine::Vec2 screenSize = {1080, 1920});
    ~SplashScene();
    SplashScene(const SplashScene&) = delete;
    SplashScene& operator=(const SplashScene&) = delete;

    /// Start work: brings up the remote values and starts the splash routine.
    void Start();
    /// One frame.
    void Tick(double dt);

    /// The frame rate the engine is asked for.
    int TargetFrameRate() const { return targetFrameRate_; }
    Splash& View() { return view_; }
    engine::ui::Canvas& Canvas() { return canvas_; }
    engine::ui::NodeDirectory& Directory() { return directory_; }
    bool LoadRequested() const { return loadRequested_; }
    /// Clock time at which the app-open ad was asked for, or negative when it was not.
    double AppOpenRequestedAt() const { return appOpenRequestedAt_; }

    void LoadScene();

private:
    void HandOver();
    void ShowAppOpenAd();

    World& world_;
    std::function<void()> loadScene_;
    engine::TweenManager tweens_;
    engine::TaskHandle tweensAttached_;
    engine::ui::Canvas canvas_;
    engine::ui::NodeDirectory directory_;
    Splash view_;
    int targetFrameRate_ = 0;
    bool loadRequested_ = false;
    double appOpenRequestedAt_ = -1;
};

}  // namespace boltwise
