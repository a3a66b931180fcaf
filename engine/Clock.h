// Time as the game sees it: seconds since launch, the frame's delta, and the UTC wall clock.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

using UtcSeconds = std::chrono::sys_seconds;

/// Frame times are sums of doubles: a moment due within this many seconds of now counts as
/// reached, so 60 frames of 1/60 s always reach a wait of 1 s.
inline constexpr double kTimeTolerance = 1e-9;

class Clock {
public:
    virtual ~Clock() = default;

    /// Seconds since launch on the real-time clock, unaffected by the time scale.
    virtual double RealtimeSinceStartup() const = 0;
    /// The current UTC instant, to the second.
    virtual UtcSeconds UtcNow() const = 0;

    /// The main loop reports each frame's real duration here.
    void BeginFrame(double unscaledDelta);

    double DeltaTime() const { return unscaledDelta_ * timeScale_; }
    double UnscaledDeltaTime() const { return unscaledDelta_; }
    /// Scaled game time: the sum of every frame's scaled delta.
    double Time() const { return time_; }
    double TimeScale() const { return timeScale_; }
    void SetTimeScale(double scale) { timeScale_ = scale > 0 ? scale : 0; }
    /// How many frames have begun; 0 before the first.
    std::uint64_t FrameCount() const { return frameCount_; }

private:
    double unscaledDelta_ = 0;
    double timeScale_ = 1;
    double time_ = 0;
    std::uint64_t frameCount_ = 0;
};

/// Time that moves only when told to; real time and UTC move together.
class ManualClock : public Clock {
public:
    explicit ManualClock(UtcSeconds utcAtStart = UtcSeconds{});

    double RealtimeSinceStartup() const override { return realtime_; }
    UtcSeconds UtcNow() const override;

    /// Moves real time and the wall clock forward (not the frame time: see BeginFrame).
    void Advance(double seconds);
    /// Sets the wall clock, as a player changing the device clock would.
    void SetUtcNow(UtcSeconds now);

private:
    double realtime_ = 0;
    UtcSeconds utcBase_;
    double realtimeAtBase_ = 0;
};

/// The machine's steady clock for real time and its system clock for UTC.
class SystemClock : public Clock {
public:
    SystemClock();
    double RealtimeSinceStartup() const override;
    UtcSeconds UtcNow() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace engine
