// A particle effect of the board as a renderer needs it: whether it is shown, whether it is
// playing and since when, and where it sits relative to its owner.
#pragma once

#include "engine/Math.h"
#include "engine/Scheduler.h"

namespace boltwise {

struct TimedEffect {
    /// Seconds one play lasts.
    double duration = 0;
    /// A burst stays on its owner once played (the done glow); a one-off is hidden when it
    /// has played (the puffs of a shuffle or a finished column).
    bool staysShown = false;

    bool shown = false;
    bool playing = false;
    double playingSince = 0;
    engine::Vec3 scale{1, 1, 1};
    engine::Vec3 localPosition;

    TimedEffect() = default;
    TimedEffect(double seconds, bool stays) : duration(seconds), staysShown(stays) {}
    TimedEffect(const TimedEffect&) = delete;
    TimedEffect& operator=(const TimedEffect&) = delete;
    ~TimedEffect() { end_.Cancel(); }

    /// Shows it and plays it from `now`; a play still running starts again.
    void Play(engine::Scheduler& scheduler, double now) {
        end_.Cancel();
        shown = true;
        playing = true;
        playingSince = now;
        end_ = scheduler.RunAfter(duration, [this] {
            playing = false;
            if (!staysShown) {
                shown = false;
            }
        });
    }

    void Hide() {
        end_.Cancel();
        shown = false;
        playing = false;
    }

private:
    engine::TaskHandle end_;
};

}  // namespace boltwise
