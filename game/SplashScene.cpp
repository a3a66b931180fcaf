/*
 * Runs the launch screen from consent registration to one hand-over callback. Start schedules a
 * delayed call that fills the loading bar and enters HandOver, which goes either straight to
 * LoadScene or through the app-open ad, whose callback also ends there. Delayed calls are
 * registered with this scene as owner, so the destructor can stop those still waiting.
 */
#include "game/SplashScene.h"

#include <memory>
#include <string>

#include "InAppAdvertising/IAAController.h"
#include "game/Frame.h"
#include "game/World.h"
#include "game_ads/AdmobAdsConsent.h"

namespace boltwise {

SplashScene::SplashScene(World& world, std::function<void()> loadScene, engine::Vec2 screenSize)
    : world_(world),
      loadScene_(std::move(loadScene)),
      canvas_(engine::Vec2{1080, 1920}, &tweens_),
      view_(canvas_.Root(), directory_) {
    tweensAttached_ = tweens_.AttachTo(world_.Scheduler());
    canvas_.SetScreenSize(screenSize);
    const SdkInterfaces& sdk = world_.AllSdks().Interfaces();
    // The provider outlives this scene: the controller keeps it until the networks start.
    IAAController::RegisterConsent(std::make_shared<AdmobAdsConsent>(
        AdmobAdsConsent::Services{*sdk.ump, *sdk.mobileAds, sdk.max, world_.Device()}));
    targetFrameRate_ = kTargetFrameRate;
}

SplashScene::~SplashScene() {
    world_.Scheduler().StopAll(this);
    tweensAttached_.Cancel();
}

void SplashScene::Start() {
    world_.Remote().Start();
    view_.ShowVersion(world_.Device().AppVersion());
    // A plain delayed call, not a routine: clang 14 cannot assemble this file's coroutine
    // frame under the fuzz build's sanitizers and debug info.
    world_.Scheduler().RunAfter(
        kWaitSeconds,
        [this] {
            view_.FillLoading(tweens_);
            HandOver();
        },
        this);
}

void SplashScene::Tick(double dt) {
    RunFrame(world_, dt);
}

void SplashScene::HandOver() {
    engine::KeyValueStore& store = world_.Store();
    const std::string firstOpen(kFirstOpenKey);
    // Only the key's presence is tested, not its value, so the first launch on a store skips the
    // ad and later ones go on to the remote settings.
    if (!store.HasKey(firstOpen)) {
        store.SetInt(firstOpen, 1);
        LoadScene();
        return;
    }
    const RemoteConfigControl& remote = world_.Remote();
    if (!remote.isFirebaseInitialized || remote.startapp_enable == 0) {
        LoadScene();
        return;
    }
    // The wait adds to the splash's own: with 3 here, the ad is asked for about 2 + 3 = 5 seconds
    // after Start.
    const int wait = remote.StartAppWaitSeconds();
    if (wait <= 0) {
        ShowAppOpenAd();
        return;
    }
    world_.Scheduler().RunAfter(
        wait, [this] { ShowAppOpenAd(); }, this);
}

void SplashScene::ShowAppOpenAd() {
    appOpenRequestedAt_ = world_.Clock().RealtimeSinceStartup();
    world_.ScenesAds().ShowAppOpen([this] { LoadScene(); }, std::string(kAppOpenPlacement), false);
}

void SplashScene::LoadScene() {
    // The flag is set before the callback runs, so a repeated or nested call returns here.
    if (loadRequested_) {
        return;
    }
    loadRequested_ = true;
    if (loadScene_) {
        loadScene_();
    }
}

}  // namespace boltwise
