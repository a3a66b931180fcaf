// The timeline under every tween and sequence: delay, loops, start and completion, and how a
// sequence plays its children. Used by Tween.h; game code talks to the handles there.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Easing.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop plays from the start value again
    Yoyo,     // every other loop plays backwards
};

namespace detail {

/// A position on the timeline is time played since the tween was made or restarted (paused
/// time does not count), delay included. The state shown at a position depends on that
/// position alone, so a tween can be moved anywhere.
class TweenNode {
public:
    virtual ~TweenNode() = default;

    // Settings: change them only before the tween starts or joins a sequence.
    const void* target = nullptr;
    double delay = 0;
    int loops = 1;  // -1 loops forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    std::function<void()> onStart;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    /// One loop, without the delay.
    virtual double LoopDuration() const = 0;
    /// A tween made shorter for reduced motion plays at its full length again: an endless
    /// loop only repeats faster when shortened, which is more motion, not less.
    virtual void RestoreFullLength() {}
    /// Delay plus every loop; infinite for endless loops.
    double TotalDuration() const;

    /// Moves the playhead; events (start, completion, sequence callbacks) fire only when
    /// `fireEvents` is set and the playhead moves forwards over them.
    void Seek(double position, bool fireEvents);
    void Advance(double dt) { Seek(position_ + dt, true); }
    /// Jumps to the end, fires what is still due there once, and ends the tween. From inside
    /// one of its own callbacks this happens as soon as the callback's caller unwinds.
    void Finish();
    /// Ends the tween where it is: it never writes again.
    void Kill();
    /// Plays again from the beginning as if just made: the delay waits again and start values
    /// are read afresh. Also unpauses. An ended tween stays ended. From inside one of its own
    /// callbacks this happens as soon as the callback's caller unwinds.
    void Restart();
    /// A paused tween stands still where it is, delay included, until played again.
    void SetPaused(bool paused) { paused_ = paused; }
    /// Back to the state of a tween that has never played (Restart without its checks).
    virtual void Rewind();
    bool Paused() const { return paused_; }
    /// Ends this tween if it is tagged with `target`, otherwise the descendants that are.
    int EndTweensOf(const void* target, bool complete);
    /// Whether this tween or a descendant tagged with `target` is still live.
    bool Animates(const void* target) const;

    bool Started() const { return started_; }
    bool Ended() const { return ended_; }
    bool Nested() const { return parent_ != nullptr; }
    bool IsAncestorOf(const TweenNode& node) const;
    void SetParent(const TweenNode* parent) { parent_ = parent; }
    double Position() const { return position_; }

protected:
    struct LoopPoint {
        long long loop;
        double time;  // time within the loop as the loop plays it (mirrored on a yoyo's way back)
    };
    /// A position at a loop's boundary belongs to the loop it ends, so the end of the last
    /// loop shows the end state.
    LoopPoint Locate(double position) const;
    bool PlaysBackwards(long long loop) const {
        return loopType == LoopType::Yoyo && loop % 2 == 1;
    }

    virtual void Startup() {}
    /// Ended, or about to go back to its beginning: the rest of this frame plays nothing.
    bool Halted() const { return ended_ || restartRequested_; }
    /// Called once the tween has ended, whatever ended it.
    virtual void EndChildren() {}
    /// Shows the state at `to`; `from` is where the playhead was, none on the first call.
    virtual void Render(std::optional<double> from, double to, bool fireEvents) = 0;
    virtual int EndChildrenOf(const void*, bool) { return 0; }
    virtual bool ChildrenAnimate(const void*) const { return false; }

private:
    /// The last word of every ending: children end, then OnKill fires.
    void AfterEnd();

    const TweenNode* parent_ = nullptr;
    double position_ = 0;
    bool started_ = false;
    bool ended_ = false;
    bool busy_ = false;
    bool finishRequested_ = false;
    bool restartRequested_ = false;
    bool completionFired_ = false;
    bool paused_ = false;
};

/// A tween of one value from a start (read when it starts) to an end, through an ease.
class LeafTween : public TweenNode {
public:
    explicit LeafTween(double duration)
        : duration_(duration > 0 ? duration : 0), fullDuration_(duration_) {}

    Ease ease = Ease::OutQuad;
    /// The end is an offset from the start value.
    bool relative = false;

    double LoopDuration() const override { return duration_; }
    /// Plays in `share` of its given length; only before it starts.
    void Shorten(double share) { duration_ = fullDuration_ * share; }
    void RestoreFullLength() override { duration_ = fullDuration_; }

protected:
    /// Reads the start value (and turns a relative end into an absolute one).
    virtual void Capture() = 0;
    /// Writes the value for eased progress `eased` (0 at the start, 1 at the end).
    virtual void Apply(double eased) = 0;

private:
    void Startup() override { Capture(); }
    void Render(std::optional<double> from, double to, bool fireEvents) override;

    double duration_;
    double fullDuration_;
};

/// Children and callbacks placed on one timeline.
class SequenceTween : public TweenNode {
public:
    /// With no target given, the sequence takes the target of the tweens added to it while they
    /// all share one: a sequence that animates one object belongs to that object.
    explicit SequenceTween(const void* givenTarget);

    /// Places `child` at `start`; refused (and logged) once this sequence has started, or for
    /// a child that has started, already sits in a sequence, or contains this sequence.
    bool AddTween(double start, std::shared_ptr<TweenNode> child);
    void AddCallback(double at, std::function<void()> callback);
    void AddInterval(double seconds);

    double LoopDuration() const override { return duration_; }
    double LastStart() const { return lastStart_; }

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenNode> tween;  // null for a callback
        std::function<void()> callback;
    };

    bool CanChange() const;
    void AdoptTarget(const void* childTarget);
    void Insert(Entry entry);
    void Rewind() override;
    void EndChildren() override;
    void Render(std::optional<double> from, double to, bool fireEvents) override;
    void Drive(double from, double to, bool fireEvents);
    void DriveStep(double from, double to, bool fireEvents);
    std::vector<double> EventTimesBetween(double from, double to) const;
    double PassStart(long long loop) const;
    double PassEnd(long long loop) const;
    int EndChildrenOf(const void* target, bool complete) override;
    bool ChildrenAnimate(const void* target) const override;

    std::vector<Entry> entries_;  // by start time, then in the order they were added
    double duration_ = 0;
    double lastStart_ = 0;
    bool targetGiven_;
    bool targetsDiffer_ = false;
};

}  // namespace detail
}  // namespace engine
