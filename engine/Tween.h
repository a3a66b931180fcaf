// Tweens: plain fields animated by pointer over time, tagged with a target so that everything
// animating an object can be killed with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/TweenNode.h"

namespace engine {

class TweenManager;

/// Refers to a tween or a sequence. Copyable; inert once the tween has ended or its manager
/// is gone, so keeping one around is always safe.
class TweenRef {
public:
    TweenRef() = default;

    /// Not yet ended (playing, paused, or waiting out its delay).
    bool IsActive() const;
    /// Active and not paused.
    bool IsPlaying() const;
    /// Stands still where it is (its delay too) until Play or Restart; it can still be killed
    /// or completed. A tween inside a sequence is paused with its sequence, not on its own.
    void Pause() const;
    void Play() const;
    /// Plays from the beginning as if just made, and unpaused: the delay waits again, start
    /// values are read afresh once it is over (a pulse restarts from the scale it was left at),
    /// OnStart fires again and every loop plays again. It is the same tween, so no second copy
    /// runs. An ended tween stays ended; from inside its own callbacks the restart happens once
    /// the callback returns.
    void Restart() const;
    /// Ends it; with `complete`, first jumps to the end and fires its completion once. Either
    /// way OnKill fires. Safe from inside any tween callback, its own included.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    /// Delay plus every loop, in seconds; infinite for endless loops, 0 once ended.
    double Duration() const;

protected:
    explicit TweenRef(std::weak_ptr<detail::TweenNode> node) : node_(std::move(node)) {}
    std::shared_ptr<detail::TweenNode> Lock() const { return node_.lock(); }
    /// The live node, if it plays on its own (it is in no sequence).
    std::shared_ptr<detail::TweenNode> LockPlayable(const char* operation) const;
    /// The node, if its timing may still change (it has not started and is in no sequence).
    std::shared_ptr<detail::TweenNode> LockUnstarted(const char* setting) const;

private:
    friend class TweenManager;
    friend class SequenceHandle;
    std::weak_ptr<detail::TweenNode> node_;
};

/// The settings tweens and sequences share; each returns the handle for chaining.
template <typename Self>
class TweenSettings : public TweenRef {
public:
    /// Waits this long before starting (and before reading the start value). It starts, and
    /// OnStart fires, in the frame whose time reaches the delay.
    Self& SetDelay(double seconds);
    /// `count` loops in all, -1 for endless; Yoyo plays every other loop backwards.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    /// Runs on unscaled frame time, unaffected by the time scale (a paused game's popups).
    Self& SetIgnoreTimeScale(bool ignore = true);
    /// Once, when the delay is over and the start value has been read.
    Self& OnStart(std::function<void()> callback);
    /// Once, at the end of the last loop (or when completed early).
    Self& OnComplete(std::function<void()> callback);
    /// Once, when it ends for whatever reason: after its completion, or when it is killed
    /// (by handle, by target, by KillAll, or because the sequence it is in ended). Not when
    /// the manager itself is destroyed. Stop what OnStart began here (a looping sound).
    Self& OnKill(std::function<void()> callback);

protected:
    using TweenRef::TweenRef;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

/// Which way a spin turns its y angle.
enum class SpinDirection {
    Up,    // +360° a turn
    Down,  // -360° a turn
};

/// A single tween.
class TweenHandle : public TweenSettings<TweenHandle> {
public:
    TweenHandle() = default;

    /// The default ease is OutQuad.
    TweenHandle& SetEase(Ease ease);
    /// The end value given is an offset from the start value: a relative rotation of 720
    /// spins twice.
    TweenHandle& SetRelative(bool relative = true);

private:
    friend class TweenManager;
    using TweenSettings::TweenSettings;
};

/// Tweens and callbacks laid out on one timeline. Build it before its first frame: once it
/// has started it cannot change. A tween added to a sequence is played by the sequence only.
class SequenceHandle : public TweenSettings<SequenceHandle> {
public:
    SequenceHandle() = default;

    /// Plays `tween` after everything added so far.
    SequenceHandle& Append(const TweenRef& tween);
    /// Plays `tween` alongside the tween added last (from its start).
    SequenceHandle& Join(const TweenRef& tween);
    /// Plays `tween` from `atTime` seconds into the sequence.
    SequenceHandle& Insert(double atTime, const TweenRef& tween);
    /// Waits `seconds` after everything added so far.
    SequenceHandle& AppendInterval(double seconds);
    /// Calls `callback` once everything added so far has played.
    SequenceHandle& AppendCallback(std::function<void()> callback);
    /// Calls `callback` at `atTime` seconds into the sequence.
    SequenceHandle& InsertCallback(double atTime, std::function<void()> callback);

private:
    friend class TweenManager;
    using TweenSettings::TweenSettings;
    bool Add(double start, const TweenRef& tween);
    std::shared_ptr<detail::SequenceTween> Sequence() const;
};

/// Owns and plays every tween. Tweens write through raw pointers, so kill an object's tweens
/// (Kill(target)) before the object goes away or back to its pool.
///
/// Semantics worth knowing:
///  - A tween reads its start value when it starts (after its delay), and is first played on
///    the Update after it was made.
///  - A finished tween sits exactly on its end value, however long the last frame was.
///  - Angles are plain numbers: rotating from 0 to 720 spins twice; RotateBy and Spin turn
///    from wherever the angle stands.
///  - Killing is safe from inside any callback; a killed tween never writes or calls back again
///    after its OnKill. A tween inside a sequence ends when the sequence does.
///  - A sequence's callbacks and its children's completions fire in time order, once each
///    time the playhead passes them forwards: a long frame that crosses several loops plays
///    every loop it crossed (up to the latest 100,000 of them).
class TweenManager {
public:
    /// `seed` drives the shakes' random directions, so a run can be replayed exactly.
    explicit TweenManager(std::uint64_t seed = 1);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Reduced motion: tweens made from now on play in kReducedMotionShare of their length
    /// (endless loops excepted, which keep their pace) and shakes hold still for theirs, so
    /// that what waits for a tween's end still runs, only sooner.
    void SetReducedMotion(bool on) { reducedMotion_ = on; }
    bool ReducedMotion() const { return reducedMotion_; }
    static constexpr double kReducedMotionShare = 0.35;

    /// Plays every tween that is not paused forwards by the frame's scaled time, or its unscaled
    /// time for tweens that ignore the time scale.
    void Update(double deltaTime, double unscaledDeltaTime);
    /// Updates from the scheduler's frames until the returned handle is cancelled, the manager
    /// is destroyed or it is attached again (to one scheduler at a time). Either the scheduler
    /// or the manager may go first.
    TaskHandle AttachTo(Scheduler& scheduler);

    TweenHandle Move(const void* target, Vec3* position, Vec3 end, double duration);
    TweenHandle Move(const void* target, Vec2* position, Vec2 end, double duration);
    /// To absolute Euler angles in degrees, about z alone or about all three axes. From 360 to
    /// 360 it does not turn at all: to turn by an amount, use RotateBy or Spin.
    TweenHandle Rotate(const void* target, float* angle, float end, double duration);
    TweenHandle Rotate(const void* target, Vec3* euler, Vec3 end, double duration);
    /// Turns by `by` degrees from wherever the angles stand when it starts: {0, 720, 0} is two
    /// full turns about y, whatever the start.
    TweenHandle RotateBy(const void* target, float* angle, float by, double duration);
    TweenHandle RotateBy(const void* target, Vec3* euler, Vec3 by, double duration);
    /// `turns` full turns about the y axis from wherever it stands when it starts, at an even
    /// speed (a linear ease unless set otherwise). A negative count turns none and is logged.
    TweenHandle Spin(const void* target, Vec3* euler, int turns, SpinDirection direction,
                     double duration);
    TweenHandle Scale(const void* target, Vec3* scale, Vec3 end, double duration);
    TweenHandle Scale(const void* target, Vec3* scale, float end, double duration);
    /// Shakes the scale about its start value and returns to it exactly. `vibrato` is shakes
    /// per second, `randomness` (0 to 180 degrees) how far each swing may turn from straight
    /// back, `fadeOut` shrinks the swings towards the end. The ease applies to the whole shake.
    TweenHandle ShakeScale(const void* target, Vec3* scale, double duration, Vec3 strength,
                           int vibrato = 10, float randomness = 90, bool fadeOut = true);
    TweenHandle ShakeScale(const void* target, Vec3* scale, double duration, float strength,
                           int vibrato = 10, float randomness = 90, bool fadeOut = true);
    /// A fill amount, kept within 0..1 even by overshooting eases.
    TweenHandle Fill(const void* target, float* amount, float end, double duration);
    /// The whole colour.
    TweenHandle Fade(const void* target, Color* color, Color end, double duration);
    /// The alpha alone; red, green and blue are left to whatever else sets them.
    TweenHandle Fade(const void* target, Color* color, float endAlpha, double duration);
    /// Moves to `end` in `numJumps` hops of height `jumpPower` along y, landing exactly on `end`.
    TweenHandle Jump(const void* target, Vec3* position, Vec3 end, float jumpPower, int numJumps,
                     double duration);
    TweenHandle Jump(const void* target, Vec2* position, Vec2 end, float jumpPower, int numJumps,
                     double duration);
    /// Any float: a field, or a property read and written through functions (a shader value).
    TweenHandle Float(const void* target, float* value, float end, double duration);
    TweenHandle Float(const void* target, std::function<float()> getter,
                      std::function<void(float)> setter, float end, double duration);
    /// An empty sequence; `target` tags the sequence itself (its children keep their own).
    /// Without one, a sequence whose tweens all animate one target is tagged with it, so that
    /// killing or completing that object ends the sequence and its callbacks with it; a
    /// sequence of several objects' tweens stays untagged.
    SequenceHandle Sequence(const void* target = nullptr);

    /// Ends every tween tagged with `target`, inside sequences too; returns how many. With
    /// `complete` each first jumps to its end and fires its completion once.
    int Kill(const void* target, bool complete = false);
    void Kill(const TweenRef& tween, bool complete = false) { tween.Kill(complete); }
    /// Kill(target, true).
    int Complete(const void* target) { return Kill(target, true); }
    void KillAll(bool complete = false);
    /// Whether a live tween (or one inside a live sequence) is tagged with `target`.
    bool IsTweening(const void* target) const;
    /// Live tweens and sequences, not counting those inside sequences.
    int ActiveCount() const;

private:
    template <typename Node>
    std::shared_ptr<Node> Register(std::shared_ptr<Node> node, const void* target);
    TweenHandle Leaf(std::shared_ptr<detail::LeafTween> node, const void* target);
    void DropEnded();

    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
    TaskHandle attachment_;
    Random random_;
    bool updating_ = false;
    bool reducedMotion_ = false;
};

}  // namespace engine
