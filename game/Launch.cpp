/*
 * Runs the splash until its callback raises a flag, then builds the main scene once that splash
 * frame has returned. Both scenes work on the one world owned here, and frames, pauses and quits
 * go to the main scene once it exists. A failed build leaves neither scene, so later ticks run the
 * bare world and keep returning false.
 */
#include "game/Launch.h"

#include "game/Frame.h"
#include "game/World.h"

namespace boltwise {

Launch::Launch(std::unique_ptr<World> world, engine::Resources resources, engine::Vec2 screenSize)
    : world_(std::move(world)), resources_(std::move(resources)), screenSize_(screenSize) {
    splash_ = std::make_unique<SplashScene>(
        *world_, [this] { loadAsked_ = true; }, screenSize_);
    frameRate_ = splash_->TargetFrameRate();
    splash_->Start();
}

Launch::~Launch() {
    // The scenes were built on the world by reference, so they go first.
    main_.reset();
    splash_.reset();
    world_.reset();
}

bool Launch::Tick(double dt) {
    if (main_ != nullptr) {
        main_->Tick(dt);
        return true;
    }
    if (splash_ != nullptr) {
        splash_->Tick(dt);
    } else {
        RunFrame(*world_, dt);
    }
    if (loadAsked_ && splash_ != nullptr) {
        return HandOver();
    }
    return problem_.empty();
}

bool Launch::RunFor(double seconds) {
    const double frame = FrameSeconds();
    // Whole frames; the last one is shortened so the wait ends where it was asked to.
    double left = seconds;
    // The tolerance drops rounding residue from the subtractions. At 60 frames a second, 0.04 s
    // runs as two full frames and one of about 0.0067 s.
    while (left > 1e-9) {
        const double dt = left < frame ? left : frame;
        if (!Tick(dt)) {
            return false;
        }
        left -= dt;
    }
    return true;
}

bool Launch::HandOver() {
    // Copied before the reset, because AppOpenRequestedAt() falls back to this value once the
    // splash is gone.
    appOpenRequestedAt_ = splash_->AppOpenRequestedAt();
    splash_.reset();
    auto scene = MainScene::Create(*world_, resources_, screenSize_);
    if (!scene) {
        problem_ = "the main scene cannot be built: " + scene.error();
        return false;
    }
    main_ = std::move(scene).value();
    main_->Start();
    return true;
}

void Launch::OnApplicationPause(bool paused) {
    if (main_ != nullptr) {
        main_->OnApplicationPause(paused);
    } else {
        world_->Controller().OnApplicationPause(paused);
        world_->Facebook().OnApplicationPause(paused);
    }
}

void Launch::OnApplicationQuit() {
    if (main_ != nullptr) {
        main_->OnApplicationQuit();
    }
}

}  // namespace boltwise
