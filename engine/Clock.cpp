/*
 * Game time moves only through BeginFrame, while real time and UTC come from each clock's own
 * source, untouched by the time scale.
 */
#include "engine/Clock.h"

#include <cmath>

namespace engine {

void Clock::BeginFrame(double unscaledDelta) {
    // Not a number counts as no time, so one bad frame cannot poison every later time.
    unscaledDelta_ = unscaledDelta > 0 ? unscaledDelta : 0;
    // Needs the delta stored above; at scale 0 the time stands still while frames still count.
    time_ += DeltaTime();
    ++frameCount_;
}

ManualClock::ManualClock(UtcSeconds utcAtStart) : utcBase_(utcAtStart) {}

UtcSeconds ManualClock::UtcNow() const {
    // Whole seconds since the base: 12.7 less 10.0 gives 2.
    const auto whole = static_cast<long long>(std::floor(realtime_ - realtimeAtBase_));
    return utcBase_ + std::chrono::seconds(whole);
}

void ManualClock::Advance(double seconds) {
    if (seconds > 0) {
        realtime_ += seconds;
    }
}

void ManualClock::SetUtcNow(UtcSeconds now) {
    utcBase_ = now;
    // Without this, seconds elapsed before the change would be added to the new time.
    realtimeAtBase_ = realtime_;
}

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

UtcSeconds SystemClock::UtcNow() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

}  // namespace engine
